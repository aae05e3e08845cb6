// The application that keeps an error escaping one event from ending the
// program: what a failed click, key or slot reports, that the window takes
// the next click where the person clicks, that a failure while reporting
// stacks no second report, and that without a report the error goes on to
// the sender as before.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "GuardedApplication.h"
#include "MouseInput.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

Upp::GuardedApplication& GuardedApp() {
  return dynamic_cast<Upp::GuardedApplication&>(*QCoreApplication::instance());
}

// While it lives, what is allocated is no leak to the leak checker: a failed
// event leaves what Qt's frames held unfreed (GuardedApplication.h says why).
// Without the leak checker it does nothing, and its variables go unused.
struct [[maybe_unused]] GuardedLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  GuardedLeaksIgnored() { __lsan_disable(); }
  ~GuardedLeaksIgnored() { __lsan_enable(); }
#endif
};

// Reports into `seen` while it lives.
struct GuardedReports {
  std::vector<std::string> seen;
  GuardedReports() {
    GuardedApp().WhenEscaped = [this](const std::exception& e) { seen.emplace_back(e.what()); };
  }
  ~GuardedReports() { GuardedApp().WhenEscaped = {}; }
};

// A control that takes the mouse on a press and fails, when told to, in its
// release before it lets go, as a control that fails halfway does; each
// press and release it logs.
struct GuardedFailingCtrl : Upp::Ctrl {
  std::function<void()> failOnce;
  std::vector<std::string>* log = nullptr;
  std::string name;
  void LeftDown(QPoint, Upp::dword) override {
    SetCapture();
    log->push_back(name + " down");
  }
  void LeftUp(QPoint, Upp::dword) override {
    log->push_back(name + " up");
    if (auto fail = std::exchange(failOnce, {})) fail();
    ReleaseCapture();
  }
  bool Key(Upp::dword, int) override {
    log->push_back(name + " key");
    if (auto fail = std::exchange(failOnce, {})) fail();
    return true;
  }
};

// A window of two controls side by side, "left" and "right".
struct GuardedWindow {
  std::vector<std::string> log;
  Upp::Ctrl top;
  GuardedFailingCtrl left, right;
  GuardedWindow() {
    top.SetRect(0, 0, 200, 100);
    for (auto [c, n, x] : {std::tuple{&left, "left", 0}, std::tuple{&right, "right", 100}}) {
      c->log = &log;
      c->name = n;
      c->SetRect(x, 0, 100, 100);
      top.Add(*c);
    }
    // Qt's guarded pointers to the controls share a count made here, which
    // the skipped destructors of a failed event never let go of.
    GuardedLeaksIgnored shown;
    top.show();
  }
};

TEST(GuardedApplication, AFailedClickOrKeyIsReportedAndTheNextClickGoesWhereThePersonClicks) {
  const struct {
    const char* name;
    std::function<void()> fail;
    bool byKey;
    std::string report;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, false, "std::bad_alloc"},
      {"too long", [] { throw std::length_error("vector too long"); }, false, "vector too long"},
      {"key", [] { throw std::runtime_error("no room"); }, true, "no room"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuardedReports reports;
    GuardedWindow w;
    kittest::MouseInput mouse(w.top);
    w.left.failOnce = c.fail;
    {
      GuardedLeaksIgnored failing;
      if (c.byKey) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&w.left, &press);
      } else {
        mouse.Click({50, 50});
      }
    }
    EXPECT_EQ(reports.seen, std::vector<std::string>{c.report});
    w.log.clear();
    mouse.Click({150, 50});
    mouse.Click({50, 50});
    EXPECT_EQ(w.log, (std::vector<std::string>{"right down", "right up", "left down", "left up"}));
    EXPECT_EQ(reports.seen.size(), 1u);
  }
}

TEST(GuardedApplication, AFailedSlotIsReportedAndTheLoopGoesOn) {
  GuardedReports reports;
  bool after = false;
  QTimer::singleShot(0, [] { throw std::bad_alloc(); });
  QTimer::singleShot(0, [&] { after = true; });
  {
    GuardedLeaksIgnored failing;
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(reports.seen, std::vector<std::string>{"std::bad_alloc"});
  EXPECT_TRUE(after);
}

// The report itself clicks the control that failed, which fails again: the
// second failure is dropped, not reported within the first report.
TEST(GuardedApplication, AFailureWhileReportingIsNotReportedAgain) {
  GuardedWindow w;
  kittest::MouseInput mouse(w.top);
  int reports = 0;
  GuardedApp().WhenEscaped = [&](const std::exception&) {
    ++reports;
    w.left.failOnce = [] { throw std::bad_alloc(); };
    mouse.Click({50, 50});
  };
  w.left.failOnce = [] { throw std::bad_alloc(); };
  {
    GuardedLeaksIgnored failing;
    mouse.Click({50, 50});
  }
  GuardedApp().WhenEscaped = {};
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(w.log, (std::vector<std::string>{"left down", "left up", "left down", "left up"}));
}

TEST(GuardedApplication, WithoutAReportTheErrorReachesTheSender) {
  GuardedWindow w;
  kittest::MouseInput mouse(w.top);
  w.left.failOnce = [] { throw std::runtime_error("passed on"); };
  GuardedLeaksIgnored failing;
  EXPECT_THROW(mouse.Click({50, 50}), std::runtime_error);
}

}  // namespace
