// The images that scripts load from PNG files: 2048 slots, each empty or
// owning one texture made by the renderer's TextureLoad, drawn whole or in
// part in the image colour.
//
// Ownership: a slot owns its texture until FreeAllImages (shut-down).
#pragma once

#include <array>
#include <cstdint>

#include "renderer/RendererD3D9.h"

class ImageTable {
 public:
  static constexpr int kSlots = 2048;

  explicit ImageTable(Renderer* renderer) : renderer_(renderer) {}
  ~ImageTable() { FreeAllImages(); }
  ImageTable(const ImageTable&) = delete;
  ImageTable& operator=(const ImageTable&) = delete;

  // The slot of the newly loaded image, or -1 (logged with code 0, 1 or 2).
  int LoadImageFromFile(const char* name);
  void DrawImage(int index, float x, float y);
  void DrawImageRegion(int index, float x, float y, int regionX, int regionY, int regionWidth,
                       int regionHeight);
  // The image size recorded by the renderer; 0 for a bad index or empty slot.
  int Width(int index) const;
  int Height(int index) const;
  // The pixel at (x, y) as 0xRRGGBB; 0 outside the image, for a bad index
  // or an empty slot.
  int GetImagePixel(int index, int x, int y) const;
  // The slot's texture; none for a bad index or an empty slot.
  Texture9* Texture(int index) const {
    return index >= 0 && index < kSlots ? slots_[size_t(index)] : nullptr;
  }
  void FreeAllImages();

  uint32_t color = 0xFFFFFFFF;  // tints every image draw

 private:
  const TextureInfo* Info(int index) const;
  // The texture at a drawable index; logs "Error: <function> - 0|1" otherwise.
  Texture9* ToDraw(int index, const char* function) const;

  Renderer* renderer_;
  std::array<Texture9*, kSlots> slots_{};
};
