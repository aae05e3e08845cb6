/*
 * Tests GuiDesign's undo and redo stacks: the 1001-snapshot limit, redo being cleared by a new
 * change, snapshots restored into the manager they came from, both stacks emptied by deleting all
 * managers, and undo of paste and cut. The TwoManagers fixture builds two managers with one button
 * each. MoveTo pushes one snapshot before each move, so every MoveTo call adds exactly one undo
 * step.
 */
#include <gtest/gtest.h>

#include "GuiDesign.h"

namespace {

using namespace ORV::GUIEDITOR;

constexpr int kUndoButton = static_cast<int>(GuiKind::Button);

int LeftOf(const GuiManagerRecord& m, std::size_t i = 0) { return m.controls[i].rect.left; }

// Two managers A (index 0) and B (index 1), one button each at x 0.
struct TwoManagers {
  GuiDesign d;
  TwoManagers() {
    for (int i = 0; i < 2; ++i) {
      d.AddManager();
      d.CreateControl(0, 0, kUndoButton);
    }
  }
  // A snapshot, then the manager's button moved to x.
  void MoveTo(int manager, int x) {
    d.SelectManager(manager);
    // The snapshot is pushed before SetRect so that it holds the old position, which is what Undo
    // restores.
    d.PushUndo();
    d.SetRect(0, {x, 0, x + 100, 22});
  }
  const GuiManagerRecord& M(int i) const { return d.Managers()[static_cast<std::size_t>(i)]; }
};

TEST(GuiUndo, DepthIsLimitedTo1001Snapshots) {
  TwoManagers t;
  auto& d = t.d;
  for (int x = 1; x <= 1001; ++x) t.MoveTo(0, x);
  EXPECT_EQ(d.UndoDepth(), 1001u);
  t.MoveTo(0, 1002);  // drops the oldest, taken at x 0
  EXPECT_EQ(d.UndoDepth(), 1001u);
  while (d.Undo()) {
  }
  // Moving to x 1 through x 1002 saves snapshots at x 0 through x 1001. The x 0 snapshot was
  // dropped, so undoing everything stops at x 1.
  EXPECT_EQ(LeftOf(t.M(0)), 1);
  EXPECT_EQ(d.RedoDepth(), 1001u);
  while (d.Redo()) {
  }
  EXPECT_EQ(LeftOf(t.M(0)), 1002);
}

TEST(GuiUndo, RedoRedoesWhatUndoUndid) {
  TwoManagers t;
  auto& d = t.d;
  t.MoveTo(0, 50);
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(LeftOf(t.M(0)), 0);
  ASSERT_TRUE(d.Redo());
  EXPECT_EQ(LeftOf(t.M(0)), 50);
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(LeftOf(t.M(0)), 0);
  t.MoveTo(0, 70);  // a new change ends the redo history
  EXPECT_EQ(d.RedoDepth(), 0u);
  EXPECT_FALSE(d.Redo());
}

// Snapshots go back only into the manager they came from, whichever one is
// current, and are dropped with their manager.
TEST(GuiUndo, AcrossManagerSwitchesAndDeletions) {
  struct Case {
    const char* what;
    void (*run)(TwoManagers&);
    int currentAfterUndo;
    int leftA, leftB;
  };
  // Each case runs on a fresh fixture. A leftB of -1 marks the second manager as deleted, so its
  // rectangle is not checked.
  const Case cases[] = {
      {"undo after switching", [](TwoManagers& t) { t.MoveTo(0, 50), t.d.SelectManager(1); }, 0, 0, 0},
      {"undo with none current", [](TwoManagers& t) { t.MoveTo(1, 60), t.d.SelectManager(-1); }, 1, 0, 0},
      {"newest first", [](TwoManagers& t) { t.MoveTo(0, 50), t.MoveTo(1, 60); }, 1, 50, 0},
      {"deleted manager's snapshots skipped",
       [](TwoManagers& t) {
         t.MoveTo(0, 50), t.MoveTo(1, 60), t.d.SelectManager(1), t.d.DeleteCurrentManager();
       },
       0, 0, -1},
  };
  for (const Case& c : cases) {
    TwoManagers t;
    c.run(t);
    ASSERT_TRUE(t.d.Undo()) << c.what;
    EXPECT_EQ(t.d.Current(), c.currentAfterUndo) << c.what;
    EXPECT_EQ(LeftOf(t.M(0)), c.leftA) << c.what;
    if (c.leftB >= 0) {
      EXPECT_EQ(LeftOf(t.M(1)), c.leftB) << c.what;
    }
    EXPECT_EQ(t.d.Selected(), -1);
  }
}

TEST(GuiUndo, NothingToRestoreAfterDeleteAll) {
  TwoManagers t;
  auto& d = t.d;
  t.MoveTo(0, 50);
  t.MoveTo(1, 60);
  ASSERT_TRUE(d.Undo());
  d.DeleteAllManagers();
  d.AddManager();
  // Deleting all managers leaves both stacks empty, and adding a new manager afterwards does not
  // refill them.
  EXPECT_EQ(d.UndoDepth() + d.RedoDepth(), 0u);
  EXPECT_FALSE(d.Undo());
  EXPECT_FALSE(d.Redo());
}

TEST(GuiUndo, UndoOfAPasteAndOfACut) {
  TwoManagers t;
  auto& d = t.d;
  d.SelectManager(0);
  d.SetSelected(0);
  // Paste adds the copy, giving 2 controls, and Cut takes one away, leaving 1. The undos reverse
  // the cut first (back to 2) and then the paste (back to 1).
  const std::string bytes = *d.Copy();
  ASSERT_TRUE(d.Paste(bytes));
  ASSERT_TRUE(d.Cut().has_value());
  EXPECT_EQ(t.M(0).controls.size(), 1u);
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(t.M(0).controls.size(), 2u);
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(t.M(0).controls.size(), 1u);
}

}  // namespace
