// The modal loop: exit codes set by Break, a closed window ending its loop
// with IDEXIT, Accept deciding AcceptBreak, nested loops, and a real event
// loop ended by a queued Break (no test ever waits on a person).
#include <gtest/gtest.h>

#include <QTimer>

#include "Ctrl.h"
#include "MouseInput.h"

namespace {

using namespace Upp;

// Accept answers with ok, so a window holding this control refuses AcceptBreak until ok is set.
class Refusing : public Ctrl {
 public:
  bool Accept() override { return ok; }
  bool ok = false;
};

// Each case runs a real RunModal whose driver acts while the loop runs. The expected code must
// match both the return value and GetExitCode. The first case expects IDOK to be 1. A later Break
// replaces an earlier one, and Close keeps a code already set.
TEST(ModalLoop, ExitCodes) {
  struct Case {
    const char* name;
    std::function<void(Ctrl&)> drive;
    int code;
  };
  const std::vector<Case> cases = {
      {"Break with a code", [](Ctrl& w) { w.Break(IDOK); }, 1},
      {"Break without one", [](Ctrl& w) { w.Break(); }, IDEXIT},
      {"the last Break wins", [](Ctrl& w) { w.Break(7), w.Break(6); }, 6},
      {"Close ends the loop with IDEXIT", [](Ctrl& w) { w.Close(); }, IDEXIT},
      {"Close after Break keeps the code", [](Ctrl& w) { w.Break(1), w.Close(); }, 1},
      {"nothing", [](Ctrl&) {}, 0},
  };
  for (const Case& c : cases) {
    // The driver is called with the running window, so it checks InLoop and IsOpen before it acts.
    kittest::ScopedModalDriver driver([&](Ctrl& w) {
      EXPECT_TRUE(w.InLoop());
      EXPECT_TRUE(w.IsOpen());
      c.drive(w);
    });
    Ctrl window;
    window.SetRect(10, 10, 100, 100);
    EXPECT_EQ(window.RunModal(), c.code) << c.name;
    EXPECT_EQ(window.GetExitCode(), c.code) << c.name;
    EXPECT_FALSE(window.InLoop());
  }
}

// The refusal of the child makes AcceptBreak(IDOK) return false. Once ok is set, it returns true
// and the loop ends with IDOK.
TEST(ModalLoop, AcceptBreakAsksTheChildren) {
  Ctrl window;
  Refusing field;
  window.Add(field);
  kittest::ScopedModalDriver driver([&](Ctrl& w) {
    EXPECT_FALSE(w.AcceptBreak(IDOK));
    field.ok = true;
    EXPECT_TRUE(w.AcceptBreak(IDOK));
  });
  EXPECT_EQ(window.RunModal(), IDOK);
}

TEST(ModalLoop, NestedLoopsEndInnermostFirst) {
  Ctrl outer, inner;
  std::vector<std::string> trail;
  kittest::ScopedModalDriver driver([&](Ctrl& w) {
    if (&w == &outer) {
      trail.push_back("outer runs inner: " + std::to_string(inner.RunModal()));
      w.Break(IDYES);
    } else {
      w.Break(IDNO);
    }
  });
  EXPECT_EQ(outer.RunModal(), IDYES);
  EXPECT_EQ(trail, (std::vector<std::string>{"outer runs inner: 7"}));
}

// The Break is queued on the event loop, not called by a driver. The window stays open and
// application-modal after the loop ends, until Close.
TEST(ModalLoop, ARealLoopEndsOnAQueuedBreak) {
  Ctrl window;
  window.SetRect(10, 10, 50, 50);
  QTimer::singleShot(0, &window, [&] { window.Break(IDCANCEL); });
  EXPECT_EQ(window.RunModal(), IDCANCEL);
  EXPECT_EQ(window.windowModality(), Qt::ApplicationModal) << "still open, still modal";
  window.Close();
  EXPECT_FALSE(window.IsOpen());
}

}  // namespace
