// The collision canvas under real mouse events: points added, picked,
// dragged and deleted where the pointer is, and drawn where they lie.
#include <gtest/gtest.h>

#include <QPainter>

#include "ColideView.h"
#include "MouseInput.h"
#include "PixelProbe.h"

namespace {

using ORV::OBJECTVIEW::ColideView;
using ORV::OBJECTVIEW::kShapeCircle;
using ORV::OBJECTVIEW::kShapeSpriteMask;

// A 32 x 32 sprite frame of our own: a red disc with a dark outline on
// transparency, a yellow eye.
QImage SpriteFrame() {
  QImage img(32, 32, QImage::Format_RGBA8888);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(90, 20, 20), 2));
  p.setBrush(QColor(220, 60, 50));
  p.drawEllipse(3, 3, 26, 26);
  p.setBrush(QColor(250, 220, 60));
  p.drawRect(18, 10, 5, 5);
  return img;
}

struct Canvas {
  Canvas() : mouse(view) {
    view.SetRect(0, 0, 400, 300);
    view.shape.zoom = 2.0f;
    view.SetImage(SpriteFrame());
    view.show();
    view.Layout();
  }
  QPoint Origin() const { return view.shape.origin; }
  ColideView view;
  kittest::MouseInput mouse;
};

TEST(ColideView, ClickAddsASnappedPointDrawnWhereItLies) {
  Canvas c;
  ASSERT_EQ(c.Origin(), QPoint(168, 118));  // 400 / 2 - 32, 300 / 2 - 32
  int adds = 0, actions = 0;
  c.view.shape.WhenAdd = [&](QPoint, int) { ++adds; };
  c.view.shape.WhenAction = [&] { ++actions; };
  c.mouse.Click(c.Origin() + QPoint(50, 70));
  ASSERT_EQ(c.view.shape.points.size(), 1u);
  EXPECT_EQ(c.view.shape.points[0], QPoint(16, 32));
  EXPECT_EQ(adds, 1);
  EXPECT_EQ(actions, 2);  // the press and the release
  EXPECT_FALSE(c.view.HasCapture());
  // The first point's green mark, 6 x 6 around its zoomed place (32, 64).
  const QImage img = kittest::Grab(c.view);
  EXPECT_EQ(kittest::PixelHex(img, 168 + 32, 118 + 64), "#1cd400");
  EXPECT_EQ(kittest::PixelHex(img, 168 + 32 - 3, 118 + 64 - 3), "#1cd400");
}

TEST(ColideView, PressOnAPointDragsItAndRightClickDeletesIt) {
  Canvas c;
  c.view.shape.points = {{0, 0}, {16, 16}};
  const QPoint o = c.Origin();
  c.mouse.Press(o + QPoint(33, 30));  // inside point 1's box at (32, 32)
  EXPECT_EQ(c.view.shape.dragged, 1);
  c.mouse.Move(o + QPoint(100, 20));                                                  // 50, 10 -> 48, 0
  EXPECT_EQ(kittest::PixelHex(kittest::Grab(c.view), o.x() + 96, o.y()), "#ff2a00");  // dragged: red
  c.mouse.Release(o + QPoint(100, 20));
  ASSERT_EQ(c.view.shape.points.size(), 2u);
  EXPECT_EQ(c.view.shape.points[1], QPoint(48, 0));
  EXPECT_EQ(c.view.shape.current, 1);
  EXPECT_EQ(kittest::PixelHex(kittest::Grab(c.view), o.x() + 96, o.y()), "#1c7fff");  // released: blue

  std::vector<int> deleted;
  c.view.shape.WhenDelete = [&](int i) { deleted.push_back(i); };
  c.mouse.Click(o + QPoint(95, 4), Qt::RightButton);
  EXPECT_EQ(deleted, std::vector<int>{1});
  EXPECT_EQ(c.view.shape.points.size(), 1u);
}

TEST(ColideView, SpriteMaskAndDisabledCanvasIgnoreTheMouse) {
  Canvas c;
  c.view.shape.shape = kShapeSpriteMask;
  c.mouse.Click(c.Origin() + QPoint(10, 10));
  EXPECT_TRUE(c.view.shape.points.empty());
  c.view.shape.shape = kShapeCircle;  // takes points, draws none of them
  c.view.Disable();
  c.mouse.Click(c.Origin() + QPoint(10, 10));
  EXPECT_TRUE(c.view.shape.points.empty());
  c.view.Enable();
  c.mouse.Click(c.Origin() + QPoint(10, 10));
  EXPECT_EQ(c.view.shape.points.size(), 1u);
}

TEST(ColideView, WheelScrollsAndMovesTheFrame) {
  Canvas c;
  c.view.SetRect(0, 0, 400, 200);
  c.view.shape.zoom = 8.0f;  // 256 high with the margin: taller than the view
  c.view.Sync();
  const QPoint before = c.Origin();
  c.mouse.Wheel(QPoint(200, 150), -120);
  c.view.Layout();
  EXPECT_EQ(c.Origin(), before - QPoint(0, 3 * ColideView::kScrollLine));
}

TEST(ColideView, RendersTheShapeOverTheFrame) {
  Canvas c;
  c.view.shape.zoom = 4.0f;
  c.view.shape.points = {{4, 4}, {28, 4}, {28, 28}, {4, 28}};
  c.view.shape.current = 2;
  c.view.Sync();
  const QImage img = kittest::Grab(c.view);
  ASSERT_TRUE(kittest::SavePng(img, "collision_canvas.png"));
  const QPoint o = c.Origin();
  EXPECT_EQ(kittest::PixelHex(img, o.x() + 16, o.y() + 16), "#1cd400");    // point 0
  EXPECT_EQ(kittest::PixelHex(img, o.x() + 112, o.y() + 112), "#1c7fff");  // point 2
  EXPECT_EQ(kittest::PixelHex(img, o.x() + 64, o.y() + 16), "#000000");    // the edge 0 -> 1
  EXPECT_EQ(kittest::PixelHex(img, o.x() + 64, o.y() + 40), "#7f7f7f");    // a grid line at x 64
  EXPECT_EQ(kittest::PixelHex(img, o.x() + 40, o.y() + 80), "#dc3c32");    // the sprite's red
  c.view.shape.shape = kShapeSpriteMask;
  c.view.Refresh();
  const QImage mask = kittest::Grab(c.view);
  ASSERT_TRUE(kittest::SavePng(mask, "collision_canvas_mask.png"));
  EXPECT_NE(kittest::PixelHex(mask, o.x() + 40, o.y() + 80), "#dc3c32");  // darkened by the mask
  EXPECT_NE(kittest::PixelHex(mask, o.x() + 64, o.y() + 40), "#7f7f7f");  // no grid on the mask
}

}  // namespace
