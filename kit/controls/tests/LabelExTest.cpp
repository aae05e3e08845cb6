// The label record: minimum sizes, where text and image are placed for each
// alignment, and what a paint draws (greyed image, shrunk image, no text).
#include <gtest/gtest.h>

#include "Draw.h"
#include "LabelEx.h"

namespace GUI_EX {
namespace {

// Builds an opaque image of the given size in one colour. The tests here only read its size and
// the alpha of its top-left pixel, so the colour matters only in that the default is fully opaque.
QImage Solid(int w, int h, QColor c = Qt::red) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(c);
  return img;
}

// A label with a text of exactly `textWidth` pixels and a font `fontHeight`
// high, so that placement does not depend on the font's metrics.
LabelEx Label(int textWidth, int fontHeight, QImage image = {}) {
  // The two measures are assigned after SetText and SetImage, so the given numbers are the ones in
  // force when UpdateMinSize or Place runs next.
  LabelEx l;
  // A width of zero means no text at all: the label gets an empty string rather than a text forced
  // to zero pixels.
  l.SetText(textWidth ? QStringLiteral("text") : QString());
  l.SetImage(image);
  l.textWidth = textWidth;
  l.fontHeight = fontHeight;
  return l;
}

// One row of the minimum-size table. The loop gives text and image the same horizontal and the
// same vertical alignment, and noStackPairing selects between the side-by-side and the stacked
// measure.
struct MinCase {
  const char* name;
  int textWidth, fontHeight, iw, ih;
  int hAlign, vAlign;
  bool noStackPairing;
  int minWidth, minHeight;
};

TEST(LabelExTest, MinimumSizeByAlignment) {
  // Centred side by side takes the larger of each pair: max(40, 16) = 40 wide and max(14, 20) = 20
  // high. Stacked adds the parts instead, as the sums in the row show. Left alignment counts only
  // the 16-pixel image's width, and top alignment also drops the height to 0.
  const MinCase cases[] = {
      {"empty centred", 0, 0, 0, 0, LabelEx::CENTER, LabelEx::CENTER, true, 0, 0},
      {"centred takes the wider", 40, 14, 16, 20, LabelEx::CENTER, LabelEx::CENTER, true, 40, 20},
      {"centred stacked", 40, 14, 16, 20, LabelEx::CENTER, LabelEx::CENTER, false, 40 + 10 + 16 + 4,
       14 + 10 + 20 + 4},
      {"left takes the image only", 40, 14, 16, 20, LabelEx::LEFT, LabelEx::CENTER, true, 16, 20},
      {"top: no height", 40, 14, 16, 20, LabelEx::LEFT, LabelEx::TOP, true, 16, 0},
  };
  for (const MinCase& c : cases) {
    // An image width of zero stands for no image, so a default QImage is passed rather than a 0 x
    // 0 solid.
    LabelEx l = Label(c.textWidth, c.fontHeight, c.iw ? Solid(c.iw, c.ih) : QImage());
    l.textHAlign = l.imageHAlign = c.hAlign;
    l.textVAlign = l.imageVAlign = c.vAlign;
    l.noStackPairing = c.noStackPairing;
    l.UpdateMinSize();
    EXPECT_EQ(l.minWidth, c.minWidth) << c.name;
    EXPECT_EQ(l.minHeight, c.minHeight) << c.name;
  }
}

// r is the rectangle handed to Place, and image and text are the expected top-left corners. The
// font is 14 high and the image 16 high in every row.
struct PlaceCase {
  const char* name;
  int textWidth, iw;
  int textH, imageH, textV, imageV;
  int textMargin, imageMargin;
  bool noSidePairing, noStackPairing;
  QRect r;
  QPoint image, text;
};

TEST(LabelExTest, PlacesTextAndImage) {
  const int fh = 14;
  const int C = LabelEx::CENTER, L = LabelEx::LEFT, T = LabelEx::TOP, B = LabelEx::BOTTOM;
  // Vertically centred parts in 30 pixels sit at (30 - 16) / 2 = 7 and (30 - 14) / 2 = 8. Without
  // pairing, each part is centred on its own: the image at (100 - 16) / 2 = 42 and the text at
  // (100 - 40) / 2 = 30. With the left rectangle at x 5, the image starts 10 in, at 15, and the
  // text at 15 + 16 + 4 = 35. A top-aligned text lands at 10 + 16 + 4 = 30, under the image.
  // Stacked, the image sits at y 13 and the text at 13 + 16 + 4 = 33.
  const PlaceCase cases[] = {
      // Side by side as one centred block: s = 50 - 28 = 22.
      {"centred pair", 40, 16, C, C, C, C, 0, 0, false, true, QRect(0, 0, 100, 30), {20, 7}, {40, 8}},
      {"centred, no pairing", 40, 16, C, C, C, C, 0, 0, true, true, QRect(0, 0, 100, 30), {42, 7}, {30, 8}},
      {"image alone stays centred",
       0,
       16,
       C,
       C,
       C,
       C,
       0,
       0,
       false,
       true,
       QRect(0, 0, 16, 16),
       {0, 0},
       {8, 1}},
      {"left: gap, text after the image",
       40,
       16,
       L,
       L,
       C,
       C,
       0,
       0,
       false,
       true,
       QRect(5, 0, 100, 30),
       {15, 7},
       {35, 8}},
      {"left margins", 40, 16, L, L, C, C, 32, 4, false, true, QRect(0, 0, 100, 22), {4, 3}, {32, 4}},
      {"top: text under the image",
       40,
       16,
       L,
       L,
       T,
       T,
       0,
       0,
       false,
       true,
       QRect(0, 0, 100, 60),
       {10, 10},
       {30, 30}},
      {"bottom text", 40, 16, L, L, B, C, 0, 0, false, true, QRect(0, 0, 100, 60), {10, 22}, {30, 36}},
      // Stacked: s = 30 - (14 + 16) / 2 = 15.
      {"stacked", 40, 16, C, C, C, C, 0, 0, true, false, QRect(0, 0, 100, 60), {42, 13}, {30, 33}},
  };
  for (const PlaceCase& c : cases) {
    // Every case carries a 16-high image, and only its width varies.
    LabelEx l = Label(c.textWidth, fh, Solid(c.iw, 16));
    l.textHAlign = c.textH;
    l.imageHAlign = c.imageH;
    l.textVAlign = c.textV;
    l.imageVAlign = c.imageV;
    l.textMargin = c.textMargin;
    l.imageMargin = c.imageMargin;
    l.noSidePairing = c.noSidePairing;
    l.noStackPairing = c.noStackPairing;
    l.Place(c.r);
    EXPECT_EQ(l.imagePos, c.image) << c.name;
    EXPECT_EQ(l.textPos, c.text) << c.name;
  }
}

// A 48-pixel image painted into a 30-high rectangle comes out 26 square. The shrunk copy replaces
// the label's own image, so a later paint into an 80-high rectangle, where the original would have
// fitted, still draws 26 pixels.
TEST(LabelExTest, ImageTallerThanTheRectangleShrinksOnceForGood) {
  LabelEx l = Label(0, 14, Solid(48, 48));
  Upp::RecordingDraw w;
  l.Paint(w, QRect(0, 0, 100, 30));
  EXPECT_EQ(l.image.size(), QSize(26, 26));
  l.Paint(w, QRect(0, 0, 100, 80));
  EXPECT_EQ(l.image.size(), QSize(26, 26));
  ASSERT_FALSE(w.Drawn().empty());
  EXPECT_EQ(w.Drawn().back().image.size(), QSize(26, 26));
}

// With no text, a paint records exactly one draw, the image. A disabled label draws it with the
// first pixel's alpha at 85 instead of the opaque 255.
TEST(LabelExTest, PaintDrawsGreyedImageWhenDisabledAndNoEmptyText) {
  for (bool enabled : {true, false}) {
    LabelEx l = Label(0, 14, Solid(8, 8));
    l.enabled = enabled;
    Upp::RecordingDraw w;
    l.Paint(w, QRect(0, 0, 40, 20));
    const auto drawn = w.Drawn();
    ASSERT_EQ(drawn.size(), 1u) << "one image, no text";
    EXPECT_EQ(drawn[0].op, Upp::RecordingDraw::Op::Image);
    EXPECT_EQ(qAlpha(drawn[0].image.pixel(0, 0)), enabled ? 255 : 85);
  }
}

// Only SetText and an ink are set here. Paint measures the text itself, since textWidth ends
// positive, stores the rectangle it was given, and brackets its drawing between a clip to that
// rectangle and the End call.
TEST(LabelExTest, PaintIsClippedToItsRectangleAndDrawsTextInInk) {
  LabelEx l;
  l.SetText(QStringLiteral("Open"));
  l.ink = QColor(1, 2, 3);
  Upp::RecordingDraw w;
  l.Paint(w, QRect(3, 4, 50, 20));
  const auto& calls = w.Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front().op, Upp::RecordingDraw::Op::Clip);
  EXPECT_EQ(calls.front().rect, QRect(3, 4, 50, 20));
  EXPECT_EQ(calls.back().op, Upp::RecordingDraw::Op::End);
  const auto drawn = w.Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, QStringLiteral("Open"));
  EXPECT_EQ(drawn[0].color, QColor(1, 2, 3));
  EXPECT_EQ(drawn[0].rect.topLeft(), l.textPos);
  EXPECT_GT(l.textWidth, 0);
  EXPECT_EQ(l.rect, QRect(3, 4, 50, 20));
}

}  // namespace
}  // namespace GUI_EX
