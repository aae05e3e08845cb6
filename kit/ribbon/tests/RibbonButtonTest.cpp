// Ribbon buttons: the ribbon look (nothing at rest, RBUTTON0 under the mouse,
// RBUTTON1 pressed), the sizes of the small and the big style, the toggle
// form.
#include <gtest/gtest.h>

#include "GUI_EX_O2010B.h"
#include "MouseInput.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using kittest::SkinAt;

// SetMinSize only stores the owner's wish in ribbonSize, while GetMinSize keeps reporting the
// label-based size. SetBig sets ribbonSize to 42 x 66 and stacks the image above the text.
TEST(RibbonButtonTest, SizesOfTheSmallAndBigStyles) {
  RibbonButton b;
  b.SetLabel(QStringLiteral("Paste"));
  const QSize base = b.GetMinSize();
  b.SetMinSize(60, 30);
  EXPECT_EQ(b.GetMinSize(), base) << "the owner's wish does not change the reported size";
  EXPECT_EQ(b.ribbonSize, QSize(60, 30));
  EXPECT_FALSE(b.IsWantFocus());
  EXPECT_EQ(b.label.textHAlign, LabelEx::LEFT);
  b.SetBig();
  EXPECT_GE(b.GetMinSize().width(), 42);
  EXPECT_GE(b.GetMinSize().height(), 66);
  EXPECT_EQ(b.ribbonSize, QSize(42, 66));
  EXPECT_EQ(b.label.textVAlign, LabelEx::BOTTOM);
  EXPECT_EQ(b.label.imageVAlign, LabelEx::TOP);
  EXPECT_EQ(b.label.textHAlign, LabelEx::CENTER);
}

TEST(RibbonButtonTest, LookAtRestUnderTheMouseAndPressed) {
  TestSkinScope skin;
  struct Case {
    const char* name;
    bool toggle;
    bool big;
  };
  const Case cases[] = {
      {"small push", false, false}, {"big push", false, true}, {"small toggle", true, false}};
  for (const Case& c : cases) {
    RibbonButton push;
    RibbonButtonOption option;
    // The toggle is driven through its ButtonEx base, so every case works on one reference. Only
    // the push button is ever made big, matching the cases.
    ButtonEx& b = c.toggle ? static_cast<ButtonEx&>(option) : push;
    if (c.big) push.SetBig();
    const QSize size = c.big ? QSize(42, 66) : QSize(100, 20);
    kittest::Host host;
    host.Place(b, QRect(QPoint(10, 10), size));
    kittest::MouseInput in(host);
    // The probe point is 4 pixels in from the button's top-right corner, in host coordinates. The
    // grabs below read the same point in the button's own coordinates.
    const QPoint at(10 + size.width() - 4, 10 + 4);  // clear of the label
    EXPECT_EQ(SkinAt(kittest::Grab(b), size.width() - 4, 4), -1) << c.name << ": flat at rest";
    in.Move(at);
    EXPECT_EQ(SkinAt(kittest::Grab(b), size.width() - 4, 4), GUI_EX_O2010B::I_RBUTTON0) << c.name;
    in.Press(at);
    EXPECT_EQ(SkinAt(kittest::Grab(b), size.width() - 4, 4), GUI_EX_O2010B::I_RBUTTON1) << c.name;
    in.Release(at);
    EXPECT_EQ(b.pushed, c.toggle) << c.name << ": a toggle stays on";
  }
}

TEST(RibbonButtonTest, ToggleFormFlipsOnEachClick) {
  RibbonButtonOption b;
  kittest::Host host;
  host.Place(b, QRect(10, 10, 100, 20));
  kittest::MouseInput in(host);
  int actions = 0;
  b.WhenClick = [&] { ++actions; };
  // (60, 20) lies inside the button placed at (10, 10), 100 x 20. Each click flips `pushed` and
  // runs WhenClick once, so two clicks give two actions.
  in.Click(QPoint(60, 20));
  EXPECT_TRUE(b.pushed);
  in.Click(QPoint(60, 20));
  EXPECT_FALSE(b.pushed);
  EXPECT_EQ(actions, 2);
}

}  // namespace
}  // namespace GUI_EX
