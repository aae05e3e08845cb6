// The integer field: its own conversion, the rejected look, typed keys, the
// wheel, and its five-byte stored form.
#include <gtest/gtest.h>

#include <QTest>
#include <climits>

#include "EditIntExt.h"
#include "FieldsTestSupport.h"
#include "MouseInput.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using fieldstest::Bytes;
using fieldstest::Load;
using fieldstest::Store;
using kittest::Host;
using kittest::MouseInput;
// The null integer, which the field gives for an empty text.
constexpr int kNull = Upp::INT_NULL;

TEST(EditIntExtTest, ConvertsDecimalTextWithinTheRangeOnly) {
  struct Case {
    const char* text;
    int min, max;
    std::optional<int> value;
  };
  // std::nullopt marks a rejected text and kNull an accepted empty one. Blanks around the number
  // and a leading plus are allowed. Inner blanks, a bare sign, hex and anything outside the range
  // are not.
  const Case cases[] = {
      {"8", 0, 10, 8},
      {"  -7 ", -10, 10, -7},
      {"+3", 0, 10, 3},
      {"", 0, 10, kNull},
      {"   ", 0, 10, kNull},
      {"11", 0, 10, std::nullopt},
      {"-1", 0, 10, std::nullopt},
      {"abc", 0, 10, std::nullopt},
      {"1 2", 0, 100, std::nullopt},
      {"-", 0, 10, std::nullopt},
      {"0x10", 0, 100, std::nullopt},
      {"2147483647", INT_MIN + 1, INT_MAX, INT_MAX},
      {"2147483648", INT_MIN + 1, INT_MAX, std::nullopt},
      {"-2147483647", INT_MIN + 1, INT_MAX, INT_MIN + 1},
      {"-2147483648", INT_MIN, INT_MAX, std::nullopt},  // the null integer is no value
      {"99999999999999999999", INT_MIN + 1, INT_MAX, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditIntExt::Convert(QString::fromUtf8(c.text), c.min, c.max), c.value) << c.text;
}

TEST(EditIntExtTest, HoldsAnEmptyValueAndShowsARejectedEntry) {
  EditIntExt e;
  e.MinMax(0, 10);
  EXPECT_EQ(e.GetData(), Upp::Value(kNull)) << "starts empty";
  EXPECT_FALSE(e.IsRejected());
  const QColor normalBack = e.Line().palette().color(QPalette::Base);
  int actions = 0;
  e.WhenAction = [&] { ++actions; };
  // 12 lies outside 0..10, so the text stays but the value drops to null and the line's base
  // colour changes.
  e.Type("12");
  EXPECT_TRUE(e.IsRejected());
  EXPECT_EQ(e.GetData(), Upp::Value(kNull));
  EXPECT_NE(e.Line().palette().color(QPalette::Base), normalBack);
  EXPECT_EQ(e.GetText(), "12") << "the rejected text stays for the user to mend";
  e.Type("7");
  EXPECT_FALSE(e.IsRejected());
  EXPECT_EQ(e.GetData(), Upp::Value(7));
  EXPECT_EQ(e.Line().palette().color(QPalette::Base), normalBack);
  // Each Type ran the action once, the rejected entry included.
  EXPECT_EQ(actions, 2);
  e.SetData(Upp::Value());
  EXPECT_EQ(e.GetText(), "");
  EXPECT_EQ(actions, 2) << "the owner's SetData reports nothing";
  // NotNull turns the already empty text into a rejected one at once, without any new typing.
  e.NotNull();
  EXPECT_TRUE(e.IsRejected()) << "empty is rejected when not allowed";
}

TEST(EditIntExtTest, TypedKeysRunTheActionAndEnterItsOwnCallback) {
  Host host;
  EditIntExt e;
  e.MinMax(0, 100);
  host.Place(e, QRect(10, 10, 56, 24));
  ASSERT_TRUE(host.Activate());
  e.SetFocus();
  std::string log;
  e.WhenAction = [&] { log += "A"; };
  e.WhenEnter = [&] { log += "E"; };
  // Each typed character runs WhenAction, and Return runs only WhenEnter, so the log reads two A's
  // then one E.
  QTest::keyClicks(&e.Line(), "42");
  QTest::keyClick(&e.Line(), Qt::Key_Return);
  EXPECT_EQ(log, "AAE");
  EXPECT_EQ(e.GetData(), Upp::Value(42));
}

TEST(EditIntExtTest, StoresFiveBytesWhateverItHolds) {
  struct Case {
    const char* name;
    std::vector<const char*> typed;
    std::string bytes;
  };
  // A rejected or out-of-range text stores the last value the field accepted, or the empty value
  // when it accepted none. An emptied field stores the same bytes as one never typed into.
  const Case cases[] = {
      {"eight", {"8"}, Bytes({0x02, 0x08, 0, 0, 0})},
      {"empty", {}, Bytes({0x02, 0, 0, 0, 0x80})},
      {"emptied", {"8", ""}, Bytes({0x02, 0, 0, 0, 0x80})},
      {"negative", {"-2"}, Bytes({0x02, 0xFE, 0xFF, 0xFF, 0xFF})},
      {"rejected after 8", {"8", "8x"}, Bytes({0x02, 0x08, 0, 0, 0})},
      {"out of range after 9", {"9", "1000"}, Bytes({0x02, 0x09, 0, 0, 0})},
      {"rejected, never accepted", {"x"}, Bytes({0x02, 0, 0, 0, 0x80})},
  };
  for (const Case& c : cases) {
    EditIntExt e;
    e.MinMax(-10, 100);
    // Each Type replaces the whole text, as in the test above where 12 then 7 reads 7.
    for (const char* t : c.typed) e.Type(QString::fromUtf8(t));
    EXPECT_EQ(Store(e), c.bytes) << c.name;
  }
}

TEST(EditIntExtTest, LoadsOnlyAnIntegerAndStopsTheBlobOnAnythingElse) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    QString text;
  };
  const Case cases[] = {
      {"integer", Bytes({0x02, 0x08, 0, 0, 0}), true, "8"},
      {"null integer", Bytes({0x02, 0, 0, 0, 0x80}), true, ""},
      {"void", Bytes({0x01}), false, "5"},
      {"wide string", Bytes({0x09, 0x01, '7', 0}), false, "5"},
      {"unknown type", Bytes({0x03, 0, 0, 0, 0}), false, "5"},
  };
  for (const Case& c : cases) {
    EditIntExt e, after;
    e.SetData(5);
    // after starts at 6, so a field left unread can be told apart from one that read the 42 that
    // follows.
    after.SetData(6);
    // Another field follows: it is read only after a good integer.
    const std::string blob = c.bytes + Bytes({0x02, 0x2A, 0, 0, 0});
    ByteReader r(blob);
    Upp::Stream s(r);
    e.Serialize(s);
    after.Serialize(s);
    // Only the integer records keep the stream good. The other tags set the error, leave e's text
    // at 5, and stop the second field from reading.
    EXPECT_EQ(!s.IsError(), c.ok) << c.name;
    EXPECT_EQ(e.GetText(), c.text) << c.name;
    EXPECT_EQ(after.GetData(), Upp::Value(c.ok ? 42 : 6)) << c.name << ": the next field";
  }
  // A record cut off inside its value and an empty input both fail and keep the old value.
  for (const std::string& cut : {Bytes({0x02, 0x08}), std::string()}) {
    EditIntExt e;
    e.SetData(5);
    EXPECT_FALSE(Load(e, cut)) << cut.size();
    EXPECT_EQ(e.GetText(), "5") << cut.size();
  }
}

TEST(EditIntExtTest, TheWheelStepsByWholeNotchesWithinTheRange) {
  struct Case {
    const char* name;
    const char* start;
    int step;
    std::vector<int> deltas;
    QString text;
    int actions;
  };
  // A notch is a wheel delta of 120. Partial deltas add up, two notches in one event step twice,
  // and nothing happens short of a notch. The value stays within -10..10, yet the action still
  // runs at either end. An empty or rejected text steps from 0.
  const Case cases[] = {
      {"one notch up", "5", 1, {120}, "6", 1},
      {"one notch down", "5", 1, {-120}, "4", 1},
      {"step 3", "5", 3, {120}, "8", 1},
      {"fine wheel: three thirds", "5", 1, {40, 40, 40}, "6", 1},
      {"fine wheel: short of a notch", "5", 1, {40, 40}, "5", 0},
      {"two notches in one event", "5", 1, {240}, "7", 1},
      {"at the maximum", "10", 1, {120}, "10", 1},
      {"at the minimum", "-10", 5, {-120}, "-10", 1},
      {"empty starts at 0", "", 1, {120}, "1", 1},
      {"rejected starts at 0", "zz", 1, {-120}, "-1", 1},
  };
  for (const Case& c : cases) {
    Host host;
    EditIntExt e;
    e.MinMax(-10, 10);
    e.step = c.step;
    e.Type(QString::fromUtf8(c.start));
    // The wheel point (30, 20) lies inside the field placed at (10, 10) with size 56 x 24.
    host.Place(e, QRect(10, 10, 56, 24));
    int actions = 0;
    // The callback is set after Type, so the starting text's own action is not counted.
    e.WhenAction = [&] { ++actions; };
    MouseInput in(host);
    for (int d : c.deltas) in.Wheel(QPoint(30, 20), d);
    EXPECT_EQ(e.GetText(), c.text) << c.name;
    EXPECT_EQ(actions, c.actions) << c.name;
  }
}

}  // namespace
}  // namespace GUI_EX
