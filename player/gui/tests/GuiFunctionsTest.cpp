// The 28 GUI engine functions as scripts call them: handles, log lines,
// arguments, and the robustness table (bad handles, functions of one kind on
// every other kind, cycles): no crash, nothing pushed, nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/NativeCall.h"
#include "base/tests/TempFolder.h"
#include "engine/EngineFunctions.h"
#include "gui/GUI.h"
#include "gui/GuiFunctions.h"
#include "core/Input.h"
#include "base/Log.h"
#include "RecordingPainter.h"
#include "gs.h"

namespace {

// Each test gets a fresh script heap and context, a log file in its own temporary folder, and a
// control registry reset onto the recording painter. TearDown resets the registry again and frees
// the input singleton, the log, the context and the heap.
class GuiFunctions : public testing::Test {
 protected:
  void SetUp() override {
    gsStateClear(&heap_);
    gsStateCreateTables(&heap_);
    context_ = gsNewContext(&heap_);
    // The log is opened in the temporary folder, so tests can read every creation and refusal line
    // from log.log there.
    ASSERT_TRUE(CreateLogFile(folder_.Path()));
    GuiControls().Reset(painter_);
  }
  void TearDown() override {
    GuiControls().Reset(painter_);
    Input::FreeSingleton();
    FreeLog();
    gsFreeContext(context_);
    gsStateFree(&heap_);
  }

  // Runs the native function through CallNative and returns what it pushed. An empty vector means
  // the function pushed nothing, which is what the robustness tests look for.
  std::vector<gsValue> Call(gsNativeFunction function, const std::vector<gsValue>& args) {
    return CallNative(context_, function, args);
  }
  // Expects exactly one result. If there is none, more than one, or one that is not a GS_NUMBER,
  // it returns -12345, which no expected value equals, so the caller's comparison fails as well.
  float Number(gsNativeFunction function, const std::vector<gsValue>& args) {
    const std::vector<gsValue> results = Call(function, args);
    EXPECT_EQ(results.size(), 1u);
    return results.size() == 1 && results[0].tag == GS_NUMBER ? results[0].number : -12345.f;
  }
  gsValue Text(const char* text) { return InternedText(&heap_, text); }
  static gsValue N(float f) { return gsMakeNumber(f); }
  // Creation functions take no arguments and push the new handle as a number, which is truncated
  // to an int here.
  int Make(gsNativeFunction create) { return static_cast<int>(Number(create, {})); }

  // Everything scripts can observe of every control: values, rectangles,
  // flags, and what each draws.
  std::string Snapshot() {
    std::ostringstream out;
    for (int h = 0; h < GuiControls().Count(); ++h) {
      GUI& c = *GuiControls().Get(h);
      const GuiRect& r = c.GetRect();
      out << h << ": " << c.GetValue() << " " << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2 << " "
          << c.IsEnabled() << c.IsShow() << " |";
      // The painter's calls are cleared before each Draw, so only this control's drawing goes into
      // its line of the snapshot.
      painter_.calls.clear();
      c.Draw();
      for (const PaintCall& p : painter_.calls)
        out << " " << p.op << "/" << static_cast<int>(p.skin) << "@" << p.x << "," << p.y << "," << p.x2
            << p.text;
      out << "\n";
    }
    return out.str();
  }

  TempFolder folder_;
  gsState heap_;
  gsContext* context_ = nullptr;
  RecordingPainter painter_;
};

TEST_F(GuiFunctions, HandlesCountFromZeroAndCreationsAreLogged) {
  // Handles are handed out in creation order, whatever the kind, and each creation writes one log
  // line.
  EXPECT_EQ(Make(ButtonCreate), 0);
  EXPECT_EQ(Make(SliderCreate), 1);
  EXPECT_EQ(Make(ManagerCreate), 2);
  const gsNativeFunction others[] = {OptionCreate, SwitchCreate, ProgressCreate, TabBarCreate};
  // The four remaining kinds get handles 3, 4, 5 and 6.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Make(others[i]), 3 + i);
  EXPECT_EQ(folder_.Read("log.log"),
            "create new CTRL: Button\ncreate new CTRL: Slider\ncreate new CTRL: Manager\n"
            "create new CTRL: Option\ncreate new CTRL: Switch\ncreate new CTRL: Progress\n"
            "create new CTRL: TabBar\n");
}

TEST_F(GuiFunctions, PlacingAndQuerying) {
  const int b = Make(ButtonCreate);
  // An x of 10.9 is truncated to 10. A width and height of -1 give the button its own size, which
  // reads back as 100 by 22. Setting the rectangle pushes nothing.
  EXPECT_TRUE(Call(GuiSetRect, {N(b), N(10.9f), N(10), N(-1), N(-1)}).empty());
  EXPECT_EQ(Number(GuiX, {N(b)}), 10);
  EXPECT_EQ(Number(GuiY, {N(b)}), 10);
  EXPECT_EQ(Number(GuiGetWidth, {N(b)}), 100);
  EXPECT_EQ(Number(GuiGetHeight, {N(b)}), 22);
  EXPECT_EQ(Number(GuiIsShow, {N(b)}), 1);
  Call(GuiSetShow, {N(b), N(0)});
  EXPECT_EQ(Number(GuiIsShow, {N(b)}), 0);
  // While the control is hidden, gui_is_enabled reads 0, and it reads 1 again once the control is
  // shown.
  EXPECT_EQ(Number(GuiIsEnabled, {N(b)}), 0);
  Call(GuiSetShow, {N(b), N(0.5f)});  // any number but 0 is true
  EXPECT_EQ(Number(GuiIsEnabled, {N(b)}), 1);
  Call(GuiSetEnable, {N(b), N(0)});
  EXPECT_EQ(Number(GuiIsEnabled, {N(b)}), 0);
  Call(GuiSetValue, {N(b), N(-3.9f)});
  // -3.9 is truncated toward zero and reads back as -3.
  EXPECT_EQ(Number(GuiGetValue, {N(b)}), -3);

  EXPECT_EQ(Number(ButtonIsOption, {N(b)}), 0);
  // Any nonzero number turns option mode on; here it is 2.
  Call(ButtonOption, {N(b), N(2)});
  EXPECT_EQ(Number(ButtonIsOption, {N(b)}), 1);

  const int p = Make(ProgressCreate);
  EXPECT_EQ(Number(ProgressGetMaxSize, {N(p)}), 333);
  Call(GuiSetRect, {N(p), N(0), N(0), N(-1), N(-1)});
  Call(GuiSetValue, {N(p), N(333)});
  // The value read back is 110, not the 333 that was set.
  EXPECT_EQ(Number(GuiGetValue, {N(p)}), 110);
}

TEST_F(GuiFunctions, OneTextFunctionUnderThreeNames) {
  const int b = Make(ButtonCreate), o = Make(OptionCreate), s = Make(SwitchCreate);
  Call(GuiControlText, {N(b), Text("Play")});  // option_label on a button
  Call(GuiControlText, {N(o), Text("Full screen")});
  Call(GuiControlText, {N(s), Text("Easy")});
  // A second text on a switch adds a second item instead of replacing the first.
  Call(GuiControlText, {N(s), Text("Hard")});
  for (int h : {b, o, s}) Call(GuiSetRect, {N(h), N(0), N(0), N(-1), N(-1)});
  EXPECT_EQ(Number(GuiGetWidth, {N(o)}), 44 + 7 * RecordingPainter::kCharWidth);
  // Two switch items are 2 × 26 = 52 pixels high.
  EXPECT_EQ(Number(GuiGetHeight, {N(s)}), 52);
  painter_.calls.clear();
  Call(GuiDraw, {N(b)});
  // The button draws its skin first and its text second.
  ASSERT_EQ(painter_.calls.size(), 2u);
  EXPECT_EQ(painter_.calls[1].text, "Play");
}

TEST_F(GuiFunctions, ManagerValueIsAChildOrNone) {
  const int m = Make(ManagerCreate), b = Make(ButtonCreate);
  // A manager without a chosen child reports -1.
  EXPECT_EQ(Number(GuiGetValue, {N(m)}), -1);
  Call(ManagerAddItem, {N(m), N(b)});
  Call(GuiSetValue, {N(m), N(0)});
  EXPECT_EQ(Number(GuiGetValue, {N(m)}), 0);
  Call(GuiSetValue, {N(m), N(1)});  // the button's handle, not a child index
  EXPECT_EQ(Number(GuiGetValue, {N(m)}), -1);
}

TEST_F(GuiFunctions, ManagerUpdateReadsTheFramesInput) {
  const int m = Make(ManagerCreate), b = Make(ButtonCreate);
  Call(GuiSetRect, {N(b), N(10), N(10), N(-1), N(-1)});
  Call(ManagerAddItem, {N(m), N(b)});
  Input& input = *Input::GetSingleton();
  // The pointer is moved into the button at (10,10)-(110,32) before the press. manager_update
  // reads this frame's input from the Input singleton, not from its arguments.
  input.BuildInputEvent(kInputMouseMove, 0, 0, 20, 20);
  input.BuildInputEvent(kInputButtonDown, 1, 0, 20, 20);
  EXPECT_TRUE(Call(ManagerUpdate, {N(m)}).empty());
  EXPECT_EQ(Number(GuiGetValue, {N(b)}), 1);
  // The manager's value is the child's index in its list (0), not the button's handle (1).
  EXPECT_EQ(Number(GuiGetValue, {N(m)}), 0);
}

TEST_F(GuiFunctions, CyclesAreRefusedAndLogged) {
  const int m = Make(ManagerCreate), inner = Make(ManagerCreate), t = Make(TabBarCreate);
  // The handles are m = 0, inner = 1 and t = 2. Adding m to itself is refused.
  Call(ManagerAddItem, {N(m), N(m)});
  Call(ManagerAddItem, {N(m), N(inner)});
  Call(ManagerAddItem, {N(inner), N(t)});
  // This is refused because m already contains inner.
  Call(ManagerAddItem, {N(inner), N(m)});
  // This is refused because t lies inside inner, which lies inside m, so m would contain itself.
  Call(TabBarAddItem, {N(t), Text("loop"), N(m)});
  Call(TabBarAddItem, {N(t), Text("self"), N(t)});
  Call(GuiSetRect, {N(t), N(0), N(0), N(-1), N(-1)});
  // The bar is expected to measure 75 wide when neither refused tab was added.
  EXPECT_EQ(Number(GuiGetWidth, {N(t)}), 75) << "no tab was added";
  const std::string log = folder_.Read("log.log");
  for (const char* line : {"cannot add CTRL 0 to CTRL 0: it would contain itself\n",
                           "cannot add CTRL 0 to CTRL 1: it would contain itself\n",
                           "cannot add CTRL 0 to CTRL 2: it would contain itself\n",
                           "cannot add CTRL 2 to CTRL 2: it would contain itself\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // Updating and drawing end.
  Call(ManagerUpdate, {N(m)});
  // Both calls must return, which shows that no cycle was let in.
  Call(GuiDraw, {N(m)});
}

// A registered function counts as a GUI function when its name starts with one of these prefixes.
constexpr const char* kGuiPrefixes[] = {"button_",   "option_", "switch_",  "slider_",
                                        "progress_", "tabbar_", "manager_", "gui_"};

// The registered GUI functions that take a control handle first: every one
// but the creations.
std::vector<EngineFunction> HandleFunctions() {
  std::vector<EngineFunction> functions;
  for (const EngineFunction& f : EngineFunctionTable()) {
    const std::string name = f.name;
    // rfind(p, 0) == 0 is a prefix test: it only matches p at position 0.
    const bool gui = std::any_of(std::begin(kGuiPrefixes), std::end(kGuiPrefixes),
                                 [&](const char* p) { return name.rfind(p, 0) == 0; });
    // A non-empty argument string marks a function that takes arguments. The creations have none,
    // so they are left out.
    if (gui && *f.arguments) functions.push_back(f);
  }
  return functions;
}

// This is a linear search by name. An unregistered name throws out_of_range carrying that name, so
// a misspelled name fails the test loudly.
const EngineFunction& Registered(const char* name) {
  for (const EngineFunction& f : EngineFunctionTable())
    if (std::string(f.name) == name) return f;
  throw std::out_of_range(name);
}

TEST_F(GuiFunctions, BadHandlesAndArgumentsDoNothing) {
  const gsNativeFunction creations[] = {ButtonCreate,   OptionCreate, SwitchCreate, SliderCreate,
                                        ProgressCreate, TabBarCreate, ManagerCreate};
  // One control of each kind is created, with handles 0 to 6.
  for (gsNativeFunction create : creations) Make(create);
  const int count = GuiControls().Count();
  const std::string before = Snapshot();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Bad handles tried: one below the range, one past the last handle (count), huge values of both
  // signs, NaN and infinity.
  const float badHandles[] = {-1, float(count), 1e10f, -1e10f, nan, std::numeric_limits<float>::infinity()};
  const std::vector<EngineFunction> functions = HandleFunctions();
  // If functions are registered or removed, this count has to change with them.
  EXPECT_EQ(functions.size(), 21u);
  for (const EngineFunction& f : functions) {
    SCOPED_TRACE(f.name);
    // Builds the arguments from the function's argument-kind string. The first kind (the handle)
    // is skipped, each 's' gets the text "x", and every other kind gets the number 1.
    auto args = [&](gsValue first) {
      std::vector<gsValue> cells{first};
      for (const char* kind = f.arguments + 1; *kind; ++kind)
        cells.push_back(*kind == 's' ? Text("x") : N(1));
      return cells;
    };
    for (float bad : badHandles) EXPECT_TRUE(Call(f.function, args(N(bad))).empty()) << bad;
    // An integer cell or a text is not a number; a missing argument.
    EXPECT_TRUE(Call(f.function, args(gsMakeInteger(0))).empty());
    EXPECT_TRUE(Call(f.function, args(Text("0"))).empty());
    // Dropping the last argument leaves a one-argument function with no argument at all.
    std::vector<gsValue> shorter = args(N(0));
    shorter.pop_back();
    EXPECT_TRUE(Call(f.function, shorter).empty());
  }
  // Nothing the scripts can observe may have changed, and no control may have been created.
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(GuiControls().Count(), count);
}

// The functions of one kind on every other kind: nothing pushed, nothing
// changed.
TEST_F(GuiFunctions, KindSpecificFunctionsOnOtherKinds) {
  struct Kind {
    const char* name;
    gsNativeFunction create;
  };
  // These are made in this order, so handle h is a control of kinds[h].
  const Kind kinds[] = {{"button", ButtonCreate},  {"option", OptionCreate},     {"switch", SwitchCreate},
                        {"slider", SliderCreate},  {"progress", ProgressCreate}, {"tabbar", TabBarCreate},
                        {"manager", ManagerCreate}};
  struct Specific {
    const char* name;  // as registered
    std::vector<std::string> serves;
  };
  // button_label, option_label and switch_add_item are one function.
  const Specific specifics[] = {
      {"button_label", {"button", "option", "switch"}},
      {"button_is_option", {"button"}},
      {"button_option", {"button"}},
      {"progress_get_max_size", {"progress"}},
      {"tabbar_add_item", {"tabbar"}},
      {"manager_add_item", {"manager"}},
  };
  for (const Kind& k : kinds) Make(k.create);
  // The page button (handle 7) is passed as every numeric argument, so the add_item calls receive
  // a real control to add.
  const int page = Make(ButtonCreate);
  const std::string before = Snapshot();
  for (const Specific& s : specifics) {
    for (int h = 0; h < 7; ++h) {
      // A kind the function serves is skipped; only foreign kinds are tried.
      if (std::find(s.serves.begin(), s.serves.end(), kinds[h].name) != s.serves.end()) continue;
      SCOPED_TRACE(testing::Message() << s.name << " on a " << kinds[h].name);
      std::vector<gsValue> cells{N(float(h))};
      const EngineFunction& f = Registered(s.name);
      for (const char* kind = f.arguments + 1; *kind; ++kind)
        cells.push_back(*kind == 's' ? Text("Label") : N(float(page)));
      EXPECT_TRUE(Call(f.function, cells).empty());
    }
  }
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(GuiFunctions, ResultsAreDroppedOnAFullStack) {
  const int b = Make(ButtonCreate);
  // A push that finds the stack full is dropped, not failed: both calls return 0.
  for (int i = 0; i < GS_STACK_CAPACITY - 1; ++i) gsPushNumber(context_, 0);  // room for the argument only
  const gsValue handle = N(float(b));
  EXPECT_EQ(gsCallNative(context_, GuiGetWidth, &handle, 1, nullptr, 0), 0);
  EXPECT_EQ(gsCallNative(context_, ButtonCreate, &handle, 1, nullptr, 0), 0);
  // The count is 2 because ButtonCreate still made its button, even with an extra argument and no
  // room for the result.
  EXPECT_EQ(GuiControls().Count(), 2) << "the button is made, its handle dropped";
}

}  // namespace
