// Textures of the renderer: creation, PNG loading, locking, freeing and the
// list of loaded textures with their image sizes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "GameDataFormat.h"
#include "base/Exception.h"
#include "PngReader.h"
#include "RendererD3D9.h"

using namespace orv::d3d9;

static_assert(kMaxTextureSize == orv::contract::kTextureSide,
              "the editor checks sprites by the device's texture");

namespace {

const char kTextureFile[] = ".\\Renderer\\Direct3D9\\TextureD3D9";

[[noreturn]] void RaiseCantCreateTexture(int line) {
  throw Exception("Can't create texture", "Renderer::TextureCreate", kTextureFile, line);
}

}  // namespace

Texture9* Renderer::TextureCreate(int w, int h) {
  Texture9* texture = nullptr;
  if (!device_ || w <= 0 || h <= 0 ||
      Failed(device_->CreateTexture(uint32_t(w), uint32_t(h), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                    &texture, nullptr)))
    RaiseCantCreateTexture(__LINE__);
  return texture;
}

Texture9* Renderer::TextureLoad(const std::string& fileName) {
  // Only an existing plain file opens (a folder does not); a failed read
  // gives no texture. Stdio, because a stream would throw on a read error.
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return nullptr;
  FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) return nullptr;
  std::vector<char> bytes;
  char chunk[65536];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return nullptr;
  return TextureLoadMemory(bytes.data(), bytes.size());
}

Texture9* Renderer::TextureLoadMemory(const void* bytes, size_t size) {
  // Only a picture that really decodes and is larger than any texture fails
  // as the creation of its texture would; damaged data is no texture,
  // whatever size its header declares.
  PngCursor cursor{static_cast<const uint8_t*>(bytes), bytes ? size : 0};
  bool tooLarge = false;
  std::optional<PngImage> image = readPNG(&cursor, &tooLarge);
  if (tooLarge) RaiseCantCreateTexture(__LINE__);
  if (!image) return nullptr;
  return TextureFromImage(*image);
}

namespace {

// `n` pixels of a decoded picture (`bpp` bytes each, red first, alpha last
// when 4) as texels.
void ToTexels(const uint8_t* in, int bpp, uint32_t* out, size_t n) {
  for (size_t x = 0; x < n; ++x, in += bpp) {
    const uint32_t alpha = bpp == 4 ? in[3] : 255u;
    out[x] = alpha << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
  }
}

}  // namespace

Texture9* Renderer::TextureFilled(int w, int h, const std::function<void(uint8_t*, size_t)>& fill) {
  Texture9* texture = TextureCreate(w, h);
  D3DLOCKED_RECT locked{};
  if (Failed(texture->LockRect(0, &locked, nullptr, 0))) {
    texture->Release();
    throw Exception("Can't lock texture", "Renderer::TextureLoad", kTextureFile, __LINE__);
  }
  fill(static_cast<uint8_t*>(locked.pBits), size_t(locked.Pitch));
  texture->UnlockRect(0);
  textures_ = new TextureInfo{texture, w, h, textures_};
  return texture;
}

Texture9* Renderer::TextureFromImage(const PngImage& image) {
  const size_t row = size_t(image.width) * size_t(image.bytesPerPixel);
  return TextureFilled(image.width, image.height, [&](uint8_t* texels, size_t pitch) {
    for (int y = 0; y < image.height; ++y)
      ToTexels(image.pixels.get() + size_t(y) * row, image.bytesPerPixel,
               reinterpret_cast<uint32_t*>(texels + size_t(y) * pitch), size_t(image.width));
  });
}

Texture9* Renderer::TextureLoadFrames(const void* bytes, size_t size, int w, int h, int count) {
  PngCursor cursor{static_cast<const uint8_t*>(bytes), bytes ? size : 0};
  bool tooLarge = false;
  std::optional<PngImage> strip = readPNGStrip(&cursor, &tooLarge);
  if (tooLarge) RaiseCantCreateTexture(__LINE__);
  if (!strip) return nullptr;
  if (strip->width <= kMaxTextureSize && strip->height <= kMaxTextureSize) return TextureFromImage(*strip);

  // Rows of whole frames, the rule the editor checks a sprite by before it
  // writes one.
  const orv::contract::FrameGrid layout = orv::contract::SpriteTextureGrid(w, h, count);
  if (!layout.Fits()) RaiseCantCreateTexture(__LINE__);
  const int64_t columns = layout.columns;
  const int bpp = strip->bytesPerPixel;
  // Each frame goes from the strip straight into its cell, so that the load
  // holds the strip and the texture and no third picture. The strip is
  // walked as the sprite's frames are cut from it; what lies outside it
  // stays transparent, as the texture is made.
  return TextureFilled(int(columns * w), int(layout.rows * h), [&](uint8_t* texels, size_t pitch) {
    int64_t x = 0, y = 0;
    for (int i = 0; i < count; ++i) {
      const int64_t cellX = (i % columns) * w, cellY = (i / columns) * h;
      const int64_t cw = std::clamp<int64_t>(strip->width - x, 0, w);
      for (int64_t r = 0; r < h && y + r < strip->height && cw > 0; ++r)
        ToTexels(strip->pixels.get() + (size_t(y + r) * size_t(strip->width) + size_t(x)) * size_t(bpp), bpp,
                 reinterpret_cast<uint32_t*>(texels + size_t(cellY + r) * pitch) + cellX, size_t(cw));
      x += w;
      if (x >= strip->width) x = 0, y += h;
    }
  });
}

void* Renderer::TextureLock(Texture9* texture, bool readOnly) {
  if (!texture) return nullptr;
  D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  if (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8) return nullptr;
  D3DLOCKED_RECT locked{};
  if (Failed(texture->LockRect(0, &locked, nullptr, readOnly ? D3DLOCK_READONLY : 0)))
    throw Exception("Can't lock texture", "Renderer::TextureLock", kTextureFile, __LINE__);
  return locked.pBits;
}

bool Renderer::RemoveTextureInfo(const Texture9* texture) {
  for (TextureInfo** link = &textures_; *link; link = &(*link)->next) {
    if ((*link)->texture != texture) continue;
    TextureInfo* node = *link;
    *link = node->next;
    delete node;
    return true;
  }
  return false;
}

void Renderer::TextureFree(Texture9* texture) {
  if (!texture) return;
  RemoveTextureInfo(texture);
  texture->Release();  // a binding on the device keeps its own reference
}
