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

// A top-level window that was hidden while open (the editor while its game
// runs) comes back with Show; one that was closed or never opened stays
// off the screen until it is opened.
TEST(CtrlState, AnOpenWindowHiddenComesBackWithShow) {
  struct Case {
    const char* name;
    bool open, closeBetween, visibleAfterShow;
  } const cases[] = {
      {"open, hidden, shown", true, false, true},
      {"open, hidden, closed, shown", true, true, false},
      {"never opened, hidden, shown", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ctrl w;
    w.SetRect(0, 0, 80, 40);
    if (c.open) w.Open();
    w.Hide();
    EXPECT_FALSE(w.IsOpen());
    if (c.closeBetween) w.Close();
    w.Show();
    EXPECT_EQ(w.IsOpen(), c.visibleAfterShow);
    EXPECT_TRUE(w.IsShown());
  }
}

}  // namespace
