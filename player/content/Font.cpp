/*
 * Builds a glyph atlas from a system face, then draws and measures byte strings with it; also
 * holds the table of font slots. GlyphAtlas measures each character and grows a power-of-two
 * texture until PlaceCells fits every cell. It then rasterises coverage into the texture as white
 * texels whose alpha is that coverage, so the sprite colour tints the text. The Font constructor
 * turns each cell into a QuadSprite over that texture and keeps the bearings as pre and post
 * advances. Render and GetStringWidth add those advances around each glyph's width.
 */
#include "Font.h"

#include <cmath>
#include <cstring>

#include "base/FloatToInt.h"
#include "base/Log.h"
#include "platform/font/SystemFont.h"

using namespace orv::d3d9;

namespace {

constexpr int kMaxAtlasSide = 1024;

// Places the cells row by row from (1, 1) with one pixel between them;
// false when they do not fit in width x height.
bool PlaceCells(std::array<GlyphCell, 256>& cells, int first, int last, int width, int height) {
  // For example, with width 32 and cells 10 wide, cells land at x 1 and x 12; the third would need
  // 23 + 11 = 34 >= 32, so it wraps to the next row.
  int x = 1, y = 1;
  for (int c = first; c <= last; ++c) {
    GlyphCell& cell = cells[size_t(c)];
    if (y + cell.height + 1 >= height) return false;
    if (x + cell.width + 1 >= width) {
      y = y + cell.height + 1;
      x = 1;
      if (y + cell.height + 1 >= height) return false;
    }
    cell.x = x;
    cell.y = y;
    x = x + cell.width + 1;
  }
  return true;
}

}  // namespace

Texture9* GlyphAtlas(Renderer* renderer, int first, int last, std::array<GlyphCell, 256>& cells) {
  if (first < 0 || last > 255 || first > last) return nullptr;
  const std::unique_ptr<SystemFont> face = SystemFont::Open("Arial", 12);
  if (!face) return nullptr;
  for (int c = first; c <= last; ++c) {
    const AbcWidths abc = face->Abc(uint8_t(c));
    GlyphCell& cell = cells[size_t(c)];
    // The cell keeps one spare pixel on each side of the ink, and the bearings give that pixel
    // back, so pre + width + post stays a + b + c.
    cell.width = abc.b + 2;
    cell.height = face->Height();
    cell.leftBearing = abc.a - 1;
    cell.rightBearing = abc.c - 1;
  }
  int width = 32, height = 32;
  // Grows the shorter side, and the width on a tie: 32x32, 64x32, 64x64, 128x64, and so on; gives
  // up once a side passes 1024.
  while (!PlaceCells(cells, first, last, width, height)) {
    if (width <= height)
      width *= 2;
    else
      height *= 2;
    if (width > kMaxAtlasSide || height > kMaxAtlasSide) return nullptr;
  }
  std::vector<uint8_t> coverage(size_t(width) * size_t(height), 0);
  for (int c = first; c <= last; ++c) {
    const GlyphCell& cell = cells[size_t(c)];
    // Offsetting the pen by the left bearing (a - 1) places ink that starts a pixels after the pen
    // one pixel inside the cell.
    face->Draw(uint8_t(c), cell.x - cell.leftBearing, cell.y, coverage.data(), width, height);
  }
  Texture9* texture = renderer->TextureCreate(width, height);
  void* texels = renderer->TextureLock(texture, false);
  if (texels) {
    auto* out = static_cast<uint32_t*>(texels);
    // Coverage becomes alpha over white: coverage 0x80 gives 0x80FFFFFF.
    for (size_t i = 0; i < coverage.size(); ++i) out[i] = uint32_t(coverage[i]) << 24 | 0xFFFFFFu;
    texture->UnlockRect(0);
  }
  return texture;
}

Font::Font(Renderer* renderer) : renderer_(renderer) {
  std::array<GlyphCell, 256> cells{};
  texture_ = GlyphAtlas(renderer, 32, 255, cells);
  // Only codes 32..255 get quads; lower codes stay empty and are drawn as '?'.
  for (int c = 32; c <= 255; ++c) {
    const GlyphCell& cell = cells[size_t(c)];
    glyphs_[size_t(c)] = std::make_unique<QuadSprite>(renderer, texture_, float(cell.x), float(cell.y),
                                                      float(cell.width), float(cell.height));
    pre_[size_t(c)] = float(cell.leftBearing);
    post_[size_t(c)] = float(cell.rightBearing);
  }
  // Every cell has the face height, so the space's height serves for all.
  height_ = cells[32].height;
}

Font::~Font() { renderer_->TextureFree(texture_); }

QuadSprite* Font::GlyphFor(uint8_t c) const {
  if (glyphs_[c]) return glyphs_[c].get();
  return glyphs_[uint8_t('?')].get();
}

void Font::Render(float x, float y, const char* text, uint32_t colour, float scale, float angleDegrees) {
  if (!text) return;
  float pen = 0;
  float line = 0;
  const float fs = scale_;
  for (const char* p = text; *p; ++p) {
    const uint8_t ch = uint8_t(*p);
    if (ch == '\n') {
      // The line step is rounded to whole pixels before it accumulates: height 14, scale 1.5 and
      // spacing 1 give 21 per line.
      line += float(FloatToInt(float(height_) * scale * lineSpacing_));
      pen = 0;
      continue;
    }
    QuadSprite* glyph = GlyphFor(ch);
    if (!glyph) continue;
    // The bearings must be those of the glyph actually drawn, not of the missing character.
    const uint8_t used = glyphs_[ch] ? ch : uint8_t('?');
    glyph->SetColor(colour);
    pen += pre_[used] * scale * fs;
    if (angleDegrees == 0.f) {
      glyph->RenderEx(x + pen, y + line, 0.f, scale * fs, scale);
    } else {
      // Later lines move across the turned baseline as they move down the
      // page at angle 0.
      const float r = angleDegrees * 0.017453292f;
      // Rotates the offset (pen, line) about (x, y): at 90 degrees c = 0 and s = 1, so the pen
      // runs down from y and later lines move left of x.
      const float c = std::cos(r), s = std::sin(r);
      glyph->RenderEx(x + c * pen - s * line, y + s * pen + c * line, r, scale * fs, scale);
    }
    // Advances past the glyph's own width plus its right bearing and the tracking, all scaled like
    // the left bearing.
    pen += (post_[used] + glyph->Width() + tracking_) * scale * fs;
  }
}

int Font::GetStringWidth(const char* text, bool widest) const {
  if (!text) return 0;
  float best = 0;
  float sum = 0;
  for (const char* p = text;; ++p) {
    const uint8_t ch = uint8_t(*p);
    if (ch == 0 || ch == '\n') {
      // Without widest, the first line end (or the end of the string) returns at once.
      if (!widest) return FloatToInt(sum * scale_);
      if (sum > best) best = sum;
      if (ch == 0) break;
      sum = 0;
      continue;
    }
    if (ch == '\r' && p[1] == '\n') continue;  // a CR LF ends the line as the LF does
    const QuadSprite* glyph = GlyphFor(ch);
    if (!glyph) continue;
    const uint8_t used = glyphs_[ch] ? ch : uint8_t('?');
    // These are unscaled advances; scale_ is applied once, when the result is returned.
    sum += pre_[used] + glyph->Width() + post_[used] + tracking_;
  }
  return FloatToInt(best * scale_);
}

int FontTable::FontCreate(Renderer* renderer) {
  // Takes the lowest empty slot; slots are emptied only by FreeAllFonts.
  for (int i = 0; i < kSlots; ++i) {
    if (slots_[size_t(i)]) continue;
    slots_[size_t(i)] = std::make_unique<Font>(renderer);
    return i;
  }
  LogPrint("error: You have max fonts");
  return -1;
}

void FontTable::FreeAllFonts() {
  for (auto& slot : slots_) slot.reset();
}
