/*
 * Fades a top-level widget's opacity in a blocking loop. The loop reads a FadeClock's ticks, turns
 * the elapsed time into an alpha with FadeAlpha, sets and repaints it, and pauses until the
 * duration has passed, then sets the final opacity exactly. SystemClock gives real ticks, and
 * tests pass their own clock.
 */
#include "FadeWindow.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

namespace GUI_EX {

namespace {

class SystemClock : public FadeClock {
 public:
  SystemClock() { timer_.start(); }
  quint32 Ticks() override { return quint32(timer_.elapsed()); }
  void Pause() override { QThread::yieldCurrentThread(); }

 private:
  QElapsedTimer timer_;
};

void SetAlpha(QWidget& window, int alpha) {
  window.setWindowOpacity(alpha / 255.0);
  window.repaint();
}

}  // namespace

int FadeAlpha(quint32 elapsed, quint32 duration, bool fadeIn) {
  int alpha = int((quint64(elapsed) * 255 / duration) & 0xFF);
  return fadeIn ? alpha : 255 - alpha;
}

void FadeWindow(QWidget& window, int ms, bool fadeIn) {
  SystemClock clock;
  FadeWindow(window, ms, fadeIn, clock);
}

void FadeWindow(QWidget& window, int ms, bool fadeIn, FadeClock& clock) {
  if (ms > 0) {
    const quint32 start = clock.Ticks(), duration = quint32(ms);
    // t is a difference of unsigned ticks, so it stays right across the counter's wrap.
    for (quint32 t = 0; t <= duration; t = clock.Ticks() - start) {
      SetAlpha(window, FadeAlpha(t, duration, fadeIn));
      clock.Pause();
    }
  }
  SetAlpha(window, fadeIn ? 255 : 0);
}

}  // namespace GUI_EX
