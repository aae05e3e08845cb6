// The "Function" dialog's buttons, clicked, as a table over its argument list, its
// endings through a scripted modal run, and the limits of a declaration's
// one-byte lengths.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "ArgumentView.h"
#include "MouseInput.h"

namespace ORV {
namespace {

// Reads the argument type bytes back through the declaration the dialog would return.
std::vector<std::uint8_t> Args(const ArgumentView& d) { return d.Declaration().args; }

// The button that runs an argument command.
GUI_EX::ButtonEx& ArgumentButton(ArgumentView& d, int command) {
  // Any command other than Add, Delete or Up maps to the Down button.
  switch (command) {
    case ArgumentView::kAdd:
      return d.add;
    case ArgumentView::kDelete:
      return d.remove;
    case ArgumentView::kUp:
      return d.up;
    default:
      return d.down;
  }
}

TEST(FunctionDialog, ArgumentCommands) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> start;
    int current;
    int command;
    std::vector<std::uint8_t> after;
    int currentAfter;
  } cases[] = {
      {"Add appends real", {1}, -1, ArgumentView::kAdd, {1, 0}, -1},
      {"Delete removes the current row", {0, 1, 0}, 1, ArgumentView::kDelete, {0, 0}, 1},
      {"Delete of the last row moves the cursor up", {0, 1}, 1, ArgumentView::kDelete, {0}, 0},
      {"Delete without a current row does nothing", {0, 1}, -1, ArgumentView::kDelete, {0, 1}, -1},
      {"Up swaps with the row above", {0, 1}, 1, ArgumentView::kUp, {1, 0}, 0},
      {"Up on the first row does nothing", {1, 0}, 0, ArgumentView::kUp, {1, 0}, 0},
      {"Down swaps with the row below", {1, 0}, 0, ArgumentView::kDown, {0, 1}, 1},
      {"Down on the last row does nothing", {1, 0}, 1, ArgumentView::kDown, {1, 0}, 1},
  };
  // Each case builds a dialog over its starting arguments, optionally clicks a row, clicks the
  // command's button, and then checks both the argument list and the cursor.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArgumentView d({0, "f", c.start});
    d.show();
    d.SyncLayout();
    if (c.current >= 0) {  // the row clicked, below the header
      // The header takes the first row height, so for current 1 the click lands at
      // (1+1)·kRowHeight + 3, three pixels into the second data row.
      const QPoint row(5, (c.current + 1) * SettingsTable::kRowHeight + 3);
      kittest::ClickAt(d, d.arguments, d.arguments.GetView().topLeft() + row);
    }
    // Stops the case if the click did not select the intended row, since the later checks would
    // then test the wrong start.
    ASSERT_EQ(d.arguments.current, c.current);
    kittest::ClickOn(d, ArgumentButton(d, c.command));
    EXPECT_EQ(Args(d), c.after);
    EXPECT_EQ(d.arguments.current, c.currentAfter);
  }
}

// Runs the dialog with `script` playing the user; the run's result.
int RunDialog(ArgumentView& d, const std::function<void()>& script) {
  // The driver runs the script once the modal loop has started, after a layout pass so the buttons
  // have their places.
  kittest::ScopedModalDriver driver([&](Upp::Ctrl&) {
    d.SyncLayout();
    script();
  });
  return d.Execute();
}

// Accepting a dialog returns 1, as the first block shows; ending it any other way must return
// something else.
TEST(FunctionDialog, OkNeedsANameThatFitsAndCancelDrops) {
  {
    ArgumentView d;
    EXPECT_EQ(RunDialog(d,
                        [&] {
                          // Ok with an empty name leaves the dialog open, and typing a name then
                          // pressing Return accepts it.
                          kittest::ClickOn(d, d.ok);
                          EXPECT_TRUE(d.isVisible()) << "an empty name keeps the dialog open";
                          QTest::keyClicks(&d.name.Line(), "go");
                          QTest::keyClick(&d.name.Line(), Qt::Key_Return);
                        }),
              1);
    EXPECT_EQ(d.Declaration(), (FunctionDeclaration{0, "go", {}}));
  }
  {
    ArgumentView d({1, "keep", {1}});
    EXPECT_NE(
        RunDialog(d, [&] { kittest::MouseInput(d).Click(d.cancel.mapTo(&d, d.cancel.rect().center())); }), 1);
  }
  {
    // 128 two-byte letters fit the field's 255 characters but not the
    // declaration's 255 bytes.
    ArgumentView d;
    d.name.SetText(QString(128, QChar(0x00E9)));
    EXPECT_NE(RunDialog(d,
                        [&] {
                          // Ok is refused for the over-long name, so only Cancel ends the run.
                          kittest::ClickOn(d, d.ok);
                          EXPECT_TRUE(d.isVisible());
                          kittest::ClickOn(d, d.cancel);
                        }),
              1);
  }
}

// Starts one short of 255 arguments: one Add reaches 255 and disables Add, a second click changes
// nothing, and the declaration still fits its one-byte count.
TEST(FunctionDialog, ArgumentsStopAt255) {
  ArgumentView d({0, "f", std::vector<std::uint8_t>(254, 0)});
  d.show();
  d.SyncLayout();
  EXPECT_TRUE(d.add.IsEnabled());
  kittest::ClickOn(d, d.add);
  EXPECT_EQ(Args(d).size(), 255u);
  EXPECT_FALSE(d.add.IsEnabled());
  kittest::ClickOn(d, d.add);
  EXPECT_EQ(Args(d).size(), 255u);
  EXPECT_TRUE(d.Declaration().Fits());
}

}  // namespace
}  // namespace ORV
