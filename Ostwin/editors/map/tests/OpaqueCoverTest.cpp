// The cover of opaque pictures: a block counts as hidden only once one
// marked rectangle holds every pixel of it inside the area, the blocks cut
// by the area's right and bottom edges included.
#include <gtest/gtest.h>

#include "OpaqueCover.h"

namespace ORV::LAYER {
namespace {

TEST(OpaqueCoverTest, HidesOnlyWhatMarkedRectanglesWhollyHold) {
  const struct {
    QRect marked, tested;
    bool hidden;
  } cases[] = {
      {{3, 3, 14, 14}, {8, 8, 8, 8}, true},      // the one block wholly inside
      {{3, 3, 14, 14}, {7, 8, 2, 2}, false},     // reaching into a block only partly held
      {{0, 0, 16, 16}, {0, 0, 16, 16}, true},    // exactly four blocks
      {{0, 0, 15, 16}, {8, 0, 1, 1}, false},     // one pixel short of the second column
      {{16, 0, 4, 20}, {16, 0, 4, 20}, true},    // the column the area's edge cuts
      {{16, 0, 3, 20}, {16, 0, 1, 1}, false},    // not to the edge
      {{-5, -5, 40, 40}, {0, 0, 20, 20}, true},  // past every edge
      {{0, 0, 20, 20}, {20, 0, 5, 5}, false},    // wholly outside the area: nothing hides it
      {{0, 0, 1, 1}, {18, 18, 5, 5}, false},     // partly inside
  };
  for (const auto& c : cases) {
    OpaqueCover cover;
    cover.Reset(QSize(20, 20));
    EXPECT_FALSE(cover.Hides(c.tested)) << "unmarked";
    cover.Mark(c.marked);
    EXPECT_EQ(cover.Hides(c.tested), c.hidden)
        << c.marked.x() << "," << c.marked.y() << " " << c.marked.width() << "x" << c.marked.height() << " / "
        << c.tested.x() << "," << c.tested.y() << " " << c.tested.width() << "x" << c.tested.height();
  }
}

}  // namespace
}  // namespace ORV::LAYER
