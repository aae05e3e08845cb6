#pragma once
// ORV::FONT::View: the font window's scrollable glyph sheet: the sheet on
// white, scaled by the zoom level (0..6: a quarter, a half, three quarters,
// as it is, twice, three and four times), shifted by the kit scroll bars (a
// line is 16 x 16 pixels, three lines a wheel notch, Shift turns the wheel
// sideways). Held
// by value by its window; keeps its own copy of the sheet (shared QImage);
// owns its scroll bars' frame.
#include <QImage>

#include "Ctrl.h"
#include "ScrollBarsEx.h"

namespace ORV::FONT {

class View : public Upp::Ctrl {
 public:
  static constexpr int kLine = 16;
  static constexpr int kWheelLines = 3;

  View();

  void SetImage(const QImage& image);
  // Levels outside 0..6 are clamped.
  void SetZoom(int level);
  // The sheet's size on the screen at the current zoom.
  QSize ZoomedSize() const;
  const QImage& GetImage() const { return image_; }
  GUI_EX::ScrollBarsEx& ScrollBars() { return scroll_; }

  void Paint(Upp::Draw& w) override;
  void Layout() override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;

 private:
  void UpdateBars();

  QImage image_;
  int percent_ = 100;
  GUI_EX::ScrollBarsEx scroll_;
};

}  // namespace ORV::FONT
