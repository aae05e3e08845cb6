// The window fade on a scripted clock: the opacity at each step, the exact
// end values, and durations of 0 or less.
#include <QWidget>
#include <gtest/gtest.h>

#include "FadeWindow.h"

namespace {

// Hands out the scripted tick counts one read at a time (the last one
// repeats) and records the window's opacity at every pause.
class ScriptedClock : public GUI_EX::FadeClock {
 public:
  ScriptedClock(QWidget& w, std::vector<quint32> ticks) : window_(w), ticks_(std::move(ticks)) {}
  quint32 Ticks() override {
    ++reads;
    quint32 t = ticks_[next_];
    if (next_ + 1 < ticks_.size()) ++next_;
    return t;
  }
  void Pause() override { seen.push_back(Alpha(window_)); }
  static int Alpha(const QWidget& w) { return int(w.windowOpacity() * 255 + 0.5); }

  std::vector<int> seen;
  int reads = 0;

 private:
  QWidget& window_;
  std::vector<quint32> ticks_;
  size_t next_ = 0;
};

struct FadeCase {
  const char* what;
  int ms;
  bool fadeIn;
  std::vector<quint32> ticks;
  std::vector<int> steps;  // opacity at each pause
  int end;
};

TEST(FadeWindowTest, StepsAndEndsExactly) {
  const FadeCase cases[] = {
      {"in, last step short of the end", 150, true, {1000, 1040, 1080, 1120, 1160}, {0, 68, 136, 204}, 255},
      {"out, last step short of the end", 150, false, {1000, 1040, 1080, 1120, 1160}, {255, 187, 119, 51}, 0},
      {"in, a step at the very end", 150, true, {7, 82, 157, 158}, {0, 127, 255}, 255},
      {"the tick count wraps", 150, true, {0xFFFFFFF0u, 0x10u, 0x200u}, {0, 54}, 255},
      {"zero duration: at once", 0, true, {5}, {}, 255},
      {"negative duration: at once", -10, false, {5}, {}, 0},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.setWindowOpacity(c.fadeIn ? 0.0 : 1.0);
    ScriptedClock clock(window, c.ticks);
    GUI_EX::FadeWindow(window, c.ms, c.fadeIn, clock);
    EXPECT_EQ(clock.seen, c.steps);
    EXPECT_EQ(ScriptedClock::Alpha(window), c.end);
    if (c.ms <= 0) {
      EXPECT_EQ(clock.reads, 0);
    }
  }
}

TEST(FadeWindowTest, AlphaFollowsElapsedTime) {
  EXPECT_EQ(GUI_EX::FadeAlpha(0, 150, true), 0);
  EXPECT_EQ(GUI_EX::FadeAlpha(75, 150, true), 127);
  EXPECT_EQ(GUI_EX::FadeAlpha(150, 150, true), 255);
  EXPECT_EQ(GUI_EX::FadeAlpha(0, 150, false), 255);
  EXPECT_EQ(GUI_EX::FadeAlpha(150, 150, false), 0);
}

}  // namespace
