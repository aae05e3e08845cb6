// The status bar: docked 30 pixels high at the bottom of its window; its grip
// shown, its cursor and its press handed to the window system as a resize
// from the bottom-right edges, only while the window can be resized.
#include <gtest/gtest.h>

#include <QTest>

#include "MouseInput.h"
#include "RecordingWindowSystem.h"
#include "SkinProbe.h"
#include "StatusBarEx.h"

namespace GUI_EX {
namespace {

using I = GUI_EX_O2010B;

// A 300 x 200 window with a status bar, sizeable unless told otherwise
// (its minimum and maximum size stay apart either way).
struct StatusWindow : kittest::Host {
  StatusWindow() : Host(QSize(300, 200)) {
    AddFrame(bar);
    show();
    SyncLayout();
  }
  bool IsSizeable() const override { return sizeable; }
  StatusBarEx bar;
  bool sizeable = true;
};

TEST(StatusBarExTest, DocksThirtyPixelsHighAtTheBottom) {
  StatusWindow win;
  EXPECT_EQ(win.bar.GetRect(), QRect(0, 170, 300, 30));
  EXPECT_EQ(win.GetView(), QRect(0, 0, 300, 170));
  EXPECT_FALSE(win.bar.IsWantFocus());
}

TEST(StatusBarExTest, GripResizesFromTheBottomRightOnlyWhileTheWindowCanBeResized) {
  struct Case {
    const char* name;
    bool grip, sizeable, maximized;
    QPoint press;  // bar coordinates
    bool active, resizes;
  };
  const Case cases[] = {
      {"sizeable window", true, true, false, {295, 25}, true, true},
      {"grip's top-left edge is outside", true, true, false, {289, 19}, true, false},
      {"elsewhere on the bar", true, true, false, {150, 15}, true, false},
      {"grip off", false, true, false, {295, 25}, false, false},
      {"a window that is not sizeable", true, false, false, {295, 25}, false, false},
      {"maximised", true, true, true, {295, 25}, false, false},
  };
  for (const Case& c : cases) {
    GUI_EX::TestSkinScope skin;
    kittest::RecordingWindowSystem seam;
    kittest::ScopedWindowSystem scope(seam);
    StatusWindow win;
    win.bar.grip = c.grip;
    win.sizeable = c.sizeable;
    if (c.maximized) win.setWindowState(Qt::WindowMaximized);
    win.SyncLayout();
    EXPECT_EQ(win.bar.IsGripActive(), c.active) << c.name;
    const QImage img = kittest::Grab(win.bar);
    const int w = win.bar.GetSize().width(), h = win.bar.GetSize().height();
    EXPECT_EQ(kittest::SkinAt(img, w - 3, h - 3), c.active ? I::I_Gripper : I::I_STB) << c.name;
    const Qt::CursorShape shape = win.bar.CursorImage(c.press, 0).shape();
    if (c.grip) {
      EXPECT_EQ(shape, c.resizes ? Qt::SizeFDiagCursor : Qt::ArrowCursor) << c.name;
    }
    kittest::MouseInput(win).Click(win.bar.mapTo(&win, c.press));
    ASSERT_EQ(seam.Resizes(), c.resizes ? 1 : 0) << c.name;
    EXPECT_EQ(seam.Moves(), 0) << c.name;
    if (c.resizes) {
      EXPECT_EQ(seam.calls[0].top, &win) << c.name;
      EXPECT_EQ(seam.calls[0].edges, Qt::BottomEdge | Qt::RightEdge) << c.name;
    }
  }
}

}  // namespace
}  // namespace GUI_EX
