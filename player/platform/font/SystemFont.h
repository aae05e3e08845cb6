// The player's one system font: a face matched by family name (fontconfig;
// "Arial" resolves to a metric-compatible face such as Liberation Sans, any
// sans face when none is installed) and rendered by FreeType with light
// hinting and grey anti-aliasing. Characters are bytes; 128..255 are read
// through Windows code page 1252.
//
// Ownership: a SystemFont owns its FreeType library and face; nothing it
// hands out outlives it.
#pragma once

#include <cstdint>
#include <memory>

// A character's ABC widths in whole pixels: A the space before the black
// box, B the black box's width, C the space after it (A + B + C is the
// advance). A and C may be negative.
struct AbcWidths {
  int a = 0, b = 0, c = 0;
};

class SystemFont {
 public:
  // The face of `family` at a character height of `pixels` (the em size);
  // null when no face can be found or opened.
  static std::unique_ptr<SystemFont> Open(const char* family, int pixels);
  ~SystemFont();
  SystemFont(const SystemFont&) = delete;
  SystemFont& operator=(const SystemFont&) = delete;

  // The text height: ascent plus descent of the face at this size.
  int Height() const { return ascent_ + descent_; }
  int Ascent() const { return ascent_; }
  AbcWidths Abc(uint8_t character) const;
  // Draws the character as a one-character text whose advance box has its
  // top left at (x, y): the black box starts at x + A, the baseline lies at
  // y + Ascent(). Coverage (0..255) is written with the maximum of what is
  // there, clipped to the `width` x `height` buffer.
  void Draw(uint8_t character, int x, int y, uint8_t* coverage, int width, int height) const;

 private:
  struct Face;
  explicit SystemFont(std::unique_ptr<Face> face);
  std::unique_ptr<Face> face_;
  int ascent_ = 0, descent_ = 0;
};

// The Unicode code point of a byte in Windows code page 1252; the five
// bytes the code page leaves undefined map to themselves.
uint32_t CodePage1252ToUnicode(uint8_t byte);
