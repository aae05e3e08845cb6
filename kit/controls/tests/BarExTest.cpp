// The menu item list: item widths, the label set-up of an item (image column,
// text margin), separators keeping their place, and the font setter.
#include <gtest/gtest.h>

#include <string>

#include "BarEx.h"
#include "DrawHelpers.h"
#include "Font.h"

namespace GUI_EX {
namespace {

// A solid red test image of the given size.
QImage BarIcon(int w, int h) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(Qt::red);
  return img;
}

// An item is its text width plus 15, plus 20 more when it has an image; an empty item is the 15
// alone.
TEST(BarExTest, ItemWidths) {
  BarEx bar;
  bar.Add(QString(), {});
  bar.Add(QStringLiteral("Open"), BarIcon(16, 16), {});
  bar.Add(false, QStringLiteral("Open"), {});
  const int open = GetTextWidth(Upp::StdFont(), QStringLiteral("Open"));
  ASSERT_GT(open, 0);
  EXPECT_EQ(bar.GetItemWidth(0), 15);
  EXPECT_EQ(bar.GetItemWidth(1), open + 35);
  EXPECT_EQ(bar.GetItemWidth(2), open + 15);
}

TEST(BarExTest, ItemImageSitsCentredInA24PixelColumnAndTextAt32) {
  struct Case {
    int iw;
    int imageX;
  };
  // A 24-wide image gets margin 0, which means the label's gap.
  for (const Case& c : {Case{16, 4}, Case{24, 10}, Case{9, 8}}) {
    // Images are centred in a 24-pixel column, so a 16-wide image sits at (24 - 16) / 2 = 4.
    // Vertically each image is centred on the 22-pixel row at 40 + 11 - iw / 2, and the text
    // always starts at x 32.
    BarEx bar;
    bar.Add(QStringLiteral("Open"), BarIcon(c.iw, c.iw), {});
    LabelEx& l = bar.items[0].label;
    l.Place(QRect(0, 40, 120, 22));
    EXPECT_EQ(l.imagePos.x(), c.imageX) << c.iw;
    EXPECT_EQ(l.imagePos.y(), 40 + 11 - c.iw / 2) << c.iw;
    EXPECT_EQ(l.textPos.x(), 32) << c.iw;
  }
}

TEST(BarExTest, AddsInOrderAndChains) {
  int ran = 0;
  // Add and Separator return the bar, so a chain appends in call order. A separator carries
  // neither text nor an action, and the bool form sets whether the item is enabled.
  BarEx bar;
  bar.Add(QStringLiteral("A"), [&] { ran = 1; })
      .Separator()
      .Add(false, QStringLiteral("B"), [&] { ran = 2; })
      .Add(true, QStringLiteral("C"), BarIcon(8, 8), [&] { ran = 3; });
  ASSERT_EQ(bar.items.size(), 4u);
  EXPECT_EQ(bar.items[0].label.text, QStringLiteral("A"));
  EXPECT_TRUE(bar.items[1].separator);
  EXPECT_TRUE(bar.items[1].label.text.isEmpty());
  EXPECT_FALSE(bar.items[1].action);
  EXPECT_FALSE(bar.items[2].label.enabled);
  EXPECT_TRUE(bar.items[3].label.enabled);
  // Calling a disabled item's action directly still runs it.
  bar.items[2].action();
  EXPECT_EQ(ran, 2);
}

TEST(BarExTest, SetItemFontRemeasuresAndSetsInk) {
  BarEx bar;
  bar.Add(QStringLiteral("Wide text"), {});
  // The width follows the font that was set, so a larger StdFont must widen the item.
  const int before = bar.GetItemWidth(0);
  bar.SetItemFont(0, Upp::StdFont(24), QColor(9, 8, 7));
  EXPECT_GT(bar.GetItemWidth(0), before);
  EXPECT_EQ(bar.items[0].label.ink, QColor(9, 8, 7));
}

TEST(BarExTest, KeysRunTheEnabledItemAndTheFirstIsTheHint) {
  std::string ran;
  // Only enabled items answer keys. Ctrl+X belongs to a disabled item and Ctrl+P to no item, so
  // only U and then V run; Paste is reached through its second key.
  BarEx bar;
  bar.Add(QStringLiteral("Undo"), [&] { ran += "U"; }).Key(Upp::K_CTRL_('Z'));
  bar.Add(false, QStringLiteral("Cut"), [&] { ran += "X"; }).Key(Upp::K_CTRL_('X'));
  bar.Add(QStringLiteral("Paste"), [&] { ran += "V"; })
      .Key(Upp::K_CTRL_('V'))
      .Key(Upp::K_SHIFT | Upp::K_INSERT);
  bar.Add(QStringLiteral("Plain"), [&] { ran += "P"; });
  for (Upp::dword k : {Upp::K_CTRL_('Z'), Upp::K_CTRL_('X'), Upp::K_SHIFT | Upp::K_INSERT, Upp::K_CTRL_('P')})
    bar.RunKey(k);
  EXPECT_EQ(ran, "UV") << "a disabled item's key and a key no item has run nothing";
  // RunKey reports false when no enabled item takes the key.
  EXPECT_FALSE(bar.RunKey(Upp::K_CTRL_('X')));
  // The hint is the item's first key, and it widens the item by kKeyGap plus the hint's text
  // width; an item with no key has an empty hint.
  EXPECT_EQ(bar.GetKeyHint(2), QStringLiteral("Ctrl+V"));
  EXPECT_EQ(bar.GetKeyHint(3), QString());
  const int hint = GetTextWidth(Upp::StdFont(), QStringLiteral("Ctrl+V"));
  EXPECT_EQ(bar.GetItemWidth(2),
            GetTextWidth(Upp::StdFont(), QStringLiteral("Paste")) + 15 + BarEx::kKeyGap + hint);
}

TEST(BarExTest, KeyNamesAsMenusShowThem) {
  using namespace Upp;
  const struct {
    dword key;
    const char* name;
  } cases[] = {
      {K_CTRL_('Z'), "Ctrl+Z"},
      {K_SHIFT_CTRL | (K_DELTA + 'Z'), "Ctrl+Shift+Z"},
      {K_SHIFT | K_DELETE, "Shift+Del"},
      {K_CTRL | K_INSERT, "Ctrl+Ins"},
      {K_CTRL | K_F3, "Ctrl+F3"},
      {K_F12, "F12"},
      {K_ALT_('1'), "Alt+1"},
      {K_DELETE, "Del"},
  };
  // Key names follow menu convention: Ctrl comes before Shift, and Delete and Insert are shortened
  // to Del and Ins.
  for (const auto& c : cases) EXPECT_EQ(GetKeyDesc(c.key).toStdString(), c.name);
}

}  // namespace
}  // namespace GUI_EX
