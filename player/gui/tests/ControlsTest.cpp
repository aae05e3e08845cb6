// The controls on their own: rectangles and default sizes, values, drawing
// positions and the mouse operations a manager would call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gui/GUIButton.h"
#include "gui/GUIOption.h"
#include "gui/GUIProgress.h"
#include "gui/GUISlider.h"
#include "gui/GUISwitch.h"
#include "gui/GUITabBar.h"
#include "core/Input.h"
#include "RecordingPainter.h"

namespace {

// The width the recording painter gives each character, so expected label widths are character
// counts times it.
constexpr int kChar = RecordingPainter::kCharWidth;

// One default-size case: a factory, the rectangle given to SetRect and the rectangle expected
// back.
struct RectCase {
  const char* name;
  std::function<std::unique_ptr<GUI>(GuiPainter&)> make;
  GuiRect given, expected;
};

std::unique_ptr<GUI> Option(GuiPainter& p, const char* label) {
  auto option = std::make_unique<GUIOption>(p);
  option->SetLabel(label);
  return option;
}

TEST(GuiControls, RectanglesTakeDefaultSizes) {
  // Static so the capture-less tab-bar factory can reach the page. It is set below, before any
  // factory runs.
  static GUI* page = nullptr;
  // A button defaults to 100 by 22 from its corner. An x2 below x1 collapses the rectangle to its
  // corner. A negative y2 alone defaults only the height. A progress bar is 110 by 22 and a
  // slider's knob 12 by 22.
  const RectCase cases[] = {
      {"button default",
       [](GuiPainter& p) { return std::make_unique<GUIButton>(p); },
       {10, 10, -1, -1},
       {10, 10, 110, 32}},
      {"corners kept",
       [](GuiPainter& p) { return std::make_unique<GUIButton>(p); },
       {5, 6, 50, 60},
       {5, 6, 50, 60}},
      {"x2 below x1",
       [](GuiPainter& p) { return std::make_unique<GUIButton>(p); },
       {50, 60, 10, 20},
       {50, 60, 50, 60}},
      {"only y2 negative",
       [](GuiPainter& p) { return std::make_unique<GUIButton>(p); },
       {0, 0, 30, -7},
       {0, 0, 30, 22}},
      // Box 22 + 22 and the label without its first four characters.
      {"option label",
       [](GuiPainter& p) { return Option(p, "Sound on"); },
       {0, 0, -1, -1},
       {0, 0, 44 + 4 * kChar, 22}},
      {"option four chars", [](GuiPainter& p) { return Option(p, "Mute"); }, {0, 0, -1, -1}, {0, 0, 44, 22}},
      {"option short label", [](GuiPainter& p) { return Option(p, "On"); }, {0, 0, -1, -1}, {0, 0, 44, 22}},
      {"progress",
       [](GuiPainter& p) { return std::make_unique<GUIProgress>(p); },
       {3, 4, -1, -1},
       {3, 4, 113, 26}},
      {"slider knob",
       [](GuiPainter& p) { return std::make_unique<GUISlider>(p); },
       {0, 0, -1, -1},
       {0, 0, 12, 22}},
      {"switch of three",
       [](GuiPainter& p) {
         auto s = std::make_unique<GUISwitch>(p);
         // The widest label, "Normal", is 6 characters; add the 22-pixel skin and a 2-pixel gap
         // for the width. Three rows of 22 + 4 give 78.
         for (const char* item : {"Easy", "Normal", "Hard"}) s->AddItem(item);
         return s;
       },
       {0, 0, -1, -1},
       {0, 0, 6 * kChar + 24, 78}},
      {"empty tab bar",
       [](GuiPainter& p) { return std::make_unique<GUITabBar>(p); },
       {1, 2, -1, -1},
       {1, 2, 76, 26}},
      {"tab bar of three",
       [](GuiPainter& p) {
         auto t = std::make_unique<GUITabBar>(p);
         // Each tab is 75 by 24, so three tabs make 225. An empty bar keeps one tab's width: 76 -
         // 1.
         for (const char* tab : {"A", "B", "C"}) t->AddItem(tab, page);
         return t;
       },
       {0, 0, -1, -1},
       {0, 0, 225, 24}},
  };
  RecordingPainter painter;
  GUIButton pageControl(painter);
  page = &pageControl;
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<GUI> control = c.make(painter);
    control->SetRect(c.given);
    const GuiRect& r = control->GetRect();
    EXPECT_EQ(r.x1, c.expected.x1);
    EXPECT_EQ(r.y1, c.expected.y1);
    EXPECT_EQ(r.x2, c.expected.x2);
    EXPECT_EQ(r.y2, c.expected.y2);
  }
}

TEST(GuiControls, ShowAlsoEnables) {
  RecordingPainter painter;
  GUIButton button(painter);
  button.SetEnable(false);
  button.SetShow(false);
  EXPECT_FALSE(button.IsShow());
  EXPECT_FALSE(button.IsEnabled());
  // Showing re-enables the button even though it was disabled before it was hidden.
  button.SetShow(true);
  EXPECT_TRUE(button.IsShow());
  EXPECT_TRUE(button.IsEnabled());
}

TEST(GuiControls, PushButtonAndToggle) {
  RecordingPainter painter;
  GUIButton button(painter);
  button.MouseDown({});
  EXPECT_EQ(button.GetValue(), 1);
  button.MouseUp({});
  EXPECT_EQ(button.GetValue(), 0);

  // As an option the button toggles on each press and ignores releases.
  button.SetOption(true);
  const int expected[] = {1, 1, 0, 0, 1};  // down, up, down, up, down
  for (int i = 0; i < 5; ++i) {
    if (i % 2 == 0)
      button.MouseDown({});
    else
      button.MouseUp({});
    EXPECT_EQ(button.GetValue(), expected[i]) << "step " << i;
  }

  GUIOption option(painter);
  // An option treats any non-zero value as on, so the first press from 7 turns it off.
  option.SetValue(7);
  option.MouseDown({});
  EXPECT_EQ(option.GetValue(), 0);
  option.MouseDown({});
  EXPECT_EQ(option.GetValue(), 1);
}

TEST(GuiControls, ButtonDrawsItsSkinOverTheRectangleAndCentresTheLabel) {
  RecordingPainter painter;
  GUIButton button(painter);
  button.SetRect({10, 20, -1, -1});
  // Drawing adds the origin: (5,6) + (10,20) puts the skin at (15,26), with its far corner 100 by
  // 22 beyond.
  button.SetOrigin(5, 6);
  button.SetLabel("Play");
  button.Draw();
  button.MouseDown({});
  button.Draw();
  // Each draw records the skin, then the label. The second draw's skin, after the press, is
  // therefore call 2.
  ASSERT_EQ(painter.calls.size(), 4u);
  const PaintCall& normal = painter.calls[0];
  EXPECT_EQ(normal.op, PaintCall::kSkinOver);
  EXPECT_EQ(normal.skin, Skin::ButtonNormal);
  EXPECT_EQ(normal.colour, kGuiSkinColour);
  EXPECT_EQ(normal.x, 15);
  EXPECT_EQ(normal.y, 26);
  EXPECT_EQ(normal.x2, 115);
  EXPECT_EQ(normal.y2, 48);
  const PaintCall& label = painter.calls[1];
  EXPECT_EQ(label.text, "Play");
  EXPECT_EQ(label.colour, kGuiTextColour);
  EXPECT_EQ(label.x, 15 + 50 - 14);  // width 28, halved
  EXPECT_EQ(label.y, 26 + 11 - 7);
  EXPECT_EQ(painter.calls[2].skin, Skin::ButtonPressed);
}

TEST(GuiControls, OptionDrawsItsBoxAndLabel) {
  RecordingPainter painter;
  GUIOption option(painter);
  option.SetLabel("Music");
  option.SetRect({10, 10, -1, -1});
  // The press toggles the option on, so the box is drawn with its on skin.
  option.MouseDown({});
  option.Draw();
  ASSERT_EQ(painter.calls.size(), 2u);
  EXPECT_EQ(painter.calls[0].skin, Skin::OptionOn);
  EXPECT_EQ(painter.calls[0].x, 10);
  EXPECT_EQ(painter.calls[1].x, 10 + 22 + 2);
  EXPECT_EQ(painter.calls[1].y, 10 + 11 - 7);
}

// width is the rectangle's width and units is what SetValue gets. position is what GetValue
// reports back, and drawn is the fill width the painter receives.
struct ProgressCase {
  float width;
  int units;
  int position;  // gui_get_value
  float drawn;   // fill texels shown
};

TEST(GuiControls, ProgressPositions) {
  const ProgressCase cases[] = {
      {110, 333, 110, 110},
      {110, 0, 0, 0},
      {110, 100, 33, 33},
      {110, 1000, 330, 110},             // beyond the maximum: the fill never runs past its image
      {1e6f, 2000000000, 1000000, 110},  // far beyond an int: the width
      {110, -50, -16, 0},                // below 0: an empty bar
      {0, 200, 0, 0},                    // no width: no fill
      {400, 333, 400, 110},              // wider than the maximum: full at the maximum
      {400, 2000, 400, 110},             // capped at the width
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.units << " units");
    // A fresh painter per case means the two calls come from this draw: the fill part first, then
    // the frame over it.
    RecordingPainter painter;
    GUIProgress progress(painter);
    progress.SetRect({0, 0, c.width, 22});
    progress.SetValue(c.units);
    EXPECT_EQ(progress.GetValue(), c.position);
    progress.Draw();
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[0].op, PaintCall::kSkinPart);
    EXPECT_EQ(painter.calls[0].skin, Skin::ProgressFill);
    EXPECT_EQ(painter.calls[0].x2, c.drawn);
    EXPECT_EQ(painter.calls[1].skin, Skin::ProgressFrame);
  }
}

TEST(GuiControls, SliderKnobPositions) {
  RecordingPainter painter;
  GUISlider slider(painter);
  // A new slider starts at value 1.
  EXPECT_EQ(slider.GetValue(), 1);
  slider.SetRect({0, 0, 110, 22});
  // Each pair is a value and its expected knob pixel on a 110-wide rectangle. The knob is 12 wide
  // and travels 98 pixels, and out-of-range values pin it at an end.
  const std::pair<int, int> cases[] = {{0, 0}, {100, 98}, {50, 49}, {-20, 0}, {500, 98}};
  for (auto [value, pixel] : cases) {
    slider.SetValue(value);
    EXPECT_EQ(slider.GetValue(), value) << "set directly, not clamped";
    EXPECT_EQ(slider.KnobPixel(), pixel) << value;
  }
  slider.SetValue(100);
  slider.SetOrigin(3, 4);
  slider.Draw();
  ASSERT_EQ(painter.calls.size(), 2u);
  EXPECT_EQ(painter.calls[0].skin, Skin::SliderTrack);
  // The track is drawn 5 pixels left of the origin. The knob is drawn at the origin plus its
  // pixel.
  EXPECT_EQ(painter.calls[0].x, 3 - 5);
  EXPECT_EQ(painter.calls[1].skin, Skin::SliderKnob);
  EXPECT_EQ(painter.calls[1].x, 3 + 98);
}

TEST(GuiControls, SliderStepsAndDrags) {
  RecordingPainter painter;
  GUISlider slider(painter);
  slider.SetRect({0, 0, 110, 22});
  slider.SetValue(50);  // knob at 49 ... 60
  // Left of the knob, the press and the hold together bring 50 down to 48. A press right of the
  // knob then steps up one, to 49.
  slider.MouseDown({0, 5});
  slider.MouseHeld({0, 5});
  EXPECT_EQ(slider.GetValue(), 48);
  slider.MouseDown({109, 5});
  EXPECT_EQ(slider.GetValue(), 49);
  // x 52 is on the knob, so the press starts a drag, and the hold after it does not step.
  slider.MouseDown({52, 5});  // on the knob
  EXPECT_TRUE(slider.Dragging());
  slider.MouseHeld({52, 5});
  EXPECT_EQ(slider.GetValue(), 49);
  slider.MouseMove({55, 5});
  EXPECT_EQ(slider.GetValue(), 50);
  // A drag clamps to 0 and 100 however far the mouse goes.
  slider.MouseMove({-400, 5});
  EXPECT_EQ(slider.GetValue(), 0);
  slider.MouseMove({1e9f, 5});
  EXPECT_EQ(slider.GetValue(), 100);
  slider.MouseUp({});
  slider.MouseMove({55, 5});
  EXPECT_EQ(slider.GetValue(), 100);

  // Stepping from values set outside the range never wraps.
  slider.SetValue(INT32_MAX);
  slider.MouseDown({111, 5});
  EXPECT_EQ(slider.GetValue(), 100);
}

TEST(GuiControls, SliderWithoutTrackKeepsItsValue) {
  RecordingPainter painter;
  GUISlider slider(painter);
  slider.SetRect({0, 0, -1, -1});  // the knob's width: nothing to travel
  EXPECT_EQ(slider.Track(), 0);
  slider.MouseDown({3, 5});
  EXPECT_TRUE(slider.Dragging());
  // With no track a drag has nothing to scale by, so the value stays at its initial 1.
  slider.MouseMove({40, 5});
  EXPECT_EQ(slider.GetValue(), 1);
}

TEST(GuiControls, SwitchHitsAndDraws) {
  RecordingPainter painter;
  GUISwitch items(painter);
  for (const char* item : {"Easy", "Normal", "Hard"}) items.AddItem(item);
  items.SetRect({10, 20, -1, -1});
  EXPECT_EQ(items.ItemHeight(), 26);
  // Rows starting at y 20 are 26 high, with tops at 20, 46 and 72. Comparisons are strict, so y 46
  // hits no row and x 10, the left edge, is outside too. A miss keeps the previous value.
  const std::pair<GuiPoint, int> clicks[] = {
      {{15, 50}, 1}, {{15, 90}, 2}, {{15, 30}, 0}, {{15, 46}, 0},  // the border between rows is no row
      {{10, 50}, 0}, {{200, 50}, 0}                                // left of and beyond the items
  };
  for (auto [point, value] : clicks) {
    items.MouseDown(point);
    EXPECT_EQ(items.GetValue(), value) << point.x << "," << point.y;
  }
  items.SetValue(1);
  // Six calls, a skin then a label per row, from the last row up. Call 0 is the "Hard" row at 20 +
  // 2 × 26, and call 2 is the selected "Normal" row.
  items.Draw();
  // Last item first; the label 3 (78 / 26) below the row's top.
  ASSERT_EQ(painter.calls.size(), 6u);
  EXPECT_EQ(painter.calls[0].skin, Skin::SwitchNormal);
  EXPECT_EQ(painter.calls[0].y, 20 + 52);
  EXPECT_EQ(painter.calls[1].text, "Hard");
  EXPECT_EQ(painter.calls[1].x, 10 + 24);
  EXPECT_EQ(painter.calls[1].y, 20 + 52 + 3);
  EXPECT_EQ(painter.calls[2].skin, Skin::SwitchSelected);
}

// The labels and the tabs are fixed lists: the 2049th is not kept.
TEST(GuiControls, SwitchAndTabBarKeepAtMost2048Items) {
  RecordingPainter painter;
  GUISwitch items(painter);
  GUITabBar tabs(painter);
  GUIButton page(painter);
  for (int i = 0; i < 2049; ++i) {
    // The wider 2049th label is dropped, so the item width still measures "Item".
    items.AddItem(i == 2048 ? "Wider than every other label" : "Item");
    // The tab bar reports true even for the tab it drops.
    EXPECT_TRUE(tabs.AddItem("Tab", &page));
  }
  EXPECT_EQ(items.GetCount(), 2048);
  EXPECT_EQ(items.ItemWidth(), 4 * kChar + 22 + 2);
  EXPECT_EQ(tabs.GetCount(), 2048);
  EXPECT_EQ(tabs.GetRect().Width(), 75 * 2048);
}

TEST(GuiControls, TabBarSelectsAndShowsItsPage) {
  RecordingPainter painter;
  GUITabBar tabs(painter);
  GUIButton pages[3] = {GUIButton(painter), GUIButton(painter), GUIButton(painter)};
  for (GUIButton& page : pages) page.SetRect({0, 0, -1, -1});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tabs.AddItem("Tab", &pages[i]));
  EXPECT_FALSE(tabs.AddItem("Self", &tabs));
  tabs.SetRect({20, 30, -1, -1});
  EXPECT_EQ(tabs.GetRect().Width(), 225);
  EXPECT_EQ(tabs.GetRect().Height(), 24);

  // Tabs are 75 wide starting at x 20, so x 120 falls in tab 1, which spans 95 to 170.
  tabs.MouseDown({120, 500});  // only x counts
  EXPECT_EQ(tabs.GetValue(), 1);
  // Strict comparisons put x 95 in neither tab, so the selection stays.
  tabs.MouseDown({95, 0});  // on the border between tabs 0 and 1
  EXPECT_EQ(tabs.GetValue(), 1);

  Input input;
  tabs.Update(input);
  EXPECT_FALSE(pages[0].IsShow());
  EXPECT_TRUE(pages[1].IsShow());
  EXPECT_FALSE(pages[2].IsShow());

  tabs.Draw();
  // The selected page draws last, with its origin moved below the row to (20, 54).
  const PaintCall& page = painter.calls.back();
  EXPECT_EQ(page.op, PaintCall::kSkinOver);
  EXPECT_EQ(page.x, 20);
  EXPECT_EQ(page.y, 30 + 24);
  // Each tab records a skin and then its label, so call 2 is tab 1's skin.
  EXPECT_EQ(painter.calls[2].skin, Skin::TabSelected);
  EXPECT_EQ(painter.calls[2].x, 20 + 75);
  // The label's left is the tab's centre less half of 21, rounded down to 10. Its top is half the
  // 24-pixel height less half the painter's text height, 7.
  EXPECT_EQ(painter.calls[3].x, 20 + 75 + 37.5f - 10);  // "Tab" is 21 wide
  EXPECT_EQ(painter.calls[3].y, 30 + 12 - 7);

  // No tab at the value: the row only, and the pages hidden.
  tabs.SetValue(9);
  tabs.Update(input);
  for (GUIButton& p : pages) EXPECT_FALSE(p.IsShow());
  painter.calls.clear();
  tabs.Draw();
  // Three tabs, with a skin and a label each, and no page draw.
  EXPECT_EQ(painter.calls.size(), 6u);
}

}  // namespace
