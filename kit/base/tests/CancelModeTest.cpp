// What interrupts a press: a popup that takes the activation, a modal loop
// and the loss of the window's activation each end the press in progress
// (no capture, repeat or hold follows it) and send CancelMode to the
// control that had the capture and to the controls of the window that was
// active; a popup that leaves the activation alone (a tip) interrupts
// nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "EventLog.h"
#include "MouseInput.h"
#include "Popup.h"
#include "Scheduler.h"

namespace {

using kittest::Log;
using kittest::LogCtrl;

// An open window (300 x 200) holding a capturing control and a bystander.
struct Desk {
  Upp::ScopedWorkArea area{QRect(0, 0, 800, 600)};
  Log log;
  LogCtrl window{"window", log}, grip{"grip", log}, other{"other", log};
  kittest::MouseInput mouse{window};
  Desk() {
    window.SetRect(100, 100, 300, 200);
    grip.SetRect(10, 10, 50, 50);
    other.SetRect(100, 10, 50, 50);
    grip.capture_on_down = true;
    for (LogCtrl* c : {&window, &grip, &other}) c->log_moves = false;
    window.Add(grip);
    window.Add(other);
    window.Open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Only the lines that say how the press ended.
  Log Ends() const {
    Log out;
    for (const std::string& s : log)
      if (s.find("CancelMode") != std::string::npos || s.find("Repeat") != std::string::npos ||
          s.find("Hold") != std::string::npos)
        out.push_back(s);
    return out;
  }
};

TEST(CancelMode, APopupOrALoopThatStartsDuringAPressEndsIt) {
  struct Case {
    const char* name;
    std::function<void(Desk&)> interrupt;
    Log ends;
  };
  const std::vector<Case> cases = {
      {"a popup that takes the activation",
       [](Desk& d) {
         Upp::Ctrl menu;
         menu.SetRect(120, 400, 80, 40);
         menu.PopUp(&d.window, true);
       },
       {"window:CancelMode", "grip:CancelMode(captured)", "other:CancelMode"}},
      {"a modal loop",
       [](Desk&) {
         kittest::ScopedModalDriver driver([](Upp::Ctrl& w) { w.Break(Upp::IDOK); });
         Upp::Ctrl box;
         box.SetRect(150, 150, 100, 50);
         box.RunModal();
       },
       {"window:CancelMode", "grip:CancelMode(captured)", "other:CancelMode"}},
      {"a tip: nothing ends",
       [](Desk& d) {
         Upp::Ctrl tip;
         tip.SetRect(120, 400, 80, 40);
         tip.PopUp(&d.window, false);
         tip.Close();
       },
       {"grip:LeftRepeat(5,5)", "grip:LeftRepeat(5,5)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Upp::TestScheduler clock;
    Desk d;
    d.mouse.Move({15, 15});
    if (!QTest::qWaitForWindowActive(&d.window)) GTEST_SKIP() << "the platform does not activate windows";
    d.mouse.Press({15, 15});
    c.interrupt(d);
    if (c.ends.size() > 2) {
      EXPECT_EQ(Upp::Ctrl::GetCaptureCtrl(), nullptr);
      EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    // Still held a while: an ended press neither repeats nor holds.
    clock.Advance(Upp::Ctrl::kRepeatDelayMs + Upp::Ctrl::kRepeatIntervalMs);
    EXPECT_EQ(d.Ends(), c.ends);
    d.mouse.Release({15, 15});
    d.log.clear();
    d.mouse.Click({120, 30});
    EXPECT_EQ(kittest::Clicks(d.log), (Log{"other:LeftDown(20,20)", "other:LeftUp(20,20)"}))
        << "the next click is the other's";
  }
}

TEST(CancelMode, AWindowThatLosesTheActivationEndsItsPress) {
  Upp::TestScheduler clock;
  Desk d;
  if (!QTest::qWaitForWindowActive(&d.window)) GTEST_SKIP() << "the platform does not activate windows";
  d.mouse.Move({15, 15});
  d.mouse.Press({15, 15});
  Upp::Ctrl elsewhere;
  elsewhere.SetRect(500, 100, 100, 100);
  elsewhere.Open();
  if (!QTest::qWaitForWindowActive(&elsewhere)) GTEST_SKIP() << "the platform did not move the activation";
  clock.Advance(Upp::Ctrl::kRepeatDelayMs + Upp::Ctrl::kRepeatIntervalMs);
  EXPECT_EQ(d.Ends(), (Log{"window:CancelMode", "grip:CancelMode(captured)", "other:CancelMode"}));
  EXPECT_EQ(Upp::Ctrl::GetCaptureCtrl(), nullptr);
}

}  // namespace
