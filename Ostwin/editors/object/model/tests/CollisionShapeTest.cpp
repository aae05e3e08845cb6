// The collision shape's geometry and point editing, without widgets.
#include <gtest/gtest.h>

#include <string>

#include "CollisionShape.h"

namespace {

using ORV::OBJECTVIEW::CollisionShape;
using ORV::OBJECTVIEW::MakeSpriteMask;

// Each row traces one offset through both truncations. For example, at zoom 1.5 with steps 8 and
// 0, (40, 40) divides to 26.6 on each axis and truncates to 26; x then drops to the multiple 24,
// while the zero y step leaves 26.
TEST(CollisionShape, ViewToImageTruncatesTowardZeroThenSnaps) {
  struct Case {
    float zoom;
    bool snap;
    int snapX, snapY;
    QPoint d, expected;
  };
  const Case cases[] = {
      {2.0f, true, 16, 16, {50, 70}, {16, 32}},   // 25, 35 snapped down
      {2.0f, false, 16, 16, {50, 70}, {25, 35}},  // snapping off
      {2.0f, true, 0, 0, {50, 70}, {25, 35}},     // a step of 0 snaps nothing
      {2.0f, false, 16, 16, {-3, -3}, {-1, -1}},  // -1.5 truncates to -1, not -2
      {2.0f, true, 16, 16, {-3, -3}, {0, 0}},     // -1 snaps toward zero
      {2.0f, true, 16, 16, {-40, 5}, {-16, 0}},   // -20 snaps to -16, not -32
      {0.25f, false, 16, 16, {3, 9}, {12, 36}},   // zoomed out
      {1.5f, true, 8, 0, {40, 40}, {24, 26}},     // 26.6 -> 26: x snapped to 8, y not
      {3.0f, false, 16, 16, {-2, 2}, {0, 0}},     // -0.66 and 0.66 both to 0
  };
  // A fresh shape per row, so no row's zoom or snap settings carry into the next.
  for (const Case& c : cases) {
    CollisionShape s;
    s.zoom = c.zoom;
    s.snap = c.snap;
    s.snapX = c.snapX;
    s.snapY = c.snapY;
    EXPECT_EQ(s.ToImagePoint(c.d), c.expected) << "zoom " << c.zoom << " d " << c.d.x() << "," << c.d.y();
  }
}

// At zoom 2, point (10, 10) sits at (20, 20), so hits run from 15 to 28 on each axis. Offsets 14
// (20 - kHitLeft) and 29 (20 + kHitRight) lie on the strict edges and miss.
TEST(CollisionShape, HitBoxReachesFiveBeforeAndEightAfterThePoint) {
  CollisionShape s;
  s.zoom = 2.0f;
  s.points = {{10, 10}};  // drawn at offset (20, 20)
  struct Case {
    QPoint d;
    bool hit;
  };
  const Case cases[] = {{{20, 20}, true},  {{15, 20}, true}, {{14, 20}, false}, {{28, 20}, true},
                        {{29, 20}, false}, {{20, 15}, true}, {{20, 14}, false}, {{20, 28}, true},
                        {{20, 29}, false}, {{28, 28}, true}, {{15, 15}, true},  {{29, 29}, false}};
  for (const Case& c : cases) EXPECT_EQ(s.HitTest(c.d), c.hit ? 0 : -1) << c.d.x() << "," << c.d.y();
}

// The boxes overlap at zoom 1. (3, 3) lies nearer points 1 and 3, yet point 0 wins because it
// comes first in the list.
TEST(CollisionShape, PickingTakesTheFirstPointWhoseBoxHolds) {
  CollisionShape s;
  s.points = {{0, 0}, {4, 4}, {100, 100}, {2, 2}};
  EXPECT_EQ(s.HitTest({3, 3}), 0);    // inside the boxes of 0, 1 and 3
  EXPECT_EQ(s.HitTest({10, 10}), 1);  // outside point 0's box
  EXPECT_EQ(s.HitTest({100, 100}), 2);
  EXPECT_EQ(s.HitTest({50, 50}), -1);

  int infos = 0, actions = 0;
  QPoint info;
  s.WhenPointInfo = [&](QPoint p, QSize) {
    info = p;
    ++infos;
  };
  s.WhenAction = [&] { ++actions; };
  // At (11, 9), point 0's box ends at 8, so point 1 (box -1 to 12) is picked. The pick fires
  // WhenPointInfo with the stored point and WhenAction once, and adds nothing.
  EXPECT_FALSE(s.Press({11, 9}));  // picks point 1, adds nothing
  EXPECT_EQ(s.points.size(), 4u);
  EXPECT_EQ(s.current, 1);
  EXPECT_EQ(s.dragged, 1);
  EXPECT_TRUE(s.dragging);
  EXPECT_EQ(info, QPoint(4, 4));
  EXPECT_EQ(infos, 1);
  EXPECT_EQ(actions, 1);
}

TEST(CollisionShape, ClicksAppendThenInsertInFrontOfTheCurrentPoint) {
  CollisionShape s;
  s.snap = false;
  std::string log;
  s.WhenAdd = [&](QPoint d, int n) { log += "add(" + std::to_string(d.x()) + "," + std::to_string(n) + ")"; };
  s.WhenAction = [&] { log += "act "; };
  // WhenAdd receives the click offset itself (x 50) and 0. WhenAction fires on the press and again
  // on the release.
  EXPECT_TRUE(s.Press({50, 60}));
  s.Release();
  EXPECT_EQ(log, "add(50,0)act act ");
  EXPECT_EQ(s.current, 0);
  EXPECT_FALSE(s.dragging);
  EXPECT_EQ(s.dragged, -1);

  // Setting the points and current directly fires nothing. (200, 10) and (300, 20) hit no box, so
  // each is inserted at index 1 and becomes current there, pushing the earlier insert one place
  // back.
  s.points = {{0, 0}, {100, 0}, {100, 100}};
  s.current = 1;
  s.Press({200, 10});
  s.Release();
  s.Press({300, 20});
  s.Release();
  const std::vector<QPoint> expected = {{0, 0}, {300, 20}, {200, 10}, {100, 0}, {100, 100}};
  EXPECT_EQ(s.points, expected);
  EXPECT_EQ(s.current, 1);
}

TEST(CollisionShape, DragFollowsTheCursorWithSnap) {
  CollisionShape s;
  s.zoom = 2.0f;
  s.points = {{16, 16}, {64, 0}};
  std::vector<std::pair<QPoint, int>> moves;
  s.WhenMove = [&](QPoint p, int i) { moves.push_back({p, i}); };
  s.Press({128, 2});  // picks point 1
  s.Drag({90, 70});   // 45, 35 -> 32, 32
  s.Drag({-30, 70});  // -15, 35 -> 0, 32
  s.Release();
  s.Drag({200, 200});  // no drag: nothing moves
  const std::vector<QPoint> expected = {{16, 16}, {0, 32}};
  EXPECT_EQ(s.points, expected);
  // Exactly two moves: picking point 1 with the press fires no WhenMove, and neither does the drag
  // after the release.
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0], std::make_pair(QPoint(32, 32), 1));
  EXPECT_EQ(moves[1], std::make_pair(QPoint(0, 32), 1));
  EXPECT_EQ(s.current, 1);  // kept after the release
}

TEST(CollisionShape, RightPressDeletesTheHitPointOnly) {
  CollisionShape s;
  s.points = {{0, 0}, {40, 40}, {80, 80}};
  s.current = 2;
  std::vector<int> deleted;
  s.WhenDelete = [&](int i) { deleted.push_back(i); };
  // (20, 20) lies outside every box, so nothing is removed. (42, 38) hits point 1, and current
  // drops to -1 even though it pointed at point 2.
  EXPECT_FALSE(s.RemoveAt({20, 20}));
  EXPECT_TRUE(s.RemoveAt({42, 38}));
  const std::vector<QPoint> expected = {{0, 0}, {80, 80}};
  EXPECT_EQ(s.points, expected);
  EXPECT_EQ(deleted, std::vector<int>{1});
  EXPECT_EQ(s.current, -1);
  s.DeletePoint(5);  // out of range: nothing
  EXPECT_EQ(s.points.size(), 2u);
}

TEST(CollisionShape, LayoutCentresTheFrameKeepingAMargin) {
  struct Case {
    QSize view, frame;
    float zoom;
    QPoint scroll, origin;
  };
  // The origin is half the view minus half the zoomed frame, in integers: 200 - 128 = 72 at zoom
  // 8. A 256 frame in a 100 view gives -78, which is raised to 20; only then is the scroll
  // subtracted, giving -10 and 15.
  const Case cases[] = {
      {{400, 300}, {32, 32}, 1.0f, {0, 0}, {184, 134}},
      {{400, 300}, {33, 33}, 1.0f, {0, 0}, {184, 134}},  // 16.5 truncates to 16
      {{400, 300}, {32, 32}, 8.0f, {0, 0}, {72, 22}},
      {{100, 100}, {64, 64}, 4.0f, {0, 0}, {20, 20}},    // never above 20
      {{100, 100}, {64, 64}, 4.0f, {30, 5}, {-10, 15}},  // scrolled
  };
  for (const Case& c : cases) {
    CollisionShape s;
    s.frame = QImage(c.frame, QImage::Format_RGBA8888);
    s.zoom = c.zoom;
    s.Layout(c.view, c.scroll);
    EXPECT_EQ(s.origin, c.origin) << c.view.width() << " zoom " << c.zoom;
  }
}

TEST(CollisionShape, GridLinesOnlyAboveAStepOfFour) {
  // Steps are 16 times the zoom. At 0.25 the step is 4, below kMinGridStep. At 0.5 the step is 8,
  // and the lines start at 0 and stop before the zoomed edges 32 and 16.
  CollisionShape s;
  s.frame = QImage(64, 32, QImage::Format_RGBA8888);
  s.zoom = 0.25f;  // step 4: no grid
  EXPECT_TRUE(s.GridXs().empty());
  s.zoom = 0.5f;  // step 8 over 32 x 16 pixels
  EXPECT_EQ(s.GridXs(), (std::vector<int>{0, 8, 16, 24}));
  EXPECT_EQ(s.GridYs(), (std::vector<int>{0, 8}));
  s.showGrid = false;
  EXPECT_TRUE(s.GridXs().empty());
  s.showGrid = true;
  s.shape = ORV::OBJECTVIEW::kShapeSpriteMask;
  EXPECT_TRUE(s.GridYs().empty());
}

TEST(CollisionShape, SpriteMaskKeepsOnlyOpaquePixels) {
  QImage img(4, 1, QImage::Format_RGBA8888);
  // Only alpha 255 counts as opaque: 254 and 1 vanish just like 0, and a null image gives a null
  // mask.
  img.setPixelColor(0, 0, QColor(200, 100, 50, 255));
  img.setPixelColor(1, 0, QColor(200, 100, 50, 254));
  img.setPixelColor(2, 0, QColor(200, 100, 50, 1));
  img.setPixelColor(3, 0, QColor(200, 100, 50, 0));
  const QImage mask = MakeSpriteMask(img);
  EXPECT_EQ(mask.pixelColor(0, 0), QColor(0, 0, 0, 180));
  for (int x = 1; x < 4; ++x) EXPECT_EQ(mask.pixelColor(x, 0).alpha(), 0) << x;
  EXPECT_TRUE(MakeSpriteMask(QImage()).isNull());
}

}  // namespace
