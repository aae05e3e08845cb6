#include "OpaqueCover.h"

#include <algorithm>

namespace ORV::LAYER {

void OpaqueCover::Reset(QSize size) {
  area_ = QRect(QPoint(0, 0), size);
  columns_ = (std::max(size.width(), 0) + kBlock - 1) / kBlock;
  rows_ = (std::max(size.height(), 0) + kBlock - 1) / kBlock;
  marked_.assign(std::size_t(columns_) * std::size_t(rows_), 0);
}

bool OpaqueCover::Hides(const QRect& r) const {
  const QRect c = r & area_;
  if (c.isEmpty()) return false;  // nothing of it is drawn, and nothing hides it either
  for (int by = c.top() / kBlock; by <= c.bottom() / kBlock; ++by) {
    const std::uint8_t* row = marked_.data() + std::size_t(by) * std::size_t(columns_);
    for (int bx = c.left() / kBlock; bx <= c.right() / kBlock; ++bx)
      if (!row[bx]) return false;
  }
  return true;
}

void OpaqueCover::Mark(const QRect& r) {
  const QRect c = r & area_;
  if (c.isEmpty()) return;
  // The blocks whose pixels inside the area all lie in c: those starting at
  // or after its left edge and ending at or before its right edge, where a
  // block cut by the area's edge ends there.
  const auto first = [](int from) { return (from + kBlock - 1) / kBlock; };
  const auto last = [](int to, int areaEnd, int count) {
    return to == areaEnd ? count - 1 : (to + 1) / kBlock - 1;
  };
  const int x0 = first(c.left()), x1 = last(c.right(), area_.right(), columns_);
  const int y0 = first(c.top()), y1 = last(c.bottom(), area_.bottom(), rows_);
  for (int by = y0; by <= y1; ++by)
    std::fill_n(marked_.begin() + std::ptrdiff_t(by) * columns_ + x0, std::max(x1 - x0 + 1, 0),
                std::uint8_t{1});
}

}  // namespace ORV::LAYER
