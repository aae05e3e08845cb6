// Textured quads and the bitmap font: corner placement, the glyph atlas
// layout, text layout, widths and the '?' fallback.
#include <cmath>

#include "ContentFixture.h"

namespace {

struct Corner {
  float x, y;
};

// Copies only the position of vertex i, leaving out texture coordinates and colour, so the tests
// can compare corners as plain pairs.
Corner At(const Quad& q, int i) { return {q.v[i].x, q.v[i].y}; }

}  // namespace

using QuadSpriteTest = ContentFixture;

// With hotspot (16, 16) on a 32 x 32 quad, Render(100, 100) puts the top-left corner at 100 - 16 =
// 84 and the far corner at 84 + 32 = 116. The corners run clockwise from the top-left.
TEST_F(QuadSpriteTest, RenderPlacesTheHotspotAtThePosition) {
  QuadSprite quad(renderer_.get(), nullptr, 0, 0, 32, 32);
  quad.SetHotspot(16, 16);
  quad.Render(100, 100);
  const Quad& q = quad.GetQuad();
  const Corner expected[4] = {{84, 84}, {116, 84}, {116, 116}, {84, 116}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(At(q, i).x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(At(q, i).y, expected[i].y) << i;
  }
}

// Each unrotated offset (dx, dy) turns by 90 degrees into (-dy, dx) and then moves by (50, 50).
// For example, (10, 40) becomes (-40, 10), which lands on (10, 60). EXPECT_NEAR allows for
// cos(pi/2) not being exactly zero in float.
TEST_F(QuadSpriteTest, RenderExRotatesAndScalesAboutTheHotspot) {
  QuadSprite quad(renderer_.get(), nullptr, 0, 0, 10, 20);
  quad.SetHotspot(5, 0);
  quad.RenderEx(50, 50, float(M_PI / 2), 2.f, 0.f);  // vscale 0 is hscale
  const Quad& q = quad.GetQuad();
  // Unrotated corners (-10, 0), (10, 0), (10, 40), (-10, 40) turned by 90.
  const Corner expected[4] = {{50, 40}, {50, 60}, {10, 60}, {10, 40}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(At(q, i).x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(At(q, i).y, expected[i].y, 1e-4) << i;
  }
}

// A region (16, 8, 32, 16) of a 64 x 32 texture gives u = 16/64 = 0.25 and v = 8/32 = 0.25 at the
// first corner. At the opposite corner it gives (16 + 32)/64 = 0.75 and (8 + 16)/32 = 0.75.
TEST_F(QuadSpriteTest, TextureCoordinatesFollowTheRegion) {
  Texture9* texture = renderer_->TextureCreate(64, 32);
  QuadSprite quad(renderer_.get(), texture, 16, 8, 32, 16);
  const Quad& q = quad.GetQuad();
  EXPECT_FLOAT_EQ(q.v[0].u, 0.25f);
  EXPECT_FLOAT_EQ(q.v[0].v, 0.25f);
  EXPECT_FLOAT_EQ(q.v[2].u, 0.75f);
  EXPECT_FLOAT_EQ(q.v[2].v, 0.75f);
  quad.SetHotspot(3, 4);
  // Resetting the region to the whole texture moves the far u to 1, and the hotspot set just
  // before stays at 3.
  quad.SetTextureRect(0, 0, 64, 32);
  EXPECT_FLOAT_EQ(q.v[2].u, 1.f);
  EXPECT_FLOAT_EQ(quad.HotspotX(), 3.f);
  texture->Release();
}

TEST(GlyphAtlasLayout, CellsArePackedFromOneOneWithinTheAtlas) {
  orv::d3d9::MemoryPresenter presenter;
  Renderer renderer;
  renderer.window = &presenter;
  ASSERT_TRUE(renderer.Init());
  std::array<GlyphCell, 256> cells{};
  Texture9* atlas = GlyphAtlas(&renderer, 32, 255, cells);
  ASSERT_NE(atlas, nullptr);
  const int w = int(atlas->Width()), h = int(atlas->Height());
  // Sizes come from doubling 32 x 32, the width first.
  EXPECT_EQ(w & (w - 1), 0);
  EXPECT_EQ(h & (h - 1), 0);
  EXPECT_TRUE(w == h || w == 2 * h);
  EXPECT_EQ(cells[32].x, 1);
  EXPECT_EQ(cells[32].y, 1);
  for (int c = 33; c <= 255; ++c) {
    const GlyphCell& prev = cells[size_t(c - 1)];
    const GlyphCell& cell = cells[size_t(c)];
    // Each cell keeps at least one free texel before the right and bottom edges.
    EXPECT_LT(cell.x + cell.width + 1, w) << c;
    EXPECT_LT(cell.y + cell.height + 1, h) << c;
    // A cell on the same row as the one before it starts one texel after that cell's right edge. A
    // cell on a new row starts again at x 1.
    if (cell.y == prev.y)
      EXPECT_EQ(cell.x, prev.x + prev.width + 1) << c;
    else
      EXPECT_EQ(cell.x, 1) << c;
  }
  // Texels are white; coverage sits in alpha, inside the cells only.
  bool anyInk = false;
  for (uint32_t t : std::vector<uint32_t>(atlas->Texels(), atlas->Texels() + size_t(w) * size_t(h))) {
    EXPECT_EQ(t & 0xFFFFFFu, 0xFFFFFFu);
    anyInk |= (t >> 24) != 0;
  }
  EXPECT_TRUE(anyInk);
  // Cells start at (1, 1), so texel (0, 0) lies outside every cell and carries no coverage.
  EXPECT_EQ(atlas->Texels()[0] >> 24, 0u);
  atlas->Release();
  renderer.Release();
}

using FontTest = ContentFixture;

// Glyph gives nothing for byte 31 and has a glyph for both ends of the range 32 to 255.
TEST_F(FontTest, DefaultFontIsSlotZeroAndCurrent) {
  EXPECT_EQ(content().fonts.current, 0);
  const Font* font = content().fonts.Current();
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->GetTexture(), nullptr);
  EXPECT_GE(font->Height(), 13);
  EXPECT_EQ(font->Glyph(31), nullptr);
  EXPECT_NE(font->Glyph(32), nullptr);
  EXPECT_NE(font->Glyph(255), nullptr);
}

TEST_F(FontTest, LineFeedStartsANewLineAtThePenStart) {
  Font& font = *content().fonts.Current();
  OpenFrame();
  font.Render(10, 10, "A\nB", 0xFFFFFFFF, 1.f, 0.f);
  CloseFrame();
  // Glyph returns a const pointer, hence the const_cast. The quad read afterwards holds where 'B'
  // was last placed: back at the pen start 10 plus its pre-spacing, one line height lower.
  const Quad& b = const_cast<QuadSprite*>(font.Glyph('B'))->GetQuad();
  EXPECT_FLOAT_EQ(b.v[0].x, 10 + font.Pre('B'));
  EXPECT_FLOAT_EQ(b.v[0].y, 10.f + float(font.Height()));
  EXPECT_EQ(b.v[0].colour, 0xFFFFFFFFu);
}

TEST_F(FontTest, AtNinetyDegreesTextRunsDownwards) {
  Font& font = *content().fonts.Current();
  OpenFrame();
  font.Render(50, 20, "ab", 0xFF000000, 1.f, 90.f);
  CloseFrame();
  const Quad& a = const_cast<QuadSprite*>(font.Glyph('a'))->GetQuad();
  const Quad& b = const_cast<QuadSprite*>(font.Glyph('b'))->GetQuad();
  // At 90 degrees the second glyph keeps the first's x and lies further down.
  EXPECT_NEAR(b.v[0].x, a.v[0].x, 1e-3);
  EXPECT_GT(b.v[0].y, a.v[0].y);
  // Each glyph is turned: its top edge runs downwards.
  EXPECT_NEAR(a.v[1].x, a.v[0].x, 1e-3);
  EXPECT_GT(a.v[1].y, a.v[0].y);
  // A second line lies one line height to the left, not over the first.
  OpenFrame();
  font.Render(50, 20, "a\nb", 0xFF000000, 1.f, 90.f);
  CloseFrame();
  // The quads now hold the placement from the "a\nb" render, with 'b' one line height left of 'a'.
  EXPECT_NEAR(b.v[0].x, a.v[0].x - float(font.Height()), 1e-3);
}

TEST_F(FontTest, StringWidthOfFirstOrWidestLine) {
  const Font& font = *content().fonts.Current();
  // Sums pre-spacing, glyph width and post-spacing for each byte as floats, then truncates once at
  // the end, which is the figure GetStringWidth is expected to match.
  auto width = [&](const char* s) {
    float sum = 0;
    for (const char* p = s; *p; ++p)
      sum += font.Pre(uint8_t(*p)) + font.Glyph(uint8_t(*p))->Width() + font.Post(uint8_t(*p));
    return int(sum);
  };
  // With false only the first line is measured; with true the widest line is measured, whichever
  // line it is. A "\r" before the line feed adds nothing to the width.
  EXPECT_EQ(font.GetStringWidth("ab\nabcd", false), width("ab"));
  EXPECT_EQ(font.GetStringWidth("ab\nabcd", true), width("abcd"));
  EXPECT_EQ(font.GetStringWidth("abcd\nab", true), width("abcd"));
  EXPECT_EQ(font.GetStringWidth("", true), 0);
  EXPECT_EQ(font.GetStringWidth("ab\r\nabcd", false), width("ab"));
  EXPECT_EQ(font.GetStringWidth("ab\r\nabcd", true), width("abcd"));
  EXPECT_GT(width("abcd"), width("ab"));
}

// Byte 0x01 has no glyph, so it measures and draws exactly like '?'.
TEST_F(FontTest, BytesWithoutAGlyphDrawAsQuestionMark) {
  const Font& font = *content().fonts.Current();
  EXPECT_EQ(font.GetStringWidth("\x01", false), font.GetStringWidth("?", false));
  // Clearing the recorded calls first means only this render's draw calls get counted.
  calls_.clear();
  OpenFrame();
  const_cast<Font&>(font).Render(0, 0, "\x01", 0xFF123456, 1.f, 0.f);
  CloseFrame();
  EXPECT_EQ(const_cast<QuadSprite*>(font.Glyph('?'))->GetQuad().v[0].colour, 0xFF123456u);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].primitiveCount, 2u);  // one quad
}

TEST_F(FontTest, TextLeavesInkWhereItIsDrawn) {
  Font& font = *content().fonts.Current();
  OpenFrame(0xFF000000);
  font.Render(10, 10, "HHHH", 0xFFFFFFFF, 1.f, 0.f);
  CloseFrame();
  int ink = 0;
  // Counts non-black pixels in the box the four letters should cover, one line height tall from
  // (10, 10). A pixel far from the text must stay black.
  for (int y = 10; y < 10 + font.Height(); ++y)
    for (int x = 10; x < 40; ++x) ink += Pixel(x, y) != 0;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(Pixel(100, 100), 0u);
}
