/*
 * Turns a position and total into a bar length in pixels (Set), then paints that length, or a
 * running chunk when there is no total, inside a one-pixel frame.
 */
#include "ProgressIndicatorEx.h"

#include <algorithm>
#include <cstdint>

#include "DrawHelpers.h"
#include "Scheduler.h"

namespace GUI_EX {

namespace {
const QColor kFrame(102, 102, 102);
const QColor kPaper(255, 255, 255);
}  // namespace

ProgressIndicatorEx::ProgressIndicatorEx() {
  Transparent();
  NoWantFocus();
}

int ProgressIndicatorEx::Length() const {
  const QSize sz = GetSize();
  return std::max(sz.width(), sz.height()) - 2 * kMargin;
}

void ProgressIndicatorEx::Set(int a, int t) {
  actual = a;
  total = t;
  int len;
  if (total > 0) {
    const int L = std::max(1, Length());
    // The product is 64-bit so it cannot overflow. For example, 1 of 3 over 98 pixels gives 32
    // (truncated), and the result is clamped to 0..L.
    len = int(std::clamp<std::int64_t>(std::int64_t(actual) * L / total, 0, L));
  } else {
    const int L = std::max(1, Length() / 8 * 8);
    // The length cycles every L + L/4 steps of 15 ms: 98 rounds down to 96, so the cycle is 120
    // steps.
    len = int(std::uint64_t(Upp::Scheduler::Current().Now() / 15) % std::uint64_t(L + L / 4));
  }
  if (len == barlen) return;
  barlen = len;
  Refresh();
}

void ProgressIndicatorEx::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  const int W = sz.width(), H = sz.height();
  if (W <= 2 || H <= 2) return;
  DrawRectFrame(w, 0, 0, W, H, kFrame, 1);
  const bool horz = W - 2 > H - 2;
  const int longer = (horz ? W : H) - 2;
  int p0 = 0, p = barlen;
  if (total <= 0) {
    const int L8 = longer / 8 * 8;
    // The chunk is L8/4 long and ends at barlen, so for a small barlen it starts left of the
    // frame.
    p0 = barlen - L8 / 4;
    p = std::min(barlen - p0, longer - p0);  // a chunk at the left end enters clipped
  }
  w.Clip(QRect(1, 1, W - 2, H - 2));
  w.DrawRect(1, 1, W - 2, H - 2, kPaper);
  const int len = std::max(0, std::min(p, longer));
  if (horz)
    w.DrawRect(p0 + 1, 1, len, H - 2, color);
  else
    w.DrawRect(1, H - 1 - p0 - len, W - 2, len, color);
  w.End();
}

}  // namespace GUI_EX
