// The painter's close protocol in its modal run, driven by real clicks:
// "Save", "Exit" on an unchanged and on a changed window with each answer to
// the question (Esc in the real question box included), and the caption's
// close.
#include <gtest/gtest.h>

#include <functional>

#include "PainterFixture.h"
#include "ShowMessage.h"
#include "QuestionBoxAnswers.h"

namespace ORV::testing {
namespace {

struct Outcome {
  int result = 0;
  int questions = 0;
  QString question;
  bool openAfterExit = false;  // still shown right after the Exit click
  QSize size;                  // of the image at the end
};

// Runs the painter modally; `answer` answers the question (0: the real box,
// closed with Esc). `change` modifies the image first; `ending` is what the
// user does to end the run; a window still open after it is saved.
Outcome RunPainter(bool change, int answer, const std::function<void(PainterRig&)>& ending) {
  PainterRig r;
  r.painter.SetImage(Fixture(), {});
  Outcome out;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl&) {
    r.painter.SyncLayout();
    if (change) r.painter.OnAction(ImagePaint::kClockwise);
    ending(r);
    out.openAfterExit = r.painter.isVisible();
    if (out.openAfterExit) r.Click(r.painter.save);
  });
  // A question with no answer given is cancelled.
  QuestionBoxAnswers box(answer != 0 ? std::deque<int>{answer} : std::deque<int>{}, Unexpected::Allowed);
  out.result = r.painter.Execute();
  out.questions = int(box.asked.size());
  if (!box.asked.empty()) out.question = box.asked.back().text;
  out.size = r.painter.GetImage().size();
  return out;
}

TEST(ImagePaintClose, ResultsOfEveryWayOut) {
  auto exit = [](PainterRig& r) { r.Click(r.painter.exit); };
  auto save = [](PainterRig& r) { r.Click(r.painter.save); };
  auto caption = [](PainterRig& r) { r.painter.Close(); };
  const struct {
    const char* what;
    bool change;
    int answer;
    std::function<void(PainterRig&)> ending;
    int result;
    int questions;
    bool keptOpen;
  } cases[] = {
      {"Save and Exit on a changed window", true, 6, save, 1, 0, false},
      {"Exit on an unchanged window", false, 6, exit, 2, 0, false},
      {"Exit, Yes", true, Upp::IDYES, exit, 1, 1, false},
      {"Exit, No", true, Upp::IDNO, exit, 7, 1, false},
      {"Exit, Cancel keeps the window and its work", true, Upp::IDCANCEL, exit, 1, 1, true},
      {"Exit, Esc in the question box", true, 0, exit, 1, 1, true},
      {"Caption close of an unchanged window", false, 6, caption, 9999, 0, false},
      {"Caption close, No", true, Upp::IDNO, caption, 7, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = RunPainter(c.change, c.answer, c.ending);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.questions, c.questions);
    EXPECT_EQ(run.openAfterExit, c.keptOpen);
    EXPECT_EQ(run.size, c.change ? QSize(20, 30) : QSize(30, 20));
    if (c.questions) {
      EXPECT_EQ(run.question, QStringLiteral("image0 has been changed. Save Changes?"));
    }
  }
}

}  // namespace
}  // namespace ORV::testing
