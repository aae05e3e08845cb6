// The script editing pane driven as a user drives it: keys typed into the
// code editor, double-clicks in the tool box, clicks in the completion list.
#include <gtest/gtest.h>

#include <QTest>

#include "Info.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "Popup.h"
#include "Scheduler.h"
#include "ScriptEdit.h"
#include "SyntaxWords.h"

namespace {

using namespace ORV;

// Three groups: one with two functions, one whose function takes no arguments, and one whose
// function has no name, so it shows as the bare group name.
ScriptApiCatalogue Catalogue() {
  return {{"sprite", {{"draw", {"id", "x", "y"}}, {"play", {"id"}}}},
          {"game", {{"exit", {}}}},
          {"fps", {{"", {}}}}};
}

struct Pane {
  // Members are built in declaration order, so the work area, scheduler and catalogue already
  // exist when the pane is constructed from the catalogue.
  Pane() : pane(catalogue), mouse(pane) {
    pane.SetRect(0, 0, 600, 400);
    pane.show();
    pane.SyncLayout();
    // The counter is attached after construction, so it counts only later changes; tests still
    // reset it before acting.
    pane.WhenChange = [this] { ++changes; };
  }
  void Type(const QString& text) {
    // Each character becomes one key click through toLatin1, so only Latin-1 text can be typed
    // this way.
    for (QChar ch : text) QTest::keyClick(&pane.editor, ch.toLatin1());
  }
  QString Text() const { return pane.editor.GetText(); }

  Upp::ScopedWorkArea work{QRect(0, 0, 1600, 1200)};
  Upp::TestScheduler scheduler;
  ScriptApiCatalogue catalogue = Catalogue();
  ScriptEdit pane;
  kittest::MouseInput mouse;
  int changes = 0;
};

TEST(ScriptEdit, ToolBoxListsEveryFunctionWithItsArguments) {
  Pane p;
  ASSERT_EQ(p.pane.toolBox.GetPaneCount(), 3);
  const auto& sprite = *p.pane.toolBox.panes[0];
  ASSERT_EQ(sprite.GetCount(), 2);
  EXPECT_EQ(sprite.list.items[0].text, "sprite_draw(id, x, y)");
  EXPECT_EQ(p.pane.toolBox.panes[2]->list.items[0].text, "fps()");
  EXPECT_EQ(p.pane.editor.GetRect().width(), 600 - ScriptEdit::kToolBoxWidth);
}

// The word set is shared across panes. A second pane must not add the catalogue's words again, so
// the count stays the same. A function with no name adds its group name alone, never with a
// trailing underscore.
TEST(ScriptEdit, HighlightWordsAreAddedOnceHoweverManyPanesOpen) {
  const auto& words = Upp::SyntaxWords::Shared().Set(2);
  Pane first;
  const int count = words.Count();
  EXPECT_TRUE(words.Contains(u"sprite_draw"));
  EXPECT_TRUE(words.Contains(u"fps"));
  EXPECT_FALSE(words.Contains(u"fps_"));
  Pane second;
  EXPECT_EQ(words.Count(), count);
}

TEST(ScriptEdit, InsertingWithNoPaneOrRowChosenDoesNothing) {
  Pane p;
  p.pane.editor.SetData(Upp::Value(QString("x = ;")));
  p.pane.editor.PlaceCaret(4);
  p.changes = 0;
  // Three empty choices in turn: no active pane, an active pane with cursor -1, and a pane index
  // past the three panes.
  p.pane.InsertApiCall(ScriptEdit::kInsertSelectedCall);  // no pane chosen
  p.pane.toolBox.activePane = 0;
  p.pane.toolBox.panes[0]->list.cursor = -1;  // a pane, no row
  p.pane.InsertApiCall(ScriptEdit::kInsertSelectedCall);
  p.pane.toolBox.activePane = 7;  // past the catalogue
  p.pane.InsertApiCall(ScriptEdit::kInsertSelectedCall);
  EXPECT_EQ(p.Text(), "x = ;");
  EXPECT_EQ(p.changes, 0);
}

TEST(ScriptEdit, DoubleClickInsertsTheCallAtTheCaret) {
  struct Case {
    int pane, row;
    const char* expected;
    int caret;
  };
  // The caret starts at 4, after "x = ". "sprite_draw()" is 13 characters and ends at 17, one back
  // gives 16. "game_exit()" ends at 15 and "fps()" at 9.
  const Case cases[] = {{0, 0, "x = sprite_draw();", 16},  // between the parentheses
                        {1, 0, "x = game_exit();", 15},    // after them
                        {2, 0, "x = fps();", 9}};
  for (const Case& c : cases) {
    Pane p;
    p.pane.editor.SetData(Upp::Value(QString("x = ;")));
    p.pane.editor.PlaceCaret(4);
    p.changes = 0;
    auto& tool = *p.pane.toolBox.panes[static_cast<size_t>(c.pane)];
    tool.Toggle();  // open the group, as a click on its title does
    // Opening a group is scheduled, so the scheduler runs and the layout syncs before the list's
    // screen rectangle is read.
    p.scheduler.RunAll();
    p.pane.SyncLayout();
    const QRect row = tool.list.GetScreenRect();
    // Rows are taken as 22 high, so row n is hit at its middle, n * 22 + 11, and 20 pixels in from
    // the list's left edge.
    const QPoint at = p.pane.mapFromGlobal(row.topLeft()) + QPoint(20, c.row * 22 + 11);
    p.mouse.DoubleClick(at);
    EXPECT_EQ(p.Text(), c.expected);
    EXPECT_EQ(p.pane.editor.GetCursor(), c.caret) << c.expected;
    EXPECT_EQ(p.changes, 1);
    // Focus can only be checked when the pane's window is active, so an inactive window passes.
    EXPECT_TRUE(p.pane.editor.HasFocus() || !p.pane.isActiveWindow());
  }
}

TEST(ScriptEdit, DotOpensTheCompletionListAndAPickInsertsTheGroupName) {
  Pane p;
  p.pane.editor.SetFocus();
  p.Type("a = b");
  EXPECT_FALSE(p.pane.editor.IsCompletionOpen());
  p.Type(".");
  EXPECT_EQ(p.Text(), "a = b.");
  ASSERT_TRUE(p.pane.editor.IsCompletionOpen());
  auto& list = p.pane.editor.Completion();
  // The completion list holds one row per catalogue group: three here.
  ASSERT_EQ(list.GetCount(), 3);
  const QRect placed = list.GetScreenRect();
  // A second "." neither rebuilds nor moves the list, and is typed.
  list.SetCursor(1);
  p.Type(".");
  EXPECT_EQ(p.Text(), "a = b..");
  EXPECT_EQ(list.GetCursor(), 1);
  EXPECT_EQ(list.GetScreenRect(), placed);
  // A click on the "game" row.
  kittest::MouseInput popup(list);
  // With 32-pixel rows, y 48 falls in the middle of the second row. The caret 11 is "a = b.." (7)
  // plus "game" (4).
  popup.Click(QPoint(10, 32 + 16));
  EXPECT_EQ(p.Text(), "a = b..game");
  EXPECT_EQ(p.pane.editor.GetCursor(), 11);
  EXPECT_FALSE(p.pane.editor.IsCompletionOpen());
}

TEST(ScriptEdit, ClickInTheTextClosesTheCompletionList) {
  Pane p;
  p.Type("x.");
  ASSERT_TRUE(p.pane.editor.IsCompletionOpen());
  p.mouse.Click(QPoint(100, 100));
  EXPECT_FALSE(p.pane.editor.IsCompletionOpen());
  EXPECT_EQ(p.Text(), "x.");
}

TEST(ScriptEdit, SettingTheTextFiresChangeAndStatusFollowsTheCaret) {
  Pane p;
  p.pane.editor.SetData(Upp::Value(QString("a\nb\n\t\tc")));
  EXPECT_GE(p.changes, 1);
  p.pane.editor.PlaceCaret(6);  // behind the two tabs of line 3
  EXPECT_EQ(p.pane.CaretStatus(), QString("Line: 3, Column: %1 INS").arg(2 * p.pane.editor.GetTabSize()));
  p.pane.editor.SetOverwrite(true);
  EXPECT_TRUE(p.pane.CaretStatus().endsWith("OVR"));
}

TEST(ScriptEdit, ColourSwitchAndArgumentsStripRender) {
  Pane p;
  p.pane.SetColorCoding(true);
  p.pane.editor.SetData(Upp::Value(QString("// move\nsprite_draw(hero, x, 10);\nif (x > 3) fps();\n")));
  p.pane.toolBox.panes[0]->Toggle();
  p.scheduler.RunAll();
  p.pane.SyncLayout();
  const QImage coloured = kittest::Grab(p.pane);
  ASSERT_TRUE(kittest::SavePng(coloured, "script_pane.png"));
  p.pane.SetColorCoding(false);
  const QImage plain = kittest::Grab(p.pane);
  // Switching colour coding off must change the rendering and set the highlight to 0.
  EXPECT_NE(coloured, plain);
  EXPECT_EQ(p.pane.editor.GetHighlight(), 0);

  ORV::Info info;
  info.SetRect(0, 0, info.GetStdSize().width(), 22);
  const QImage strip = kittest::Grab(info);
  ASSERT_TRUE(kittest::SavePng(strip, "arguments_strip.png"));
  // Samples a pixel two in from the right edge of the arguments strip, near its top.
  EXPECT_EQ(kittest::PixelHex(strip, info.GetStdSize().width() - 2, 2), "#b2b2b2");
}

}  // namespace
