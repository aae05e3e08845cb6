/*
 * Tests the geometry functions on one rectangle and its inverted twin: edge zones with their
 * tolerance and order, the strict hit test, grid snapping and step limits, and the rectangle each
 * drag mode gives, including inversion and clamping at the ends of the 16-bit range.
 */
#include <gtest/gtest.h>

#include "GuiGeometry.h"

namespace {

using namespace ORV::GUIEDITOR;

constexpr GuiEdges kRect{100, 50, 200, 90};
constexpr GuiEdges kInverted{200, 90, 100, 50};  // the same place, dragged inside out

struct ZoneCase {
  int x, y, mode, invertedMode;
};

// The zones with their tolerance of 4 (strict on both sides), their order
// (edges before corners) and, on the inverted rectangle, the stored edge that
// is drawn where the press lands.
TEST(GuiGeometry, EdgeZones) {
  // Modes are sums of bits: 17 is left + top and 34 is right + bottom. The point 150, 47 lies 3
  // above the top edge at 50 and hits; 150, 46 lies 4 above and misses. On the inverted rectangle
  // each zone names the opposite stored edge, so 16 becomes 32.
  const ZoneCase cases[] = {
      {150, 50, 16, 32}, {150, 47, 16, 32}, {150, 53, 16, 32}, {150, 46, 0, 0},   {150, 54, 0, 0},
      {150, 90, 32, 16}, {100, 70, 1, 2},   {97, 70, 1, 2},    {96, 70, 0, 0},    {103, 70, 1, 2},
      {104, 70, 0, 0},   {200, 70, 2, 1},   {100, 50, 17, 34}, {103, 53, 17, 34}, {104, 50, 0, 0},
      {100, 54, 0, 0},   {100, 90, 33, 18}, {200, 50, 18, 33}, {200, 90, 34, 17}, {150, 70, 0, 0},
  };
  for (const ZoneCase& c : cases) {
    EXPECT_EQ(EdgeZone(kRect, c.x, c.y), c.mode) << c.x << "," << c.y;
    EXPECT_EQ(EdgeZone(kInverted, c.x, c.y), c.invertedMode) << "inverted " << c.x << "," << c.y;
  }
}

TEST(GuiGeometry, StrictHitTestAlsoOnInvertedRectangles) {
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{150, 70, true},  {101, 51, true},  {199, 89, true},  {100, 70, false},
                        {200, 70, false}, {150, 50, false}, {150, 90, false}, {50, 70, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Contains(kRect, c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(Contains(kInverted, c.x, c.y), c.inside) << "inverted " << c.x << "," << c.y;
    // Inverted horizontally only.
    EXPECT_EQ(Contains({200, 50, 100, 90}, c.x, c.y), c.inside) << "left past right " << c.x;
  }
}

TEST(GuiGeometry, SnapTruncatesTowardZeroAndStepsStayAtLeastFour) {
  GuiSnap snap;
  EXPECT_EQ(snap.SnapX(37), 32);
  EXPECT_EQ(snap.SnapY(50), 48);
  // Toward zero, so -20 gives -16, not -32.
  EXPECT_EQ(snap.SnapX(-20), -16);
  EXPECT_EQ(snap.SnapX(70000), kCoordMax);
  struct Case {
    int asked, kept;
  };
  // Steps below 4 become 4 and steps above 2048 become 2048.
  for (Case c : {Case{0, 4}, {1, 4}, {3, 4}, {-7, 4}, {4, 4}, {9, 9}, {5000, 2048}}) {
    snap.SetSteps(c.asked, c.asked);
    EXPECT_EQ(snap.x, c.kept) << c.asked;
    EXPECT_EQ(snap.y, c.kept) << c.asked;
  }
  snap.SetSteps(8, 24);
  EXPECT_EQ(snap.KeyStepX(), 8);
  EXPECT_EQ(snap.KeyStepY(), 24);
  snap.toGrid = false;
  EXPECT_EQ(snap.SnapX(37), 37);
  EXPECT_EQ(snap.KeyStepX(), 5);
  EXPECT_EQ(snap.KeyStepY(), 5);
}

TEST(GuiGeometry, DragEdgesByMode) {
  struct Case {
    int mode, dx, dy;
    bool toGrid;
    GuiEdges expected;
  };
  const Case cases[] = {
      {kDragMove, 21, 9, true, {112, 48, 212, 88}},  // the left-top corner snaps, the size stays
      {kDragMove, 21, 9, false, {121, 59, 221, 99}},
      {kDragRight, 21, 9, true, {100, 50, 208, 90}},  // only the right edge, snapped
      {kDragBottom, 21, 9, true, {100, 50, 200, 96}},
      {kDragLeft | kDragTop, 21, 9, true, {112, 48, 200, 90}},
      {kDragRight | kDragBottom, -150, 0, false, {100, 50, 50, 90}},  // past the left edge: inverted
      {kDragNone, 21, 9, true, kRect},
      {kDragMove, 70000, -70000, false, {kCoordMax, kCoordMin, kCoordMax, kCoordMin + 40}},
      {kDragRight, 40000, 0, false, {100, 50, kCoordMax, 90}},
  };
  for (const Case& c : cases) {
    GuiSnap snap;
    snap.toGrid = c.toGrid;
    EXPECT_EQ(DragEdges(kRect, c.mode, c.dx, c.dy, snap), c.expected) << c.mode << " " << c.dx;
  }
}

}  // namespace
