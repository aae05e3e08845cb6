// Control state: editable apart from enabled, the modified flag of a tree,
// CancelMode through a tree, default sizes from the frames, a window hidden
// and shown again.
#include <gtest/gtest.h>

#include "EventLog.h"
#include "MouseInput.h"

namespace {

using namespace Upp;
using kittest::Log;
using kittest::LogCtrl;

TEST(CtrlState, ReadOnlyIsNotDisabled) {
  Log log;
  LogCtrl c("c", log);
  c.SetRect(0, 0, 50, 20);
  c.SetEditable(false);
  EXPECT_TRUE(c.IsReadOnly());
  EXPECT_TRUE(c.IsEnabled());
  kittest::MouseInput m(c);
  m.Click({5, 5});
  EXPECT_EQ(log.back(), "c:LeftUp(5,5)") << "a read-only control still hears the mouse and decides";
  c.Disable();
  EXPECT_FALSE(c.IsEnabled());
  EXPECT_FALSE(c.IsEditable());
  c.SetEditable();
  EXPECT_TRUE(c.IsEditable());
  EXPECT_FALSE(c.IsEnabled()) << "the two flags are apart";
}

TEST(CtrlState, ModifiedIsAnyInTheTree) {
  Ctrl top, mid, leaf;
  top.Add(mid);
  mid.Add(leaf);
  EXPECT_FALSE(top.IsModified());
  leaf.SetModify();
  EXPECT_TRUE(top.IsModified());
  EXPECT_FALSE(top.IsModifySet()) << "the top's own flag stays clear";
  top.ClearModify();
  EXPECT_FALSE(leaf.IsModified());
}

class Cancelling : public Ctrl {
 public:
  Cancelling(const char* name, std::vector<std::string>& log) : name_(name), log_(&log) {}
  void CancelMode() override { log_->push_back(name_); }

 private:
  const char* name_;
  std::vector<std::string>* log_;
};

TEST(CtrlState, CancelModeReachesEveryDescendantInOrder) {
  std::vector<std::string> log;
  Cancelling top("top", log), a("a", log), a1("a1", log), b("b", log);
  top << a << b;
  a.Add(a1);
  top.CancelModeDeep();
  EXPECT_EQ(log, (std::vector<std::string>{"top", "a", "a1", "b"}));
}

TEST(CtrlState, DefaultSizesComeFromTheFrames) {
  Ctrl c;
  c.SetFrame(ViewFrame());
  EXPECT_EQ(c.GetMinSize(), QSize(2, 2));
  EXPECT_EQ(c.GetStdSize(), QSize(2, 2));
}

// Show and Hide of a window: a hidden open window shows again, while a
// window that was never opened, or was closed, stays off the screen.
TEST(CtrlState, ShowOfATopWindow) {
  struct Case {
    const char* name;
    std::function<void(Ctrl&)> before;
    bool visible;
  };
  const std::vector<Case> cases = {
      {"hidden after opening", [](Ctrl& w) { w.Open(), w.Hide(); }, true},
      {"never opened", [](Ctrl&) {}, false},
      {"hidden, never opened", [](Ctrl& w) { w.Hide(); }, false},
      {"closed", [](Ctrl& w) { w.Open(), w.Close(); }, false},
      {"hidden, then closed", [](Ctrl& w) { w.Open(), w.Hide(), w.Close(); }, false},
  };
  for (const Case& c : cases) {
    Ctrl window;
    window.SetRect(10, 10, 100, 80);
    c.before(window);
    window.Show();
    EXPECT_EQ(window.isVisible(), c.visible) << c.name;
    EXPECT_EQ(window.IsOpen(), c.visible) << c.name;
    EXPECT_TRUE(window.IsShown()) << c.name;
    window.Close();
  }
}

}  // namespace
