/*
 * A horizontal slider over an integer range that may run either way. SliderToClient and
 * ClientToSlider map values to thumb positions across the track (the width minus the thumb) and
 * back. DecValue and IncValue step by `step` or snap to its multiples, and UserSet applies user
 * changes with SetModify, the action and, for steps, WhenSlideEnd. A null value shows no thumb
 * until a click sets one. SetData and MinMax clamp but run no action.
 */
#include "Slider.h"

#include <algorithm>

#include "GUI_EX_O2010B.h"

namespace GUI_EX {

namespace {

// Mathematical floor and ceiling of a / b for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }
// For example, FloorDiv(-7, 5) is -2 and CeilDiv(7, 5) is 2, where plain division gives -1 and 1.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a / b + (a % b != 0 && a > 0 ? 1 : 0); }

}  // namespace

Slider::Slider() {
  Transparent();
  NoWantFocus();
}

int Slider::Clamp(std::int64_t v) const { return int(std::clamp<std::int64_t>(v, Lo(), Hi())); }

Slider& Slider::MinMax(int mn, int mx) {
  if (mn != min || mx != max) {
    min = mn;
    max = mx;
    // A non-null value outside the new range is pulled in and marked modified, without running the
    // action.
    if (!Upp::IsNull(value) && value != Clamp(value)) {
      value = Clamp(value);
      SetModify();
    }
  }
  Refresh();
  return *this;
}

int Slider::SliderToClient(int v) const {
  if (Upp::IsNull(v)) return Upp::INT_NULL;
  const std::int64_t track = std::int64_t(GetSize().width()) - kThumbWidth;
  const std::int64_t range = std::int64_t(max) - min;
  // A zero range or a track with no room puts the thumb at 0.
  if (range == 0 || track <= 0) return 0;
  // For example, with min 0, max 200 and a 100-pixel track, value 50 maps to x 25.
  return int((std::int64_t(Clamp(v)) - min) * track / range);
}

int Slider::ClientToSlider(int x) const {
  const std::int64_t track = std::int64_t(GetSize().width()) - kThumbWidth;
  const std::int64_t range = std::int64_t(max) - min;
  if (range == 0 || track <= 0) return min;
  // The pointer is taken as the thumb's centre, so in the same example x 25 plus half the thumb
  // width maps back to 50.
  return Clamp(min + (std::int64_t(x) - kThumbWidth / 2) * range / track);
}

std::vector<int> Slider::TickPositions() const {
  std::vector<int> xs;
  const std::int64_t range = std::int64_t(max) - min;
  if (ticks <= 0 || range == 0) return xs;
  // The span of one interval in values, then in pixels: for a range from 0
  // this is max / ticks x W / max; a range from elsewhere (or reversed) keeps
  // the same spacing instead of sliding its ticks off the track.
  const std::int64_t W = GetSize().width();
  // Integer division matters here: range 10, 4 ticks and width 200 give 10 / 4 = 2 values, or 40
  // pixels, so the ticks sit at 40, 80 and 120.
  const std::int64_t d = range / ticks * W / range;
  if (d <= 0) return xs;  // intervals under one value or one pixel
  for (std::int64_t k = 1; k < ticks && k * d < W; ++k) xs.push_back(int(k * d));
  return xs;
}

int Slider::DecValue(int value, int lo, int hi, int step, bool round) {
  // A null value steps to hi.
  if (Upp::IsNull(value)) return hi;
  if (value <= lo) return value;
  const std::int64_t n =
      round && step > 1 ? FloorDiv(std::int64_t(value) - 1, step) * step : std::int64_t(value) - step;
  return int(std::clamp<std::int64_t>(n, lo, hi));
}

int Slider::IncValue(int value, int lo, int hi, int step, bool round) {
  if (Upp::IsNull(value)) return lo;
  if (value >= hi) return value;
  const std::int64_t n =
      round && step > 1 ? CeilDiv(std::int64_t(value) + 1, step) * step : std::int64_t(value) + step;
  return int(std::clamp<std::int64_t>(n, lo, hi));
}

void Slider::UserSet(int n, bool slideEnd) {
  // An unchanged value fires nothing.
  if (n == value) return;
  value = n;
  if (slideEnd) WhenSlideEnd();
  SetModify();
  Action();
  Refresh();
}

void Slider::Dec() { UserSet(DecValue(value, Lo(), Hi(), step, round_step), true); }
void Slider::Inc() { UserSet(IncValue(value, Lo(), Hi(), step, round_step), true); }

void Slider::SetData(const Upp::Value& v) {
  const int n = Upp::IsNull(v) ? Upp::INT_NULL : Clamp(v.ToInt());
  if (n == value) return;
  value = n;
  SetModify();
  Refresh();
}

Upp::Value Slider::GetData() const { return Upp::Value(value); }

void Slider::Serialize(Upp::Stream& s) {
  // Only 16 bits are stored: a null value writes 0, and any other value keeps only its low 16
  // bits. Loading goes through SetData, so the value is clamped into the range and a stored null
  // comes back as 0.
  std::uint16_t v = Upp::IsNull(value) ? 0 : std::uint16_t(std::uint32_t(value));
  s % v;
  // A short read keeps the value.
  if (s.IsLoading() && !s.IsError()) SetData(int(v));
}

void Slider::Paint(Upp::Draw& w) {
  const int W = GetSize().width(), H = GetSize().height();
  // Nothing is drawn when the slider is narrower than it is tall.
  if (W < H) return;
  const QImage track = GUI_EX_O2010B::SliderB();
  const int y = H / 2 - 1;
  // The track image's 3-pixel ends are drawn as they are, and its 4-pixel middle is stretched over
  // the rest.
  w.DrawImage(0, y, 3, 2, track, QRect(0, 0, 3, 2));
  w.DrawImage(3, y, W - 6, 2, track, QRect(3, 0, 4, 2));
  w.DrawImage(W - 3, y, 3, 2, track, QRect(7, 0, 3, 2));
  const QImage sep = GUI_EX_O2010B::SliderSep();
  for (int x : TickPositions()) w.DrawImage(x, H / 2 - 3, sep);
  if (Upp::IsNull(value)) return;
  const QImage thumb = HasCapture() || HasFocus() ? GUI_EX_O2010B::SliderP2()
                       : hover                    ? GUI_EX_O2010B::SliderP1()
                                                  : GUI_EX_O2010B::SliderP0();
  w.DrawImage(SliderToClient(value), (H - kThumbHeight) / 2, thumb);
}

void Slider::MouseEnter(QPoint, Upp::dword) {
  hover = true;
  Refresh();
}

void Slider::MouseLeave() {
  hover = false;
  Refresh();
}

void Slider::LeftDown(QPoint p, Upp::dword) {
  if (!Active()) return;
  const int x = p.x();
  if (Upp::IsNull(value)) {
    // A click on a null slider sets the value under the pointer straight away.
    value = ClientToSlider(x);
    WhenSlideEnd();
    SetModify();
    Action();
  } else {
    const int t = SliderToClient(value);
    // A press on the thumb starts a drag. Anywhere else it steps toward the pointer, with the
    // direction swapped when min is above max.
    if (x >= t && x < t + kThumbWidth)
      SetCapture();
    else if (x < t)
      min <= max ? Dec() : Inc();
    else
      min < max ? Inc() : Dec();
  }
  Refresh();
}

void Slider::LeftRepeat(QPoint p, Upp::dword keyflags) {
  // Holding the button off the thumb repeats the step, while a drag ignores the repeats.
  if (Active() && !HasCapture()) LeftDown(p, keyflags);
}

void Slider::MouseMove(QPoint p, Upp::dword) {
  // Dragging changes the value without WhenSlideEnd, which LeftUp runs once on release.
  if (HasCapture()) UserSet(ClientToSlider(p.x()), false);
}

void Slider::LeftUp(QPoint, Upp::dword) {
  if (HasCapture()) {
    ReleaseCapture();
    WhenSlideEnd();
  }
  Refresh();
}

bool Slider::Key(Upp::dword key, int) {
  if (!Active()) return false;
  if (key == Upp::K_LEFT || key == Upp::K_UP) {
    Dec();
    return true;
  }
  if (key == Upp::K_RIGHT || key == Upp::K_DOWN) {
    Inc();
    return true;
  }
  return false;
}

void Slider::GotFocus() { Refresh(); }
void Slider::LostFocus() { Refresh(); }

}  // namespace GUI_EX
