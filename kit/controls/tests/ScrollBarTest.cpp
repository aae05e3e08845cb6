// Scroll bars: the thumb's place and size, positions after clicks, drags,
// auto-repeat (on the steppable scheduler), the wheel and keys, auto-hide,
// the images drawn for the thumb's states, the pair's layout and the stored
// bytes of a single bar and of a pair.
#include <gtest/gtest.h>

#include <string>

#include "MouseInput.h"
#include "Scheduler.h"
#include "ScrollBarsEx.h"
#include "SkinProbe.h"
#include "bytestream.h"

namespace GUI_EX {
namespace {

using kittest::MouseInput;
using kittest::SkinAt;
using I = GUI_EX_O2010B;

// The bar's track length in pixels, not counting the two arrow buttons; each pane is 32 pixels
// longer than this along the bar.
constexpr int kTrack = 200;

// A top-level pane with one bar as its frame; the bar's track is kTrack long
// (the arrow buttons take 16 at each end).
struct Pane : Upp::Ctrl {
  // The steps run in this order (orientation, frame, size, show, layout) so that the bar knows its
  // track length before Set sizes the thumb.
  explicit Pane(bool horz) {
    bar.Horz(horz);
    AddFrame(bar);
    SetRect(horz ? QRect(0, 0, kTrack + 32, 100) : QRect(0, 0, 100, kTrack + 32));
    show();
    SyncLayout();
    // Set takes position, page and total, as the cases below pass them. This gives a thumb 200 *
    // 100 / 1000 = 20 pixels long.
    bar.Set(0, 100, 1000);
    bar.SetLine(10);
  }
  // A point on the track, `t` along it, in the pane's coordinates.
  QPoint Track(int t, int across = 8) const {
    // The bar lies along the pane's right or bottom edge and is 16 thick, so across = 8 is the
    // middle of the bar. The track starts 16 in, after the first arrow button.
    return bar.horz ? QPoint(16 + t, 100 - 16 + across) : QPoint(100 - 16 + across, 16 + t);
  }
  ScrollBarEx bar;
};

// For each total, page and position, the position Get returns and the thumb's place and size on
// the 200 track. Example: 1000/100/450 gives a thumb of 20 at 450 * 180 / 900 = 90. With total
// 10000 and page 10, the thumb is kept at 16 long and reaches 184 = 200 - 16 at the end. A page of
// 0, or a page at least the total, fills the track. Positions are clamped to 0..total - page.
struct ThumbCase {
  int total, page, pos;
  int pagepos, thumbpos, thumbsize;
};

TEST(ScrollBarTest, ThumbPlaceAndSize) {
  const ThumbCase cases[] = {
      {1000, 100, 450, 450, 90, 20}, {10000, 10, 9990, 9990, 184, 16}, {10000, 10, 4995, 4995, 92, 16},
      {1000, 0, 0, 0, 0, kTrack},    {100, 100, 0, 0, 0, kTrack},      {100, 300, 50, 0, 0, kTrack},
      {1000, 100, -5, 0, 0, 20},     {1000, 100, 1000, 900, 180, 20},  {0, 0, 10, 0, 0, kTrack},
  };
  for (const ThumbCase& c : cases) {
    Pane pane(false);
    // Every expected thumb value assumes the 200 track, so the test stops here if layout gave
    // another length.
    ASSERT_EQ(pane.bar.TrackLength(), kTrack);
    pane.bar.Set(c.pos, c.page, c.total);
    EXPECT_EQ(pane.bar.Get(), c.pagepos) << c.total << "/" << c.page << "/" << c.pos;
    EXPECT_EQ(pane.bar.thumbpos, c.thumbpos) << c.total << "/" << c.page << "/" << c.pos;
    EXPECT_EQ(pane.bar.thumbsize, c.thumbsize) << c.total << "/" << c.page << "/" << c.pos;
  }
}

// WhenVisibility fires three times: once when auto-hide is turned on, once on hiding and once on
// showing again. The pane's width goes from 100 to 84 while the 16-wide bar shows, and stays 100
// while it is hidden.
TEST(ScrollBarTest, AutoHideShowsTheBarOnlyWhileThereIsSomethingToScroll) {
  Pane pane(false);
  int visibility = 0;
  pane.bar.WhenVisibility = [&] { ++visibility; };
  pane.bar.AutoHide();
  EXPECT_TRUE(pane.bar.IsShown());
  pane.bar.SetPage(1000);
  EXPECT_FALSE(pane.bar.IsShown());
  EXPECT_EQ(pane.GetSize().width(), 100) << "a hidden bar leaves the owner's view whole";
  pane.bar.SetPage(0);
  EXPECT_FALSE(pane.bar.IsShown());
  pane.bar.SetPage(999);
  EXPECT_TRUE(pane.bar.IsShown());
  EXPECT_EQ(pane.GetSize().width(), 84);
  EXPECT_EQ(visibility, 3) << "turning auto-hide on, hiding, showing";
}

// One mouse gesture on the track: press, optional drag, time held, then the expected position and
// thumb place.
struct MouseCase {
  const char* name;
  bool jump;
  int press;  // along the track
  int move;   // along the track while held, -1 for none
  int repeatMs;
  int pagepos, thumbpos;
};

// With jump, a click centres the thumb under the mouse: 150 - 10 = 140, which is position 140 *
// 900 / 180 = 700. Without jump, each step moves page - line = 90. Repeats start at 400 ms and
// then come every 30 ms, so 460 ms gives 4 steps, which is 360. A drag moves the thumb by the
// mouse's travel, clamped to 0..180.
TEST(ScrollBarTest, PositionsAfterClicksDragsAndRepeats) {
  // Total 1000, page 100, line 10, track 200: the thumb is 20 long.
  const MouseCase cases[] = {
      {"track click jumps the thumb centred under the mouse", true, 150, -1, 0, 700, 140},
      {"repeat does nothing with jump", true, 150, -1, 1000, 700, 140},
      {"track click without jump pages", false, 150, -1, 0, 90, 18},
      {"first repeat after 400 ms", false, 150, -1, 400, 180, 36},
      {"then every 30 ms", false, 150, -1, 460, 360, 72},
      {"repeats page on to the end", false, 150, -1, 5000, 900, 180},
      {"track click before the thumb pages back", false, 5, -1, 0, 10, 2},
      {"dragging the thumb", true, 10, 110, 0, 500, 100},
      {"dragging past the end", true, 10, 400, 0, 900, 180},
      {"dragging before the start", true, 10, -50, 0, 0, 0},
  };
  for (const MouseCase& c : cases) {
    Upp::TestScheduler scheduler;
    Pane pane(false);
    pane.bar.Jump(c.jump);
    // This case starts at 100 so there is room to page back: the thumb is at 20..40, and a click
    // at 5 steps to 100 - 90 = 10.
    if (c.press == 5) pane.bar.Set(100);
    int actions = 0;
    pane.bar.WhenAction = [&] { ++actions; };
    MouseInput in(pane);
    in.Press(pane.Track(c.press));
    if (c.move != -1) in.Move(pane.Track(c.move));
    scheduler.Advance(c.repeatMs);
    in.Release(pane.Track(c.move != -1 ? c.move : c.press));
    EXPECT_EQ(pane.bar.Get(), c.pagepos) << c.name;
    EXPECT_EQ(pane.bar.thumbpos, c.thumbpos) << c.name;
    // WhenAction fires only when the position left its starting value.
    EXPECT_EQ(actions > 0, c.pagepos != (c.press == 5 ? 100 : 0)) << c.name;
    // After release no part of the bar stays pushed.
    EXPECT_EQ(pane.bar.push, -1) << c.name;
  }
}

// Each arrow step moves one line, 10. Holding repeats after 400 ms and then every 30 ms: 460 ms
// down gives 110, 120, 130, 140, and 430 ms left gives 90, 80, 70.
TEST(ScrollBarTest, ArrowButtonsStepALineOnClickAndRepeat) {
  struct Case {
    const char* name;
    bool horz;
    bool forward;
    int holdMs;
    int pagepos;
  };
  const Case cases[] = {
      {"down click", false, true, 0, 110},  {"up click", false, false, 0, 90},
      {"down held", false, true, 460, 140}, {"right click", true, true, 0, 110},
      {"left held", true, false, 430, 70},
  };
  for (const Case& c : cases) {
    Upp::TestScheduler scheduler;
    Pane pane(c.horz);
    pane.bar.Set(100);
    MouseInput in(pane);
    // 224 is the middle of the far arrow button, which spans 216..232.
    const int end = kTrack + 32 - 8;
    const QPoint arrow = c.horz ? QPoint(c.forward ? end : 8, 92) : QPoint(92, c.forward ? end : 8);
    in.Press(arrow);
    scheduler.Advance(c.holdMs);
    in.Release(arrow);
    EXPECT_EQ(pane.bar.Get(), c.pagepos) << c.name;
  }
}

// One notch is 120 of delta and moves three lines; a negative delta moves forward. For example,
// -240 with a line of 10 moves 60 (100 to 160), and 10 - 30 clamps to 0.
TEST(ScrollBarTest, WheelMovesThreeLinesANotch) {
  struct Case {
    int line, delta, from, to;
  };
  for (const Case& c :
       {Case{1, 120, 10, 7}, Case{1, -120, 10, 13}, Case{10, -240, 100, 160}, Case{10, 120, 10, 0}}) {
    Pane pane(false);
    pane.bar.SetLine(c.line);
    pane.bar.Set(c.from);
    MouseInput in(pane);
    in.Wheel(pane.Track(100), c.delta);
    EXPECT_EQ(pane.bar.Get(), c.to) << c.line << " " << c.delta;
  }
}

// Only keys along the bar's own direction are handled. Page keys move page - line = 90, and End
// goes to total - page = 900. An unhandled key leaves the position alone and fires no action.
TEST(ScrollBarTest, KeysAlongTheBar) {
  struct Case {
    bool horz;
    Upp::dword key;
    bool handled;
    int to;
  };
  const Case cases[] = {
      {false, Upp::K_UP, true, 90},        {false, Upp::K_DOWN, true, 110}, {false, Upp::K_PAGEUP, true, 10},
      {false, Upp::K_PAGEDOWN, true, 190}, {false, Upp::K_HOME, true, 0},   {false, Upp::K_END, true, 900},
      {false, Upp::K_LEFT, false, 100},    {true, Upp::K_LEFT, true, 90},   {true, Upp::K_RIGHT, true, 110},
      {true, Upp::K_UP, false, 100},       {true, Upp::K_END, true, 900},
  };
  for (const Case& c : cases) {
    Pane pane(c.horz);
    pane.bar.Set(100);
    int actions = 0;
    pane.bar.WhenAction = [&] { ++actions; };
    EXPECT_EQ(pane.bar.Key(c.key, 1), c.handled) << c.key;
    EXPECT_EQ(pane.bar.Get(), c.to) << c.key;
    EXPECT_EQ(actions, c.to != 100 ? 1 : 0) << c.key;
  }
}

// Position 200 puts the thumb at 200 * 200 / 1000 = 40..60. Hover (state 1) or press (state 2) on
// the thumb picks its image. The thumb's edge, its middle (the gripper), the track on both sides
// of it and the first arrow button are probed.
TEST(ScrollBarTest, ThumbImagesForNormalHotAndPressed) {
  GUI_EX::TestSkinScope skin;
  struct Case {
    bool horz;
    int state;  // 0 normal, 1 hot, 2 pressed
    int thumb, grip, track;
  };
  const Case cases[] = {
      {false, 0, I::I_SBButton1, I::I_SBGripper, I::I_SBBc},
      {false, 1, I::I_SBButton2, I::I_SBGripper, I::I_SBBc},
      {false, 2, I::I_SBButton3, I::I_SBGripper, I::I_SBBc},
      {true, 0, I::I_SBButton12, I::I_SBGripper2, I::I_SBBc2},
      {true, 1, I::I_SBButton22, I::I_SBGripper2, I::I_SBBc2},
      {true, 2, I::I_SBButton32, I::I_SBGripper2, I::I_SBBc2},
  };
  for (const Case& c : cases) {
    Pane pane(c.horz);
    pane.bar.Set(200);  // thumb at 40..60
    MouseInput in(pane);
    if (c.state >= 1) in.Move(pane.Track(45));
    if (c.state == 2) in.Press(pane.Track(45));
    const QImage img = kittest::Grab(pane);
    EXPECT_EQ(SkinAt(img, pane.Track(41, 1)), c.thumb) << c.horz << c.state;
    EXPECT_EQ(SkinAt(img, pane.Track(50, 8)), c.grip) << c.horz << c.state;
    EXPECT_EQ(SkinAt(img, pane.Track(100, 8)), c.track) << c.horz << c.state;
    EXPECT_EQ(SkinAt(img, pane.Track(10, 8)), c.track) << c.horz << c.state;
    const int arrow = c.horz ? I::I_ArrayLeft : I::I_ArrayUp;
    EXPECT_EQ(SkinAt(img, pane.Track(-8, 8)), arrow) << c.horz << c.state;
  }
}

// 300 is 0x12C, so the single byte written is 0x2C; loading 0x07 sets the position to 7.
TEST(ScrollBarTest, SingleBarStoresTheLowByteOfItsPosition) {
  Pane pane(false);
  pane.bar.Set(300);
  ByteWriter w;
  Upp::Stream out(w);
  pane.bar.Serialize(out);
  EXPECT_EQ(w.Bytes(), std::string("\x2c", 1));
  const std::string in = "\x07";
  ByteReader r(in);
  Upp::Stream load(r);
  pane.bar.Serialize(load);
  EXPECT_EQ(pane.bar.Get(), 7);
}

// A pane scrolled by a pair of bars.
struct PairPane : Upp::Ctrl {
  explicit PairPane(QSize sz = QSize(200, 150)) {
    AddFrame(bars);
    SetRect(QRect(QPoint(0, 0), sz));
    show();
    SyncLayout();
  }
  ScrollBarsEx bars;
};

// Each position is written as 4 little-endian bytes, horizontal (160 = 0xA0) then vertical (70 =
// 0x46). Loading sets the vertical first and fires WhenScroll after each axis, so the first scroll
// seen is (0, 9). A 5-byte record sets the stream's error and moves neither bar.
TEST(ScrollBarTest, PairStoresTwo32BitPositionsAndLoadsVerticalFirst) {
  PairPane pane;
  pane.bars.SetPage(100, 100);
  pane.bars.SetTotal(1000, 1000);
  pane.bars.Set(160, 70);
  ByteWriter w;
  Upp::Stream out(w);
  pane.bars.Serialize(out);
  EXPECT_EQ(w.Bytes(), std::string("\xa0\x00\x00\x00\x46\x00\x00\x00", 8));

  pane.bars.Set(0, 0);
  std::vector<QPoint> seen;
  pane.bars.WhenScroll = [&] { seen.push_back(pane.bars.Get()); };
  const std::string bytes("\x05\x00\x00\x00\x09\x00\x00\x00", 8);
  ByteReader r(bytes);
  Upp::Stream load(r);
  pane.bars.Serialize(load);
  EXPECT_EQ(pane.bars.Get(), QPoint(5, 9));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], QPoint(0, 9));

  const std::string shortBytes("\x01\x00\x00\x00\x02", 5);
  ByteReader rs(shortBytes);
  Upp::Stream loadShort(rs);
  pane.bars.Serialize(loadShort);
  EXPECT_TRUE(loadShort.IsError());
  EXPECT_EQ(pane.bars.Get(), QPoint(5, 9)) << "a short record changes nothing";
}

// Each shown bar takes 16 pixels from the 200 x 150 view. The probed pixel (192, 142) lies in the
// 16 x 16 corner, which shows the tested colour only when both bars show.
TEST(ScrollBarTest, PairLayoutAndCorner) {
  struct Case {
    const char* name;
    QSize total;
    bool noBox;
    QSize view;
    bool box;
  };
  const Case cases[] = {
      {"both bars", {1000, 1000}, false, {184, 134}, true},
      {"vertical only", {100, 1000}, false, {184, 150}, false},
      {"horizontal only", {1000, 100}, false, {200, 134}, false},
      {"none", {100, 100}, false, {200, 150}, false},
  };
  GUI_EX::TestSkinScope skin;
  for (const Case& c : cases) {
    PairPane pane;
    // The page is the pane's full size, so a bar shows only where its total exceeds that.
    pane.bars.SetPage(pane.GetSize().width(), pane.GetSize().height());
    pane.bars.SetTotal(c.total.width(), c.total.height());
    pane.SyncLayout();
    EXPECT_EQ(pane.GetSize(), c.view) << c.name;
    const QImage img = kittest::Grab(pane);
    const bool boxShown = QColor(img.pixel(192, 142)) == QColor(102, 102, 102);
    EXPECT_EQ(boxShown, c.box) << c.name;
  }
}

// Scrolling forward to 250 moves to 160, so the page spans 160..260. A point already inside that
// span returns false and moves nothing; scrolling back to 100 puts the page's start exactly at
// 100.
TEST(ScrollBarTest, ScrollIntoMovesJustEnough) {
  PairPane pane;
  pane.bars.SetPage(100, 100);
  pane.bars.SetTotal(1000, 1000);
  pane.bars.SetLine(10, 10);
  EXPECT_TRUE(pane.bars.ScrollInto(250, 0));
  EXPECT_EQ(pane.bars.Get(), QPoint(160, 0));
  EXPECT_FALSE(pane.bars.ScrollInto(200, 0)) << "already in view";
  EXPECT_TRUE(pane.bars.ScrollInto(100, 0));
  EXPECT_EQ(pane.bars.Get(), QPoint(100, 0));
}

}  // namespace
}  // namespace GUI_EX
