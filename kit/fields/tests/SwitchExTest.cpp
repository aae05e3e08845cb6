// The switch group: cases from lines, the two layouts and hit tests, keys
// that wrap and skip disabled cases (and end when none is enabled), mouse,
// access keys, and the value through SetData and the stored form.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "FieldsTestSupport.h"
#include "MouseInput.h"
#include "SkinProbe.h"
#include "SwitchEx.h"

namespace GUI_EX {
namespace {

using fieldstest::Bytes;
using fieldstest::ImagesOf;
using fieldstest::Load;
using fieldstest::Store;
using kittest::Host;
using kittest::MouseInput;

// Collects every case's label in case order, so that a whole case list can be compared with one
// EXPECT_EQ.
std::vector<QString> Labels(const SwitchEx& s) {
  std::vector<QString> out;
  for (const auto& c : s.cases) out.push_back(c.label);
  return out;
}

// Each line of the label text becomes one case. CR LF, a lone LF and a lone CR each split a line.
// A trailing break adds an empty last case, and empty text still gives one empty case. An
// ampersand is dropped from the label.
TEST(SwitchExTest, SetLabelMakesOneCasePerLine) {
  struct Case {
    const char* text;
    std::vector<QString> labels;
  };
  // In "A\r\n\r\nB" the two breaks in a row give an empty case between A and B, and CR LF counts
  // as one break, not two.
  const Case cases[] = {
      {"One\r\nTwo\nThree", {"One", "Two", "Three"}},
      {"One\n", {"One", ""}},
      {"One\rTwo", {"One", "Two"}},
      {"", {""}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"&Left\nRi&ght", {"Left", "Right"}},
  };
  for (const Case& c : cases) {
    SwitchEx s;
    s.SetLabel(QString::fromUtf8(c.text));
    EXPECT_EQ(Labels(s), c.labels) << c.text;
    // The value of case i is the plain index i, whatever the label says.
    for (int i = 0; i < s.GetCount(); ++i) EXPECT_EQ(s.cases[size_t(i)].value, Upp::Value(i)) << c.text;
  }
  SwitchEx s;
  s.SetLabel("&Left\nRi&ght\nNone");
  // The letter after the ampersand becomes the access key in upper case ("Ri&ght" gives 'G'), and
  // a label without one gets 0.
  EXPECT_EQ(s.cases[0].accesskey, 'L');
  EXPECT_EQ(s.cases[1].accesskey, 'G');
  EXPECT_EQ(s.cases[2].accesskey, 0);
  s.SetLabel("a\nb");
  EXPECT_EQ(Labels(s), (std::vector<QString>{"a", "b"})) << "fewer lines drop the surplus cases";
}

// The control is 40 high and lines are 16, so three stacked lines (48) do not fit and the cases go
// side by side. Each right edge adds 20 + 13 + text width + 4 to the one before. The last edge is
// the control's right (300). The case rectangle spans only 13 + text + 4 from the previous edge,
// but hits count over the whole slot.
TEST(SwitchExTest, LowControlsLayTheCasesSideBySide) {
  SwitchEx s;
  s.SetLabel("Alpha\nBeta\nGamma");
  s.SetRect(0, 0, 300, 40);
  s.LayoutCases();
  ASSERT_EQ(s.lineheight, 16);
  ASSERT_TRUE(s.SideBySide());
  ASSERT_EQ(s.caseright.size(), 3u);
  const int wa = GetTextWidth(s.font, "Alpha"), wb = GetTextWidth(s.font, "Beta");
  EXPECT_EQ(s.caseright[0], 20 + 13 + wa + 4);
  EXPECT_EQ(s.caseright[1], s.caseright[0] + 20 + 13 + wb + 4);
  EXPECT_EQ(s.caseright[2], 300);
  EXPECT_EQ(s.CaseRect(1), QRect(s.caseright[0], 0, 13 + wb + 4, 16));
  EXPECT_EQ(s.CaseAt(QPoint(s.caseright[0] - 1, 5)), 0);
  EXPECT_EQ(s.CaseAt(QPoint(s.caseright[0], 5)), 1);
  EXPECT_EQ(s.CaseAt(QPoint(299, 5)), 2);
  s.EnableCase(1, false);
  EXPECT_EQ(s.CaseAt(QPoint(s.caseright[0], 5)), -1) << "a disabled case is not hit";

  // At 48 high the three lines of 16 fit, so they stack: case 2 spans y 32..47 over the full
  // width, and y 48 is below every case.
  s.SetRect(0, 0, 300, 48);
  s.LayoutCases();
  EXPECT_FALSE(s.SideBySide());
  EXPECT_EQ(s.CaseRect(2), QRect(0, 32, 300, 16));
  EXPECT_EQ(s.CaseAt(QPoint(250, 40)), 2);
  EXPECT_EQ(s.CaseAt(QPoint(250, 48)), -1);
  // A minimum line height of 20 makes the stack need 60, more than 48, which switches the layout
  // back to side by side.
  s.minlineheight = 20;
  s.LayoutCases();
  EXPECT_TRUE(s.SideBySide()) << "three lines of 20 do not fit into 48";
}

// With the test skin, choosing case 1 draws the on image once in the second row. Its top is 16 +
// (16 - 13) / 2 = 17, centring 13 in a line of 16. The other two cases get the off image. A
// control with no cases draws nothing at all.
TEST(SwitchExTest, PaintsTheChosenCaseWithTheOnImage) {
  TestSkinScope skin;
  SwitchEx s;
  s.SetLabel("Alpha\nBeta\nGamma");
  s.SetRect(0, 0, 200, 48);
  s.SetData(1);
  Upp::RecordingDraw w;
  s.Paint(w);
  const auto on = ImagesOf(w, GUI_EX_O2010B::I_SW2);
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0].rect, QRect(0, 16 + (16 - 13) / 2, 13, 13));
  EXPECT_EQ(ImagesOf(w, GUI_EX_O2010B::I_SW0).size(), 2u);
  SwitchEx empty;
  empty.SetRect(0, 0, 100, 40);
  empty.cases.clear();
  Upp::RecordingDraw none;
  empty.Paint(none);
  EXPECT_TRUE(none.Drawn().empty());
}

// Each row gives a case count, the disabled cases, the starting value, the key, the value after it
// and the expected number of WhenAction calls. Left and Up step back, while Right and Down step
// forward, both wrapping.
TEST(SwitchExTest, ArrowKeysWrapSkipDisabledCasesAndEndWhenNoneIsEnabled) {
  struct Case {
    const char* name;
    int count;
    std::vector<int> disabled;
    Upp::Value start;
    Upp::dword key;
    Upp::Value after;
    int actions;
  };
  // A void value means no case is chosen: Left then starts from the last enabled case and Right
  // from the first.
  const Upp::Value none;
  const Case cases[] = {
      {"left wraps", 3, {}, 0, Upp::K_LEFT, 2, 1},
      {"up wraps", 3, {}, 0, Upp::K_UP, 2, 1},
      {"right", 3, {}, 0, Upp::K_RIGHT, 1, 1},
      {"down wraps", 3, {}, 2, Upp::K_DOWN, 0, 1},
      {"right skips a disabled case", 3, {1}, 0, Upp::K_RIGHT, 2, 1},
      {"left skips a disabled case", 3, {1}, 2, Upp::K_LEFT, 0, 1},
      {"no value: left starts at the last", 3, {}, none, Upp::K_LEFT, 2, 1},
      {"no value: right starts at the first", 3, {}, none, Upp::K_RIGHT, 0, 1},
      {"no value: right skips a disabled first", 3, {0}, none, Upp::K_RIGHT, 1, 1},
      {"the only enabled case stays", 3, {0, 2}, 1, Upp::K_RIGHT, 1, 0},
      {"none enabled", 3, {0, 1, 2}, 1, Upp::K_RIGHT, 1, 0},
      {"none enabled, no value", 3, {0, 1, 2}, none, Upp::K_LEFT, none, 0},
      {"no cases", 0, {}, none, Upp::K_DOWN, none, 0},
  };
  for (const Case& c : cases) {
    SwitchEx s;
    if (c.count)
      s.SetLabel("a\nb\nc");
    else
      s.cases.clear();
    for (int i : c.disabled) s.EnableCase(i, false);
    s.SetData(c.start);
    int actions = 0;
    // Counts the reports, so the rows can check that a key which leaves the value unchanged
    // reports nothing.
    s.WhenAction = [&] { ++actions; };
    // Every arrow key is consumed, even when no case can take the value or there are no cases.
    EXPECT_TRUE(s.Key(c.key, 1)) << c.name;
    EXPECT_EQ(s.GetData(), c.after) << c.name;
    EXPECT_EQ(actions, c.actions) << c.name;
  }
  SwitchEx s;
  s.SetLabel("a\nb");
  // Keys other than the arrows are left to the caller.
  EXPECT_FALSE(s.Key(Upp::K_ENTER, 1));
  EXPECT_FALSE(s.Key('x', 1));
}

// Placed at (10, 10) and 48 high, the cases stack in rows of 16. A click at y 34 is local y 24, in
// row 1. Choosing that case reports once and sets the modify flag, while clicking it again reports
// nothing.
TEST(SwitchExTest, AClickChoosesTheCaseUnderTheMouse) {
  Host host;
  SwitchEx s;
  s.SetLabel("Alpha\nBeta\nGamma");
  host.Place(s, QRect(10, 10, 150, 48));
  s.SyncLayout();
  s.LayoutCases();
  int actions = 0;
  s.WhenAction = [&] { ++actions; };
  MouseInput in(host);
  in.Click(QPoint(40, 10 + 16 + 8));
  EXPECT_EQ(s.GetData(), Upp::Value(1));
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(s.IsModifySet());
  in.Click(QPoint(40, 10 + 16 + 8));
  EXPECT_EQ(actions, 1) << "the chosen case again reports nothing";
  // Pressing over row 2 (local y 40) only marks it as pushed. A release at y 200, outside every
  // case, changes nothing and clears the pushed mark to -1.
  in.Press(QPoint(40, 10 + 32 + 8));
  EXPECT_EQ(s.pushed, 2);
  in.Move(QPoint(40, 200));
  in.Release(QPoint(40, 200));
  EXPECT_EQ(s.GetData(), Upp::Value(1)) << "released away from every case";
  EXPECT_EQ(s.pushed, -1);
  // A read-only group ignores a click on row 0.
  s.SetReadOnly();
  in.Click(QPoint(40, 10 + 8));
  EXPECT_EQ(s.GetData(), Upp::Value(1));
}

// Real Qt key events: arrows reach the group through its focus, and Alt letters go through the
// host window.
TEST(SwitchExTest, ArrowKeysReachAFocusedGroupAndAltLettersAnyGroup) {
  Host host;
  SwitchEx s;
  s.SetLabel("&Alpha\nBeta\nGamma");
  host.Place(s, QRect(10, 10, 150, 48));
  ASSERT_TRUE(host.Activate());
  ASSERT_TRUE(s.SetFocus());
  s.SetData(0);
  QTest::keyClick(&s, Qt::Key_Left);
  EXPECT_EQ(s.GetData(), Upp::Value(2));
  QTest::keyClick(&s, Qt::Key_Down);
  EXPECT_EQ(s.GetData(), Upp::Value(0));
  host.setFocus();
  QTest::keyClick(&host, Qt::Key_B, Qt::AltModifier);
  // Beta has no ampersand, so it has no access key until the host hands them out.
  EXPECT_EQ(s.GetData(), Upp::Value(0)) << "no access key on Beta yet";
  host.DistributeAccessKeys();
  QTest::keyClick(&host, Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(s.GetData(), Upp::Value(1));
}

TEST(SwitchExTest, AccessKeysChooseEnabledCases) {
  SwitchEx s;
  s.SetLabel("&Alpha\nBeta\n&Gamma");
  s.EnableCase(2, false);
  // The disabled Gamma still reports its key 'G' among those in use, yet HotKey below refuses to
  // choose it.
  EXPECT_EQ(s.GetAccessKeys(), Upp::AccessKeyBit('A') | Upp::AccessKeyBit('G'));
  EXPECT_TRUE(s.HotKey(Upp::K_ALT_('a')));
  EXPECT_EQ(s.GetData(), Upp::Value(0));
  EXPECT_FALSE(s.HotKey(Upp::K_ALT_('g'))) << "disabled";
  EXPECT_FALSE(s.HotKey(Upp::K_ALT_('x')));
  // Given the keys already taken, Beta gets its first letter, 'B'.
  s.AssignAccessKeys(s.GetAccessKeys());
  EXPECT_EQ(s.cases[1].accesskey, 'B');
  EXPECT_TRUE(s.HotKey(Upp::K_ALT_('b')));
  EXPECT_EQ(s.GetData(), Upp::Value(1));
}

// SetData never calls WhenAction. Setting the void value that is already there leaves the modify
// flag clear, a new index sets it, and the same index again after ClearModify leaves it clear.
TEST(SwitchExTest, SetDataReportsNothingAndTheValueIsStoredAsAControlValue) {
  SwitchEx s;
  s.SetLabel("a\nb\nc");
  int actions = 0;
  s.WhenAction = [&] { ++actions; };
  s.SetData(Upp::Value());
  EXPECT_FALSE(s.IsModifySet()) << "the current value again";
  s.SetData(2);
  EXPECT_TRUE(s.IsModifySet());
  s.ClearModify();
  s.SetData(2);
  EXPECT_FALSE(s.IsModifySet());
  EXPECT_EQ(actions, 0);
  // The stored form is the byte 0x02 followed by the index in four bytes, here 2, 0, 0, 0.
  EXPECT_EQ(Store(s), Bytes({0x02, 2, 0, 0, 0}));
  SwitchEx back;
  back.SetLabel("a\nb\nc");
  // Loading the same form for index 1 succeeds and chooses case 1.
  EXPECT_TRUE(Load(back, Bytes({0x02, 1, 0, 0, 0})));
  EXPECT_EQ(back.GetData(), Upp::Value(1));
}

}  // namespace
}  // namespace GUI_EX
