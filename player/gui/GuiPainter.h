// What the GUI controls need to draw themselves: the twelve skin quads cut
// from the data file's GUI images, and the default font. The running player
// draws through the game content (ContentPainter); tests record the calls.
#pragma once

#include <cstdint>

#include "GuiSkins.h"

// The size of each skin quad: the regions the data reader cuts are fixed, so
// the controls' default sizes never depend on the pictures.
struct SkinSize {
  float width, height;
};
constexpr SkinSize SkinSizeOf(Skin skin) {
  const SkinCell cell = SkinCellOf(skin);
  return {static_cast<float>(cell.width), static_cast<float>(cell.height)};
}

class GuiPainter {
 public:
  virtual ~GuiPainter() = default;
  // The skin at its own size with its top left at (x, y), in its own colours.
  virtual void DrawSkin(Skin skin, float x, float y) = 0;
  // The skin stretched over the rectangle (x1, y1)-(x2, y2) in `colour`.
  virtual void DrawSkinOver(Skin skin, float x1, float y1, float x2, float y2, uint32_t colour) = 0;
  // The left `width` texels of the skin at (x, y), at their own size.
  virtual void DrawSkinPart(Skin skin, float width, float x, float y) = 0;
  // Text in the default font at scale 1, angle 0, its top left at (x, y).
  virtual void DrawText(float x, float y, const char* text, uint32_t colour) = 0;
  // The width of the text's widest line and the font's line height, pixels.
  virtual int TextWidth(const char* text) const = 0;
  virtual int TextHeight() const = 0;
};
