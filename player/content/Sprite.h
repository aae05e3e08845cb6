// Animated sprites: sequences of same-size frames cut from one texture, kept
// in the engine's list of up to 2048 slots. A sprite's handle is its slot
// index; indexes never move, since deleting a sprite only empties its slot.
//
// Ownership: an ISprite owns its frame quads and the one texture they share
// (released through the renderer when the sprite goes). The SpriteList owns
// its sprites.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameDataFormat.h"
#include "base/CList.h"
#include "QuadSprite.h"

struct ISprite {
  std::vector<std::unique_ptr<QuadSprite>> frames;  // all share one texture
  int currentFrame = 0;
  bool play = false;  // reported only; nothing advances the frame by itself
  int frameWidth = 0, frameHeight = 0;
};

class SpriteList {
 public:
  static constexpr int kCapacity = CList<ISprite>::kCapacity;
  static_assert(kCapacity == orv::contract::kMostSprites, "the editor refuses a game of more sprites");

  explicit SpriteList(Renderer* renderer) : renderer_(renderer) {}
  ~SpriteList() { Clear(); }
  SpriteList(const SpriteList&) = delete;
  SpriteList& operator=(const SpriteList&) = delete;

  // Creation: the new sprite's index, or -1 (logged). A full list releases
  // the texture and logs "Cannot create sprite".
  int SpriteCreate(const std::string& file);
  int SpriteCreateExt(const std::string& file, int w, int h);
  int SpriteCreatePart(const std::string& file, int x, int y, int w, int h);
  // A strip of PNG bytes cut into n frames of w x h. A strip that does not
  // decode (or has no bytes) still takes a slot, left empty, so the indexes
  // of later sprites stay those the editor wrote.
  int SpriteImport(const uint8_t* bytes, size_t size, int w, int h, int n);
  void SpriteDelete(int index);

  void SpriteDraw(int index, float x, float y);
  void SpriteDrawStretch(int index, float x1, float y1, float x2, float y2);
  void SpriteDrawRect(int index, float x, float y, float rx, float ry, float rw, float rh);
  void SpriteDrawExt(int index, float x, float y, float angle, float scaleX, float scaleY);

  void SpriteSetHotspot(int index, int hx, int hy);
  int SpriteSetFrame(int frame, int index);

  // The sprite at a valid index (0 .. Count() - 1, slot not empty), else null.
  ISprite* Get(int index) const { return sprites_[index]; }
  int Count() const { return sprites_.Count(); }
  // Deletes every sprite, index 0 upwards, and empties the list.
  void Clear();

  uint32_t color = 0xFFFFFFFF;  // tints every sprite draw

 private:
  // Appends the sprite (null keeps an empty slot); -1 when the list is full
  // (the sprite is then freed with its texture).
  int Add(std::unique_ptr<ISprite> sprite, const char* logName);
  // A sprite without frames whose frame size is w x h.
  static std::unique_ptr<ISprite> Make(int w, int h);
  void Release(ISprite& sprite);
  // The current frame's quad tinted by the sprite colour, or null (logged
  // under `logName` for an invalid index).
  QuadSprite* FrameToDraw(int index, const char* logName);

  Renderer* renderer_;
  CList<ISprite> sprites_;  // a deleted sprite leaves its slot empty
};
