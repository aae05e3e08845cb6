// The sliders: step rules, positions and ticks, painting, the 16-bit stored
// form, mouse and keys, and the zoom slider's buttons.
#include <gtest/gtest.h>

#include <climits>

#include "FieldsTestSupport.h"
#include "MouseInput.h"
#include "Scheduler.h"
#include "SkinProbe.h"
#include "Slider.h"
#include "SliderZoom.h"

namespace GUI_EX {
namespace {

using fieldstest::Bytes;
using fieldstest::ImagesOf;
using fieldstest::Load;
using fieldstest::Store;
using kittest::Host;
using kittest::MouseInput;
// N names the integer Null, which the slider treats as no value.
constexpr int N = Upp::INT_NULL;

// With round set, a step goes to the true floor or ceiling multiple of step. For example, -7 goes
// down to -10, not the -5 that truncation toward zero would give. A value already on a multiple,
// such as 5, moves a whole step each way. Without round it is plain value ± step, so 7 gives 2 and
// 12. Results clamp into lo..hi, so 98 rounds up to Hi 100. Null jumps to the far ends: Dec gives
// hi and Inc gives lo. Near INT_MAX, INT_MAX - 1 + 1000 would overflow, yet Inc still returns
// INT_MAX.
TEST(SliderTest, StepsUseTrueFloorAndCeilingAndStopAtTheEnds) {
  struct Case {
    int value, lo, hi, step;
    bool round;
    int dec, inc;
  };
  const Case cases[] = {
      {7, 0, 100, 5, true, 5, 10},
      {5, 0, 100, 5, true, 0, 10},
      {-7, -100, 100, 5, true, -10, -5},
      {-5, -100, 100, 5, true, -10, 0},
      {-1, -100, 100, 5, true, -5, 0},
      {7, 0, 100, 5, false, 2, 12},
      {7, 0, 100, 1, true, 6, 8},
      {0, 0, 100, 5, true, 0, 5},       // Dec at Lo
      {100, 0, 100, 5, true, 95, 100},  // Inc at Hi
      {3, 0, 100, 5, true, 0, 5},
      {98, 0, 100, 5, true, 95, 100},  // rounded up past Hi: Hi
      {2, 0, 100, 5, false, 0, 7},     // below Lo: Lo
      {N, -10, 10, 5, true, 10, -10},  // Null: the far ends
      {INT_MAX - 2, INT_MIN + 1, INT_MAX, 5, true, INT_MAX - 7, INT_MAX},
      {INT_MIN + 3, INT_MIN + 1, INT_MAX, 5, true, INT_MIN + 1, INT_MIN + 8},
      {INT_MAX - 1, 0, INT_MAX, 1000, false, INT_MAX - 1001, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slider::DecValue(c.value, c.lo, c.hi, c.step, c.round), c.dec) << c.value << " step " << c.step;
    EXPECT_EQ(Slider::IncValue(c.value, c.lo, c.hi, c.step, c.round), c.inc) << c.value << " step " << c.step;
  }
}

// Inc at Hi changes nothing and reports nothing. A real step fires WhenSlideEnd before WhenAction
// and sets the modify flag. SetData, the owner's way in, fires neither.
TEST(SliderTest, AStepReportsSlideEndThenActionAndNothingAtTheEnds) {
  Slider s;
  s.MinMax(0, 10);
  std::string log;
  s.WhenSlideEnd = [&] { log += "E"; };
  s.WhenAction = [&] { log += "A"; };
  s.SetData(10);
  EXPECT_EQ(log, "");  // the owner's SetData reports nothing
  s.Inc();
  EXPECT_EQ(log, "");
  s.Dec();
  EXPECT_EQ(log, "EA");
  EXPECT_EQ(s.value, 9);
  EXPECT_TRUE(s.IsModifySet());
  s.SetData(0);
  log.clear();
  s.Dec();
  EXPECT_EQ(log, "");
  EXPECT_EQ(s.value, 0);
}

// MinMax accepts its bounds in either order, and Null passes through SetData unclamped. Narrowing
// the range below the current value clamps it, from 80 to 50, and marks the slider modified.
TEST(SliderTest, SetDataAndMinMaxClampIntoTheRangeEitherWayRound) {
  struct Case {
    int min, max, set, value;
  };
  const Case cases[] = {
      {0, 100, 150, 100}, {0, 100, -5, 0}, {100, 0, 150, 100}, {100, 0, -5, 0}, {5, 5, 9, 5}, {0, 100, N, N},
  };
  for (const Case& c : cases) {
    Slider s;
    s.MinMax(c.min, c.max);
    s.SetData(c.set);
    EXPECT_EQ(s.value, c.value) << c.min << ".." << c.max << " set " << c.set;
  }
  Slider s;
  s.SetData(80);
  s.ClearModify();
  s.MinMax(0, 50);
  EXPECT_EQ(s.value, 50);
  EXPECT_TRUE(s.IsModifySet());
}

// The track is the width less the 9-pixel thumb, so 109 wide gives 100 positions, and x is read at
// the thumb's centre, 4 pixels in. For example, x 54 gives value 50. With min 100 and max 0,
// positions count from min, so value 25 sits at 100 - 25 = 75. An empty range, or a track of width
// 0 or less, gives position 0 and the minimum value. Over INT_MIN + 1..INT_MAX with a 1000-pixel
// track, value 0 maps to 500, a product that needs 64 bits.
TEST(SliderTest, PositionsAndValuesNeverDivideByZero) {
  struct Case {
    int width, min, max, value, position;  // SliderToClient
    int x, atX;                            // ClientToSlider
  };
  const Case cases[] = {
      {109, 0, 100, 50, 50, 54, 50},
      {109, 0, 100, 0, 0, 0, 0},  // left of the track: the minimum
      {109, 0, 100, 100, 100, 108, 100},
      {109, 100, 0, 25, 75, 4, 100},  // reversed: positions run from min
      {109, -50, 50, -25, 25, 29, -25},
      {109, 7, 7, 7, 0, 60, 7},                      // empty range: 0 and the minimum
      {5, 0, 100, 60, 0, 3, 0},                      // track narrower than the thumb
      {9, 0, 100, 60, 0, 3, 0},                      // exactly the thumb
      {1009, INT_MIN + 1, INT_MAX, 0, 500, 504, 0},  // 64-bit products
      {1009, INT_MIN + 1, INT_MAX, INT_MAX, 1000, 2000, INT_MAX},
  };
  for (const Case& c : cases) {
    Slider s;
    s.SetRect(0, 0, c.width, 20);
    s.MinMax(c.min, c.max);
    EXPECT_EQ(s.SliderToClient(c.value), c.position)
        << c.width << " " << c.min << ".." << c.max << " v " << c.value;
    EXPECT_EQ(s.ClientToSlider(c.x), c.atX) << c.width << " " << c.min << ".." << c.max << " x " << c.x;
  }
  Slider s;
  EXPECT_EQ(s.SliderToClient(N), N);
}

// Ticks is the number of intervals, and only the inner boundaries get a mark. Each interval first
// takes a whole number of values. For 0..100 with 3 ticks that is 100 / 3 = 33, and 33 and 66
// scaled by 200 / 100 give 66 and 132. When an interval would hold no whole value, no tick is
// drawn.
TEST(SliderTest, TicksStandEveryIntervalButNotAtTheEnds) {
  struct Case {
    int min, max, ticks, width;
    std::vector<int> xs;
  };
  const Case cases[] = {
      {0, 5, 5, 120, {24, 48, 72, 96}},
      {0, 5, 0, 120, {}},
      {0, 5, 1, 120, {}},
      {3, 3, 5, 120, {}},  // empty range
      {0, 100, 4, 200, {50, 100, 150}},
      {0, 100, 3, 200, {66, 132}},            // whole values per interval first
      {50, 100, 5, 200, {40, 80, 120, 160}},  // a range not from 0 keeps its spacing
      {5, 0, 5, 120, {24, 48, 72, 96}},       // reversed
      {0, 1000, 1000000, 100, {}},            // more ticks than values: none past 0
      {0, 100, 1000, 100, {}},
  };
  for (const Case& c : cases) {
    Slider s;
    s.SetRect(0, 0, c.width, 20);
    s.MinMax(c.min, c.max);
    s.ticks = c.ticks;
    EXPECT_EQ(s.TickPositions(), c.xs) << c.min << ".." << c.max << " ticks " << c.ticks;
  }
}

// The track is I_SliderB in three pieces, all 2 tall at y = height / 2 - 1. The left cap is source
// x 0..3, the middle stretches source x 3..7 across width - 6, and the right cap is source x
// 7..10. At value Hi the 13-tall thumb's left edge is width - 9, so 120 by 20 puts it at (111, 3).
// Five intervals draw four separators.
TEST(SliderTest, PaintsTrackCapsTicksAndTheThumbForItsState) {
  UseTestSkin(true);
  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{120, 20}, Case{200, 40}, Case{60, 13}}) {
    Slider s;
    s.SetRect(0, 0, c.width, c.height);
    s.MinMax(0, 5);
    s.ticks = 5;
    s.SetData(5);
    Upp::RecordingDraw w;
    s.Paint(w);
    const auto track = ImagesOf(w, GUI_EX_O2010B::I_SliderB);
    ASSERT_EQ(track.size(), 3u);
    const int y = c.height / 2 - 1;
    EXPECT_EQ(track[0].rect, QRect(0, y, 3, 2));
    EXPECT_EQ(track[0].src, QRect(0, 0, 3, 2));
    EXPECT_EQ(track[1].rect, QRect(3, y, c.width - 6, 2));
    EXPECT_EQ(track[1].src, QRect(3, 0, 4, 2));
    EXPECT_EQ(track[2].rect, QRect(c.width - 3, y, 3, 2)) << "the right cap whatever the height";
    EXPECT_EQ(track[2].src, QRect(7, 0, 3, 2));
    EXPECT_EQ(ImagesOf(w, GUI_EX_O2010B::I_SliderSep).size(), 4u);
    const auto thumb = ImagesOf(w, GUI_EX_O2010B::I_SliderP0);
    ASSERT_EQ(thumb.size(), 1u);
    EXPECT_EQ(thumb[0].rect.topLeft(), QPoint(c.width - 9, (c.height - 13) / 2));
  }
  Slider s;
  s.SetRect(0, 0, 100, 20);
  s.hover = true;
  Upp::RecordingDraw hot;
  s.Paint(hot);
  EXPECT_EQ(ImagesOf(hot, GUI_EX_O2010B::I_SliderP1).size(), 1u);
  s.SetData(N);
  Upp::RecordingDraw none;
  s.Paint(none);
  EXPECT_TRUE(ImagesOf(none, GUI_EX_O2010B::I_SliderP1).empty()) << "Null hides the thumb";
  s.SetRect(0, 0, 20, 30);
  Upp::RecordingDraw tall;
  s.Paint(tall);
  EXPECT_TRUE(tall.Drawn().empty()) << "taller than wide paints nothing";
  UseTestSkin(false);
}

// Only the low 16 bits are stored, little-endian. For example, 70000 is 0x11170, which stores 0x70
// 0x11, and -1 stores FF FF. On load the bytes come back unsigned and clamp into the range, so FF
// FF over -10..10 becomes Hi 10. A short read returns false and keeps the earlier value.
TEST(SliderTest, StoresTheLow16BitsAndLoadsThroughTheRange) {
  struct Case {
    int min, max, value;
    std::string bytes;
  };
  const Case stores[] = {
      {-10, 10, -1, Bytes({0xFF, 0xFF})},
      {0, 100, N, Bytes({0x00, 0x00})},
      {0, 100000, 70000, Bytes({0x70, 0x11})},
      {0, 100, 3, Bytes({0x03, 0x00})},
  };
  for (const Case& c : stores) {
    Slider s;
    s.MinMax(c.min, c.max);
    s.SetData(c.value);
    EXPECT_EQ(Store(s), c.bytes) << c.value;
  }
  struct LoadCase {
    int min, max;
    std::string bytes;
    bool ok;
    int value;
  };
  const LoadCase loads[] = {
      {-10, 10, Bytes({0xFF, 0xFF}), true, 10},  // -1 comes back as Hi
      {0, 100, Bytes({0x00, 0x00}), true, 0},      {0, 100, Bytes({0x32, 0x00}), true, 50},
      {0, 70000, Bytes({0x70, 0x11}), true, 4464}, {0, 100, Bytes({0x32}), false, 42},  // short: kept
  };
  for (const LoadCase& l : loads) {
    Slider s;
    s.MinMax(l.min, l.max);
    s.SetData(42);
    EXPECT_EQ(Load(s, l.bytes), l.ok);
    EXPECT_EQ(s.value, l.value) << l.bytes.size();
  }
}

// A slider 109 wide (track 100) over 0..100 in a host, value 50: the thumb
// covers x 50..58.
struct SliderHost {
  // The slider is placed at (10, 10), 20 tall. At turns a slider-local x into a host point on its
  // middle row, y 20.
  Host host;
  Slider s;
  std::string log;
  SliderHost() {
    host.Place(s, QRect(10, 10, 109, 20));
    s.SetData(50);
    s.WhenSlideEnd = [this] { log += "E"; };
    s.WhenAction = [this] { log += "A"; };
  }
  QPoint At(int x) const { return QPoint(10 + x, 20); }
};

// Pressing on the thumb (x 54, inside 50..58) captures the mouse without changing the value. Each
// move sets the value from x and fires WhenAction: x 74 gives 74 - 4 = 70, and x 500 clamps to
// 100. Only the release fires WhenSlideEnd, once.
TEST(SliderTest, DraggingTheThumbMovesTheValueAndReleaseEndsTheSlideOnce) {
  SliderHost h;
  MouseInput in(h.host);
  in.Press(h.At(54));
  EXPECT_TRUE(h.s.HasCapture());
  EXPECT_EQ(h.s.value, 50);
  EXPECT_EQ(h.log, "");
  in.Move(h.At(74));
  EXPECT_EQ(h.s.value, 70);
  in.Move(h.At(500));
  EXPECT_EQ(h.s.value, 100);
  EXPECT_EQ(h.log, "AA") << "no slide end while dragging";
  in.Release(h.At(500));
  EXPECT_EQ(h.log, "AAE");
  EXPECT_FALSE(h.s.HasCapture());
}

// With step 10, a click left of the thumb steps down to 40 and a click right of it steps back up
// to 50, each reporting "EA". Holding the button steps at once, again after kRepeatDelayMs, then
// every kRepeatIntervalMs. Releasing stops the repeats.
TEST(SliderTest, ClicksBesideTheThumbStepAndAHeldButtonRepeats) {
  Upp::TestScheduler clock;
  SliderHost h;
  h.s.step = 10;
  MouseInput in(h.host);
  in.Click(h.At(20));
  EXPECT_EQ(h.s.value, 40);
  in.Click(h.At(90));
  EXPECT_EQ(h.s.value, 50);
  EXPECT_EQ(h.log, "EAEA");
  in.Press(h.At(100));
  EXPECT_EQ(h.s.value, 60);
  clock.Advance(Upp::Ctrl::kRepeatDelayMs);
  EXPECT_EQ(h.s.value, 70);
  clock.Advance(Upp::Ctrl::kRepeatIntervalMs);
  EXPECT_EQ(h.s.value, 80);
  in.Release(h.At(100));
  clock.Advance(200);
  EXPECT_EQ(h.s.value, 80);
}

// With no value there is no thumb to hit, so the click sets the value under x (34 - 4 = 30),
// reports once, and starts no drag.
TEST(SliderTest, AClickOnANullSliderTakesTheValueThere) {
  SliderHost h;
  h.s.SetData(N);
  h.log.clear();
  MouseInput in(h.host);
  in.Click(h.At(34));
  EXPECT_EQ(h.s.value, 30);
  EXPECT_EQ(h.log, "EA");
  EXPECT_FALSE(h.s.HasCapture());
}

// Both disabled and read-only sliders refuse the click and the arrow key, change nothing and
// report nothing.
TEST(SliderTest, DisabledOrReadOnlyIgnoresMouseAndKeys) {
  for (bool disable : {true, false}) {
    SliderHost h;
    if (disable)
      h.s.Disable();
    else
      h.s.SetReadOnly();
    MouseInput in(h.host);
    in.Click(h.At(20));
    EXPECT_FALSE(h.s.Key(Upp::K_RIGHT, 1));
    EXPECT_EQ(h.s.value, 50);
    EXPECT_EQ(h.log, "");
  }
}

// Left and Up step down by one and Right and Down step up. Other keys return false so the parent
// can take them.
TEST(SliderTest, ArrowKeysStepAndOtherKeysPassOn) {
  struct Case {
    Upp::dword key;
    bool handled;
    int value;
  };
  const Case cases[] = {
      {Upp::K_LEFT, true, 49}, {Upp::K_UP, true, 49},     {Upp::K_RIGHT, true, 51},
      {Upp::K_DOWN, true, 51}, {Upp::K_ENTER, false, 50}, {Upp::K_HOME, false, 50},
  };
  for (const Case& c : cases) {
    Slider s;
    s.SetData(50);
    EXPECT_EQ(s.Key(c.key, 1), c.handled) << c.key;
    EXPECT_EQ(s.value, c.value) << c.key;
  }
}

// The control is 164 wide, and the two 32-pixel buttons are frames, leaving 100 for the slider. So
// x 16 hits zoomout and x 148 hits zoomin. The four actions are two clicks, the press step to 4
// and one repeat to 5. Later repeats at Hi report nothing.
TEST(SliderTest, TheZoomButtonsStepAndRepeatWhileHeld) {
  Upp::TestScheduler clock;
  Host host;
  SliderZoom z;
  host.Place(z, QRect(0, 0, 164, 24));
  z.MinMax(0, 5);
  z.SetData(3);
  EXPECT_EQ(z.GetSize().width(), 100) << "two 32-pixel buttons as frames";
  EXPECT_FALSE(z.zoomout.IsWantFocus());
  EXPECT_FALSE(z.zoomin.IsWantFocus());
  int actions = 0;
  z.WhenAction = [&] { ++actions; };
  MouseInput in(host);
  in.Click(QPoint(16, 12));
  EXPECT_EQ(z.value, 2);
  in.Click(QPoint(148, 12));
  EXPECT_EQ(z.value, 3);
  in.Press(QPoint(148, 12));
  clock.Advance(Upp::Ctrl::kRepeatDelayMs + 10 * Upp::Ctrl::kRepeatIntervalMs);
  in.Release(QPoint(148, 12));
  EXPECT_EQ(z.value, 5) << "held: repeats up to Hi";
  EXPECT_EQ(actions, 4);
}

}  // namespace
}  // namespace GUI_EX
