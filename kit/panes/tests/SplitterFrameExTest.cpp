// The splitter frame: its stored bytes, the closing and opening slides as
// exact size sequences on the steppable scheduler, drags (which only widen
// past what the owner gave, and leave the area at the size dragged to),
// clicks on the grip's middle, and where the holder and the docked control
// sit for each side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MouseInput.h"
#include "Scheduler.h"
#include "SkinProbe.h"
#include "SplitterFrameEx.h"
#include "bytestream.h"

namespace GUI_EX {
namespace {

// A 400 x 300 window with a splitter docking a panel on one side.
struct Window : kittest::Host {
  explicit Window(int size = 150, int side = SplitterFrameEx::LEFT) : Host(QSize(400, 300)) {
    AddFrame(splitter);
    splitter.Set(panel, size, side);
    splitter.WhenOpen = [this] { events += "open,"; };
    splitter.WhenClose = [this] { events += "close,"; };
    show();
    SyncLayout();
  }
  int Shown() const { return splitter.GetVisibleSize(); }
  // Runs every step of a slide, recording the size after each.
  std::vector<int> Slide(Upp::TestScheduler& s) {
    std::vector<int> sizes;
    while (s.PendingCount() > 0 && sizes.size() < 100) {
      s.Advance(Upp::Scheduler::kTickMs);
      sizes.push_back(splitter.GetDockedSize());
    }
    return sizes;
  }
  // A point on a left splitter's grip, `dy` below the middle.
  QPoint Grip(int dy = 0) const { return QPoint(Shown() - 3, 150 + dy); }
  void Drag(QPoint from, QPoint to) {
    kittest::MouseInput in(*this);
    in.Press(from);
    in.Move(to);
    in.Release(to);
  }
  SplitterFrameEx splitter;
  Upp::Ctrl panel;
  std::string events;
};

// from, from + step, ... up to `to`, then the size the slide ends with.
std::vector<int> Steps(int from, int to, int step, int end) {
  std::vector<int> v;
  for (int n = from; step > 0 ? n <= to : n >= to; n += step) v.push_back(n);
  v.push_back(end);
  return v;
}

std::string Store(SplitterFrameEx& s) {
  ByteWriter w;
  Upp::Stream st(w);
  s.Serialize(st);
  return w.Bytes();
}

TEST(SplitterFrameExTest, StoresVersionSizeAndShownByte) {
  Window win(150);
  EXPECT_EQ(Store(win.splitter), std::string("\x02\x96\x00\x00\x00\x01", 6));
  win.splitter.Hide();
  EXPECT_EQ(Store(win.splitter), std::string("\x02\x96\x00\x00\x00\x00", 6));
}

TEST(SplitterFrameExTest, ReadsStoredRecords) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    int size;
    bool shown, open;
    int visible;
  };
  const Case cases[] = {
      {"version 2", std::string("\x02\xC8\x00\x00\x00\x01", 6), true, 200, true, true, 200},
      {"version 2 hidden", std::string("\x02\xC8\x00\x00\x00\x00", 6), true, 200, false, true, 0},
      {"version 1 keeps the shown state", std::string("\x01\x64\x00\x00\x00", 5), true, 100, true, true, 100},
      {"size 0 reads as closed", std::string("\x02\x00\x00\x00\x00\x01", 6), true, 0, true, false, 5},
      {"short record changes nothing", std::string("\x02\x64\x00", 3), false, 150, true, true, 150},
  };
  for (const Case& c : cases) {
    Window win(150);
    ByteReader r(c.bytes);
    Upp::Stream st(r);
    win.splitter.Serialize(st);
    EXPECT_EQ(!st.IsError(), c.ok) << c.name;
    EXPECT_EQ(win.splitter.GetDockedSize(), c.size) << c.name;
    EXPECT_EQ(win.splitter.IsShown(), c.shown) << c.name;
    EXPECT_EQ(win.splitter.IsOpen(), c.open) << c.name;
    EXPECT_EQ(win.Shown(), c.visible) << c.name;
    if (c.shown) {
      EXPECT_EQ(win.panel.GetRect().width(), c.visible - 5) << c.name;
    }
  }
}

TEST(SplitterFrameExTest, ClickOnTheGripSlidesClosedAndOpenInTenPixelSteps) {
  Upp::TestScheduler scheduler;
  Window win(150);
  kittest::MouseInput in(win);
  in.Click(win.Grip());
  EXPECT_EQ(win.Slide(scheduler), Steps(140, 0, -10, 0));
  EXPECT_EQ(win.events, "close,");
  EXPECT_FALSE(win.splitter.IsOpen());
  EXPECT_EQ(win.Shown(), 5);  // the grip stays
  in.Click(win.Grip());
  EXPECT_EQ(win.Slide(scheduler), Steps(10, 150, 10, 150));
  EXPECT_EQ(win.events, "close,open,");
  EXPECT_TRUE(win.splitter.IsOpen());
  EXPECT_EQ(win.Shown(), 150);
  // A click outside the grip's middle toggles nothing.
  in.Click(win.Grip(40));
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST(SplitterFrameExTest, DragWidensAndTheClickThenWorksOnTheDraggedSize) {
  Upp::TestScheduler scheduler;
  Window win(150);
  // Narrower than the owner's size: refused.
  win.Drag(win.Grip(60), win.Grip(60) - QPoint(40, 0));
  EXPECT_EQ(win.Shown(), 150);
  EXPECT_EQ(win.splitter.GetDockedSize(), 150);
  // 40 pixels to the right: 150 + 40 less the grip.
  win.Drag(win.Grip(60), win.Grip(60) + QPoint(40, 0));
  EXPECT_EQ(win.Shown(), 185);
  EXPECT_EQ(win.splitter.GetDockedSize(), 185);
  EXPECT_EQ(win.panel.GetRect().width(), 180);
  EXPECT_EQ(Store(win.splitter), std::string("\x02\xB9\x00\x00\x00\x01", 6));
  kittest::MouseInput in(win);
  in.Click(win.Grip());
  EXPECT_EQ(win.Slide(scheduler), Steps(175, 5, -10, 0));
  EXPECT_EQ(win.Shown(), 5);
  in.Click(win.Grip());
  EXPECT_EQ(win.Slide(scheduler), Steps(10, 180, 10, 185));
  EXPECT_EQ(win.Shown(), 185);
  // A later drag may narrow it again, down to the owner's size.
  win.Drag(win.Grip(60), win.Grip(60) - QPoint(100, 0));
  EXPECT_EQ(win.Shown(), 150);
}

TEST(SplitterFrameExTest, StoredSizeZeroOpensToTheOwnersSize) {
  Upp::TestScheduler scheduler;
  Window win(150);
  const std::string stored("\x02\x00\x00\x00\x00\x01", 6);
  ByteReader r(stored);
  Upp::Stream st(r);
  win.splitter.Serialize(st);
  kittest::MouseInput in(win);
  in.Click(win.Grip());
  EXPECT_EQ(win.Slide(scheduler), Steps(10, 150, 10, 150));
  EXPECT_EQ(win.events, "open,");
  EXPECT_EQ(win.Shown(), 150);
}

TEST(SplitterFrameExTest, DragReleasedOnTheGripsMiddleTogglesOnlyLeftAndTop) {
  struct Case {
    const char* name;
    int side;
    QPoint from, to;  // window points
    bool toggles;
  };
  // A left grip lies at x 145..149, a right one at 250..254, a top one at
  // y 145..149 and a bottom one at y 150..154.
  const Case cases[] = {
      {"left", SplitterFrameEx::LEFT, {147, 150}, {167, 150}, true},
      {"top", SplitterFrameEx::TOP, {200, 147}, {200, 167}, true},
      {"right", SplitterFrameEx::RIGHT, {252, 150}, {232, 150}, false},
      {"bottom", SplitterFrameEx::BOTTOM, {200, 152}, {200, 132}, false},
  };
  for (const Case& c : cases) {
    Upp::TestScheduler scheduler;
    Window win(150, c.side);
    win.Drag(c.from, c.to);
    EXPECT_EQ(win.splitter.GetDockedSize(), 165) << c.name;
    EXPECT_EQ(scheduler.PendingCount() > 0, c.toggles) << c.name;
  }
}

TEST(SplitterFrameExTest, OwnerMayRemoveTheFrameAgain) {
  Window win(150);
  EXPECT_EQ(win.GetView(), QRect(150, 0, 250, 300));
  EXPECT_EQ(win.splitter.GetParent(), &win);
  win.RemoveFrame(win.splitter);
  win.SyncLayout();
  EXPECT_EQ(win.splitter.GetParent(), nullptr);
  EXPECT_EQ(win.GetView(), QRect(0, 0, 400, 300));
}

TEST(SplitterFrameExTest, HolderAndControlSitOnTheirSide) {
  struct Case {
    int side;
    QRect holder, panel;  // window and holder coordinates
  };
  const Case cases[] = {
      {SplitterFrameEx::LEFT, {0, 0, 150, 300}, {0, 0, 145, 300}},
      {SplitterFrameEx::TOP, {0, 0, 400, 150}, {0, 0, 400, 145}},
      {SplitterFrameEx::RIGHT, {250, 0, 150, 300}, {5, 0, 145, 300}},
      {SplitterFrameEx::BOTTOM, {0, 150, 400, 150}, {0, 5, 400, 145}},
  };
  GUI_EX::TestSkinScope skin;
  for (const Case& c : cases) {
    Window win(150, c.side);
    EXPECT_EQ(win.splitter.GetRect(), c.holder) << c.side;
    EXPECT_EQ(win.panel.GetRect(), c.panel) << c.side;
    const QImage img = kittest::Grab(win.splitter);
    const bool vertical = c.side == 0 || c.side == 2;
    const QPoint grip = vertical ? QPoint(c.side == 0 ? 147 : 2, 150) : QPoint(200, c.side == 1 ? 147 : 2);
    EXPECT_EQ(kittest::SkinAt(img, grip), vertical ? GUI_EX_O2010B::I_HSH : GUI_EX_O2010B::I_HSV) << c.side;
    EXPECT_EQ(win.splitter.CursorImage(grip, 0).shape(), vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  }
}

}  // namespace
}  // namespace GUI_EX
