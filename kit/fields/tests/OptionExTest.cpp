// The option box: its image per state, the click that must end inside, Enter
// passed on to the parent, and its one stored byte.
#include <gtest/gtest.h>

#include "FieldsTestSupport.h"
#include "MouseInput.h"
#include "OptionEx.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using fieldstest::Bytes;
using fieldstest::ImagesOf;
using fieldstest::Load;
using fieldstest::SkinIndexOf;
using fieldstest::Store;
using kittest::Host;
using kittest::MouseInput;
using S = GUI_EX_O2010B;

// The table covers the eight state combinations an enabled option can reach, plus two disabled
// ones. A disabled option shows O6 or O7 by its checked state alone, so hover and press are set in
// the checked disabled row to show they change nothing.
TEST(OptionExTest, EachStateDrawsItsImageCentredBesideTheText) {
  TestSkinScope skin;
  struct Case {
    bool checked, enabled, hover, pressed;
    int image;
  };
  const Case cases[] = {
      {false, false, false, false, S::I_O6}, {true, false, true, true, S::I_O7},
      {false, true, false, false, S::I_O0},  {true, true, false, false, S::I_O3},
      {false, true, true, false, S::I_O1},   {true, true, true, false, S::I_O4},
      {false, true, true, true, S::I_O2},    {true, true, true, true, S::I_O5},
  };
  for (const Case& c : cases) {
    Host host;
    OptionEx o;
    host.Place(o, QRect(0, 0, 120, 21));
    o.checked = c.checked;
    o.Enable(c.enabled);
    MouseInput in(host);
    if (c.hover) in.Move(QPoint(60, 10));
    if (c.pressed) in.Press(QPoint(60, 10));
    EXPECT_EQ(SkinIndexOf(o.BoxImage()), c.image) << c.checked << c.enabled << c.hover << c.pressed;
    Upp::RecordingDraw w;
    o.Paint(w);
    const auto box = ImagesOf(w, c.image);
    ASSERT_EQ(box.size(), 1u);
    // The 13-pixel box sits one pixel from the left and is centred in the 21-pixel height with
    // integer division: 21 / 2 - 13 / 2 = 10 - 6 = 4.
    EXPECT_EQ(box[0].rect, QRect(1, 21 / 2 - 13 / 2, 13, 13));
  }
}

TEST(OptionExTest, TheTextStartsAfterTheBoxAndSetsTheMinimumSize) {
  OptionEx o;
  o.label.SetText("Visible");
  o.SetRect(0, 0, 120, 20);
  Upp::RecordingDraw w;
  o.Paint(w);
  bool found = false;
  for (const auto& c : w.Drawn())
    if (c.op == Upp::RecordingDraw::Op::Text && c.text == "Visible") {
      found = true;
      EXPECT_EQ(c.rect.x(), OptionEx::kTextLeft);
    }
  EXPECT_TRUE(found);
  // The minimum width is kTextLeft plus the label's text width. The minimum height is the taller
  // of the 13-pixel box and the font.
  EXPECT_EQ(o.GetMinSize(), QSize(OptionEx::kTextLeft + o.label.textWidth, std::max(13, o.label.fontHeight)));
}

// The option sits at x 20 and y 20 in its host, so a release exactly on the left or top edge
// counts as outside and does not toggle, while y 21 does. A toggle fires WhenChange before
// WhenAction. In every case the release leaves the option unpressed and without capture.
TEST(OptionExTest, OnlyAReleaseStrictlyInsideToggles) {
  struct Case {
    const char* name;
    QPoint release;
    bool disabled;
    bool checked;
    int changes;
  };
  // The option stands at (20, 20, 100, 20) in its host.
  const Case cases[] = {
      {"inside", {60, 30}, false, true, 1},
      {"outside", {200, 100}, false, false, 0},
      {"on the left edge", {20, 30}, false, false, 0},
      {"on the top edge", {60, 20}, false, false, 0},
      {"one inside the top edge", {60, 21}, false, true, 1},
      {"disabled", {60, 30}, true, false, 0},
  };
  for (const Case& c : cases) {
    Host host;
    OptionEx o;
    host.Place(o, QRect(20, 20, 100, 20));
    if (c.disabled) o.Disable();
    std::string log;
    o.WhenChange = [&] { log += "C"; };
    o.WhenAction = [&] { log += "A"; };
    MouseInput in(host);
    in.Press(QPoint(60, 30));
    // Pressing a disabled option neither sets it pressed nor captures the mouse.
    EXPECT_EQ(o.IsPressed(), !c.disabled) << c.name;
    in.Move(c.release);
    in.Release(c.release);
    EXPECT_EQ(o.checked, c.checked) << c.name;
    EXPECT_EQ(log, c.changes ? "CA" : "") << c.name;
    EXPECT_FALSE(o.IsPressed()) << c.name;
    EXPECT_FALSE(o.HasCapture()) << c.name;
  }
}

// A parent that records the key presses that reach it.
class KeyParent : public Host {
 public:
  std::vector<Upp::dword> keys;
  // Only key-down presses are recorded, because those with K_KEYUP set are skipped. Returning true
  // claims every key so none travels further.
  bool Key(Upp::dword key, int) override {
    if (!(key & Upp::K_KEYUP)) keys.push_back(key);
    return true;
  }
};

TEST(OptionExTest, EnterTogglesAFocusedOptionAndStillReachesTheParent) {
  KeyParent host;
  OptionEx o;
  host.Place(o, QRect(20, 20, 100, 20));
  ASSERT_TRUE(host.Activate());
  ASSERT_TRUE(o.SetFocus());
  int changes = 0;
  o.WhenChange = [&] { ++changes; };
  // A single Return both toggles the focused option and reaches the parent exactly once, as
  // K_ENTER.
  QTest::keyClick(&o, Qt::Key_Return);
  EXPECT_TRUE(o.checked);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(host.keys, std::vector<Upp::dword>{Upp::K_ENTER});
  // Space is not handled by Key and leaves the checked state as it was.
  EXPECT_FALSE(o.Key(Upp::K_SPACE, 1));
  EXPECT_TRUE(o.checked);
}

// A stored option is one byte, 0 or 1. On load any non-zero byte means checked. An empty input
// fails the stream and leaves the starting checked state untouched, which the two empty rows prove
// from each start.
TEST(OptionExTest, StoresOneByteAndReadsAnyNonZeroByteAsChecked) {
  OptionEx o;
  EXPECT_EQ(Store(o), Bytes({0}));
  o.checked = true;
  EXPECT_EQ(Store(o), Bytes({1}));
  struct Case {
    std::string bytes;
    bool start, ok, checked;
  };
  const Case cases[] = {
      {Bytes({0}), true, true, false},    {Bytes({1}), false, true, true}, {Bytes({2}), false, true, true},
      {Bytes({0xFF}), false, true, true}, {"", true, false, true},         {"", false, false, false},
  };
  for (const Case& c : cases) {
    OptionEx l;
    l.checked = c.start;
    EXPECT_EQ(Load(l, c.bytes), c.ok);
    EXPECT_EQ(l.checked, c.checked) << c.bytes.size();
    EXPECT_EQ(l.GetData(), Upp::Value(c.checked));
  }
  OptionEx two;
  Load(two, Bytes({2}));
  // A byte of 2 loads as checked, so storing it again writes the canonical 1.
  EXPECT_EQ(Store(two), Bytes({1})) << "saved again it writes 1";
}

}  // namespace
}  // namespace GUI_EX
