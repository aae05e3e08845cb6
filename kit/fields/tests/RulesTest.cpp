// The rulers: numbers per period for zoom and offset, the periods drawn for
// a scrolled view, the base line and ticks, and the frame's strips.
#include <gtest/gtest.h>

#include "FieldsTestSupport.h"
#include "Rules.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using kittest::Host;

TEST(RulesTest, NumbersReadTheImageCoordinateAtEachPeriod) {
  struct Case {
    float zoom;
    int offset;
    std::vector<QString> numbers;  // of the first periods
  };
  const Case cases[] = {
      {1.0f, 0, {"0", "45", "90"}},        {2.0f, 0, {"0", "22.5", "45"}}, {0.5f, 0, {"0", "90", "180"}},
      {1.0f, -100, {"45", "90", "135"}},    // from the last period before the ruler
      {2.0f, -90, {"22.5", "45", "67.5"}},  // scrolled and zoomed: image coordinates
      {3.0f, 0, {"0", "15", "30"}},        {0.0f, 0, {"0", "45", "90"}},  // no zoom counts as 1
  };
  for (const Case& c : cases) {
    Rule r;
    r.zoom = c.zoom;
    r.offset = c.offset;
    std::vector<QString> got;
    for (long long p : r.PeriodStarts(200)) got.push_back(r.NumberAt(p));
    got.resize(c.numbers.size());
    EXPECT_EQ(got, c.numbers) << c.zoom << " " << c.offset;
  }
}

TEST(RulesTest, PeriodsBeforeTheRulerAreSkippedButOneForItsNumber) {
  struct Case {
    int offset, step, extent;
    std::vector<long long> starts;
  };
  const Case cases[] = {
      {0, 5, 100, {0, 45, 90}},
      {-100, 5, 100, {-55, -10, 35, 80}},
      {-1000000000, 5, 60, {-55, -10, 35}},  // far scrolled: no billion-step loop
      {30, 5, 100, {30, 75}},
      {0, 0, 100, {}},  // a zero step draws nothing instead of looping
      {200, 5, 100, {}},
  };
  for (const Case& c : cases) {
    Rule r;
    r.offset = c.offset;
    r.step = c.step;
    EXPECT_EQ(r.PeriodStarts(c.extent), c.starts) << c.offset << " " << c.step;
  }
}

TEST(RulesTest, PaintsBaseLineTicksAndNumbers) {
  for (bool vertical : {false, true}) {
    Rule r;
    r.vertical = vertical;
    r.SetRect(0, 0, vertical ? 20 : 100, vertical ? 100 : 20);
    Upp::RecordingDraw w;
    r.Paint(w);
    std::vector<QRect> black;
    std::vector<QString> texts;
    for (const auto& c : w.Drawn()) {
      if (c.op == Upp::RecordingDraw::Op::Rect && c.color == QColor(Qt::black)) black.push_back(c.rect);
      if (c.op == Upp::RecordingDraw::Op::Text) texts.push_back(c.text);
    }
    auto has = [&](QRect q) { return std::find(black.begin(), black.end(), q) != black.end(); };
    auto t = [&](int x, int y, int cx, int cy) {
      return vertical ? QRect(y, x, cy, cx) : QRect(x, y, cx, cy);
    };
    EXPECT_TRUE(has(t(0, 19, 800, 1))) << "the base line is 800 long whatever the size";
    EXPECT_TRUE(has(t(0, 13, 1, 5)));   // short
    EXPECT_TRUE(has(t(15, 10, 1, 8)));  // medium at k = 3
    EXPECT_TRUE(has(t(40, 1, 1, 18)));  // long at k = 8
    EXPECT_TRUE(has(t(85, 1, 1, 18)));
    EXPECT_FALSE(has(t(40, 13, 1, 5))) << "k = 8 has only the long tick";
    if (vertical)
      EXPECT_EQ(texts, (std::vector<QString>{"0", "4", "5", "9", "0"})) << "one character under the other";
    else
      EXPECT_EQ(texts, (std::vector<QString>{"0", "45", "90"}));
  }
}

// A view framed by the rulers.
class View : public Upp::Ctrl {};

TEST(RulesTest, TheFrameTakesTwentyPixelsOnTheTopAndTheLeft) {
  Host host;
  View v;
  Rules rules;
  v.AddFrame(rules);
  host.Place(v, QRect(0, 0, 200, 150));
  EXPECT_EQ(v.GetView(), QRect(20, 20, 180, 130));
  EXPECT_EQ(rules.horz.geometry(), QRect(20, 0, 180, 20));
  EXPECT_EQ(rules.vert.geometry(), QRect(0, 20, 20, 130));
  EXPECT_EQ(rules.corner.geometry(), QRect(0, 0, 20, 20));
  EXPECT_EQ(v.AddFrameSize(10, 10), QSize(30, 30));
  rules.SetOffset(-7, -9);
  rules.SetZoom(2.0f);
  EXPECT_EQ(rules.horz.offset, -7);
  EXPECT_EQ(rules.vert.offset, -9);
  EXPECT_EQ(rules.vert.zoom, 2.0f);
  rules.Hide();
  EXPECT_FALSE(rules.horz.IsShown());
  EXPECT_FALSE(rules.vert.IsShown());
  v.SyncLayout();
  EXPECT_EQ(v.GetView(), QRect(20, 20, 180, 130)) << "the strips stay while hidden";
  v.RemoveFrame(rules);
  EXPECT_EQ(v.GetView(), QRect(0, 0, 200, 150));
  EXPECT_EQ(rules.horz.GetParent(), nullptr);
  EXPECT_EQ(rules.corner.GetParent(), nullptr);
}

}  // namespace
}  // namespace GUI_EX
