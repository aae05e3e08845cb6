// The manager's mouse dispatch, frame by frame, with the frame's input built
// the way the window's message handling builds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GUIButton.h"
#include "gui/GUIManager.h"
#include "gui/GUISlider.h"
#include "gui/GUISwitch.h"
#include "gui/GUITabBar.h"
#include "core/Input.h"
#include "RecordingPainter.h"

namespace {

// One input event of a frame.
struct Event {
  enum Kind { kMove, kPress, kRelease } kind;
  float x = 0, y = 0;
};
Event Move(float x, float y) { return {Event::kMove, x, y}; }
Event Press(float x, float y) { return {Event::kPress, x, y}; }
Event Release(float x, float y) { return {Event::kRelease, x, y}; }

// The pointer moves to the event's place first, as it does on screen.
void Feed(Input& input, const Event& e) {
  switch (e.kind) {
    case Event::kMove:
      input.BuildInputEvent(kInputMouseMove, 0, 0, e.x, e.y);
      return;
    case Event::kPress:
    case Event::kRelease:
      input.BuildInputEvent(kInputMouseMove, 0, 0, e.x, e.y);
      input.BuildInputEvent(e.kind == Event::kPress ? kInputButtonDown : kInputButtonUp, 1, 0, e.x, e.y);
      return;
  }
}

// One frame as a script runs it: the events, the update, maybe the drawing.
void RunFrame(Input& input, GUI& root, const std::vector<Event>& events, bool draw = false) {
  for (const Event& e : events) Feed(input, e);
  root.Update(input);
  if (draw) root.Draw();
  input.Clear();
}

// One frame: its events, then manager_update, then the values of the
// children and of the manager.
struct Frame {
  std::vector<Event> events;
  std::vector<int> children;
  int manager;
};

struct SequenceCase {
  const char* name;
  std::vector<Frame> frames;
};

// Children: 0 button (10,10)-(110,32); 1 button (60,20)-(160,42) over it;
// 2 hidden button (200,200)-(300,222); 3 disabled button (200,300)-(300,322);
// 4 option-mode button (400,10)-(500,32).
class ManagerFrames : public testing::Test {
 protected:
  ManagerFrames() {
    const GuiRect rects[] = {
        {10, 10, -1, -1}, {60, 20, -1, -1}, {200, 200, -1, -1}, {200, 300, -1, -1}, {400, 10, -1, -1}};
    for (const GuiRect& r : rects) {
      buttons_.push_back(std::make_unique<GUIButton>(painter_));
      buttons_.back()->SetRect(r);
      EXPECT_TRUE(manager_.AddItem(buttons_.back().get()));
    }
    buttons_[2]->SetShow(false);
    buttons_[3]->SetEnable(false);
    buttons_[4]->SetOption(true);
  }

  void Run(const SequenceCase& c) {
    SCOPED_TRACE(c.name);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE(testing::Message() << "frame " << f);
      const Frame& frame = c.frames[f];
      for (const Event& e : frame.events) Feed(input_, e);
      manager_.Update(input_);
      for (size_t i = 0; i < frame.children.size(); ++i)
        EXPECT_EQ(buttons_[i]->GetValue(), frame.children[i]) << "child " << i;
      EXPECT_EQ(manager_.GetValue(), frame.manager);
      input_.Clear();
    }
  }

  RecordingPainter painter_;
  GUIManager manager_{painter_};
  std::vector<std::unique_ptr<GUIButton>> buttons_;
  Input input_;
};

TEST_F(ManagerFrames, Sequences) {
  const SequenceCase cases[] = {
      {"press on a button, release off it",
       {{{Press(20, 15)}, {1, 0}, 0},
        {{Move(500, 500)}, {1, 0}, 0},
        {{Release(500, 500)}, {0, 0}, 0},
        {{}, {0, 0}, 0}}},
      {"press and release in one frame: up, then down",
       {{{Press(20, 15), Release(20, 15)}, {1, 0}, 0}, {{}, {1, 0}, 0}, {{Release(20, 15)}, {0, 0}, 0}}},
      {"the later of two overlapping children wins",
       {{{Press(70, 25)}, {0, 1}, 1}, {{Release(70, 25)}, {0, 0}, 1}}},
      {"a press outside every child",
       {{{Press(20, 15)}, {1, 0}, 0}, {{Press(600, 600)}, {1, 0}, -1}, {{Release(20, 15)}, {1, 0}, -1}}},
      {"a hidden child is not hit", {{{Press(210, 210)}, {0, 0, 0}, -1}}},
      {"a disabled child is not hit", {{{Press(210, 310)}, {0, 0, 0, 0}, -1}}},
      {"the right edge is outside", {{{Press(110, 15)}, {0, 0}, -1}, {{Press(109, 19)}, {1, 0}, 0}}},
      {"a toggle flips on each press",
       {{{Press(410, 15)}, {0, 0, 0, 0, 1}, 4},
        {{Release(410, 15)}, {0, 0, 0, 0, 1}, 4},
        {{Press(410, 15), Release(410, 15)}, {0, 0, 0, 0, 0}, 4}}},
  };
  for (const SequenceCase& c : cases) {
    for (auto& b : buttons_) b->SetValue(0);
    manager_.SetValue(-1);
    Run(c);
  }
}

TEST_F(ManagerFrames, ValueNamesAChildOrNone) {
  manager_.SetValue(1);
  EXPECT_EQ(manager_.GetValue(), 1);
  // The chosen child gets the release wherever the pointer is.
  buttons_[1]->SetValue(1);
  Feed(input_, Release(900, 900));
  manager_.Update(input_);
  EXPECT_EQ(buttons_[1]->GetValue(), 0);
  for (int bad : {5, -2, 1000, INT32_MIN}) {
    manager_.SetValue(bad);
    EXPECT_EQ(manager_.GetValue(), -1) << bad;
    manager_.Update(input_);
  }
}

// A current child that was hidden gets nothing more; one that was only
// disabled still gets its release.
TEST_F(ManagerFrames, CurrentChildHiddenOrDisabledAfterThePress) {
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    buttons_[0]->SetShow(true);
    RunFrame(input_, manager_, {Press(20, 15)});
    ASSERT_EQ(buttons_[0]->GetValue(), 1);
    if (hide)
      buttons_[0]->SetShow(false);
    else
      buttons_[0]->SetEnable(false);
    RunFrame(input_, manager_, {Release(20, 15)});
    EXPECT_EQ(buttons_[0]->GetValue(), hide ? 1 : 0);
    EXPECT_EQ(manager_.GetValue(), 0);
  }
}

TEST_F(ManagerFrames, DrawsShownChildrenAtItsOrigin) {
  manager_.SetOrigin(7, 8);
  manager_.Draw();
  // The hidden child is not drawn, the disabled one is.
  ASSERT_EQ(painter_.calls.size(), 4u);
  EXPECT_EQ(painter_.calls[2].x, 7 + 200);
  EXPECT_EQ(painter_.calls[2].y, 8 + 300);
  EXPECT_EQ(buttons_[3]->GetOriginX(), 7);
  painter_.calls.clear();
  manager_.SetShow(false);
  manager_.Draw();
  EXPECT_TRUE(painter_.calls.empty());
}

TEST(GuiManager, EmptyManagerStaysWithoutChild) {
  RecordingPainter painter;
  GUIManager manager(painter);
  Input input;
  Feed(input, Press(5, 5));
  manager.Update(input);
  EXPECT_EQ(manager.GetValue(), -1);
}

TEST(GuiManager, RefusesCycles) {
  RecordingPainter painter;
  GUIManager a(painter), b(painter), c(painter);
  GUITabBar tabs(painter);
  EXPECT_FALSE(a.AddItem(&a));
  EXPECT_TRUE(a.AddItem(&b));
  EXPECT_TRUE(b.AddItem(&c));
  EXPECT_FALSE(c.AddItem(&a));
  EXPECT_TRUE(c.AddItem(&tabs));
  EXPECT_FALSE(tabs.AddItem("loop", &a));
  // The same control twice, and in two managers, is no cycle.
  GUIButton shared(painter);
  EXPECT_TRUE(a.AddItem(&shared));
  EXPECT_TRUE(a.AddItem(&shared));
  EXPECT_TRUE(c.AddItem(&shared));
  EXPECT_EQ(a.Children().size(), 3u);
  Input input;
  a.Update(input);
  a.Draw();
}

// The slider numbers through a manager: the press steps twice (down, then
// held), a press on the knob drags it.
TEST(GuiManager, SliderThroughManager) {
  RecordingPainter painter;
  GUIManager manager(painter);
  GUISlider slider(painter);
  slider.SetRect({0, 0, 110, 22});
  manager.AddItem(&slider);
  Input input;
  auto frame = [&](const std::vector<Event>& events) { RunFrame(input, manager, events); };
  slider.SetValue(50);
  frame({Press(1, 10)});
  EXPECT_EQ(slider.GetValue(), 48);
  frame({Release(1, 10)});
  slider.SetValue(50);
  frame({Press(50, 10)});  // on the knob (49 ... 60): dragging
  frame({Move(55, 10)});
  EXPECT_EQ(slider.GetValue(), 50);
  frame({Release(55, 10)});
  frame({Move(90, 10)});
  EXPECT_EQ(slider.GetValue(), 50);
}

TEST(GuiManager, SwitchThroughManager) {
  RecordingPainter painter;
  GUIManager manager(painter);
  GUISwitch items(painter);
  for (const char* item : {"a", "b", "c"}) items.AddItem(item);
  items.SetRect({0, 0, -1, -1});
  EXPECT_EQ(items.GetRect().Height(), 78);
  manager.AddItem(&items);
  Input input;
  Feed(input, Press(5, 30));
  manager.Update(input);
  EXPECT_EQ(items.GetValue(), 1);
}

// A tab bar in a manager with a page manager per tab: a click on the second
// tab selects it; its page shows below the row and takes the mouse there.
TEST(GuiManager, TabBarPagesThroughManager) {
  RecordingPainter painter;
  GUIManager outer(painter);
  GUITabBar tabs(painter);
  GUIManager pages[3] = {GUIManager(painter), GUIManager(painter), GUIManager(painter)};
  GUIButton buttons[3] = {GUIButton(painter), GUIButton(painter), GUIButton(painter)};
  GUISlider slider(painter);
  for (int i = 0; i < 3; ++i) {
    buttons[i].SetRect({10, 10, -1, -1});
    pages[i].AddItem(&buttons[i]);
    tabs.AddItem("Tab", &pages[i]);
  }
  slider.SetRect({0, 40, 110, 62});
  pages[1].AddItem(&slider);
  tabs.SetRect({50, 0, -1, -1});
  EXPECT_EQ(tabs.GetRect().Width(), 225);
  outer.AddItem(&tabs);
  Input input;
  auto frame = [&](const std::vector<Event>& events) { RunFrame(input, outer, events, true); };
  frame({Press(150, 10)});
  EXPECT_EQ(tabs.GetValue(), 1);
  EXPECT_EQ(outer.GetValue(), 0);
  frame({Release(150, 10)});
  EXPECT_FALSE(pages[0].IsShow());
  EXPECT_TRUE(pages[1].IsShow());
  EXPECT_FALSE(pages[2].IsShow());

  // The page's button lies 24 below the bar's top, at the bar's x.
  painter.calls.clear();
  outer.Draw();
  bool drawn = false;
  for (const PaintCall& call : painter.calls)
    if (call.op == PaintCall::kSkinOver) drawn = call.x == 60 && call.y == 34;
  EXPECT_TRUE(drawn);

  frame({Press(70, 40)});
  EXPECT_EQ(buttons[1].GetValue(), 1);
  EXPECT_EQ(buttons[0].GetValue(), 0);
  frame({Release(70, 40)});
  EXPECT_EQ(buttons[1].GetValue(), 0);

  // The page's slider: knob at 49 ... 60 of the page, so window x 99 ... 110.
  slider.SetValue(50);
  frame({Press(105, 24 + 50)});
  EXPECT_TRUE(slider.Dragging());
  EXPECT_EQ(slider.GetValue(), 50);
}

}  // namespace
