#pragma once
// GUI_EX::ProgressIndicatorEx: the progress dialog's bar: a flat bar in one
// colour inside a grey one-pixel frame. With a total above 0 it fills
// actual / total of its length; with a total of 0 or less (no known end) a
// chunk runs along it, placed by the clock at each Set or Layout. Held by
// value by its dialog; transparent, never takes the focus.
//
// The clock is the kit scheduler's (Upp::Scheduler::Current().Now()), so a
// test's TestScheduler moves the running chunk.
#include <QColor>

#include "Ctrl.h"

namespace GUI_EX {

class ProgressIndicatorEx : public Upp::Ctrl {
 public:
  static constexpr int kMargin = 1;  // the frame; the inner size is the size less it on each side

  ProgressIndicatorEx();

  int total = 0;
  int actual = 0;
  int barlen = 0;  // the filled length (or the chunk's end) in pixels, as last computed
  QColor color{28, 127, 255};

  // Stores both and recomputes barlen; repaints when it changed.
  void Set(int actual, int total);
  // The inner length the bar runs along: the longer inner side.
  int Length() const;

  void Layout() override { Set(actual, total); }
  void Paint(Upp::Draw& w) override;
};

}  // namespace GUI_EX
