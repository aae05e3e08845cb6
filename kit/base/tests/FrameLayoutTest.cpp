// Frames and positions: the view rectangle that a chain of frames leaves,
// frame controls placed in widget coordinates, logical positions re-applied
// when the parent is resized, and frame painting order.
#include <gtest/gtest.h>

#include "Ctrl.h"
#include "FrameCtrl.h"
#include "PixelProbe.h"

namespace {

using namespace Upp;

// Takes n pixels on every side; paints itself in one colour and notes the
// rectangle it got.
class Border : public CtrlFrame {
 public:
  // Takes n pixels from each side of whatever rectangle it is handed; the colour is used only by
  // FramePaint.
  explicit Border(int n, QColor c = Qt::black) : n_(n), colour_(c) {}
  // In a chain, each frame gets the rectangle the frames before it left, so borders 2 then 3 on a
  // 100x80 control leave (5, 5, 90, 70).
  void FrameLayout(QRect& r) override { r.adjust(n_, n_, -n_, -n_); }
  // Grows both axes by 2n, so AddFrameSize over the chain adds up every frame's two sides.
  void FrameAddSize(QSize& sz) override { sz += QSize(2 * n_, 2 * n_); }
  // Records the rectangle before drawing, so the painting test can check which rectangle each
  // frame was given.
  void FramePaint(Draw& w, const QRect& r) override {
    painted.push_back(r);
    w.DrawRect(r, colour_);
  }
  std::vector<QRect> painted;

 private:
  int n_;
  QColor colour_;
};

// Its standard size, 16 by 16, is what a FrameTop uses as its height when no height is set.
class Bar : public Ctrl {
 public:
  QSize GetStdSize() const override { return QSize(16, 16); }
};

TEST(Frames, ViewRectanglesOfNestedFrames) {
  struct Case {
    const char* name;
    QSize size;
    std::vector<int> borders;  // outermost first
    QRect view;
  };
  // In the last case the frames take 2 + 3 from each side of a 6x6 control, more than it has, so
  // the view starts at (5, 5) and has zero size rather than a negative one.
  const std::vector<Case> cases = {
      {"no frame", {100, 80}, {}, {0, 0, 100, 80}},
      {"one border", {100, 80}, {1}, {1, 1, 98, 78}},
      {"two borders add up", {100, 80}, {2, 3}, {5, 5, 90, 70}},
      {"three", {100, 80}, {1, 1, 1}, {3, 3, 94, 74}},
      {"frames larger than the control leave an empty view", {6, 6}, {2, 3}, {5, 5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before ctrl, so the frames are destroyed only after the control that was given
    // references to them.
    std::vector<std::unique_ptr<Border>> frames;
    Ctrl ctrl;
    for (int n : c.borders) {
      frames.push_back(std::make_unique<Border>(n));
      ctrl.AddFrame(*frames.back());
    }
    ctrl.SetRect(0, 0, c.size.width(), c.size.height());
    EXPECT_EQ(ctrl.GetView(), c.view);
    EXPECT_EQ(ctrl.GetSize(), c.view.size());
    int sum = 0;
    for (int n : c.borders) sum += 2 * n;
    // Borders {2, 3} add 2*2 + 2*3 = 10 to each axis, giving 20x20 from 10x10.
    EXPECT_EQ(ctrl.AddFrameSize(10, 10), QSize(10 + sum, 10 + sum));
  }
}

// The child's rectangle is given in the parent's view, so its widget geometry is shifted by the
// parent's 2-pixel frame to (12, 22). Its own 3-pixel frame leaves a 44x34 view. On the screen
// that view sits at 2 + 10 + 3 = 15 and 2 + 20 + 3 = 25.
TEST(Frames, NestedControlsEachWithFrames) {
  Border outer(2), inner(3);
  Ctrl parent, child, grandchild;
  parent.SetFrame(outer);
  child.SetFrame(inner);
  parent.SetRect(0, 0, 200, 100);
  parent.Add(child);
  child.SetRect(10, 20, 50, 40);  // in the parent's view
  child.Add(grandchild);
  grandchild.SizePos();
  struct Row {
    const char* name;
    QRect got, want;
  };
  const std::vector<Row> rows = {
      {"parent view", parent.GetView(), {2, 2, 196, 96}},
      {"child rect in the parent's view", child.GetRect(), {10, 20, 50, 40}},
      {"child widget in the parent's widget", child.geometry(), {12, 22, 50, 40}},
      {"child view", child.GetView(), {3, 3, 44, 34}},
      {"grandchild fills the child's view", grandchild.geometry(), {3, 3, 44, 34}},
      {"child view on the screen",
       child.GetScreenView().translated(-parent.mapToGlobal(QPoint())),
       {15, 25, 44, 34}},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
  // With no frame the parent's view starts at 0, so the child's geometry falls back to its plain
  // rectangle.
  parent.RemoveFrame(outer);
  EXPECT_EQ(child.geometry(), QRect(10, 20, 50, 40)) << "removing a frame lays the children out again";
}

// The 1-pixel border comes first. The left strip then takes 10 pixels over the remaining height,
// 60 - 2 = 58. The top strip takes 16 over the remaining width, 100 - 2 - 10 = 88, starting at x
// 11. That leaves a view of height 60 - 2 - 16 = 42. AddFrameSize(0, 0) is 2 + 10 by 2 + 16.
TEST(Frames, FrameControlsStandInWidgetCoordinates) {
  Border border(1);
  FrameLeft<Bar> left;
  FrameTop<Bar> top;
  Ctrl view, child;
  view.SetFrame(border);
  view.AddFrame(left.Width(10));
  view.AddFrame(top);  // its standard height, 16
  view.SetRect(0, 0, 100, 60);
  view.Add(child);
  child.SizePos();
  EXPECT_EQ(left.geometry(), QRect(1, 1, 10, 58));
  EXPECT_TRUE(left.InFrame());
  EXPECT_EQ(top.geometry(), QRect(11, 1, 88, 16));
  EXPECT_EQ(view.GetView(), QRect(11, 17, 88, 42));
  EXPECT_EQ(child.geometry(), QRect(11, 17, 88, 42));
  EXPECT_EQ(view.AddFrameSize(0, 0), QSize(12, 18));
  left.Hide();
  EXPECT_EQ(view.GetView(), QRect(1, 17, 98, 42)) << "a hidden frame control gives its strip back";
  EXPECT_EQ(child.geometry(), QRect(1, 17, 98, 42));
  // The left strip is still hidden, so only the border's pixel remains on each side.
  view.RemoveFrame(top);
  EXPECT_EQ(top.GetParent(), nullptr) << "FrameRemove takes the control out";
  EXPECT_EQ(view.GetView(), QRect(1, 1, 98, 58));
}

// The outer frame gets the whole 20x10 control and the inner frame the 16x6 it leaves. The blue
// pixel at (2, 2) shows that the inner frame is painted after the outer one.
TEST(Frames, FramesPaintOutermostFirstWithTheRectangleTheyGot) {
  Border outer(2, Qt::red), inner(1, Qt::blue);
  Ctrl ctrl;
  ctrl.SetFrame(outer);
  ctrl.AddFrame(inner);
  ctrl.SetRect(0, 0, 20, 10);
  QImage img = kittest::Grab(ctrl);
  EXPECT_EQ(outer.painted, (std::vector<QRect>{{0, 0, 20, 10}}));
  EXPECT_EQ(inner.painted, (std::vector<QRect>{{2, 2, 16, 6}}));
  EXPECT_EQ(kittest::PixelHex(img, 0, 0), "#ff0000");
  EXPECT_EQ(kittest::PixelHex(img, 2, 2), "#0000ff") << "the inner frame paints over the outer";
}

// Each case is checked at two parent sizes. RightPos(5, 20) at width 200 gives 200 - 5 - 20 = 175,
// and 275 at width 300. VCenterPos(20, 3) at height 100 gives (100 - 20) / 2 + 3 = 43, and 18 at
// height 50. HSizePos(150, 150) asks for more than 200, so the width is 0.
TEST(Layout, LogicalPositionsAreReappliedOnResize) {
  struct Case {
    const char* name;
    std::function<void(Ctrl&)> place;
    QRect at200x100, at300x50;
  };
  const std::vector<Case> cases = {
      {"LeftPos/TopPos", [](Ctrl& c) { c.LeftPos(5, 20).TopPos(6, 10); }, {5, 6, 20, 10}, {5, 6, 20, 10}},
      {"RightPos/BottomPos",
       [](Ctrl& c) { c.RightPos(5, 20).BottomPos(6, 10); },
       {175, 84, 20, 10},
       {275, 34, 20, 10}},
      {"HSizePos/VSizePos",
       [](Ctrl& c) { c.HSizePos(10, 20).VSizePos(5, 5); },
       {10, 5, 170, 90},
       {10, 5, 270, 40}},
      {"SizePos", [](Ctrl& c) { c.SizePos(); }, {0, 0, 200, 100}, {0, 0, 300, 50}},
      {"HCenterPos/VCenterPos",
       [](Ctrl& c) { c.HCenterPos(50).VCenterPos(20, 3); },
       {75, 43, 50, 20},
       {125, 18, 50, 20}},
      {"SetRect", [](Ctrl& c) { c.SetRect(1, 2, 3, 4); }, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"a size that would go negative is empty",
       [](Ctrl& c) { c.HSizePos(150, 150).TopPos(0, 5); },
       {150, 0, 0, 5},
       {150, 0, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh parent and child for each case, so no position carries over from the case before.
    Ctrl parent, child;
    parent.SetRect(0, 0, 200, 100);
    parent.Add(child);
    c.place(child);
    EXPECT_EQ(child.GetRect(), c.at200x100);
    parent.SetRect(0, 0, 300, 50);
    EXPECT_EQ(child.GetRect(), c.at300x50);
  }
}

// Counts its layouts and the size it was laid out at.
class Counting : public Ctrl {
 public:
  // Records the size at each call, so the test can count both the layouts and the sizes they ran
  // at.
  void Layout() override { sizes.push_back(GetSize()); }
  std::vector<QSize> sizes;
};

TEST(Layout, LayoutRunsWhenTheSizeChangesEvenWhileHidden) {
  Ctrl parent;
  Counting child;
  parent.SetRect(0, 0, 100, 100);
  parent.Add(child);
  child.HSizePos(10, 10).TopPos(0, 20);
  // Positioning the child already lays it out at 100 - 10 - 10 = 80 wide. The ASSERT guards the
  // back() below against an empty vector.
  ASSERT_FALSE(child.sizes.empty());
  EXPECT_EQ(child.sizes.back(), QSize(80, 20));
  child.sizes.clear();
  // The resize gives 150 - 20 = 130. The second SetRect keeps the size, and the test expects it to
  // add no layout.
  parent.SetRect(0, 0, 150, 100);
  parent.SetRect(5, 5, 150, 100);  // moved only
  EXPECT_FALSE(parent.isVisible());
  EXPECT_EQ(child.sizes, (std::vector<QSize>{{130, 20}})) << "once for the resize, not for the move";
}

}  // namespace
