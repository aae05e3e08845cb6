// A game's menu script (menu.script beside this test: tabs, a button, a
// slider and a switch) driving the controls through the engine functions,
// frame by frame, as the game's objects would: the scripts alone update and
// draw the controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFunctions.h"
#include "gui/GuiFunctions.h"
#include "core/Input.h"
#include "RecordingPainter.h"
#include "gs.h"

namespace {

class MenuScript : public testing::Test {
 protected:
  void SetUp() override {
    gsStateClear(&heap_);
    gsStateCreateTables(&heap_);
    context_ = gsNewContext(&heap_);
    // The player's own registrations; without game content the menu's text
    // draws nothing.
    RegisterEngineBuiltins(context_);
    GuiControls().Reset(painter_);
    ASSERT_EQ(gsCompileFile(context_, ORV_GUI_TESTS_DIR "/menu.script", "GLOBAL"), 0);
    ASSERT_NE(gsFindGlobal(context_, "menu_update"), -1) << "menu.script was read";
    // A top-level statement cannot start with a call: assign its result.
    ASSERT_EQ(gsCompileString(context_, "started = menu_create(166, 4);", "start"), 0);
  }
  void TearDown() override {
    GuiControls().Reset(painter_);
    Input::FreeSingleton();
    gsFreeContext(context_);
    gsStateFree(&heap_);
  }

  void CallScript(const char* function) {
    gsPushGlobal(context_, gsFindGlobal(context_, function));
    ASSERT_EQ(gsCall(context_), 0) << function;
  }
  float Global(const char* name) {
    float value = -12345;
    EXPECT_TRUE(gsGlobalNumber(context_, gsFindGlobal(context_, name), &value)) << name;
    return value;
  }
  int Value(const char* control) { return GuiControls().Get(int(Global(control)))->GetValue(); }
  bool Shown(const char* control) { return GuiControls().Get(int(Global(control)))->IsShow(); }

  // One game frame: the window's input, OnRun, OnDraw, the input cleared.
  void Frame(std::initializer_list<std::pair<int, std::pair<float, float>>> events = {}) {
    Input& input = *Input::GetSingleton();
    for (const auto& [kind, at] : events)
      input.BuildInputEvent(kind, kind == kInputMouseMove ? 0 : 1, 0, at.first, at.second);
    CallScript("menu_update");
    painter_.calls.clear();
    CallScript("menu_draw");
    input.Clear();
  }
  void Click(float x, float y) {
    Frame({{kInputMouseMove, {x, y}}, {kInputButtonDown, {x, y}}});
    Frame({{kInputButtonUp, {x, y}}});
  }

  gsState heap_;
  gsContext* context_ = nullptr;
  RecordingPainter painter_;
};

// The menu at (166, 4): tabs 166 ... 316 x 4 ... 28, pages from y 28.
TEST_F(MenuScript, TabsButtonSliderAndSwitch) {
  EXPECT_EQ(GuiControls().Count(), 9);
  Frame();
  EXPECT_TRUE(Shown("page_game"));
  EXPECT_FALSE(Shown("page_look"));

  Click(166 + 20, 28 + 10);  // the Play button
  Click(166 + 20, 28 + 10);
  EXPECT_EQ(Global("plays"), 2);
  EXPECT_EQ(Value("play"), 0);

  Click(166 + 10, 28 + 40);  // the sound option
  EXPECT_EQ(Value("sound"), 0);

  // The slider's knob at 49 of its 98 pixels: drag it to the right end.
  Frame({{kInputMouseMove, {166 + 9 + 52, 28 + 60}}, {kInputButtonDown, {166 + 9 + 52, 28 + 60}}});
  Frame({{kInputMouseMove, {400, 28 + 60}}});
  Frame({{kInputButtonUp, {400, 28 + 60}}});
  EXPECT_EQ(Value("speed"), 100);
  EXPECT_EQ(Value("speed_bar"), 110) << "the bar follows the slider";

  Click(166 + 100, 10);  // the Look tab
  Frame();
  EXPECT_FALSE(Shown("page_game"));
  EXPECT_TRUE(Shown("page_look"));
  Click(166 + 10, 28 + 4 + 26 * 2 + 10);  // the third colour
  EXPECT_EQ(Value("colours"), 2);
  // The selected switch row is drawn on the page, below the tabs.
  bool selected = false;
  for (const PaintCall& call : painter_.calls)
    selected |= call.skin == Skin::SwitchSelected && call.x == 170 && call.y == 28 + 4 + 52;
  EXPECT_TRUE(selected);
}

}  // namespace
