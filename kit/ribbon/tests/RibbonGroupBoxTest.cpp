// The ribbon group box: its hot look following the mouse over it and its
// controls, disabling the box disabling its controls, its size, and the
// images and title it paints.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "RibbonFixture.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using kittest::SkinAt;
using ribbontest::InTop;
using ribbontest::ShownTwoTabs;

// Hot must stay on while the mouse passes between the box and its buttons in any order. It must go
// off only when the mouse leaves for a point outside every box, and the second tab's box must
// never light.
TEST(RibbonGroupBoxTest, HotWhileTheMouseIsOverTheBoxOrItsControls) {
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  RibbonGroupBox& box = tabs[0].box;
  kittest::MouseInput in(win);
  struct Step {
    const char* name;
    Upp::Ctrl* over;  // null: outside every box (the window's view)
    QPoint at;
    bool hot;
  };
  // The last two steps leave straight from a button: the move to (300, 200), outside every box,
  // must clear hot even though the box itself got no move of its own.
  const Step steps[] = {
      {"onto the box", &box, {60, 80}, true},
      {"onto a button in it", &tabs[0].small, {10, 10}, true},
      {"onto the big button", &tabs[0].big, {10, 10}, true},
      {"back onto the box", &box, {60, 80}, true},
      {"from a button straight out of the box", &tabs[0].small, {10, 10}, true},
      {"", nullptr, {300, 200}, false},
  };
  for (const Step& s : steps) {
    // Steps with no control use the point directly as window coordinates.
    in.Move(s.over ? InTop(*s.over, s.at) : s.at);
    EXPECT_EQ(box.hot, s.hot) << s.name;
    EXPECT_FALSE(tabs[1].box.hot) << s.name;
  }
}

TEST(RibbonGroupBoxTest, ADisabledOrReadOnlyBoxKeepsItsHotState) {
  for (bool readOnly : {false, true}) {
    ShownTwoTabs f;
    auto& tabs = f.tabs;
    RibbonGroupBox& box = tabs[0].box;
    box.hot = true;
    if (readOnly)
      box.SetReadOnly();
    else
      box.Disable();
    // A leave from a child is sent straight to the box. Whether the box is disabled or read-only,
    // hot must not drop.
    box.ChildMouseEvent(&tabs[0].small, Upp::Ctrl::MOUSELEAVE, QPoint(), 0, 0);
    EXPECT_TRUE(box.hot) << (readOnly ? "read-only" : "disabled");
  }
}

TEST(RibbonGroupBoxTest, DisablingTheBoxDisablesItsControls) {
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  auto& b = tabs[0];
  int clicks = 0;
  b.small.WhenClick = [&] { ++clicks; };
  b.big.Disable();  // the owner's own choice, kept under the box's
  kittest::MouseInput in(win);
  const QPoint small = InTop(b.small, QPoint(20, 10));

  // Disabling the box turns off both children, including the big button that was already off.
  b.box.Disable();
  EXPECT_FALSE(b.small.IsEnabled());
  EXPECT_FALSE(b.big.IsEnabled());
  in.Click(small);
  EXPECT_EQ(clicks, 0) << "a control of a disabled box does not act";

  // Re-enabling brings back only the children whose own state is enabled.
  b.box.Enable();
  EXPECT_TRUE(b.small.IsEnabled());
  EXPECT_FALSE(b.big.IsEnabled()) << "a control the owner disabled stays disabled";
  in.Click(small);
  EXPECT_EQ(clicks, 1);
}

TEST(RibbonGroupBoxTest, MinimumSizeIsItsWidth) {
  RibbonGroupBox box;
  box.width = 158;
  EXPECT_EQ(box.GetMinSize().width(), 158);
  // INT_MIN stands for Null here. The box then reports Null for both width and height, not a width
  // paired with some other height.
  box.width = INT_MIN;
  EXPECT_EQ(box.GetMinSize(), QSize(INT_MIN, INT_MIN)) << "Null width: Null size";
}

TEST(RibbonGroupBoxTest, PaintsFrameTitleAndSeparators) {
  TestSkinScope skin;
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  RibbonGroupBox& box = tabs[0].box;
  QImage img = kittest::Grab(box);
  EXPECT_EQ(SkinAt(img, 1, 1), GUI_EX_O2010B::I_RGBB0);
  // The box is 158 wide and 90 high, so (157, 89) is its bottom-right pixel, still frame.
  EXPECT_EQ(SkinAt(img, 157, 89), GUI_EX_O2010B::I_RGBB0);
  EXPECT_EQ(SkinAt(img, 106, 10), GUI_EX_O2010B::I_RSeparator);
  EXPECT_EQ(SkinAt(img, 108, 64), GUI_EX_O2010B::I_RSeparator);
  EXPECT_EQ(SkinAt(img, 106, 9), GUI_EX_O2010B::I_RGBB0) << "separators start 10 down";
  // The title: dark pixels of no skin image, in its cell only.
  const QFont font = Upp::StdFont();
  // The title's top is the box height 90, less the font height, less kTitleBottom (5). With a
  // 15-pixel font that gives 70.
  const int top = 90 - Upp::GetFontHeight(font) - 5;
  // The title is centred: half the box width less half the text width. A 60-pixel title starts at
  // 79 - 30 = 49.
  const int left = 158 / 2 - GetTextWidth(font, box.GetTitle()) / 2;
  int inCell = 0, outside = 0;
  // The scan starts at row 70, below the big button (top 4, height 66), so the dark pixels of its
  // label are not counted.
  for (int y = 4 + 66; y < img.height(); ++y)  // below the buttons' labels
    for (int x = 0; x < img.width(); ++x)
      if (SkinAt(img, x, y) < 0 && QColor(img.pixel(x, y)).lightness() < 60) {
        const bool cell = y >= top && y < top + Upp::GetFontHeight(font) && x >= left &&
                          x < left + GetTextWidth(font, box.GetTitle());
        (cell ? inCell : outside)++;
      }
  EXPECT_GT(inCell, 10);
  EXPECT_EQ(outside, 0);
  // Setting hot directly and grabbing again shows the frame switching to the hot image.
  box.hot = true;
  img = kittest::Grab(box);
  EXPECT_EQ(SkinAt(img, 1, 1), GUI_EX_O2010B::I_RGBB1);
}

}  // namespace
}  // namespace GUI_EX
