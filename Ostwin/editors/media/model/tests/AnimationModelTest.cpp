// The animation window's bodies without widgets: the rotation a drag gives,
// the time line's frame under a point, hit tests with and without the
// collision check, the stacking commands and frame lookups that never reach
// outside the sprite list.
#include <gtest/gtest.h>

#include <QColor>

#include <string>

#include "AnimationModel.h"

namespace ORV::ANIMATION {
namespace {

// A sprite of one 10 x 10 frame, opaque but for a transparent left half.
std::vector<SpriteRecord> Sprites() {
  QImage frame(10, 10, QImage::Format_RGBA8888);
  frame.fill(QColor(255, 0, 0, 255));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) frame.setPixelColor(x, y, QColor(0, 0, 0, 0));
  QImage solid(10, 10, QImage::Format_RGBA8888);
  solid.fill(Qt::blue);
  return {SpriteRecord{{frame}, "half", 0, 0, 1}, SpriteRecord{{solid}, "solid", 0, 0, 2},
          SpriteRecord{{}, "empty", 0, 0, 3}};
}

TEST(AnimationModel, ARotatingDragPointsTheBodyAtTheMouse) {
  struct Case {
    QPoint mouse;
    int direction;
  };
  const QPoint corner(100, 100);
  const Case cases[] = {
      {{150, 100}, 0}, {{100, 40}, 90},  {{30, 100}, 180},  {{100, 160}, 270}, {{150, 50}, 45},
      {{50, 50}, 135}, {{50, 150}, 225}, {{150, 150}, 315}, {{100, 100}, 0},   {{101, 99}, 45},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectionDegrees(corner, c.mouse), c.direction) << c.mouse.x() << "," << c.mouse.y();
  }
  // The angles the body takes: right 0, up -90, left -180, down -270.
  EXPECT_EQ(-DirectionDegrees(corner, {100, 0}), -90);
  EXPECT_EQ(-DirectionDegrees(corner, {0, 100}), -180);
  EXPECT_EQ(-DirectionDegrees(corner, {100, 200}), -270);
}

TEST(AnimationModel, TheTimeLinePicksTheNearestTick) {
  const std::pair<int, int> cases[] = {{3, 0},  {14, 0}, {15, 0}, {18, 0}, {19, 1},
                                       {23, 1}, {31, 2}, {27, 2}, {63, 6}};
  for (auto [x, frame] : cases) EXPECT_EQ(TimeLineFrameAt(x), frame) << x;
}

TEST(AnimationModel, HitsAreStrictlyInsideAndOpaqueWithTheCheck) {
  const std::vector<SpriteRecord> sprites = Sprites();
  AnimationModel m(sprites);
  ASSERT_EQ(m.AddBody(1, 0, {20, 20}), 0);  // solid, below
  ASSERT_EQ(m.AddBody(0, 0, {20, 20}), 1);  // half transparent, on top
  struct Case {
    QPoint p;
    bool check;
    int hit;
  };
  const Case cases[] = {
      {{27, 25}, true, 1},    // the opaque half of the top body
      {{22, 25}, true, 0},    // its transparent half: the body below
      {{22, 25}, false, 1},   // without the check the rectangle is enough
      {{20, 25}, false, -1},  // on the left edge: outside
      {{30, 25}, false, -1},  // x + width: outside
      {{25, 20}, false, -1},  // on the top edge
      {{29, 29}, true, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m.HitTest(c.p, c.check), c.hit) << c.p.x() << "," << c.p.y() << " " << c.check;
}

std::string Order(const AnimationModel& m) {
  std::string s;
  for (const AnimationBody& b : m.bodies) s += char('A' + b.x);
  return s;
}

TEST(AnimationModel, StackingMovesTheSelectedBodyAndTheSelectionFollows) {
  struct Case {
    void (AnimationModel::*command)();
    int selected;
    const char* order;
    int selectedAfter;
  };
  const Case cases[] = {
      {&AnimationModel::MoveToFront, 0, "CBA", 2}, {&AnimationModel::MoveToFront, 2, "ABC", 2},
      {&AnimationModel::MoveToBack, 2, "CBA", 0},  {&AnimationModel::MoveToBack, 1, "BAC", 0},
      {&AnimationModel::MoveUp, 0, "BAC", 1},      {&AnimationModel::MoveUp, 2, "ABC", 2},
      {&AnimationModel::MoveDown, 2, "ACB", 1},    {&AnimationModel::MoveDown, 0, "ABC", 0},
      {&AnimationModel::MoveUp, -1, "ABC", -1},
  };
  const std::vector<SpriteRecord> sprites = Sprites();
  for (const Case& c : cases) {
    AnimationModel m(sprites);
    for (int i = 0; i < 3; ++i) m.AddBody(1, 0, {i, 0});
    m.selected = c.selected;
    (m.*c.command)();
    EXPECT_EQ(Order(m), c.order) << "selected " << c.selected;
    EXPECT_EQ(m.selected, c.selectedAfter) << "selected " << c.selected;
  }
}

TEST(AnimationModel, FramesAreLookedUpOnlyInsideTheLists) {
  const std::vector<SpriteRecord> sprites = Sprites();
  AnimationModel m(sprites);
  EXPECT_TRUE(m.FrameImage(-1, 0).isNull());
  EXPECT_TRUE(m.FrameImage(0, -1).isNull());
  EXPECT_TRUE(m.FrameImage(0, 1).isNull());
  EXPECT_TRUE(m.FrameImage(2, 0).isNull());
  EXPECT_TRUE(m.FrameImage(3, 0).isNull());
  EXPECT_EQ(m.FrameImage(1, 0).size(), QSize(10, 10));
  EXPECT_EQ(m.AddBody(0, -1, {0, 0}), -1);
  EXPECT_EQ(m.AddBody(2, 0, {0, 0}), -1);
  EXPECT_TRUE(m.bodies.empty());
  EXPECT_EQ(m.selected, -1);
  EXPECT_EQ(m.SpriteName(2), "empty");
  EXPECT_EQ(m.SpriteName(-1), "");
}

TEST(AnimationModel, DeletingLeavesNothingSelected) {
  const std::vector<SpriteRecord> sprites = Sprites();
  AnimationModel m(sprites);
  m.AddBody(1, 0, {0, 0});
  m.AddBody(1, 0, {1, 0});
  m.selected = 0;
  m.DeleteSelected();
  EXPECT_EQ(Order(m), "B");
  EXPECT_EQ(m.selected, -1);
  m.DeleteSelected();  // nothing selected: nothing removed
  EXPECT_EQ(Order(m), "B");
}

}  // namespace
}  // namespace ORV::ANIMATION
