/*
 * Keeps sprites as list slots whose frames are quads cut from one texture. The creators load a
 * texture, clip the asked frame size to it, cut the frames row by row, and pass the sprite to Add.
 * Add appends the sprite, or frees its texture when the list is full. Drawing goes through
 * FrameToDraw, which picks the current frame and tints it with the list colour. Release frees the
 * shared texture through the first frame's quad.
 */
#include "Sprite.h"

#include "base/Log.h"
#include "StreamBuffer.h"

namespace {

// The image size the renderer recorded for a texture it loaded.
void TextureSize(Renderer* renderer, Texture9* texture, int& w, int& h) {
  // Both stay 0 when the renderer holds no record of this texture.
  w = h = 0;
  for (TextureInfo* node = renderer->TextureList(); node; node = node->next)
    if (node->texture == texture) {
      w = node->width;
      h = node->height;
      return;
    }
}

// Reads the file and makes a texture of its bytes with its size; none
// (logged under `logName`) when either fails.
Texture9* LoadFile(Renderer* renderer, const std::string& file, const char* logName, int& w, int& h) {
  const auto bytes = ReadWholeFile(file);
  // A file that cannot be read and bytes that do not decode both end in the same log line.
  Texture9* texture = bytes ? renderer->TextureLoadMemory(bytes->data(), bytes->size()) : nullptr;
  if (!texture) {
    LogPrint("Error: %s - %s '%s'", logName, "Cannot load file", file.c_str());
    return nullptr;
  }
  TextureSize(renderer, texture, w, h);
  return texture;
}

}  // namespace

std::unique_ptr<ISprite> SpriteList::Make(int w, int h) {
  auto sprite = std::make_unique<ISprite>();
  sprite->frameWidth = w;
  sprite->frameHeight = h;
  return sprite;
}

void SpriteList::Release(ISprite& sprite) {
  // All frames share one texture, so it is freed once, through frame 0. A sprite with no frames
  // frees nothing here.
  if (!sprite.frames.empty()) renderer_->TextureFree(sprite.frames[0]->GetTexture());
  sprite.frames.clear();
}

int SpriteList::Add(std::unique_ptr<ISprite> sprite, const char* logName) {
  // A null sprite still takes a slot, which is left empty. A failed Add releases the sprite's
  // texture before the unique_ptr deletes the sprite.
  if (!sprites_.Add(sprite.get())) {
    if (sprite) Release(*sprite);
    LogPrint("Error: %s - %s", logName, "Cannot create sprite");
    return -1;
  }
  // The pointer is released only after the list accepted it, so the sprite is neither deleted
  // twice nor leaked.
  sprite.release();  // the list owns it now
  return sprites_.Count() - 1;
}

int SpriteList::SpriteCreate(const std::string& file) {
  Texture9* texture = renderer_->TextureLoad(file);
  if (!texture) {
    LogPrint("Error: %s - %s '%s'", "sprite_create_ext", "Cannot load file", file.c_str());
    return -1;
  }
  int w, h;
  TextureSize(renderer_, texture, w, h);
  auto sprite = Make(w, h);
  sprite->frames.push_back(std::make_unique<QuadSprite>(renderer_, texture, 0.f, 0.f, float(w), float(h)));
  return Add(std::move(sprite), "sprite_create");
}

int SpriteList::SpriteCreateExt(const std::string& file, int w, int h) {
  // A frame size of 0 x 0 means the whole file as one frame, through SpriteCreate.
  if (w == 0 && h == 0) return SpriteCreate(file);
  int W, H;
  Texture9* texture = LoadFile(renderer_, file, "sprite_create_ext", W, H);
  if (!texture) return -1;
  // A size that is 0, negative or larger than the texture becomes the texture's size.
  if (w <= 0 || w > W) w = W;
  if (h <= 0 || h > H) h = H;
  auto sprite = Make(w, h);
  // Frames are cut row by row. With W 100, H 64, w 40 and h 32, the frames start at x 0, 40 and 80
  // on row 0. Since 80 + 40 >= 100, the cut moves to row 32 and takes 0, 40 and 80 again. There 32
  // + 32 >= 64 stops it at 6 frames.
  for (int x = 0, y = 0;;) {
    sprite->frames.push_back(
        std::make_unique<QuadSprite>(renderer_, texture, float(x), float(y), float(w), float(h)));
    if (x + w < W)
      x += w;
    else if (y + h >= H)
      break;
    else
      x = 0, y += h;
  }
  return Add(std::move(sprite), "sprite_create_ext");
}

int SpriteList::SpriteCreatePart(const std::string& file, int x, int y, int w, int h) {
  if (x == 0 && y == 0 && w == 0 && h == 0) return SpriteCreate(file);
  int W, H;
  Texture9* texture = LoadFile(renderer_, file, "sprite_create_part", W, H);
  if (!texture) return -1;
  if (w <= 0 || w > W) w = W;
  if (h <= 0 || h > H) h = H;
  // An offset that is 0, negative or past the texture becomes 0.
  if (x <= 0 || x > W) x = 0;
  if (y <= 0 || y > H) y = 0;
  auto sprite = Make(w, h);
  sprite->frames.push_back(
      std::make_unique<QuadSprite>(renderer_, texture, float(x), float(y), float(w), float(h)));
  return Add(std::move(sprite), "sprite_create_part");
}

int SpriteList::SpriteImport(const uint8_t* bytes, size_t size, int w, int h, int n) {
  // An empty byte range is not handed to the decoder.
  Texture9* texture = size > 0 ? renderer_->TextureLoadFrames(bytes, size, w, h, n) : nullptr;
  if (!texture) {
    LogPrint("Error: %s - %s", "sprite_import", "Cannot read image");
    // The empty slot keeps the index of every later sprite the same.
    return Add(nullptr, "sprite_import");
  }
  int W, H;
  TextureSize(renderer_, texture, W, H);
  auto sprite = Make(w, h);
  // 64-bit positions: frames past the strip's edges run far beyond int.
  int64_t x = 0, y = 0;
  for (int i = 0; i < n; ++i) {
    sprite->frames.push_back(
        std::make_unique<QuadSprite>(renderer_, texture, float(x), float(y), float(w), float(h)));
    x += w;
    // At the strip's right edge the next frame starts a row lower, at x 0.
    if (x >= W) x = 0, y += h;
  }
  if (sprite->frames.empty()) {
    // A sprite without frames has no quad to release its texture through.
    renderer_->TextureFree(texture);
  }
  return Add(std::move(sprite), "sprite_import");
}

void SpriteList::SpriteDelete(int index) {
  ISprite* sprite = Get(index);
  if (!sprite) return;
  Release(*sprite);
  // Emptying the slot rather than removing it keeps every other sprite's index.
  sprites_.Empty(index);
}

void SpriteList::Clear() {
  // Each sprite is released first, so every texture is freed before the list empties.
  for (int i = 0; i < Count(); ++i) SpriteDelete(i);
  sprites_.Clear();
}

QuadSprite* SpriteList::FrameToDraw(int index, const char* logName) {
  ISprite* sprite = Get(index);
  if (!sprite) {
    LogPrint("Error: %s - %s", logName, "sprite don't exists");
    return nullptr;
  }
  // A current frame out of range draws nothing and, unlike a bad index, is not logged.
  if (sprite->currentFrame < 0 || sprite->currentFrame >= int(sprite->frames.size())) return nullptr;
  QuadSprite* quad = sprite->frames[size_t(sprite->currentFrame)].get();
  // The colour is applied at every draw, so a change to `color` reaches the next draw of every
  // sprite.
  quad->SetColor(color);
  return quad;
}

void SpriteList::SpriteDraw(int index, float x, float y) {
  if (QuadSprite* quad = FrameToDraw(index, "sprite_draw")) quad->Render(x, y);
}

void SpriteList::SpriteDrawStretch(int index, float x1, float y1, float x2, float y2) {
  QuadSprite* quad = FrameToDraw(index, "sprite_draw_stretch");
  if (!quad) return;
  Quad& q = quad->GetQuad();
  // The corners are written directly, ignoring the hotspot. The next Render or RenderEx rewrites
  // them.
  q.v[0].x = x1, q.v[0].y = y1;
  q.v[1].x = x2, q.v[1].y = y1;
  q.v[2].x = x2, q.v[2].y = y2;
  q.v[3].x = x1, q.v[3].y = y2;
  renderer_->RenderQuad(q);
}

void SpriteList::SpriteDrawRect(int index, float x, float y, float rx, float ry, float rw, float rh) {
  QuadSprite* quad = FrameToDraw(index, "sprite_draw_rect");
  if (!quad) return;
  // The frame's own region is saved, swapped for the asked one for this one draw, then restored.
  // The hotspot is never touched.
  const float ox = quad->RegionX(), oy = quad->RegionY(), ow = quad->Width(), oh = quad->Height();
  quad->SetTextureRect(rx, ry, rw, rh);
  quad->Render(x, y);
  quad->SetTextureRect(ox, oy, ow, oh);
}

void SpriteList::SpriteDrawExt(int index, float x, float y, float angle, float scaleX, float scaleY) {
  if (QuadSprite* quad = FrameToDraw(index, "sprite_draw_ext"))
    quad->RenderEx(x, y, angle * 0.0174532924f, scaleX, scaleY);
}

void SpriteList::SpriteSetHotspot(int index, int hx, int hy) {
  if (ISprite* sprite = Get(index))
    for (auto& frame : sprite->frames) frame->SetHotspot(float(hx), float(hy));
}

int SpriteList::SpriteSetFrame(int frame, int index) {
  ISprite* sprite = Get(index);
  if (!sprite) return frame;
  const int last = int(sprite->frames.size()) - 1;
  // The frame index wraps. With 4 frames, 4 becomes 0 and -1 becomes 3. The result is the frame
  // set, or the argument unchanged for an invalid sprite.
  if (frame > last)
    frame = 0;
  else if (frame < 0)
    frame = last;
  sprite->currentFrame = frame;
  return frame;
}
