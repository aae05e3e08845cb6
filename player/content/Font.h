// The player's bitmap font: the glyphs of one system font rendered into a
// glyph atlas texture and drawn as one QuadSprite per character; and the
// engine's table of 1024 font slots, of which the default font takes one.
//
// Ownership: a Font owns its 256 glyph quads and its atlas texture (freed
// through the renderer). The FontTable owns the fonts in its slots.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "QuadSprite.h"

// Where one character lies in the atlas, and its bearings.
struct GlyphCell {
  int x = 0, y = 0;
  int width = 0, height = 0;
  int leftBearing = 0, rightBearing = 0;
};

// Renders the characters first..last of the default face ("Arial", 12
// pixels) into a new texture and fills `cells` (indexed by character code).
// None when the face cannot be opened or the cells do not fit in
// 1024 x 1024.
Texture9* GlyphAtlas(Renderer* renderer, int first, int last, std::array<GlyphCell, 256>& cells);

class Font {
 public:
  explicit Font(Renderer* renderer);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Draws a byte string; line feeds start a new line (at angle 0).
  void Render(float x, float y, const char* text, uint32_t colour, float scale, float angleDegrees);
  // Width of the first line, or of the widest line, in pixels.
  int GetStringWidth(const char* text, bool widest) const;

  int Height() const { return height_; }
  Texture9* GetTexture() const { return texture_; }
  const QuadSprite* Glyph(uint8_t c) const { return glyphs_[c].get(); }
  float Pre(uint8_t c) const { return pre_[c]; }
  float Post(uint8_t c) const { return post_[c]; }

 private:
  // The glyph drawn for the byte: its own, else '?', else none.
  QuadSprite* GlyphFor(uint8_t c) const;

  Renderer* renderer_;
  Texture9* texture_ = nullptr;
  std::array<std::unique_ptr<QuadSprite>, 256> glyphs_{};
  std::array<float, 256> pre_{};
  std::array<float, 256> post_{};
  int height_ = 0;
  float scale_ = 1.f;
  float tracking_ = 0.f;
  float lineSpacing_ = 1.f;
};

// The engine's font slots and the current font.
class FontTable {
 public:
  static constexpr int kSlots = 1024;

  // Makes the default font in the first empty slot; its index, or -1 (logged).
  int FontCreate(Renderer* renderer);
  // Destroys every font and empties the slots.
  void FreeAllFonts();
  Font* Get(int index) const { return index >= 0 && index < kSlots ? slots_[size_t(index)].get() : nullptr; }
  Font* Current() const { return Get(current); }

  int current = 0;

 private:
  std::array<std::unique_ptr<Font>, kSlots> slots_{};
};
