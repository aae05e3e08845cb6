// The effect dialogs: each built on the 8 x 8 fixture, its parameters set
// through its own controls with real key and mouse events; its "after"
// picture must equal the image operation on the source, byte for byte, and
// the values it keeps for the caller must be those it showed.
#include <gtest/gtest.h>

#include <memory>

#include "DialogTestSupport.h"
#include "EffectDialog.h"
#include "ImageAdjust.h"
#include "PixelFilters.h"
#include "Sharpen.h"

namespace ORV::PAINTVIEW {
namespace {

using testing::Fixture;
using testing::TypeInto;

// Adapts each dialog class's constructor to the one function-pointer type that Case::make holds,
// so a single table can list dialogs of different classes.
template <class D>
std::unique_ptr<EffectDialog> Make(const QImage& preview) {
  return std::make_unique<D>(preview);
}

// The numeric field of slider row `row`; TypeInto drives it with real key events.
GUI_EX::EditIntExt& Field(EffectDialog& d, int row) { return d.SliderRow(row)->edit; }

// The cases expect each press to move the row's value by one, within the row's range: in colorize,
// 40 Left presses take 100 to 60.
void PressOnSlider(EffectDialog& d, int row, Qt::Key key, int times) {
  for (int i = 0; i < times; ++i) QTest::keyClick(&d.SliderRow(row)->slider, key);
}

// One dialog's script. `initial` and `values` are compared with Choice().values in row order, so
// they hold one entry per kept value.
struct Case {
  const char* name;
  std::unique_ptr<EffectDialog> (*make)(const QImage&);
  QString title;
  std::vector<int> initial;                    // the values it opens with
  std::function<QImage(const QImage&)> first;  // "after" as it opens
  std::function<void(EffectDialog&)> set;      // the user's changes
  std::vector<int> values;                     // the values kept then
  std::function<QImage(const QImage&)> after;  // "after" then
};

// The table is built once as a function-local static and is only read by the tests.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"contrast",
       Make<ImageContrast>,
       "Contrast",
       {256},
       [](const QImage& s) { return Contrast(s, 256); },
       [](EffectDialog& d) {
         // Only the last typed value, 300, must be kept, whatever the field did with 700.
         TypeInto(Field(d, 0), 700);
         TypeInto(Field(d, 0), 300);
       },
       {300},
       [](const QImage& s) { return Contrast(s, 300); }},
      // Lever 2: four passes, each on the previous pass's result.
      {"blur/sharpen",
       Make<ImageSharpen>,
       "Blur/Sharpen",
       {0, 1},
       [](const QImage& s) { return s; },
       [](EffectDialog& d) {
         // The typed 100 is expected as a Sharpen amount of -100 below. One Right press takes row
         // 1 from 1 to 2.
         TypeInto(Field(d, 0), 100);
         PressOnSlider(d, 1, Qt::Key_Right, 1);
       },
       {100, 2},
       [](const QImage& s) {
         // Each pass sharpens the previous pass's output, not the source again.
         QImage out = s;
         for (int i = 0; i < 4; ++i) out = Sharpen(out, -100);
         return out;
       }},
      {"equalight",
       Make<ImageEqualight>,
       "Equalight",
       {0},
       [](const QImage& s) { return Equalight(s, 0); },
       [](EffectDialog& d) { TypeInto(Field(d, 0), 40); },
       {40},
       [](const QImage& s) { return Equalight(s, 40); }},
      {"colorize",
       Make<ImageColorize>,
       "Colorize",
       {255, 255, 255, 100},
       [](const QImage& s) { return Colorize(s, QColor(255, 255, 255), 100); },
       [](EffectDialog& d) {
         // Rows 0 to 2 are the tint's red, green and blue. Row 3 is the strength, taken from 100
         // to 60 by the presses.
         TypeInto(Field(d, 0), 200);
         TypeInto(Field(d, 1), 100);
         TypeInto(Field(d, 2), 50);
         PressOnSlider(d, 3, Qt::Key_Left, 40);
       },
       {200, 100, 50, 60},
       [](const QImage& s) { return Colorize(s, QColor(200, 100, 50), 60); }},
      {"min max",
       Make<ImageMinMaxColor>,
       "Min Max Color",
       {0, 255},
       [](const QImage& s) { return MinMaxRgb(s, 0, 255); },
       [](EffectDialog& d) {
         // A minimum above the maximum is kept as typed. MinMaxAboveMax... checks what such a pair
         // does to the pixels.
         TypeInto(Field(d, 0), 100);
         TypeInto(Field(d, 1), 50);
       },
       {100, 50},
       [](const QImage& s) { return MinMaxRgb(s, 100, 50); }},
      {"max rgb",
       Make<ImageMaxRGB>,
       "Max RGB Color",
       {0},
       [](const QImage& s) { return MaxRgb(s, 0); },
       [](EffectDialog& d) { testing::ClickOn(d, *d.Option(0)); },
       {1},
       [](const QImage& s) { return MaxRgb(s, 1); }},
      {"color to alpha",
       Make<ImageColorToAlpha>,
       "Color to Alpha",
       {255, 255, 255},
       [](const QImage& s) { return ColorToAlpha(s, QColor(255, 255, 255)); },
       [](EffectDialog& d) {
         // The three rows are the red, green and blue of the colour to make transparent.
         TypeInto(Field(d, 0), 10);
         TypeInto(Field(d, 1), 20);
         TypeInto(Field(d, 2), 30);
       },
       {10, 20, 30},
       [](const QImage& s) { return ColorToAlpha(s, QColor(10, 20, 30)); }},
      // Below 2 levels: the slider stops at 2, the field rejects 1.
      {"posterize",
       Make<ImagePosterize>,
       "Posterize",
       {256},
       [](const QImage& s) { return Posterize(s, 256); },
       [](EffectDialog& d) {
         // 3 is accepted. Five Left presses stop at 2, and a typed 1 is refused, so 2 is what
         // stays.
         TypeInto(Field(d, 0), 3);
         PressOnSlider(d, 0, Qt::Key_Left, 5);
         TypeInto(Field(d, 0), 1);
       },
       {2},
       [](const QImage& s) { return Posterize(s, 2); }},
      {"sepia",
       Make<ImageSepia>,
       "Sepia",
       {20},
       [](const QImage& s) { return Sepia(s, 20); },
       [](EffectDialog& d) { TypeInto(Field(d, 0), 35); },
       {35},
       [](const QImage& s) { return Sepia(s, 35); }},
  };
  return cases;
}

// For every case, the test checks the title, the opening values and preview, then runs the user's
// script. It then checks the kept values, the RGBA8888 format, and that applying the Choice to the
// source gives exactly the shown preview.
TEST(EffectDialogs, AfterIsTheOperationOnTheSource) {
  const QImage src = Fixture();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<EffectDialog> d = c.make(src);
    // The dialog is shown before it is driven, so its layout and event delivery are those a user
    // gets.
    testing::Show(*d);
    EXPECT_EQ(d->GetTitle(), c.title);
    EXPECT_EQ(d->Choice().values, c.initial);
    EXPECT_EQ(d->GetAfter(), c.first(src));
    c.set(*d);
    EXPECT_EQ(d->Choice().values, c.values);
    const QImage after = d->GetAfter();
    EXPECT_EQ(after.format(), QImage::Format_RGBA8888);
    EXPECT_EQ(after, c.after(src)) << "after must be computed from the source with the shown values";
    // What a caller would apply with the kept Choice must equal, byte for byte, the preview
    // already on screen.
    EXPECT_EQ(after, ApplyEffect(d->Choice(), src)) << "what the caller applies is what was shown";
    EXPECT_EQ(d->GetBefore(), src);
    // Each dialog is closed before its unique_ptr destroys it at the end of the iteration.
    d->close();
  }
}

// An empty field, "99" (above sepia's range, which EffectTable shows tops out at 40) and "x" must
// all leave the kept 30 and its preview as they were.
TEST(EffectDialogs, KeepTheLastValuesWhileAFieldIsEmptyOrRejected) {
  const QImage src = Fixture();
  ImageSepia d(src);
  testing::Show(d);
  TypeInto(d.SliderRow(0)->edit, 30);
  const QImage shown = d.GetAfter();
  for (const char* text : {"", "99", "x"}) {
    TypeInto(d.SliderRow(0)->edit, text);
    EXPECT_EQ(d.Choice().values, std::vector<int>{30}) << text;
    EXPECT_EQ(d.GetAfter(), shown) << text;
  }
}

// The dialog is never shown here. Bytes 0 to 2 of each 4-byte pixel are the colour channels, and
// alpha is skipped.
TEST(EffectDialogs, MinAboveMaxMakesEveryChannelMax) {
  ImageMinMaxColor d(Fixture());
  TypeInto(d.SliderRow(0)->edit, 100);
  TypeInto(d.SliderRow(1)->edit, 50);
  const QImage after = d.GetAfter();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(after.constScanLine(y)[4 * x + ch], 50) << x << "," << y;
}

TEST(EffectDialogs, EqualightAnswersItsValue) {
  ImageEqualight d(Fixture());
  TypeInto(d.SliderRow(0)->edit, 77);
  // GetData answers the dialog's single value as a number.
  EXPECT_EQ(d.GetData().ToInt(), 77);
}

// Values out of range (a caller's own choice) are clamped into the row's
// range; missing ones take the initial value.
TEST(EffectTable, ApplyClampsAndCompletesValues) {
  const QImage src = Fixture();
  // -5 for posterize becomes its lowest level, 2, and 99 for sepia becomes its highest, 40.
  EXPECT_EQ(ApplyEffect({EffectKind::Posterize, {-5}}, src), Posterize(src, 2));
  EXPECT_EQ(ApplyEffect({EffectKind::Sepia, {99}}, src), Sepia(src, 40));
  // Colorize given only two of its four values takes blue 255 and strength 100 from its opening
  // values.
  EXPECT_EQ(ApplyEffect({EffectKind::Colorize, {1, 2}}, src), Colorize(src, QColor(1, 2, 255), 100));
}

}  // namespace
}  // namespace ORV::PAINTVIEW
