/*
 * Shows a QImage scaled by one of seven zoom percentages inside scroll bars. SetImage, SetZoom and
 * Layout each reset the bars' total to the zoomed size and their page to the control's size. Paint
 * then draws the image shifted by the scroll position.
 */
#include "View.h"

#include <algorithm>
#include <array>

namespace ORV::FONT {

View::View() {
  scroll_.AutoHide(true);
  scroll_.SetLine(kLine, kLine);
  scroll_.WhenScroll = [this] { Refresh(); };
  AddFrame(scroll_);
}

void View::SetImage(const QImage& image) {
  image_ = image;
  UpdateBars();
  Refresh();
}

void View::SetZoom(int level) {
  static constexpr std::array<int, 7> kPercent = {25, 50, 75, 100, 200, 300, 400};
  // Level 3 picks 100; level 9 clamps to 6 and picks 400.
  percent_ = kPercent[std::size_t(std::clamp(level, 0, int(kPercent.size()) - 1))];
  UpdateBars();
  Refresh();
}

// Integer percent: a 10-pixel side at 25 gives 2.
QSize View::ZoomedSize() const { return {image_.width() * percent_ / 100, image_.height() * percent_ / 100}; }

void View::UpdateBars() {
  const QSize zoomed = ZoomedSize();
  scroll_.SetTotal(zoomed.width(), zoomed.height());
  scroll_.SetPage(GetSize().width(), GetSize().height());
}

void View::Layout() { UpdateBars(); }

void View::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), Qt::white);
  const QPoint at = scroll_.Get();
  const QSize zoomed = ZoomedSize();
  if (!zoomed.isEmpty()) w.DrawImage(-at.x(), -at.y(), zoomed.width(), zoomed.height(), image_);
}

void View::MouseWheel(QPoint, int zdelta, Upp::dword keyflags) {
  if (keyflags & Upp::K_SHIFT)
    scroll_.x.Wheel(zdelta, kWheelLines);
  else
    scroll_.y.Wheel(zdelta, kWheelLines);
}

}  // namespace ORV::FONT
