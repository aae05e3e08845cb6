/*
 * Tests GuiPointer on a small canvas: the order of the left-press cases, creation and its undo,
 * snapshots taken only on a real change, and Ctrl+click starting from its own press. It also
 * covers members moving together, grabbing inverted rectangles where they are drawn, clamping
 * while dragging, a drag refused after the controls changed, and the right press and hover mode.
 * Each test builds its own Canvas, so no state carries from one press to another.
 */
#include <gtest/gtest.h>

#include "GuiPointer.h"

namespace {

using namespace ORV::GUIEDITOR;

constexpr int kPointerSlider = static_cast<int>(GuiKind::Slider);

// One manager: A (0) at 20,20-120,42; B (1) at 200,20-300,42; C (2) locked
// at 20,100-120,122; D (3) over A's right half at 60,30-160,52.
struct Canvas {
  GuiDesign d;
  GuiPointer p{d};
  Canvas() {
    d.AddManager();
    for (GuiEdges r :
         {GuiEdges{20, 20, 120, 42}, {200, 20, 300, 42}, {20, 100, 120, 122}, {60, 30, 160, 52}}) {
      // Each button is created at 0, 0 and then given its rectangle.
      d.SetRect(d.CreateControl(0, 0, static_cast<int>(GuiKind::Button)), r);
    }
    d.SetSelected(2);
    // Locking clears the selection, so each canvas starts with nothing selected.
    d.ToggleLock();
  }
  GuiEdges R(int i) const { return d.Controls()[static_cast<std::size_t>(i)].rect; }
};

// The cases of a left press, tried in order: the first that applies runs.
TEST(GuiPointer, LeftPressCasesInOrder) {
  struct Case {
    const char* what;
    int selectedBefore, armed;
    bool ctrl;
    int x, y;
    GuiPress press;
    int selectedAfter;
    std::vector<int> multi;
    int mode;
  };
  // 120, 25 lies in A's right zone, 0 from the edge and between 24 and 38. 298, 44 lies outside B
  // but inside its right-bottom corner zone. 100, 35 is inside both A and D and picks D, which is
  // drawn later. Ctrl on the locked C misses because the left-button hit test skips locked
  // controls, and Ctrl over nothing falls through to the later cases.
  const Case cases[] = {
      {"ctrl on a control", 0, -1, true, 250, 30, GuiPress::CtrlToggled, -1, {0, 1}, kDragMove},
      {"ctrl beats creation", -1, kPointerSlider, true, 250, 30, GuiPress::CtrlToggled, -1, {1}, kDragMove},
      {"ctrl on nothing goes on", 1, -1, true, 400, 300, GuiPress::Missed, -1, {}, kDragNone},
      {"ctrl on a locked control goes on", -1, -1, true, 70, 110, GuiPress::Missed, -1, {}, kDragNone},
      {"creation", 1, kPointerSlider, false, 37, 150, GuiPress::Created, 4, {}, kDragMove},
      {"creation over the selected edge",
       0,
       kPointerSlider,
       false,
       120,
       30,
       GuiPress::Created,
       4,
       {},
       kDragMove},
      {"edge of the selected", 0, -1, false, 120, 25, GuiPress::EdgeGrabbed, 0, {}, kDragRight},
      {"corner of the selected",
       1,
       -1,
       false,
       298,
       44,
       GuiPress::EdgeGrabbed,
       1,
       {},
       kDragRight | kDragBottom},
      {"edge of a locked selected", 2, -1, false, 70, 122, GuiPress::EdgeGrabbed, 2, {}, kDragBottom},
      {"another control", 0, -1, false, 250, 30, GuiPress::Picked, 1, {}, kDragMove},
      {"the topmost of two", -1, -1, false, 100, 35, GuiPress::Picked, 3, {}, kDragMove},
      {"a locked control is not picked", 0, -1, false, 70, 110, GuiPress::Missed, -1, {}, kDragNone},
      {"nothing", 0, -1, false, 400, 300, GuiPress::Missed, -1, {}, kDragNone},
  };
  // A fresh canvas for each case, armed and selected as the case says.
  for (const Case& c : cases) {
    Canvas t;
    t.d.SetSelected(c.selectedBefore);
    t.p.Arm(c.armed);
    EXPECT_EQ(t.p.LeftPress(c.x, c.y, c.ctrl), c.press) << c.what;
    EXPECT_EQ(t.d.Selected(), c.selectedAfter) << c.what;
    EXPECT_EQ(t.d.Multi(), c.multi) << c.what;
    EXPECT_EQ(t.p.Mode(), c.mode) << c.what;
    EXPECT_EQ(t.p.Captured(), c.mode != kDragNone) << c.what;
    // Only creation disarms; a Ctrl press keeps the armed kind.
    EXPECT_EQ(t.p.Armed(), c.press == GuiPress::Created ? -1 : c.armed) << c.what;
  }
  GuiDesign empty;
  GuiPointer p(empty);
  // Without a manager, every left press gives None.
  EXPECT_EQ(p.LeftPress(1, 1, false), GuiPress::None);
}

TEST(GuiPointer, CreationSnapsFollowsTheDragAndUndoesWhole) {
  Canvas t;
  t.p.Arm(kPointerSlider);
  ASSERT_EQ(t.p.LeftPress(37, 150, false), GuiPress::Created);
  // 37, 150 snaps to 32, 144, and the new control gets a size of 100 by 22. Its id 5 follows ids 1
  // to 4.
  EXPECT_EQ(t.R(4), (GuiEdges{32, 144, 132, 166}));
  EXPECT_EQ(t.d.Controls()[4].id, 5);
  // Offset 20, 5: 32 + 20 = 52 snaps to 48, and 144 + 5 = 149 snaps back to 144.
  EXPECT_TRUE(t.p.Drag(57, 155));
  EXPECT_EQ(t.R(4), (GuiEdges{48, 144, 148, 166}));
  EXPECT_TRUE(t.p.Release());
  // The creation snapshot also covers the drag, so one undo removes the control.
  EXPECT_EQ(t.d.UndoDepth(), 1u);
  ASSERT_TRUE(t.d.Undo());
  EXPECT_EQ(t.d.Controls().size(), 4u);
}

// A press that moves nothing leaves no snapshot; one that does leaves one.
TEST(GuiPointer, MovesTakeOneSnapshotWhenTheyChangeSomething) {
  Canvas t;
  t.d.snap.toGrid = false;
  t.p.LeftPress(250, 30, false);
  // Without the grid, a zero offset reproduces each rectangle, so there is no change and no
  // snapshot.
  EXPECT_FALSE(t.p.Drag(250, 30));
  EXPECT_FALSE(t.p.Release());
  EXPECT_EQ(t.d.UndoDepth(), 0u);
  t.d.snap.toGrid = true;
  t.p.LeftPress(250, 30, false);
  // Five drags, one snapshot. With the grid, even dy 0 snaps the top 20 to 16, and a left of 200 +
  // 50 snaps to 240.
  for (int x = 260; x <= 300; x += 10) t.p.Drag(x, 30);
  EXPECT_TRUE(t.p.Release());
  EXPECT_EQ(t.R(1), (GuiEdges{240, 16, 340, 38}));
  EXPECT_EQ(t.d.UndoDepth(), 1u);
  ASSERT_TRUE(t.d.Undo());
  EXPECT_EQ(t.R(1), (GuiEdges{200, 20, 300, 42}));
  EXPECT_FALSE(t.p.Drag(400, 400));  // not captured after the release
}

// Ctrl+click starts from this press: a control selected without a press
// (as after a paste) joins with its own rectangle, and the drag that follows
// moves by this press's distance, never with an earlier resize mode.
TEST(GuiPointer, CtrlClickUsesTheCurrentPress) {
  Canvas t;
  t.d.snap.toGrid = false;
  t.d.SetSelected(0);
  ASSERT_EQ(t.p.LeftPress(120, 25, false), GuiPress::EdgeGrabbed);
  t.p.Drag(180, 25);
  t.p.Release();
  // The right edge followed the mouse from 120 to 180.
  EXPECT_EQ(t.R(0), (GuiEdges{20, 20, 180, 42}));
  t.d.SetSelected(3);
  ASSERT_EQ(t.p.LeftPress(250, 30, true), GuiPress::CtrlToggled);
  // D, selected without a press, joins first, then B.
  EXPECT_EQ(t.d.Multi(), (std::vector<int>{3, 1}));
  t.p.Drag(260, 35);
  t.p.Release();
  // A keeps its resized rectangle: this press moves the members by 10, 5 and uses no resize mode
  // from the earlier press.
  EXPECT_EQ(t.R(0), (GuiEdges{20, 20, 180, 42}));
  EXPECT_EQ(t.R(1), (GuiEdges{210, 25, 310, 47}));
  EXPECT_EQ(t.R(3), (GuiEdges{70, 35, 170, 57}));
  // Ctrl on a member lets it go.
  t.p.LeftPress(250, 30, true);
  EXPECT_EQ(t.d.Multi(), std::vector<int>{3});
}

TEST(GuiPointer, MembersMoveTogetherFromWhereTheyAre) {
  Canvas t;
  t.d.SelectAll();  // the locked C too
  t.d.ToggleMulti(3);
  ASSERT_EQ(t.p.LeftPress(250, 30, false), GuiPress::Picked);
  t.p.Drag(282, 62);
  t.p.Release();
  // Offset 32, 32 on a grid of 16: 20 + 32 = 52 snaps to 48 and 100 + 32 to 128. D is not a member
  // and stays.
  EXPECT_EQ(t.R(0), (GuiEdges{48, 48, 148, 70}));
  EXPECT_EQ(t.R(1), (GuiEdges{224, 48, 324, 70}));
  EXPECT_EQ(t.R(2), (GuiEdges{48, 128, 148, 150}));
  EXPECT_EQ(t.R(3), (GuiEdges{60, 30, 160, 52}));
  // Pressing a member again moves all of them from their new places.
  ASSERT_EQ(t.p.LeftPress(100, 60, false), GuiPress::Picked);
  EXPECT_EQ(t.d.Selected(), 0);
  t.p.Drag(116, 60);
  // The origins are taken again at this press: 48 + 16 = 64 and 224 + 16 = 240.
  EXPECT_EQ(t.R(0).left, 64);
  EXPECT_EQ(t.R(1).left, 240);
  EXPECT_EQ(t.R(2).left, 64);
  EXPECT_EQ(t.d.Multi().size(), 3u);
}

TEST(GuiPointer, InvertedRectanglesStayAndAreGrabbedWhereTheyAreSeen) {
  Canvas t;
  t.d.snap.toGrid = false;
  t.d.SetSelected(1);
  t.p.LeftPress(300, 30, false);  // the right edge
  t.p.Drag(150, 30);              // past the left one
  t.p.Release();
  // The right edge 300, dragged to 150, stays stored past the left edge 200.
  EXPECT_EQ(t.R(1), (GuiEdges{200, 20, 150, 42}));
  EXPECT_EQ(t.d.HitTest(175, 30, false), 1);
  // 150 is the normalised left, which is the stored right, so the hover shows kDragRight.
  EXPECT_EQ(t.p.HoverMode(150, 30), kDragRight);
  ASSERT_EQ(t.p.LeftPress(150, 30, false), GuiPress::EdgeGrabbed);
  t.p.Drag(350, 30);
  t.p.Release();
  // Dragging the stored right to 350 puts it back on the right.
  EXPECT_EQ(t.R(1), (GuiEdges{200, 20, 350, 42}));
}

TEST(GuiPointer, DraggingKeepsPositionsInTheStoredRange) {
  Canvas t;
  t.p.LeftPress(250, 30, false);
  t.p.Drag(250 + 70000, 30 - 70000);
  // An offset of 70000 clamps the left to 32767 and the top to -32768.
  EXPECT_EQ(t.R(1).left, 32767);
  EXPECT_EQ(t.R(1).top, -32768);
}

TEST(GuiPointer, DeletedDuringADragStaysDeleted) {
  Canvas t;
  t.d.SelectAll();
  t.p.LeftPress(250, 30, false);
  ASSERT_TRUE(t.d.DeleteSelection());
  t.d.CreateControl(0, 0, kPointerSlider);
  // The delete and the creation change the design's layout value, so Drag refuses and the new
  // control keeps its rectangle.
  EXPECT_FALSE(t.p.Drag(300, 80));
  EXPECT_EQ(t.R(0), (GuiEdges{0, 0, 100, 22}));
}

TEST(GuiPointer, RightPressAndHover) {
  Canvas t;
  t.p.Arm(kPointerSlider);
  EXPECT_EQ(t.p.RightPress(250, 30), -1);
  EXPECT_EQ(t.p.Armed(), -1);
  EXPECT_EQ(t.d.Selected(), -1);
  // D is drawn over A at this point, so D is returned.
  EXPECT_EQ(t.p.RightPress(100, 35), 3);  // the one on top
  // The right-button hit test includes locked controls.
  EXPECT_EQ(t.p.RightPress(70, 110), 2);  // locked, reachable for "unlock"
  EXPECT_EQ(t.d.Selected(), 2);
  // A miss returns -1 and leaves C selected, which the hover cases rely on.
  EXPECT_EQ(t.p.RightPress(400, 300), -1);
  struct Case {
    int x, y, mode;
  };
  // 70, 122 is C's bottom edge zone. A point inside C but outside its zones gives kDragMove,
  // locked or not. A point over nothing gives -1.
  for (Case c : {Case{70, 122, kDragBottom}, {250, 30, kDragMove}, {70, 110, kDragMove}, {400, 300, -1}}) {
    EXPECT_EQ(t.p.HoverMode(c.x, c.y), c.mode) << c.x << "," << c.y;
  }
}

}  // namespace
