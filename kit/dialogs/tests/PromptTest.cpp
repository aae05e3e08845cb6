// The prompt and the yes/no question: the answer for every way the box
// ends, the sound before the box, and the buttons shown for the labels.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "KeyCodes.h"
#include "MouseInput.h"
#include "Prompt.h"
#include "PromptYesNo.h"

namespace GUI_EX {
namespace {

// Runs the prompt's modal loop as `act`, with the box as its argument.
template <class F>
kittest::ScopedModalDriver Drive(F act) {
  // The callback gets the window whose modal loop runs; the cast fails the test for any window
  // that is not a prompt.
  return kittest::ScopedModalDriver([act](Upp::Ctrl& window) {
    auto* box = dynamic_cast<PromptBox*>(&window);
    ASSERT_NE(box, nullptr);
    // Lays the buttons out first, so clicks at their centres hit them.
    box->SyncLayout();
    act(*box);
  });
}

// A key pressed where the box's focus is, as the window system sends it.
void Press(PromptBox& box, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* focus = box.focusWidget();
  // Falls back to the box itself when no child has the focus.
  QTest::keyClick(focus ? focus : &box, key, m);
}

QPoint CentreOf(PromptBox& box, const ButtonEx& b) {
  // Maps the button's centre into box coordinates for a MouseInput on the box.
  return b.mapTo(&box, QPoint(b.width() / 2, b.height() / 2));
}

TEST(PromptTest, YesNoAnswersForEveryWayTheBoxEnds) {
  struct Case {
    const char* name;
    void (*act)(PromptBox&);
    int answer;
  };
  // The answers are PromptYesNo's: 6 for Yes, 7 for No, and 2 for every way out without a choice.
  const Case cases[] = {
      {"Yes clicked", [](PromptBox& b) { kittest::MouseInput(b).Click(CentreOf(b, b.buttons[0])); }, 6},
      {"No clicked", [](PromptBox& b) { kittest::MouseInput(b).Click(CentreOf(b, b.buttons[1])); }, 7},
      {"Enter", [](PromptBox& b) { Press(b, Qt::Key_Return); }, 6},
      {"Alt+Y", [](PromptBox& b) { Press(b, Qt::Key_Y, Qt::AltModifier); }, 6},
      {"Alt+N", [](PromptBox& b) { Press(b, Qt::Key_N, Qt::AltModifier); }, 7},
      {"Escape", [](PromptBox& b) { Press(b, Qt::Key_Escape); }, 2},
      {"caption close", [](PromptBox& b) { kittest::ClickOn(b, b.caption.closeButton); }, 2},
      {"window manager close", [](PromptBox& b) { b.close(); }, 2},
  };
  for (const Case& c : cases) {
    // The driver is built before PromptYesNo, so it is in place when the modal loop starts, and it
    // goes out of scope with each case.
    auto driver = Drive(c.act);
    EXPECT_EQ(PromptYesNo("Delete all frames?", "Sprite"), c.answer) << c.name;
  }
}

TEST(PromptTest, YesNoSoundsBeforeTheBoxShowsItsQuestion) {
  std::string events;
  // The previous sound is kept and restored afterwards, so later tests get it back.
  const PromptSoundFn previous = SetPromptSound([&] { events += "sound,"; });
  {
    auto driver = Drive([&](PromptBox& b) {
      events += "box,";
      EXPECT_EQ(b.GetTitle(), "Sprite");
      EXPECT_EQ(b.lines, QStringList{"Delete all frames?"});
      EXPECT_EQ(b.icon.size(), QSize(37, 37));
      EXPECT_EQ(b.buttons[0].label.text, "Yes");
      EXPECT_EQ(b.buttons[1].label.text, "No");
      EXPECT_FALSE(b.buttons[2].IsShown());
      // Choosing ends the modal loop, so PromptYesNo returns.
      b.Choose(1);
    });
    PromptYesNo("Delete all frames?", "Sprite");
  }
  SetPromptSound(previous);
  // The sound must be recorded before the box callback runs.
  EXPECT_EQ(events, "sound,box,");
}

TEST(PromptTest, ButtonsAndSizeFollowTheLabelsAndTheWidth) {
  struct Case {
    const char* name;
    QString b1, b2, b3;
    bool okcancel;
    int width;
    int shown;
    int escape;  // the answer to Escape
    int clientCx;
  };
  // For example, three buttons need 300 pixels, below kMinWidth, so the client width is 320; a
  // given width of 500 is used as it is.
  const Case cases[] = {
      {"three", "&Retry", "&Ignore", "&Abort", false, 0, 3, 0, 320},
      {"one, ok/cancel", "OK", "", "", true, 0, 1, 1, 320},
      {"two, ok/cancel, wide", "OK", "Cancel", "", true, 500, 2, 2, 500},
  };
  for (const Case& c : cases) {
    PromptBox box;
    box.Set("Title", QImage(), "A line\nand another", c.okcancel, c.b1, c.b2, c.b3, c.width);
    int shown = 0;
    for (const ButtonEx& b : box.buttons) shown += b.IsShown() ? 1 : 0;
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(box.GetView().width(), c.clientCx) << c.name;
    EXPECT_EQ(box.lines.size(), 2) << c.name;
    // Escape goes through Close, so this checks the okcancel rule without running a modal loop.
    Press(box, Qt::Key_Escape);
    EXPECT_EQ(box.result, c.escape) << c.name;
  }
}

}  // namespace
}  // namespace GUI_EX
