/*
 * Resolves a family name to a font file and face index through fontconfig, opens that face with
 * FreeType at a pixel height, and serves per-character ABC widths and grey coverage drawing. Face
 * owns the FreeType library and face. Abc and Draw each render the glyph again into the face's
 * single glyph slot, so the slot only ever holds the last character rendered.
 */
#include "SystemFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

struct SystemFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face is released before the library it was created from.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // Loads and renders the character's glyph into the face's glyph slot;
  // false when the face has none to render.
  bool Render(uint8_t character) const {
    const FT_UInt index = FT_Get_Char_Index(face, CodePage1252ToUnicode(character));
    // Only 8-bit grey bitmaps are accepted, because Draw reads one coverage byte per pixel.
    return FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) == 0 &&
           face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
  }
};

namespace {

// The file and face index that fontconfig matches for the family.
bool MatchFamily(const char* family, std::string& file, int& index) {
  // A configuration of our own, destroyed with the match, so that nothing
  // of fontconfig stays allocated once the face is open.
  struct Config {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~Config() {
      if (config) FcConfigDestroy(config);
    }
  } own;
  if (!own.config) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // The second family is the fallback, so an unknown name still matches some sans face.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must run on the pattern before FcFontMatch, so that configured aliases and
  // default values take part in the match.
  FcConfigSubstitute(own.config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(own.config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  int faceIndex = 0;
  const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  if (found) {
    // The path points into `match`, so it is copied before `match` is destroyed below.
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
    index = faceIndex;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

SystemFont::SystemFont(std::unique_ptr<Face> face) : face_(std::move(face)) {
  const FT_Size_Metrics& m = face_->face->size->metrics;
  // The metrics are 26.6 fixed point; adding 63 before the shift rounds up. Example: an ascender
  // of 705 gives 768 >> 6 = 12. The descender is negative and is negated first.
  ascent_ = static_cast<int>((m.ascender + 63) >> 6);
  descent_ = static_cast<int>((-m.descender + 63) >> 6);
}

SystemFont::~SystemFont() = default;

std::unique_ptr<SystemFont> SystemFont::Open(const char* family, int pixels) {
  std::string file;
  int index = 0;
  if (!family || pixels <= 0 || !MatchFamily(family, file, index)) return nullptr;
  auto face = std::make_unique<Face>();
  // Each early return drops `face`, whose destructor frees only the parts already created.
  if (FT_Init_FreeType(&face->library) != 0) return nullptr;
  if (FT_New_Face(face->library, file.c_str(), index, &face->face) != 0) return nullptr;
  if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixels)) != 0) return nullptr;
  return std::unique_ptr<SystemFont>(new SystemFont(std::move(face)));
}

AbcWidths SystemFont::Abc(uint8_t character) const {
  // When the glyph cannot be rendered, all three widths are zero.
  if (!face_->Render(character)) return {};
  const FT_GlyphSlot slot = face_->face->glyph;
  AbcWidths abc;
  abc.a = slot->bitmap_left;
  abc.b = static_cast<int>(slot->bitmap.width);
  // The advance is rounded to the nearest pixel. Example: 640 + 32 = 672, and 672 >> 6 = 10. C is
  // whatever makes A + B + C equal that advance.
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  abc.c = advance - abc.a - abc.b;
  return abc;
}

void SystemFont::Draw(uint8_t character, int x, int y, uint8_t* coverage, int width, int height) const {
  if (!coverage || !face_->Render(character)) return;
  const FT_GlyphSlot slot = face_->face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int left = x + slot->bitmap_left;
  // bitmap_top is the height of the bitmap's top row above the baseline, and the baseline lies at
  // y + ascent_.
  const int top = y + ascent_ - slot->bitmap_top;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const int py = top + row;
    if (py < 0 || py >= height) continue;
    // Rows are stepped by the pitch, which counts bytes and can exceed the width.
    const uint8_t* in = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
      const int px = left + col;
      if (px < 0 || px >= width) continue;
      uint8_t& out = coverage[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)];
      // Taking the maximum keeps the strongest coverage where glyphs overlap.
      out = std::max(out, in[col]);
    }
  }
}
