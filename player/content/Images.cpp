/*
 * Keeps a slot table of loaded images. LoadImageFromFile puts a renderer texture into the lowest
 * empty slot. Draws go through ToDraw, which logs bad indices. Sizes and pixels come from the
 * renderer's texture records, which Info finds.
 */
#include "Images.h"

#include "base/Log.h"

int ImageTable::LoadImageFromFile(const char* name) {
  if (!name) {
    LogPrint("Error: %s - %d: %s", "LoadImageFromFile", 0, "(null)");
    return -1;
  }
  // The texture is made before a slot is sought, so a full table has to free it again (code 2).
  Texture9* texture = renderer_->TextureLoad(name);
  if (!texture) {
    LogPrint("Error: %s - %d: %s", "LoadImageFromFile", 1, name);
    return -1;
  }
  for (int i = 0; i < kSlots; ++i) {
    if (slots_[size_t(i)]) continue;
    slots_[size_t(i)] = texture;
    LogPrint("Load Image '%s' is ok", name);
    return i;
  }
  renderer_->TextureFree(texture);
  LogPrint("Error: %s - %d: %s", "LoadImageFromFile", 2, name);
  return -1;
}

Texture9* ImageTable::ToDraw(int index, const char* function) const {
  if (index < 0 || index >= kSlots) {
    LogPrint("Error: %s - %d", function, 0);
    return nullptr;
  }
  // An empty slot logs code 1 and returns its null entry; an out-of-range index logs code 0.
  if (!slots_[size_t(index)]) LogPrint("Error: %s - %d", function, 1);
  return slots_[size_t(index)];
}

void ImageTable::DrawImage(int index, float x, float y) {
  if (Texture9* texture = ToDraw(index, "DrawImage")) renderer_->RenderTexture(texture, color, x, y);
}

void ImageTable::DrawImageRegion(int index, float x, float y, int regionX, int regionY, int regionWidth,
                                 int regionHeight) {
  if (Texture9* texture = ToDraw(index, "DrawImageRegion"))
    renderer_->RenderTextureRegion(texture, color, x, y, float(regionX), float(regionY), float(regionWidth),
                                   float(regionHeight));
}

const TextureInfo* ImageTable::Info(int index) const {
  const Texture9* texture = Texture(index);
  if (!texture) return nullptr;
  // A linear walk of the renderer's texture list, matching by texture pointer.
  for (const TextureInfo* node = renderer_->TextureList(); node; node = node->next)
    if (node->texture == texture) return node;
  return nullptr;
}

int ImageTable::Width(int index) const {
  const TextureInfo* info = Info(index);
  return info ? info->width : 0;
}

int ImageTable::Height(int index) const {
  const TextureInfo* info = Info(index);
  return info ? info->height : 0;
}

int ImageTable::GetImagePixel(int index, int x, int y) const {
  const TextureInfo* info = Info(index);
  if (!info || x < 0 || y < 0 || x >= info->width || y >= info->height) return 0;
  Texture9* texture = info->texture;
  const void* texels = renderer_->TextureLock(texture, true);
  if (!texels) return 0;
  // Row-major, one 32-bit texel per pixel: (x 3, y 2) on a 10-wide image reads texel 23.
  const uint32_t texel = static_cast<const uint32_t*>(texels)[size_t(y) * size_t(info->width) + size_t(x)];
  texture->UnlockRect(0);
  // Drops the top byte: 0x80FF8000 gives 0xFF8000.
  return int(texel & 0xFFFFFFu);
}

void ImageTable::FreeAllImages() {
  for (Texture9*& texture : slots_) {
    if (!texture) continue;
    renderer_->TextureFree(texture);
    // Nulling the slot lets the destructor call this again after shutdown without freeing a
    // texture twice.
    texture = nullptr;
  }
}
