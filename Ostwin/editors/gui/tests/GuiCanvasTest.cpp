// The design canvas driven by real mouse and key events: creation by
// clicking with the grid, the eight edge zones with their tolerance on locked
// and unlocked controls (press and cursor), the order of the left-press
// cases, inverted rectangles, the grid dots and handles as painted, the
// arrow keys and Delete, the right button, the wheel and the scroll range.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "Center.h"
#include "EditorImg.h"
#include "GuiCommand.h"
#include "GuiControlPainter.h"
#include "ImageList.h"
#include "KeyCodes.h"
#include "MouseInput.h"
#include "PixelProbe.h"

namespace ORV::GUIEDITOR {
namespace {

using kittest::MouseInput;

// A 400 x 300 canvas over a 360 x 260 page (no scroll bars), recording the
// commands it sends to its page.
struct Canvas {
  Canvas() : view(design), mouse(view) {
    design.AddManager();
    design.SetPageSize(360, 260);
    view.WhenCommand = [this](int id) { commands.push_back(id); };
    view.WhenModify = [this] { ++modified; };
    view.SetRect(0, 0, 400, 300);
    view.show();
    view.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view, 1000));
    view.SyncLayout();
  }
  // A control placed directly, 100 x 40 at (40, 40) unless told otherwise.
  int Place(GuiEdges r = {40, 40, 140, 80}, int kind = 0) {
    const int i = design.CreateControl(0, 0, kind);
    design.SetRect(i, r);
    return i;
  }
  GuiEdges Rect(int i) const { return design.Controls().at(std::size_t(i)).rect; }
  bool Sent(int id) const { return std::ranges::find(commands, id) != commands.end(); }
  Qt::CursorShape CursorAt(QPoint p) { return view.CursorImage(p, 0).shape(); }

  GuiDesign design;
  Center view;
  MouseInput mouse;
  std::vector<int> commands;
  int modified = 0;
};

TEST(GuiCanvas, AClickCreatesTheArmedKindOnTheGridAndTheDragPlacesIt) {
  Canvas c;
  c.view.Pointer().Arm(int(GuiKind::Slider));
  EXPECT_EQ(c.view.CursorImage({10, 10}, 0).shape(), Qt::BitmapCursor);
  c.mouse.Click({37, 50});
  ASSERT_EQ(c.design.Controls().size(), 1u);
  EXPECT_EQ(c.Rect(0), (GuiEdges{32, 48, 132, 70}));
  EXPECT_EQ(c.design.Controls()[0].kind, int(GuiKind::Slider));
  EXPECT_EQ(c.design.Selected(), 0);
  EXPECT_EQ(c.design.Controls()[0].id, 1);  // the manager took 0
  EXPECT_TRUE(c.Sent(kCmdShowProperties) && c.Sent(kCmdFillProperties));
  EXPECT_EQ(c.modified, 1);
  EXPECT_EQ(c.view.Pointer().Armed(), -1);
  // Armed again: the new control follows the held button, snapped.
  c.view.Pointer().Arm(int(GuiKind::Button));
  c.mouse.Press({37, 150});
  c.mouse.Move({70, 190});
  c.mouse.Release({70, 190});
  EXPECT_EQ(c.Rect(1), (GuiEdges{64, 176, 164, 198}));
  // One undo takes back the creation and its drag together.
  c.design.Undo();
  EXPECT_EQ(c.design.Controls().size(), 1u);
}

TEST(GuiCanvas, EdgeZonesWithTheirToleranceOnLockedAndUnlockedControls) {
  struct Case {
    QPoint at;
    int mode;        // the press's drag mode on the unlocked control
    int lockedMode;  // the same on the locked one (interior presses miss it)
  };
  // The control's edges are 40, 40, 140, 80; the zones reach 4 pixels either
  // side of an edge, exclusively.
  const std::vector<Case> cases = {
      {{90, 40}, 16, 16},  {{90, 37}, 16, 16}, {{90, 43}, 16, 16}, {{90, 36}, 0, 0},    {{90, 44}, 100, 0},
      {{90, 80}, 32, 32},  {{90, 84}, 0, 0},   {{40, 60}, 1, 1},   {{140, 60}, 2, 2},   {{143, 60}, 2, 2},
      {{144, 60}, 0, 0},   {{40, 40}, 17, 17}, {{40, 80}, 33, 33}, {{140, 40}, 18, 18}, {{140, 80}, 34, 34},
      {{137, 77}, 34, 34}, {{44, 40}, 0, 0},   {{44, 60}, 100, 0},
  };
  for (bool locked : {false, true}) {
    for (const Case& k : cases) {
      Canvas c;
      const int i = c.Place();
      c.design.SetSelected(i);
      if (locked) {
        c.design.ToggleLock();                     // leaves nothing selected
        c.mouse.Click({90, 60}, Qt::RightButton);  // the right button reaches locked controls
        ASSERT_EQ(c.design.Selected(), i);
      }
      const int expected = locked ? k.lockedMode : k.mode;
      const Qt::CursorShape shape = c.CursorAt(k.at);
      c.mouse.Press(k.at);
      EXPECT_EQ(c.view.Pointer().Mode(), expected)
          << (locked ? "locked " : "") << k.at.x() << "," << k.at.y();
      // The cursor shown before the press announced what the press does
      // (over a locked interior it still shows the move arrows).
      if (expected != 0) {
        EXPECT_EQ(shape, Center::ModeCursor(expected)) << k.at.x() << "," << k.at.y();
      } else if (!Contains(c.Rect(i), k.at.x(), k.at.y())) {
        EXPECT_EQ(shape, Qt::ArrowCursor) << k.at.x() << "," << k.at.y();
      }
      c.mouse.Release(k.at);
    }
  }
}

TEST(GuiCanvas, LeftPressCasesInTheirOrder) {
  struct Case {
    const char* name;
    bool ctrl;
    bool armed;
    QPoint at;
    std::size_t controls;  // afterwards
    int selected;
    std::vector<int> multi;
  };
  // Control 0 at (40, 40, 140, 80) is selected; control 1 at (120, 60, 220,
  // 100) overlaps it on top.
  const std::vector<Case> cases = {
      {"Ctrl on a control beats the armed creation", true, true, {200, 90}, 2, -1, {0, 1}},
      {"Ctrl on nothing falls through to creation", true, true, {300, 200}, 3, 2, {}},
      {"creation beats the selected control's edge", false, true, {140, 50}, 3, 2, {}},
      {"an edge of the selected control beats the control on top", false, false, {140, 70}, 2, 0, {}},
      {"inside the top control picks it", false, false, {130, 70}, 2, 1, {}},
      {"nothing hit clears the selection", false, false, {300, 200}, 2, -1, {}},
  };
  for (const Case& k : cases) {
    Canvas c;
    c.Place();
    c.Place({120, 60, 220, 100});
    c.design.SetSelected(0);
    if (k.armed) c.view.Pointer().Arm(int(GuiKind::Input));
    const Qt::KeyboardModifiers mods = k.ctrl ? Qt::ControlModifier : Qt::NoModifier;
    c.mouse.Click(k.at, Qt::LeftButton, mods);
    EXPECT_EQ(c.design.Controls().size(), k.controls) << k.name;
    EXPECT_EQ(c.design.Selected(), k.selected) << k.name;
    EXPECT_EQ(c.design.Multi(), k.multi) << k.name;
    // No press moved anything.
    EXPECT_EQ(c.Rect(0), (GuiEdges{40, 40, 140, 80})) << k.name;
  }
}

TEST(GuiCanvas, CtrlClickedMembersMoveTogetherFromWhereTheyAreInAScrolledView) {
  Canvas c;
  c.design.SetPageSize(2000, 2000);
  c.view.UpdateScroll();
  c.view.ScrollBars().Set(100, 50);
  c.Place({140, 90, 240, 130});
  c.Place({300, 250, 340, 270});
  c.mouse.Click({60, 60}, Qt::LeftButton, Qt::ControlModifier);
  c.mouse.Click({220, 210}, Qt::LeftButton, Qt::ControlModifier);
  ASSERT_EQ(c.design.Multi(), (std::vector<int>{0, 1}));
  // A plain press on a member drags every member by the snapped motion.
  c.mouse.Press({60, 60});
  c.mouse.Move({92, 76});
  c.mouse.Release({92, 76});
  EXPECT_EQ(c.Rect(0), (GuiEdges{160, 96, 260, 136}));
  EXPECT_EQ(c.Rect(1), (GuiEdges{320, 256, 360, 276}));
  EXPECT_EQ(c.modified, 1);
  // Pressed again after the drag, they go on from their new places.
  c.mouse.Press({80, 60});
  c.mouse.Move({112, 60});
  c.mouse.Release({112, 60});
  EXPECT_EQ(c.Rect(0), (GuiEdges{192, 96, 292, 136}));
  EXPECT_EQ(c.Rect(1), (GuiEdges{352, 256, 392, 276}));
}

TEST(GuiCanvas, InvertedRectanglesArePaintedAndHitWhereTheyAreSeen) {
  GUI_EX::TestSkinScope skin;
  Canvas c;
  c.design.snap.toGrid = false;
  c.design.snap.showGrid = false;
  c.Place({140, 80, 40, 40}, int(GuiKind::Button));  // both pairs of edges crossed
  const QImage img = kittest::Grab(c.view);
  const QColor button = QColor::fromRgb(EditorImg::TestColor(EditorImg::I_GUI_Button));
  EXPECT_EQ(kittest::PixelHex(img, 90, 60), kittest::Hex(button));
  EXPECT_EQ(kittest::PixelHex(img, 30, 60), "#ffffff");
  // A drawing of a crossed rectangle is the seen one: no negative sizes.
  Upp::RecordingDraw w;
  c.view.Paint(w);
  for (const auto& call : w.Drawn()) EXPECT_TRUE(call.rect.width() >= 0 && call.rect.height() >= 0);
  // The seen left edge is grabbed and follows the mouse.
  c.mouse.Click({90, 60});
  ASSERT_EQ(c.design.Selected(), 0);
  EXPECT_EQ(c.CursorAt({40, 60}), Qt::SizeHorCursor);
  c.mouse.Press({40, 60});
  c.mouse.Move({30, 60});
  c.mouse.Release({30, 60});
  EXPECT_EQ(Normalized(c.Rect(0)), (GuiEdges{30, 40, 140, 80}));
}

TEST(GuiCanvas, GridDotsLieOnePixelPastTheSnappedPositionsAndFollowTheScroll) {
  Canvas c;
  c.design.SetPageSize(1000, 1000);
  c.view.UpdateScroll();
  QImage img = kittest::Grab(c.view);
  const std::string dot = kittest::Hex(Center::kGridDot);
  EXPECT_EQ(kittest::PixelHex(img, 17, 33), dot);
  EXPECT_EQ(kittest::PixelHex(img, 16, 32), "#ffffff");
  EXPECT_EQ(kittest::PixelHex(img, 18, 33), "#ffffff");
  c.view.ScrollBars().Set(5, 0);
  img = kittest::Grab(c.view);
  EXPECT_EQ(kittest::PixelHex(img, 12, 33), dot);
  EXPECT_EQ(kittest::PixelHex(img, 17, 33), "#ffffff");
  // Off: no dots.
  c.design.snap.showGrid = false;
  img = kittest::Grab(c.view);
  EXPECT_EQ(kittest::PixelHex(img, 12, 33), "#ffffff");
}

TEST(GuiCanvas, HandlesAtCornersAndAtMiddlesOfSidesOfAtLeast15) {
  struct Case {
    QSize size;
    int handles;
  };
  for (const Case& k : {Case{{10, 10}, 4}, Case{{14, 20}, 6}, Case{{20, 14}, 6}, Case{{15, 15}, 8}}) {
    Upp::RecordingDraw w;
    PaintGuiHandles(w, QRect(QPoint(50, 50), k.size));
    EXPECT_EQ(int(w.Drawn().size()), k.handles) << k.size.width() << "x" << k.size.height();
  }
}

TEST(GuiCanvas, ArrowKeysStepByTheGridOrFivePixelsAndDeleteTakesOnlyASingleSelection) {
  struct Case {
    bool toGrid;
    Upp::dword key;
    GuiEdges after;
  };
  const std::vector<Case> cases = {
      {false, Upp::K_LEFT, {35, 40, 135, 80}}, {false, Upp::K_DOWN, {40, 45, 140, 85}},
      {true, Upp::K_LEFT, {32, 40, 132, 80}},  {true, Upp::K_UP, {40, 16, 140, 56}},
      {true, Upp::K_RIGHT, {48, 40, 148, 80}},
  };
  for (const Case& k : cases) {
    Canvas c;
    c.design.snap.toGrid = k.toGrid;
    c.design.snap.SetSteps(8, 24);
    c.Place();
    c.mouse.Click({90, 60});
    EXPECT_TRUE(c.view.Key(k.key, 1));
    EXPECT_EQ(c.Rect(0), k.after);
  }
  Canvas c;
  c.Place();
  c.Place({200, 40, 300, 80});
  c.design.SelectAll();
  EXPECT_FALSE(c.view.Key(Upp::K_DELETE, 1));
  EXPECT_EQ(c.design.Controls().size(), 2u);
  c.design.ClearSelection();
  c.mouse.Click({90, 60});
  QTest::keyClick(&c.view, Qt::Key_Delete);
  EXPECT_EQ(c.design.Controls().size(), 1u);
  EXPECT_EQ(c.design.Selected(), -1);
  // Escape disarms an armed creation.
  c.view.Pointer().Arm(0);
  QTest::keyClick(&c.view, Qt::Key_Escape);
  EXPECT_EQ(c.view.Pointer().Armed(), -1);
}

TEST(GuiCanvas, TheRightButtonDisarmsOrOpensTheMenuOfTheTopControl) {
  Canvas c;
  c.Place();
  c.Place({100, 60, 200, 100});
  c.view.Pointer().Arm(0);
  c.mouse.Click({120, 70}, Qt::RightButton);
  EXPECT_EQ(c.view.Pointer().Armed(), -1);
  EXPECT_FALSE(c.Sent(kCmdContextMenu));
  c.mouse.Click({120, 70}, Qt::RightButton);
  EXPECT_EQ(c.design.Selected(), 1);
  EXPECT_EQ(std::ranges::count(c.commands, int(kCmdContextMenu)), 1);
}

TEST(GuiCanvas, TheWheelScrollsThreeLinesAndTheRangeIsThePagePlus20) {
  Canvas c;
  c.design.SetPageSize(1000, 800);
  c.view.UpdateScroll();
  EXPECT_EQ(c.view.ScrollBars().x.totalsize, 1020);
  EXPECT_EQ(c.view.ScrollBars().y.totalsize, 820);
  c.mouse.Wheel({100, 100}, -120);
  EXPECT_EQ(c.view.Scroll(), QPoint(0, 48));
  c.mouse.Wheel({100, 100}, -120, Qt::ShiftModifier);
  EXPECT_EQ(c.view.Scroll(), QPoint(48, 48));
}

}  // namespace
}  // namespace ORV::GUIEDITOR
