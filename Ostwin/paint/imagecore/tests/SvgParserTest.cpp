/*
 * Table-driven tests of the SVG parsing helpers for paint values, style declarations, transforms,
 * locale-free numbers and path data. Each case runs through one parser and tags any failed
 * expectation with its input text, so a failure names its case. Path results are compared through
 * Elements(), which flattens a QPainterPath into types and points, while arcs are checked
 * geometrically by sampling the drawn path.
 */
#include <gtest/gtest.h>

#include <QPainterPath>

#include <cmath>
#include <vector>

#include "SvgColor.h"
#include "SvgNumber.h"
#include "SvgPathData.h"
#include "SvgStyle.h"
#include "SvgTransform.h"

namespace {

using namespace ORV;

// Keywords match regardless of case and surrounding blanks, three-digit hex doubles each digit,
// and anything unreadable, such as four hex digits or an unknown word, yields Unset rather than
// None.
TEST(SvgColor, KeywordsAndHexForms) {
  struct Case {
    const char16_t* text;
    SvgPaint::Kind kind;
    QColor color;
  } cases[] = {
      {u"#ff0000", SvgPaint::Kind::Color, QColor(255, 0, 0)},
      {u"#f00", SvgPaint::Kind::Color, QColor(255, 0, 0)},  // three digits expand
      {u"#A1b2C3", SvgPaint::Kind::Color, QColor(0xa1, 0xb2, 0xc3)},
      {u"crimson", SvgPaint::Kind::Color, QColor(220, 20, 60)},
      {u"RED", SvgPaint::Kind::Color, QColor(255, 0, 0)},
      {u"gray", SvgPaint::Kind::Color, QColor(128, 128, 128)},
      {u"grey", SvgPaint::Kind::Color, QColor(128, 128, 128)},
      {u"lightgray", SvgPaint::Kind::Color, QColor(211, 211, 211)},
      {u"darkslategrey", SvgPaint::Kind::Color, QColor(47, 79, 79)},
      {u"none", SvgPaint::Kind::None, QColor()},
      {u" None ", SvgPaint::Kind::None, QColor()},
      {u"", SvgPaint::Kind::Unset, QColor()},
      {u"#", SvgPaint::Kind::Unset, QColor()},
      {u"#ff00", SvgPaint::Kind::Unset, QColor()},
      {u"#ggg", SvgPaint::Kind::Unset, QColor()},
      {u"reddish", SvgPaint::Kind::Unset, QColor()},
  };
  for (const Case& c : cases) {
    const SvgPaint p = ParseSvgPaint(QStringView(c.text));
    EXPECT_EQ(p.kind, c.kind) << QString::fromUtf16(c.text).toStdString();
    if (c.kind == SvgPaint::Kind::Color) {
      EXPECT_EQ(p.color, c.color) << QString::fromUtf16(c.text).toStdString();
    }
  }
  // The name table itself is case-sensitive, so the case folding seen in the cases above is done
  // by ParseSvgPaint.
  EXPECT_FALSE(SvgColorByName(u"Crimson"));  // the table lookup itself is exact
  EXPECT_EQ(SvgColorByName(u"yellowgreen"), QColor(154, 205, 50));
}

// Every case starts from a copy of a style with a blue fill, so an ignored declaration leaves blue
// fill, black stroke, width 1 and opacity 1. Only exact names count: fill-opacity leaves opacity
// alone, xfill is skipped, and a bad value such as fill:nonsense or stroke-width:abc keeps the old
// one.
TEST(SvgStyle, DeclarationsByExactName) {
  SvgStyle inherited;
  inherited.fill = QColor(0, 0, 255);
  struct Case {
    const char16_t* text;
    std::optional<QColor> fill, stroke;
    double width, opacity;
  } cases[] = {
      {u"fill:#ff0000", QColor(255, 0, 0), Qt::black, 1, 1},
      {u"fill: red", QColor(255, 0, 0), Qt::black, 1, 1},  // blanks trimmed
      {u"fill:nonsense", QColor(0, 0, 255), Qt::black, 1, 1},
      {u"fill:none", std::nullopt, Qt::black, 1, 1},  // removes the inherited fill
      {u"stroke:none;fill:lime", QColor(0, 255, 0), std::nullopt, 1, 1},
      {u"fill-opacity:0.5;opacity:1", QColor(0, 0, 255), Qt::black, 1, 1},
      {u"fill-opacity:0.5", QColor(0, 0, 255), Qt::black, 1, 1},
      {u" opacity : .25 ; stroke-width:3.5px", QColor(0, 0, 255), Qt::black, 3.5, 0.25},
      {u"opacity:7;stroke-width:abc", QColor(0, 0, 255), Qt::black, 1, 1},
      {u"xfill:red;stroke:#0f0;;junk", QColor(0, 0, 255), QColor(0, 255, 0), 1, 1},
  };
  for (const Case& c : cases) {
    SvgStyle s = inherited;
    SvgParseStyle(s, QStringView(c.text));
    const std::string what = QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(s.fill, c.fill) << what;
    EXPECT_EQ(s.stroke, c.stroke) << what;
    EXPECT_EQ(s.strokeWidth, c.width) << what;
    EXPECT_EQ(s.opacity, c.opacity) << what;
  }
  SvgStyle text;
  SvgParseStyle(text, u"font-size:10px;font-family:Times New Roman");
  EXPECT_EQ(text.fontSize, 10);
  EXPECT_EQ(text.fontFamily, QStringLiteral("Times New Roman"));
  // A zero font size is refused, so 10 stays.
  SvgParseStyle(text, u"font-size:0");
  EXPECT_EQ(text.fontSize, 10);
}

// Only scale and translation are kept: rotate and matrix are skipped, and an unclosed parenthesis
// or an empty argument list yields the identity. Later transforms act on the point first, so in
// scale(2,2) translate(10,10) the translation becomes 2 x 10 = 20, whereas translate then scale
// leaves it at 10.
TEST(SvgTransform, TranslateAndScaleInDocumentOrder) {
  struct Case {
    const char16_t* text;
    SvgTransform want;
  } cases[] = {
      {u"translate(10,20)", {1, 1, 10, 20}},
      {u"translate(10)", {1, 1, 10, 0}},
      {u"scale(2)", {2, 2, 0, 0}},
      {u"scale(2 3)", {2, 3, 0, 0}},
      {u"scale(2,2) translate(10,10)", {2, 2, 20, 20}},  // the translation is scaled
      {u"translate(10,10) scale(2,2)", {2, 2, 10, 10}},
      {u"rotate(30) translate(5 6)", {1, 1, 5, 6}},
      {u"matrix(1,0,0,1,5,5) scale(3)", {3, 3, 0, 0}},
      {u"translate ( 1e1 , -2.5 )", {1, 1, 10, -2.5}},
      {u"translate(10,0", {1, 1, 0, 0}},
      {u"scale()", {1, 1, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseSvgTransform(QStringView(c.text)), c.want) << QString::fromUtf16(c.text).toStdString();
  // A group's scale also scales its child's translation.
  EXPECT_EQ(ParseSvgTransform(u"scale(2,2)").Then(ParseSvgTransform(u"translate(10,0)")),
            (SvgTransform{2, 2, 20, 0}));
}

// ReadSvgNumber skips leading blanks and a leading comma, and leaves pos just past the number, 8
// in "  -3.5e2x". An exponent without digits is not consumed and a second dot ends the number.
// Plain text, a lone sign or an overflow like 1e999 give no value and leave pos at 0.
TEST(SvgNumber, ReadWithoutTheLocale) {
  struct Case {
    const char16_t* text;
    std::optional<double> value;
    qsizetype end;
  } cases[] = {
      {u"12", 12, 2}, {u"  -3.5e2x", -350, 8}, {u"+.5", 0.5, 3}, {u",7", 7, 2},     {u"1.5.5", 1.5, 3},
      {u"1e", 1, 1},  {u"abc", {}, 0},         {u"-", {}, 0},    {u"1e999", {}, 0}, {u"1,5", 1, 1},
  };
  for (const Case& c : cases) {
    qsizetype pos = 0;
    EXPECT_EQ(ReadSvgNumber(QStringView(c.text), pos), c.value) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(pos, c.end) << QString::fromUtf16(c.text).toStdString();
  }
  // A unit suffix is ignored; with no leading number the fallback, 7 here, is returned.
  EXPECT_EQ(SvgNumberPrefix(u" 42px"), 42);
  EXPECT_EQ(SvgNumberPrefix(u"px", 7), 7);
}

struct El {
  int type;  // QPainterPath::ElementType
  double x, y;
};

std::vector<El> Elements(const QPainterPath& p) {
  std::vector<El> out;
  for (int i = 0; i < p.elementCount(); ++i)
    out.push_back({p.elementAt(i).type, p.elementAt(i).x, p.elementAt(i).y});
  return out;
}

// A cubic segment appears as one CurveTo holding the first control point, then two CurveToData
// holding the second control point and the end point.
constexpr int M = QPainterPath::MoveToElement, L = QPainterPath::LineToElement,
              C = QPainterPath::CurveToElement, D = QPainterPath::CurveToDataElement;

// Relative commands add to the current point, extra coordinate pairs after M or m become line-tos,
// and z draws a line back to the subpath start. S or T reflect the previous control point, or use
// the current point when they follow M. Quadratics become cubics: Q 6 9 12 0 from (0, 0) gives
// controls (2/3 x 6, 2/3 x 9) = (4, 6) and (12 + 2/3 x (6 - 12), 6) = (8, 6). An error returns
// false yet keeps the elements built before it.
TEST(SvgPathData, EveryCommandAbsoluteAndRelative) {
  struct Case {
    const char16_t* d;
    bool ok;
    std::vector<El> want;
  } cases[] = {
      {u"M10 20 L30 40", true, {{M, 10, 20}, {L, 30, 40}}},
      {u"m10 20 l5 5 h10 v-3 z", true, {{M, 10, 20}, {L, 15, 25}, {L, 25, 25}, {L, 25, 22}, {L, 10, 20}}},
      {u"M0,0H5V5H0Z", true, {{M, 0, 0}, {L, 5, 0}, {L, 5, 5}, {L, 0, 5}, {L, 0, 0}}},
      {u"M0 0 10 0 10 10", true, {{M, 0, 0}, {L, 10, 0}, {L, 10, 10}}},
      {u"m1 1 2 2", true, {{M, 1, 1}, {L, 3, 3}}},
      {u"M0 0 C1 2 3 4 5 6", true, {{M, 0, 0}, {C, 1, 2}, {D, 3, 4}, {D, 5, 6}}},
      {u"M0 0c1 2 3 4 5 6s5 5 10 0",
       true,
       {{M, 0, 0}, {C, 1, 2}, {D, 3, 4}, {D, 5, 6}, {C, 7, 8}, {D, 10, 11}, {D, 15, 6}}},
      {u"M0 0 S5 5 10 0", true, {{M, 0, 0}, {C, 0, 0}, {D, 5, 5}, {D, 10, 0}}},
      {u"M0 0 Q 6 9 12 0 T 24 0",
       true,
       {{M, 0, 0}, {C, 4, 6}, {D, 8, 6}, {D, 12, 0}, {C, 16, -6}, {D, 20, -6}, {D, 24, 0}}},
      {u"M0 0q6 9 12 0t12 0",
       true,
       {{M, 0, 0}, {C, 4, 6}, {D, 8, 6}, {D, 12, 0}, {C, 16, -6}, {D, 20, -6}, {D, 24, 0}}},
      {u"M0 0 A0 5 0 0 1 10 0", true, {{M, 0, 0}, {L, 10, 0}}},  // radius 0: a line
      {u"M-.5.5", true, {{M, -0.5, 0.5}}},
      {u"M1e1 2E-1", true, {{M, 10, 0.2}}},
      {u"M0 0 L10", false, {{M, 0, 0}}},
      {u"M0 0 X 5", false, {{M, 0, 0}}},
      {u"10 10", false, {}},
      {u"", true, {}},
  };
  for (const Case& c : cases) {
    QPainterPath path;
    const std::string what = QString::fromUtf16(c.d).toStdString();
    EXPECT_EQ(ParseSvgPathData(QStringView(c.d), path), c.ok) << what;
    const std::vector<El> got = Elements(path);
    // ASSERT ends the test here, so the loop below never indexes past the shorter vector.
    ASSERT_EQ(got.size(), c.want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, c.want[i].type) << what << " element " << i;
      EXPECT_NEAR(got[i].x, c.want[i].x, 1e-9) << what << " element " << i;
      EXPECT_NEAR(got[i].y, c.want[i].y, 1e-9) << what << " element " << i;
    }
  }
}

// Each arc must end at its target, keep every sample within 0.2 percent of the radius from the
// centre, and pass the expected half-way point, which tells the sweep and large-arc choices apart:
// with y growing down, sweep 1 from (10, 0) to (-10, 0) passes (0, 10). A radius of 1 is too small
// for a chord of 10, so it is grown to 5.
TEST(SvgPathData, ArcsFollowTheirEllipse) {
  struct Case {
    const char16_t* d;
    QPointF centre;
    double radius;
    QPointF end, middle;  // the point half way along
  } cases[] = {
      {u"M10 0 A10 10 0 0 1 -10 0", {0, 0}, 10, {-10, 0}, {0, 10}},   // sweep 1 turns clockwise on screen
      {u"M10 0 a10 10 0 1 0 -20 0", {0, 0}, 10, {-10, 0}, {0, -10}},  // relative, sweep 0
      {u"M0 0 A1 1 0 0 1 10 0", {5, 0}, 5, {10, 0}, {5, -5}},         // radii too small are grown
      {u"M0 0a5 5 0 1010 0", {5, 0}, 5, {10, 0}, {5, 5}},             // flags without separators
      {u"M0 0 A5 5 0 1 1 5 5",
       {5, 0},
       5,
       {5, 5},
       {5 + 5 * M_SQRT1_2, -5 * M_SQRT1_2}},  // large: three quarters
      {u"M20 10 A10 10 90 0 1 10 20", {10, 10}, 10, {10, 20}, {10 + 10 * M_SQRT1_2, 10 + 10 * M_SQRT1_2}},
  };
  for (const Case& c : cases) {
    QPainterPath path;
    const std::string what = QString::fromUtf16(c.d).toStdString();
    ASSERT_TRUE(ParseSvgPathData(QStringView(c.d), path)) << what;
    EXPECT_NEAR(path.currentPosition().x(), c.end.x(), 1e-9) << what;
    EXPECT_NEAR(path.currentPosition().y(), c.end.y(), 1e-9) << what;
    for (int k = 1; k < 20; ++k) {
      const QPointF p = path.pointAtPercent(k / 20.0);
      EXPECT_NEAR(std::hypot(p.x() - c.centre.x(), p.y() - c.centre.y()), c.radius, c.radius * 0.002) << what;
    }
    const QPointF mid = path.pointAtPercent(0.5);
    EXPECT_NEAR(mid.x(), c.middle.x(), 0.1) << what;
    EXPECT_NEAR(mid.y(), c.middle.y(), 0.1) << what;
  }
}

}  // namespace
