// The glyph sheet: the character groups, the "Other symbols" filter, the
// rows' order, the layout of the sheet (rows of `size` pixels, each row's
// ink inside its own band and width) and that one face and size give the
// same pixels every time.
#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetrics>

#include "GlyphSheet.h"

namespace ORV::FONT {
namespace {

constexpr std::array<bool, kGroupCount> kAll{true, true, true, true};
constexpr std::array<bool, kGroupCount> kNone{false, false, false, false};

TEST(GlyphSheet, TheOtherGroupDrawsThePercentSignTwice) {
  const QString other = CharGroups()[3].text;
  EXPECT_EQ(other.size(), 31);
  EXPECT_EQ(other.count(QLatin1Char('%')), 2);
  EXPECT_EQ(CharGroups()[0].Tip(), QStringLiteral("Use Upper\nABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  EXPECT_EQ(CharGroups()[3].Tip(), QStringLiteral("Use Other\n") + other);
}

TEST(GlyphSheet, OtherSymbolsLoseWhatAnEnabledGroupDraws) {
  struct Case {
    const char* typed;
    std::array<bool, kGroupCount> groups;
    const char* kept;
  };
  const Case cases[] = {
      {"AZaz", {true, false, false, false}, "az"},
      {"AZaz", kAll, ""},
      {"AZaz09", kNone, "AZaz09"},
      {"9%\xc3\xa9x", {false, false, true, true}, "\xc3\xa9x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterOtherSymbols(QString::fromUtf8(c.typed), c.groups), QString::fromUtf8(c.kept)) << c.typed;
}

TEST(GlyphSheet, RowsFollowTheGroupsThenTheOtherSymbols) {
  const std::vector<QString> rows = SheetRows({false, true, true, false}, QStringLiteral("\u00e9"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], CharGroups()[1].text);
  EXPECT_EQ(rows[1], CharGroups()[2].text);
  EXPECT_EQ(rows[2], QStringLiteral("\u00e9"));
  EXPECT_TRUE(SheetRows(kNone, {}).empty());
}

bool Dark(QRgb p) { return qGray(p) < 128; }

TEST(GlyphSheet, EachRowInksOnlyItsOwnBandAndWidth) {
  const int size = 20;
  const QFont font = SheetFont(QStringLiteral("Liberation Sans"), size, false, false);
  const std::vector<QString> rows = SheetRows(kAll, QStringLiteral("\u00e9\u00e8"));
  const QImage sheet = RenderGlyphSheet(font, size, rows);
  ASSERT_EQ(sheet.format(), QImage::Format_RGBA8888);
  int widest = 0;
  for (const QString& row : rows) widest = std::max(widest, AdvanceWidth(font, row));
  ASSERT_EQ(sheet.size(), QSize(widest, 5 * size));
  // A row's descenders reach into the top of the next band, as far as the
  // font's cell is taller than the size.
  const QFontMetrics fm(font);
  const int overlap = std::max(0, fm.ascent() + fm.descent() - size);
  for (int k = 0; k < int(rows.size()); ++k) {
    SCOPED_TRACE(k);
    const int rowWidth = AdvanceWidth(font, rows[std::size_t(k)]);
    int inkLeft = sheet.width(), inkRight = -1;
    for (int y = k * size + overlap; y < (k + 1) * size; ++y)
      for (int x = 0; x < sheet.width(); ++x)
        if (Dark(sheet.pixel(x, y))) {
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
        }
    EXPECT_LE(inkLeft, 3);              // the row starts at x 0
    EXPECT_GE(inkRight, rowWidth - 4);  // and reaches its own width
    EXPECT_LT(inkRight, rowWidth + 1);  // but not past it
  }
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) ASSERT_EQ(qAlpha(sheet.pixel(x, y)), 255);
}

TEST(GlyphSheet, OneFaceAndSizeGiveTheSamePixelsEveryTime) {
  for (bool bold : {false, true}) {
    const auto render = [bold] {
      return RenderGlyphSheet(SheetFont(QStringLiteral("Liberation Serif"), 17, bold, true), 17,
                              SheetRows(kAll, QStringLiteral("\u00e9")));
    };
    const QImage first = render();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, render()) << bold;
  }
}

TEST(GlyphSheet, ALongSymbolTextStopsAtTheWidestSheet) {
  const QFont font = SheetFont(QStringLiteral("Liberation Sans"), 100, false, false);
  const std::vector<QString> rows = SheetRows(kNone, QString(100000, QLatin1Char('W')));
  EXPECT_EQ(SheetSize(font, 100, rows), QSize(kMaxSheetWidth, 100));
  const QImage sheet = RenderGlyphSheet(font, 100, rows);
  EXPECT_EQ(sheet.size(), QSize(kMaxSheetWidth, 100));
  EXPECT_LT(qGray(sheet.pixel(kMaxSheetWidth - 40, 60)) + qGray(sheet.pixel(kMaxSheetWidth - 20, 60)),
            2 * 255);
}

TEST(GlyphSheet, NoRowsMakeAnEmptySheet) {
  const QFont font = SheetFont(QStringLiteral("Liberation Sans"), 12, false, false);
  EXPECT_EQ(SheetSize(font, 12, {}), QSize(0, 0));
  EXPECT_TRUE(RenderGlyphSheet(font, 12, {}).isNull());
}

}  // namespace
}  // namespace ORV::FONT
