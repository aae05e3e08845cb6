#pragma once
// GUI_EX::Slider: a horizontal slider drawn from the skin over an integer
// range. Held by value by its window.
//
// Invariants: `value` is Null (no thumb) or lies within [Lo, Hi], Lo and Hi
// being the smaller and the larger of `min` and `max` (`min` may exceed
// `max`; positions always run from `min` toward `max`). All position
// arithmetic is 64-bit. An empty range (`min` == `max`) or a track no wider
// than the thumb puts the thumb at 0 and reads every point as `min`. The
// slider is transparent and takes no focus.
#include <cstdint>
#include <vector>

#include "Ctrl.h"

namespace GUI_EX {

class Slider : public Upp::Ctrl {
 public:
  static constexpr int kThumbWidth = 9;
  static constexpr int kThumbHeight = 13;

  // A step, a jump or a drag ended.
  Upp::Event<> WhenSlideEnd;

  int value = 0;
  int min = 0, max = 100;
  int step = 1;
  bool round_step = true;
  bool hover = false;
  // Intervals marked on the track; 0 marks none. Set directly by the owner.
  int ticks = 0;

  Slider();

  int Lo() const { return min < max ? min : max; }
  int Hi() const { return min < max ? max : min; }
  Slider& MinMax(int mn, int mx);
  void Dec();
  void Inc();

  // The thumb's left edge for value v (Null for Null), and the value at x.
  int SliderToClient(int v) const;
  int ClientToSlider(int x) const;
  // The x of the tick marks 1 .. ticks - 1 that fall on the track (none
  // over an empty range).
  std::vector<int> TickPositions() const;

  // The step rules as pure functions (Null in, the far end out).
  static int DecValue(int value, int lo, int hi, int step, bool round);
  static int IncValue(int value, int lo, int hi, int step, bool round);

  void SetData(const Upp::Value& v) override;
  Upp::Value GetData() const override;
  // The low 16 bits of the value (Null as 0); loading zero-extends and clamps.
  void Serialize(Upp::Stream& s) override;
  void Paint(Upp::Draw& w) override;
  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftRepeat(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
  bool Key(Upp::dword key, int count) override;
  void GotFocus() override;
  void LostFocus() override;

 private:
  bool Active() const { return IsEnabled() && IsEditable(); }
  int Clamp(std::int64_t v) const;
  // Stores a new value from the user and reports it.
  void UserSet(int n, bool slideEnd);
};

}  // namespace GUI_EX
