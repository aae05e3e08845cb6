#pragma once
// The kit's blocking window fade, with the time source as a seam for tests.
#include <QtGlobal>

class QWidget;

namespace GUI_EX {

// What a fade reads and waits on: a millisecond tick count (wrapping like an
// unsigned 32-bit counter) and a pause between steps.
class FadeClock {
 public:
  virtual ~FadeClock() = default;
  virtual quint32 Ticks() = 0;
  virtual void Pause() = 0;  // gives up the rest of the time slice
};

// The opacity (0..255) at `elapsed` ms of a fade lasting `duration` ms
// (elapsed <= duration, duration > 0).
int FadeAlpha(quint32 elapsed, quint32 duration, bool fadeIn);

// Fades the top-level widget in (to opacity 255) or out (to 0) over `ms`
// milliseconds, repainting it at each step; blocks the GUI thread until done
// and always ends at exactly 255 or 0. A duration of 0 or less sets the final
// opacity at once. The first form runs on the system's clock.
void FadeWindow(QWidget& window, int ms, bool fadeIn);
void FadeWindow(QWidget& window, int ms, bool fadeIn, FadeClock& clock);

}  // namespace GUI_EX
