// Mouse input of the control base, as tables: the order and codes of the
// events a child passes up its parent chain, click series, the drag
// threshold, left-button auto-repeat and hold on the steppable scheduler,
// capture while a button is held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleHints>
#include <functional>

#include "EventLog.h"
#include "MouseInput.h"
#include "Scheduler.h"

namespace {

using kittest::Log;
using kittest::LogCtrl;
using kittest::MouseInput;

// top (200 x 200) > mid at (10, 10) 100 x 100 > leaf at (10, 10) 50 x 50:
// the leaf's (0, 0) is the top's (20, 20).
struct Tree {
  // log precedes the controls, which hold a reference to it, so it is built first and outlives
  // them.
  Log log;
  LogCtrl top{"top", log}, mid{"mid", log}, leaf{"leaf", log};
  // mouse is declared after top and sends every event in top's coordinates.
  MouseInput mouse{top};
  Tree() {
    top.SetRect(0, 0, 200, 200);
    mid.SetRect(10, 10, 100, 100);
    // The leaf sits at (10, 10) inside mid, which sits at (10, 10) inside top, so a top point
    // minus (20, 20) gives the leaf's point.
    leaf.SetRect(10, 10, 50, 50);
    top.Add(mid);
    mid.Add(leaf);
  }
};

struct MouseCase {
  const char* name;
  std::function<void(Tree&)> act;  // the mouse is already in the leaf at (25, 25)
  Log expected;
};

// Before the leaf's own handler runs, mid and then top receive a child line with the leaf, a code
// and the leaf-local point. The code pairs with the handler that follows: 129 with LeftDown, 145
// with LeftUp, 80 with MouseWheel, 32 with MouseMove. The top point (25, 25) becomes the leaf's
// (5, 5).
TEST(CtrlMouse, ChildEventsGoUpTheParentChainBeforeTheChildHandlesThem) {
  const std::vector<MouseCase> cases = {
      {"left click",
       [](Tree& t) {
         t.mouse.Click({25, 25});
       },
       {"mid:child(leaf,129,(5,5))", "top:child(leaf,129,(5,5))", "leaf:LeftDown(5,5)",
        "mid:child(leaf,145,(5,5))", "top:child(leaf,145,(5,5))", "leaf:LeftUp(5,5)"}},
      {"right click",
       [](Tree& t) {
         t.mouse.Click({26, 27}, Qt::RightButton);
       },
       {"mid:child(leaf,130,(6,7))", "top:child(leaf,130,(6,7))", "leaf:RightDown(6,7)",
        "mid:child(leaf,146,(6,7))", "top:child(leaf,146,(6,7))", "leaf:RightUp(6,7)"}},
      {"middle click",
       [](Tree& t) {
         t.mouse.Click({25, 25}, Qt::MiddleButton);
       },
       {"mid:child(leaf,131,(5,5))", "top:child(leaf,131,(5,5))", "leaf:MiddleDown(5,5)",
        "mid:child(leaf,147,(5,5))", "top:child(leaf,147,(5,5))", "leaf:MiddleUp(5,5)"}},
      {"wheel, 120 a notch",
       [](Tree& t) {
         t.mouse.Wheel({25, 25}, -240);
       },
       {"mid:child(leaf,80,(5,5),-240)", "top:child(leaf,80,(5,5),-240)", "leaf:MouseWheel(5,5)-240"}},
      {"move inside",
       [](Tree& t) {
         t.mouse.Move({30, 25});
       },
       {"mid:child(leaf,32,(10,5))", "top:child(leaf,32,(10,5))", "leaf:MouseMove(10,5)"}},
      {"move out of the leaf into mid: leave, then enter",
       [](Tree& t) {
         // x = 75 lies past the leaf's right edge at 70. The leaf gets MouseLeave, logged with (0,
         // 0). Mid then gets MouseEnter at (75 − 10, 25 − 10) = (65, 15), relayed only to top.
         t.mouse.Move({75, 25});
       },
       {"mid:child(leaf,48,(0,0))", "top:child(leaf,48,(0,0))", "leaf:MouseLeave",
        "top:child(mid,16,(65,15))", "mid:MouseEnter(65,15)", "top:child(mid,32,(65,15))",
        "mid:MouseMove(65,15)"}},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    // Starting inside the leaf keeps the first event of each case from being an enter.
    t.mouse.Move({25, 25});
    t.log.clear();
    c.act(t);
    EXPECT_EQ(t.log, c.expected);
  }
}

TEST(CtrlMouse, EnterAndCursorQueryOnTheFirstMove) {
  Tree t;
  // log_cursor is turned on only here. On the first move, the cursor query follows MouseEnter and
  // MouseMove and is relayed up like they are.
  t.leaf.log_cursor = t.mid.log_cursor = t.top.log_cursor = true;
  t.mouse.Move({25, 25});
  EXPECT_EQ(t.log, (Log{"mid:child(leaf,16,(5,5))", "top:child(leaf,16,(5,5))", "leaf:MouseEnter(5,5)",
                        "mid:child(leaf,32,(5,5))", "top:child(leaf,32,(5,5))", "leaf:MouseMove(5,5)",
                        "mid:child(leaf,64,(5,5))", "top:child(leaf,64,(5,5))", "leaf:CursorImage(5,5)"}));
}

// Within a series the second press is logged as LeftDouble and the third as LeftTriple, instead of
// LeftDown. Two separate Click calls stay two LeftDowns. A second press 20 pixels off on each axis
// also starts anew, at leaf point (25, 25).
TEST(CtrlMouse, ClickSeriesCountWithinTheDoubleClickInterval) {
  struct Case {
    const char* name;
    std::function<void(MouseInput&)> act;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"double",
       [](MouseInput& m) {
         m.DoubleClick({25, 25});
       },
       {"leaf:LeftDown(5,5)", "leaf:LeftUp(5,5)", "leaf:LeftDouble(5,5)", "leaf:LeftUp(5,5)"}},
      {"triple",
       [](MouseInput& m) {
         m.TripleClick({25, 25});
       },
       {"leaf:LeftDown(5,5)", "leaf:LeftUp(5,5)", "leaf:LeftDouble(5,5)", "leaf:LeftUp(5,5)",
        "leaf:LeftTriple(5,5)", "leaf:LeftUp(5,5)"}},
      {"two clicks apart are two downs",
       [](MouseInput& m) {
         m.Click({25, 25});
         m.Click({25, 25});
       },
       {"leaf:LeftDown(5,5)", "leaf:LeftUp(5,5)", "leaf:LeftDown(5,5)", "leaf:LeftUp(5,5)"}},
      {"second press too far away",
       [](MouseInput& m) {
         m.Press({25, 25});
         m.Release({25, 25});
         m.Press({45, 45});
         m.Release({45, 45});
       },
       {"leaf:LeftDown(5,5)", "leaf:LeftUp(5,5)", "leaf:LeftDown(25,25)", "leaf:LeftUp(25,25)"}},
      {"right double",
       [](MouseInput& m) {
         m.DoubleClick({25, 25}, Qt::RightButton);
       },
       {"leaf:RightDown(5,5)", "leaf:RightUp(5,5)", "leaf:RightDouble(5,5)", "leaf:RightUp(5,5)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    t.mouse.Move({25, 25});
    t.log.clear();
    c.act(t.mouse);
    // Keeping only the lines that start with "leaf:" drops the parents' child relays.
    Log own;
    for (const std::string& s : t.log)
      if (s.rfind("leaf:", 0) == 0) own.push_back(s);
    EXPECT_EQ(own, c.expected);
  }
}

// Clicks a test makes through inputs of their own, one after the other, as
// a person's clicks seconds apart: never a series.
TEST(CtrlMouse, ClicksThroughSeparateInputsAreSeparateClicks) {
  Tree t;
  t.mouse.Move({25, 25});
  t.log.clear();
  // A separate MouseInput sits between two ClickAt calls, and all three still log a plain
  // LeftDown.
  kittest::ClickAt(t.top, t.leaf, {5, 5});
  MouseInput(t.top).Click({25, 25});
  kittest::ClickAt(t.top, t.leaf, {5, 5});
  Log own;
  for (const std::string& s : t.log)
    if (s.rfind("leaf:", 0) == 0) own.push_back(s);
  EXPECT_EQ(own, (Log{"leaf:LeftDown(5,5)", "leaf:LeftUp(5,5)", "leaf:LeftDown(5,5)", "leaf:LeftUp(5,5)",
                      "leaf:LeftDown(5,5)", "leaf:LeftUp(5,5)"}));
}

TEST(CtrlMouse, LeftDragOnceAtThePlatformsDragDistance) {
  // The distance comes from the platform. The assertion keeps d − 1 and d / 2 meaningful for the
  // cases below.
  const int d = QApplication::startDragDistance();
  ASSERT_GT(d, 2);
  struct Case {
    const char* name;
    std::vector<QPoint> moves;  // offsets from the press point, button held
    int drags;
  };
  const std::vector<Case> cases = {
      {"one short of the distance", {{d - 1, 0}}, 0},
      {"exactly the distance across", {{d, 0}}, 1},
      {"exactly the distance down", {{0, -d}}, 1},
      {"diagonal, summed", {{d / 2, d - d / 2}}, 1},
      {"far and back again: still one", {{d, 0}, {0, 0}, {2 * d, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    // Moves are not logged here, so the log holds mostly the press, release and drag lines that
    // are counted.
    t.leaf.log_moves = t.mid.log_moves = t.top.log_moves = false;
    t.mouse.Move({30, 30});
    t.mouse.Press({30, 30});
    for (QPoint m : c.moves) t.mouse.Move(QPoint(30, 30) + m);
    t.mouse.Release(QPoint(30, 30) + c.moves.back());
    int drags = 0;
    for (const std::string& s : t.log) {
      if (s.rfind("leaf:LeftDrag", 0) == 0) {
        ++drags;
        // The drag reports where the button went down: top (30, 30) is the leaf's (10, 10), not
        // the point that crossed the distance.
        EXPECT_EQ(s, "leaf:LeftDrag(10,10)") << "the drag reports the press point";
      }
    }
    EXPECT_EQ(drags, c.drags);
  }
  // Moving three times the distance without a press must log no LeftDrag at all.
  Tree t;  // without the button held nothing drags
  t.mouse.Move({30, 30});
  t.mouse.Move({30 + 3 * d, 30});
  for (const std::string& s : t.log) EXPECT_EQ(s.find("LeftDrag"), std::string::npos);
}

TEST(CtrlMouse, LeftRepeatRunsOnTheSchedulerWhileTheButtonIsHeld) {
  // The clock comes before the Tree and drives the repeat timers by Advance, not by wall time.
  Upp::TestScheduler clock;
  Tree t;
  t.mouse.Move({25, 25});
  t.mouse.Press({25, 25});
  struct Step {
    int advance;
    int repeats;  // in total so far
  };
  const int first = Upp::Ctrl::kRepeatDelayMs, next = Upp::Ctrl::kRepeatIntervalMs;
  // The totals follow the timers. At kRepeatDelayMs − 10 there are none. At kRepeatDelayMs there
  // is the first. kRepeatIntervalMs − 10 later there is still one, then two, and two more
  // intervals bring the total to four.
  const std::vector<Step> steps = {
      {first - 10, 0}, {10, 1}, {next - 10, 1}, {10, 2}, {2 * next, 4},
  };
  auto repeats = [&] {
    int n = 0;
    for (const std::string& s : t.log) n += s == "leaf:LeftRepeat(5,5)";
    return n;
  };
  for (const Step& s : steps) {
    clock.Advance(s.advance);
    EXPECT_EQ(repeats(), s.repeats) << "at " << clock.Now() << " ms";
  }
  // The repeat follows the mouse: moved onto (35, 30), held.
  t.mouse.Move({35, 30});
  clock.Advance(next);
  // The repeat reports the latest mouse point: (35, 30) − (20, 20) = (15, 10).
  EXPECT_EQ(t.log.back(), "leaf:LeftRepeat(15,10)");
  t.mouse.Release({35, 30});
  // After the release no repeat fires, and no timer is left pending.
  clock.Advance(10 * first);
  EXPECT_EQ(repeats(), 4);
  EXPECT_EQ(clock.PendingCount(), 0);
}

// The steps share one Tree, so each one starts from the state the one before it left. Under
// capture, points are leaf-local even outside the leaf: (150, 160) gives (130, 140), and (5, 8)
// gives (−15, −12). The capture lasts until the left release, because the left button stays held
// through the right press and release.
TEST(CtrlMouse, CaptureRoutesEveryEventToTheCapturingControlWhileAButtonIsHeld) {
  Tree t;
  t.leaf.capture_on_down = true;
  struct Step {
    const char* name;
    std::function<void(MouseInput&)> act;
    std::string last;  // the last line logged
    bool captured;     // afterwards
  };
  const std::vector<Step> steps = {
      {"press captures",
       [](MouseInput& m) {
         m.Press({25, 25});
       },
       "leaf:LeftDown(5,5)", true},
      {"a move over the top goes to the leaf, in its coordinates",
       [](MouseInput& m) {
         m.Move({150, 160});
       },
       "leaf:MouseMove(130,140)", true},
      {"the wheel too",
       [](MouseInput& m) {
         m.Wheel({150, 150}, 120);
       },
       "leaf:MouseWheel(130,130)120", true},
      {"a right press left of it as well",
       [](MouseInput& m) {
         m.Press({5, 8}, Qt::RightButton);
       },
       "leaf:RightDown(-15,-12)", true},
      {"its release: the left button is still held",
       [](MouseInput& m) {
         m.Release({5, 8}, Qt::RightButton);
       },
       "leaf:RightUp(-15,-12)", true},
      {"the left release still reaches the leaf, and ends the capture",
       [](MouseInput& m) {
         m.Release({150, 160});
       },
       "leaf:LeftUp(130,140)", false},
      {"the next move goes where the mouse is",
       [](MouseInput& m) {
         m.Move({150, 161});
       },
       "top:MouseMove(150,161)", false},
      {"and so does the next press",
       [](MouseInput& m) {
         m.Press({150, 161});
       },
       "top:LeftDown(150,161)", false},
  };
  // The mouse is moved into the leaf first, so the first press lands on it.
  t.mouse.Move({25, 25});
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act(t.mouse);
    ASSERT_FALSE(t.log.empty());
    EXPECT_EQ(t.log.back(), s.last);
    EXPECT_EQ(t.leaf.HasCapture(), s.captured);
    // GetCaptureCtrl is static, so the capture is checked across all controls, not just on the
    // leaf.
    EXPECT_EQ(Upp::Ctrl::GetCaptureCtrl(), s.captured ? &t.leaf : nullptr);
  }
}

// A control that captures on a press and never releases: the base ends the
// capture with the button, so the next click reaches the control under the
// mouse. Also when the capture was set while no button was held.
TEST(CtrlMouse, ACaptureNobodyReleasesEndsWithTheButton) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> act;
  };
  const std::vector<Case> cases = {
      {"left click",
       [](Tree& t) {
         t.mouse.Click({25, 25});
       }},
      {"right click",
       [](Tree& t) {
         t.mouse.Click({25, 25}, Qt::RightButton);
       }},
      {"double click",
       [](Tree& t) {
         t.mouse.DoubleClick({25, 25});
       }},
      {"a drag out of it",
       [](Tree& t) {
         t.mouse.Press({25, 25});
         t.mouse.Move({150, 150});
         t.mouse.Release({150, 150});
       }},
      {"set without a button: ends at the next move",
       [](Tree& t) {
         t.leaf.SetCapture();
         t.mouse.Move({26, 25});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    t.leaf.capture_on_down = true;
    t.leaf.log_moves = t.mid.log_moves = t.top.log_moves = false;
    t.mouse.Move({25, 25});
    c.act(t);
    // Both the kit's capture and Qt's mouse grab must be gone. Otherwise the click below would
    // still go to the leaf.
    EXPECT_EQ(Upp::Ctrl::GetCaptureCtrl(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    t.log.clear();
    // (150, 150) lies outside mid, which ends at 110, so the click must log on top.
    t.mouse.Click({150, 150});
    EXPECT_EQ(kittest::Clicks(t.log), (Log{"top:LeftDown(150,150)", "top:LeftUp(150,150)"}));
  }
}

TEST(CtrlMouse, LeftHoldOnceWhenTheButtonStaysDown) {
  // The hold delay comes from the platform's style hints, so the cases scale with it.
  const int hold = QGuiApplication::styleHints()->mousePressAndHoldInterval();
  const int d = QApplication::startDragDistance();
  struct Case {
    const char* name;
    std::function<void(MouseInput&)> whileHeld;  // the left button is down at (25, 25)
    int held;                                    // ms before the release
    Log holds;
  };
  // A hold fires once, even when held for three delays. It does not fire when released 10 ms
  // early. It reports the moved point, (27, 26) as (7, 6). A move of the full drag distance makes
  // a drag instead of a hold.
  const std::vector<Case> cases = {
      {"held still", [](MouseInput&) {}, 3 * hold, {"leaf:LeftHold(5,5)"}},
      {"released just before", [](MouseInput&) {}, hold - 10, {}},
      {"moved a little: where the mouse is",
       [](MouseInput& m) {
         m.Move({27, 26});
       },
       hold,
       {"leaf:LeftHold(7,6)"}},
      {"a drag is no hold",
       [d](MouseInput& m) {
         m.Move({25 + d, 25});
       },
       2 * hold,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Upp::TestScheduler clock;
    Tree t;
    t.mouse.Move({25, 25});
    t.mouse.Press({25, 25});
    c.whileHeld(t.mouse);
    clock.Advance(c.held);
    t.mouse.Release({25, 25});
    // Advancing after the release checks that no hold fires late.
    clock.Advance(3 * hold);
    Log holds;
    for (const std::string& s : t.log)
      if (s.find("Hold") != std::string::npos) holds.push_back(s);
    EXPECT_EQ(holds, c.holds);
  }
}

// The capture is set on a control that is destroyed at the end of the block. The capture must end,
// and the next move reaches top at its own point.
TEST(CtrlMouse, CaptureEndsWhenTheControlDies) {
  Tree t;
  {
    LogCtrl gone("gone", t.log);
    t.top.Add(gone);
    gone.SetCapture();
  }
  EXPECT_EQ(Upp::Ctrl::GetCaptureCtrl(), nullptr);
  t.mouse.Move({150, 160});
  EXPECT_EQ(t.log.back(), "top:MouseMove(150,160)");
}

}  // namespace

namespace {

// Shows the resize cursor over its right half.
class SplitCursor : public Upp::Ctrl {
 public:
  // The right half starts at width / 2. For width 100, x = 50 gets the resize cursor and x = 49
  // the arrow.
  QCursor CursorImage(QPoint p, Upp::dword) override {
    return QCursor(p.x() >= GetSize().width() / 2 ? Qt::SizeHorCursor : Qt::ArrowCursor);
  }
};

TEST(CtrlMouse, CursorIsAskedOnEveryMove) {
  SplitCursor c;
  c.SetRect(0, 0, 100, 20);
  MouseInput m(c);
  // Each move changes the expected shape, so a cursor that is not set again on a move would show
  // up as a mismatch.
  const std::vector<std::pair<int, Qt::CursorShape>> moves = {
      {10, Qt::ArrowCursor}, {60, Qt::SizeHorCursor}, {49, Qt::ArrowCursor}, {50, Qt::SizeHorCursor}};
  for (auto [x, shape] : moves) {
    m.Move({x, 5});
    EXPECT_EQ(c.cursor().shape(), shape) << "x " << x;
  }
}

}  // namespace
