#pragma once
// ORV::LAYER::OpaqueCover: the parts of a drawing area that wholly opaque
// pictures drawn later will paint over, in square blocks of kBlock pixels,
// so that what lies wholly beneath them need not be drawn at all: the work
// of a repaint then follows the area's size rather than how many pictures
// are stacked in it. Filled from the topmost picture down; a rectangle
// tested lies under every one marked so far.
//
// Invariant: a block is marked only when every pixel of it inside the area
// lies inside one marked rectangle.
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace ORV::LAYER {

class OpaqueCover {
 public:
  static constexpr int kBlock = 8;

  // Forgets every mark; the area becomes (0, 0, size).
  void Reset(QSize size);
  // True when r has pixels inside the area and all of them lie in marked
  // blocks: drawn, none of it would show.
  bool Hides(const QRect& r) const;
  // r is drawn opaque over everything drawn before it: the blocks it covers
  // within the area are marked.
  void Mark(const QRect& r);

 private:
  QRect area_;
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> marked_;  // columns_ x rows_, row by row
};

}  // namespace ORV::LAYER
