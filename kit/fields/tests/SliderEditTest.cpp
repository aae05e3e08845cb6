// The slider row: its twelve stored bytes, its layout, and slider and field
// following each other.
#include <gtest/gtest.h>

#include "FieldsTestSupport.h"
#include "MouseInput.h"
#include "SkinProbe.h"
#include "SliderEdit.h"

namespace GUI_EX {
namespace {

using fieldstest::Bytes;
using fieldstest::Load;
using fieldstest::Store;
using kittest::Host;
using kittest::MouseInput;

TEST(SliderEditTest, StoresValueMinAndMaxAndLoadsThemBack) {
  SliderEdit row;
  row.MinMax(0, 6);
  row.SetData(3);
  EXPECT_EQ(Store(row), Bytes({3, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0}));
  SliderEdit back;
  EXPECT_TRUE(Load(back, Bytes({5, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0})));
  EXPECT_EQ(back.min, -2);
  EXPECT_EQ(back.max, 9);
  EXPECT_EQ(back.slider.Lo(), -2);
  EXPECT_EQ(back.edit.GetMin(), -2);
  EXPECT_EQ(back.GetData(), Upp::Value(5));
  EXPECT_EQ(back.edit.GetText(), "5");
  SliderEdit shortRead;
  EXPECT_FALSE(Load(shortRead, Bytes({5, 0, 0, 0, 1})));
  EXPECT_EQ(shortRead.GetData(), Upp::Value(0));
  EXPECT_EQ(shortRead.max, 100);
}

TEST(SliderEditTest, SliderAndFieldFollowEachOther) {
  Host host(QSize(400, 60));
  SliderEdit row;
  row.MinMax(0, 100).SetLabel("Size");
  host.Place(row, QRect(0, 0, 400, 24));
  ASSERT_TRUE(host.Activate());
  int actions = 0;
  row.WhenAction = [&] { ++actions; };
  // Slider from 100 to 324 (224 wide, track 215): a click right of the thumb steps.
  EXPECT_EQ(row.slider.GetRect(), QRect(100, 0, 224, 24));
  EXPECT_EQ(row.edit.GetRect(), QRect(332, 0, 56, 24));
  MouseInput in(host);
  in.Click(QPoint(300, 12));
  EXPECT_EQ(row.slider.value, 1);
  EXPECT_EQ(row.edit.GetText(), "1");
  EXPECT_TRUE(row.edit.HasFocusDeep());
  EXPECT_GE(actions, 1);
  actions = 0;
  row.edit.Type("40");
  EXPECT_EQ(row.slider.value, 40);
  EXPECT_EQ(row.GetData(), Upp::Value(40));
  EXPECT_EQ(actions, 1);
  row.SetData(7);
  EXPECT_EQ(row.edit.GetText(), "7");
  EXPECT_EQ(row.slider.value, 7);
}

// A text that gives no value (rejected, or emptied while typing) leaves the
// row at the last value the field accepted: the thumb, the data and the
// stored bytes keep it, and the field keeps the text being typed.
TEST(SliderEditTest, ATextWithoutAValueKeepsTheLastAcceptedValue) {
  for (const char* text : {"400", "-1", "4x", "", " "}) {
    SliderEdit row;
    row.MinMax(0, 100);
    row.edit.Type("40");
    row.edit.Type(text);
    EXPECT_EQ(row.edit.GetText(), text);
    EXPECT_EQ(row.slider.value, 40) << '"' << text << '"';
    EXPECT_EQ(row.GetData(), Upp::Value(40)) << '"' << text << '"';
    EXPECT_EQ(Store(row), Bytes({40, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0})) << '"' << text << '"';
    row.edit.Type("55");
    EXPECT_EQ(row.GetData(), Upp::Value(55)) << "typing on after " << '"' << text << '"';
  }
}

TEST(SliderEditTest, TheLabelEndsWhereTheSliderBegins) {
  SliderEdit row;
  row.SetLabel("Opacity");
  const QRect r = row.label.GetRect();
  EXPECT_EQ(r.x() + r.width(), SliderEdit::kLabelLeft + SliderEdit::kLabelWidth);
  EXPECT_GT(r.width(), 0);
}

}  // namespace
}  // namespace GUI_EX
