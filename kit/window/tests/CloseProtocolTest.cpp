// The close protocol of the kit's top window: what the owner of a modally run
// window sees for each answer to the close question, with the modified flag
// set or clear; the callbacks run and the flag left behind; a save that fails
// keeps the window and its data; a close from the window manager or the
// caption goes through the same protocol, and so does Escape in a window that
// asks for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "MouseInput.h"
#include "ShowMessage.h"
#include "TopWindowEx.h"

namespace GUI_EX {
namespace {

// How the window's save answers.
enum class Save { Unset, Succeeds, Fails, SavesAndExits };

// How the close is asked for.
enum class Via { Close, CaptionButton, WindowManager, Escape };

// Every field starts at a value the run must overwrite to pass, result at -1 above all; the
// defaulted == compares all six fields, so a table row passes only when each of them matches.
struct Outcome {
  int result = -1;
  bool openAfterClose = false;
  int questions = 0;
  int saves = 0;
  int closes = 0;
  bool modified = false;
  bool operator==(const Outcome&) const = default;
};

// Spells out every field so a failing row prints what it got beside what it expected; the bools
// print as 0 or 1 through std::to_string.
std::string Describe(const Outcome& o) {
  return "result " + std::to_string(o.result) + ", open after close " + std::to_string(o.openAfterClose) +
         ", questions " + std::to_string(o.questions) + ", saves " + std::to_string(o.saves) + ", closes " +
         std::to_string(o.closes) + ", modified " + std::to_string(o.modified);
}

// Each route must reach the same close protocol, so the table can expect one outcome per row,
// whichever way the close was asked for.
void AskClose(TopWindowEx& w, Via via) {
  switch (via) {
    case Via::Close:
      w.Close();
      break;
    case Via::CaptionButton: {
      kittest::MouseInput mouse(w);
      // The button's centre is mapped from the button's coordinates into the window's, because the
      // mouse input works on w as a whole.
      mouse.Click(w.caption.closeButton.mapTo(&w, w.caption.closeButton.rect().center()));
      break;
    }
    case Via::WindowManager: {
      QCloseEvent e;
      QApplication::sendEvent(&w, &e);
      // The event must come back refused: the window's own protocol decides whether it goes, so Qt
      // must not hide it behind the protocol's back.
      EXPECT_FALSE(e.isAccepted()) << "the kit's close decides, not Qt";
      break;
    }
    case Via::Escape:
      // Escape reaches the close protocol here only because RunClose turns on CloseOnEscape;
      // without it, Escape leaves the window alone (see the Escape test below).
      QTest::keyClick(&w, Qt::Key_Escape);
      break;
  }
}

// Runs a window modally whose driver asks for one close; the question hook
// answers `answer`.
Outcome RunClose(bool modified, int answer, Save save, Via via,
                 const std::function<void(TopWindowEx&)>& before = {}) {
  Outcome o;
  TopWindowEx w;
  w.SetRect(50, 50, 320, 200);
  w.SetCloseQuestion("Map 1 has been changed. Save Changes?", "Confirm");
  w.modified = modified;
  w.CloseOnEscape();
  // For the hook's lifetime it answers in place of the question box; it checks that the text and
  // title given to SetCloseQuestion come through unchanged, and it counts each question.
  QuestionHook hook([&](const QString& text, const QString& title) {
    EXPECT_EQ(text, "Map 1 has been changed. Save Changes?");
    EXPECT_EQ(title, "Confirm");
    ++o.questions;
    return answer;
  });
  // With Save::Unset no WhenSave is bound; the table's "no save bound" row still expects Yes to
  // close with 1 and to clear the flag.
  if (save != Save::Unset) {
    w.WhenSave = [&, save] {
      ++o.saves;
      // Here the save ends the run itself: it clears the flag, breaks with IDOK and closes from
      // inside the protocol; the table still expects exactly one save and one close.
      if (save == Save::SavesAndExits) {
        w.modified = false;
        w.Break(Upp::IDOK);
        w.Close();
      }
      // Returning false tells the protocol the save failed, so the window stays open and keeps its
      // modified flag.
      return save != Save::Fails;
    };
  }
  w.WhenClosed = [&] { ++o.closes; };
  // The driver runs once the modal loop has started; before can change the window first, and
  // openAfterClose is sampled right after the close is asked for, before the loop ends.
  kittest::ScopedModalDriver driver([&](Upp::Ctrl&) {
    if (before) before(w);
    AskClose(w, via);
    o.openAfterClose = w.IsOpen();
  });
  o.result = w.Execute();
  // Even in the Cancel rows, where the window is still open after the close, the run ends with
  // code 0 and the window goes.
  EXPECT_FALSE(w.IsOpen()) << "the window goes when its run ends";
  o.modified = w.modified;
  return o;
}

TEST(CloseProtocol, AnswersGiveTheOwnersExitCodes) {
  struct Case {
    const char* name;
    bool modified;
    int answer;
    Save save;
    Outcome expect;
  };
  // result, open after close, questions, saves, closes, modified
  const std::vector<Case> cases = {
      {"unchanged: no question, 9999", false, Upp::IDYES, Save::Succeeds, {9999, false, 0, 0, 1, false}},
      {"unchanged, hook would cancel", false, Upp::IDCANCEL, Save::Succeeds, {9999, false, 0, 0, 1, false}},
      {"unchanged, hook would say no", false, Upp::IDNO, Save::Succeeds, {9999, false, 0, 0, 1, false}},
      {"changed, Cancel: stays open", true, Upp::IDCANCEL, Save::Succeeds, {0, true, 1, 0, 0, true}},
      {"changed, Yes: saved, 1", true, Upp::IDYES, Save::Succeeds, {1, false, 1, 1, 1, false}},
      {"changed, No: not saved, 7", true, Upp::IDNO, Save::Succeeds, {7, false, 1, 0, 1, false}},
      {"changed, Yes, save fails: stays open", true, Upp::IDYES, Save::Fails, {0, true, 1, 1, 0, true}},
      {"changed, Yes, no save bound: 1", true, Upp::IDYES, Save::Unset, {1, false, 1, 0, 1, false}},
      {"changed, Yes, save closes itself", true, Upp::IDYES, Save::SavesAndExits, {1, false, 1, 1, 1, false}},
  };
  // Nine rows over four routes give 36 runs; e.g. "changed, No" expects result 7, one question, no
  // save, one close, and the flag cleared although nothing was saved.
  for (const Case& c : cases) {
    for (Via via : {Via::Close, Via::CaptionButton, Via::WindowManager, Via::Escape}) {
      const Outcome got = RunClose(c.modified, c.answer, c.save, via);
      EXPECT_TRUE(got == c.expect) << c.name << " (via " << int(via) << "): got " << Describe(got)
                                   << ", expected " << Describe(c.expect);
    }
  }
}

// Without CloseOnEscape, Escape neither asks nor closes; the driver then ends the loop itself with
// Break(3), the code Execute must return.
TEST(CloseProtocol, EscapeClosesOnlyAWindowThatAsksForIt) {
  TopWindowEx w;
  w.SetRect(50, 50, 320, 200);
  int questions = 0;
  QuestionHook hook([&](const QString&, const QString&) { return ++questions, Upp::IDNO; });
  w.modified = true;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl&) {
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.IsOpen()) << "a dialog's own Escape is not the window's";
    w.Break(3);
  });
  EXPECT_EQ(w.Execute(), 3);
  EXPECT_EQ(questions, 0);
}

// Break(1) comes before the Close, so the unchanged window ends with 1 rather than the 9999 an
// unchanged close gives on its own.
TEST(CloseProtocol, AnEndedLoopKeepsItsCode) {
  // An editor's "Save and Exit" ends its loop with 1 and then closes.
  const Outcome got =
      RunClose(false, Upp::IDNO, Save::Succeeds, Via::Close, [](TopWindowEx& w) { w.Break(1); });
  EXPECT_EQ(got.result, 1);
  EXPECT_FALSE(got.openAfterClose);
  EXPECT_EQ(got.closes, 1);
  EXPECT_EQ(got.questions, 0);
}

// Only Break ends the loop here, so WhenClosed never runs, yet the window is closed and its
// modality is back to NonModal afterwards.
TEST(CloseProtocol, ALoopEndedByBreakAloneClosesTheWindow) {
  TopWindowEx w;
  w.SetRect(50, 50, 320, 200);
  int closes = 0;
  w.WhenClosed = [&] { ++closes; };
  kittest::ScopedModalDriver driver([](Upp::Ctrl& c) { c.Break(Upp::IDOK); });
  EXPECT_EQ(w.Execute(), Upp::IDOK);
  EXPECT_FALSE(w.IsOpen());
  EXPECT_EQ(closes, 0) << "no close protocol ran";
  EXPECT_EQ(w.windowModality(), Qt::NonModal);
}

// The cancel code set beforehand replaces the 9999 of an unchanged close: the run ends with
// IDCANCEL and one close.
TEST(CloseProtocol, ACancelCodeRejectsAndEndsWithIt) {
  const Outcome got = RunClose(false, Upp::IDYES, Save::Succeeds, Via::WindowManager,
                               [](TopWindowEx& w) { w.CancelCode(Upp::IDCANCEL); });
  EXPECT_EQ(got.result, Upp::IDCANCEL);
  EXPECT_FALSE(got.openAfterClose);
  EXPECT_EQ(got.closes, 1);
}

// A field that refuses to accept its entry.
class Refusing : public Upp::Ctrl {
 public:
  bool Accept() override { return false; }
};

// A child whose Accept fails stops the close before any question: the window stays open, no close
// runs, and the run ends with 0.
TEST(CloseProtocol, ARefusedAcceptKeepsTheWindowOpen) {
  Refusing field;
  const Outcome got =
      RunClose(false, Upp::IDYES, Save::Succeeds, Via::Close, [&](TopWindowEx& w) { w.Add(field); });
  EXPECT_EQ(got.result, 0);
  EXPECT_TRUE(got.openAfterClose);
  EXPECT_EQ(got.closes, 0);
}

// The first save returns false (saves is 1) and the second true; so the first Close leaves the
// window open and modified, and the second saves, ends with 1 and clears the flag.
TEST(CloseProtocol, AFailedSaveCanBeRetried) {
  TopWindowEx w;
  w.SetRect(50, 50, 320, 200);
  w.modified = true;
  int saves = 0;
  w.WhenSave = [&] { return ++saves == 2; };
  QuestionHook hook([](const QString&, const QString&) { return Upp::IDYES; });
  kittest::ScopedModalDriver driver([&](Upp::Ctrl&) {
    w.Close();
    EXPECT_TRUE(w.IsOpen());
    EXPECT_TRUE(w.modified);
    w.Close();
  });
  EXPECT_EQ(w.Execute(), 1);
  EXPECT_EQ(saves, 2);
  EXPECT_FALSE(w.IsOpen());
  EXPECT_FALSE(w.modified);
}

// With no modal loop running, Close just closes the window and runs WhenClosed once, since an
// unchanged window asks nothing.
TEST(CloseProtocol, OutsideALoopTheWindowJustCloses) {
  TopWindowEx w;
  w.SetRect(50, 50, 320, 200);
  w.Open();
  int closes = 0;
  w.WhenClosed = [&] { ++closes; };
  EXPECT_FALSE(w.IsModified());
  w.modified = true;
  EXPECT_TRUE(w.IsModified()) << "the flag is the window's modified query";
  w.modified = false;
  w.Close();
  EXPECT_FALSE(w.IsOpen());
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace GUI_EX
