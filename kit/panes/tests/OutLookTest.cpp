// The outlook bar: which rows fit and which move into the tool strip, choice
// by the mouse (a press chooses the row, the release commits it), the row
// images for the cursor, hot and pressed rows, and the tool strip's buttons.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "MouseInput.h"
#include "OutLook.h"
#include "Popup.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using I = GUI_EX_O2010B;
using kittest::SkinAt;

QImage RowIcon() {
  QImage img(24, 24, QImage::Format_ARGB32);
  img.fill(QColor(200, 60, 60));
  return img;
}

// A top-level bar of `rows` rows whose row area is `viewHeight` high (the
// tool strip adds its 31 pixels below), recording its callbacks in order.
struct Bar : OutLook {
  explicit Bar(int rows, int viewHeight = 200) {
    for (int i = 0; i < rows; ++i) Add(QStringLiteral("Kind %1").arg(i), RowIcon());
    WhenSelect = [this] { events += "select,"; };
    WhenClick = [this] { events += "click,"; };
    WhenRightUp = [this] { events += "right,"; };
    SetRect(0, 0, 140, viewHeight + 31);
    show();
    SyncLayout();
  }
  QPoint Row(int i) const { return QPoint(60, 33 * i + 16); }
  std::string events;
};

TEST(OutLookTest, RowsThatDoNotFitMoveIntoTheToolStripRightAligned) {
  Bar bar(10, 100);
  EXPECT_EQ(bar.GetShownCount(), 3);
  ASSERT_EQ(bar.tool.GetCount(), 7);
  // Row 9 sits next to the menu button, each earlier row a button further
  // left; every button shows its row's text as its tip.
  for (int i = 0; i < 7; ++i) {
    const QRect r = bar.tool.buttons[size_t(i)]->GetRect();
    EXPECT_EQ(r, QRect(140 - 24 - (7 - i) * 24, 0, 24, 31)) << i;
    EXPECT_EQ(bar.tool.buttons[size_t(i)]->IsShown(), r.x() >= 0) << i;  // none cut off
    EXPECT_EQ(bar.tool.buttons[size_t(i)]->toolTip(), QStringLiteral("Kind %1").arg(i + 3));
  }
  EXPECT_EQ(bar.tool.menuButton.GetRect(), QRect(116, 0, 24, 31));
  EXPECT_EQ(bar.tool.menuButton.toolTip(), "ToolBar Options");
  // A taller pane takes the rows back.
  bar.SetRect(0, 0, 140, 33 * 10 + 31);
  bar.SyncLayout();
  EXPECT_EQ(bar.GetShownCount(), 10);
  EXPECT_EQ(bar.tool.GetCount(), 0);
}

TEST(OutLookTest, PressChoosesTheRowAndTheReleaseCommitsIt) {
  struct Case {
    const char* name;
    int press, release;  // rows; -1 presses below the rows
    int cursor;
    std::string events;
  };
  const Case cases[] = {
      {"click on another row", 2, 2, 2, "select,click,"},
      {"released over a third row", 1, 3, 1, "select,click,"},
      {"click on the selected row", 0, 0, 0, ""},
      {"press below the rows", -1, -1, 0, ""},
  };
  for (const Case& c : cases) {
    Bar bar(4, 200);
    const QPoint down = c.press < 0 ? QPoint(60, 190) : bar.Row(c.press);
    const QPoint up = c.release < 0 ? QPoint(60, 190) : bar.Row(c.release);
    QTest::mousePress(&bar, Qt::LeftButton, {}, down);
    EXPECT_EQ(bar.pressed, c.press) << c.name;
    EXPECT_EQ(bar.events, "") << c.name;
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, up);
    EXPECT_EQ(bar.GetCursor(), c.cursor) << c.name;
    EXPECT_EQ(bar.events, c.events) << c.name;
    EXPECT_EQ(bar.pressed, -1) << c.name;
  }
}

TEST(OutLookTest, SetCursorAndRightClickRunOnlyTheirOwnCallbacks) {
  Bar bar(4);
  bar.SetCursor(3);
  EXPECT_EQ(bar.GetCursor(), 3);
  QTest::mouseClick(&bar, Qt::RightButton, {}, bar.Row(1));
  EXPECT_EQ(bar.events, "right,");
  EXPECT_EQ(bar.GetCursor(), 3);
  bar.Disable();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.Row(1));
  EXPECT_EQ(bar.GetCursor(), 3);
}

TEST(OutLookTest, RowImagesShowCursorHotAndNoLeftoverPress) {
  GUI_EX::TestSkinScope skin;
  Bar bar(4);
  // Pressing the selected row changes nothing; once the cursor moves on,
  // that row must not keep the pressed look.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.Row(0));
  bar.SetCursor(1);
  kittest::MouseInput in(bar);
  in.Move(bar.Row(2));
  const QImage img = kittest::Grab(bar);
  EXPECT_EQ(SkinAt(img, 70, 33 * 0 + 2), I::I_TL0);
  EXPECT_EQ(SkinAt(img, 70, 33 * 1 + 2), I::I_TL2);
  EXPECT_EQ(SkinAt(img, 70, 33 * 2 + 2), I::I_TL1);
  EXPECT_EQ(SkinAt(img, 70, 33 * 3 + 2), I::I_TL0);
  // The cursor row under the mouse.
  in.Move(bar.Row(1));
  EXPECT_EQ(SkinAt(kittest::Grab(bar), 70, 33 + 2), I::I_TL3);
  // A held press shows on its row until the release.
  QTest::mousePress(&bar, Qt::LeftButton, {}, bar.Row(3));
  EXPECT_EQ(SkinAt(kittest::Grab(bar), 70, 33 * 3 + 2), I::I_TL2);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(60, 190));
  EXPECT_EQ(bar.GetCursor(), 3);
  EXPECT_EQ(SkinAt(kittest::Grab(bar), 70, 33 + 2), I::I_TL1);  // still under the mouse
  // The tool strip's background.
  EXPECT_EQ(SkinAt(kittest::Grab(bar), 5, 200 + 15), I::I_OUTLOOCK_BAR);
}

TEST(OutLookTest, ToolButtonSelectsItsRowOnPressAndStaysTheOnlySelectedOne) {
  Bar bar(6, 100);  // rows 3, 4 and 5 in the strip
  ASSERT_EQ(bar.tool.GetCount(), 3);
  OutLookButton& first = *bar.tool.buttons[0];
  OutLookButton& last = *bar.tool.buttons[2];
  QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(12, 15));
  QTest::mousePress(&last, Qt::LeftButton, {}, QPoint(12, 15));
  EXPECT_EQ(bar.GetCursor(), 5);
  EXPECT_EQ(bar.events, "select,select,");
  EXPECT_TRUE(first.selected);
  QTest::mouseRelease(&last, Qt::LeftButton, {}, QPoint(12, 15));
  EXPECT_FALSE(first.selected);
  EXPECT_FALSE(bar.tool.buttons[1]->selected);
  EXPECT_TRUE(last.selected);
  EXPECT_FALSE(last.pressed);
  // Its row is the current one now: pressing it again reports nothing.
  QTest::mouseClick(&last, Qt::LeftButton, {}, QPoint(12, 15));
  EXPECT_EQ(bar.events, "select,select,");
}

TEST(OutLookTest, MenuButtonOpensTheStripMenuAtItsTopRight) {
  Upp::ScopedWorkArea screen(QRect(0, 0, 2000, 2000));
  Bar bar(2, 100);
  bar.tool.menu.fadeMs = 0;
  OutLookButton& button = bar.tool.menuButton;
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(12, 15));
  ASSERT_TRUE(bar.tool.menu.IsMenuOpen());
  const QRect r = button.GetScreenRect();
  EXPECT_EQ(bar.tool.menu.GetRect().topLeft(), QPoint(r.x() + r.width(), r.y()));
  std::vector<QString> texts;
  for (const BarEx::Item& item : bar.tool.menu.items.items) texts.push_back(item.label.text);
  EXPECT_EQ(texts,
            (std::vector<QString>{"Show More Buttons", "Show Fever Buttons", "Navigation Pane Options"}));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(12, 15));
  EXPECT_TRUE(button.selected);
  // The button lets go of its selected look when the menu goes away.
  bar.tool.menu.Close();
  EXPECT_FALSE(button.selected);
  EXPECT_EQ(bar.events, "");
}

TEST(OutLookTest, TitleStripTakesTheTopOfThePane) {
  Bar bar(2);
  bar.SetTitle("Resources");
  bar.SetTitle("Project");
  EXPECT_EQ(bar.GetFrameCount(), 3);  // the base frame, the tool strip, the title
  EXPECT_EQ(bar.title.label.text, "Project");
  EXPECT_EQ(bar.title.GetRect().height(), 22);
  EXPECT_EQ(bar.GetView().top(), 22);
  EXPECT_EQ(bar.GetSize().height(), 200 - 22);
}

}  // namespace
}  // namespace GUI_EX
