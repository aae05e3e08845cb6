/*
 * Tests DrawSvg, which parses an SVG document and paints it onto a caller's QPainter, returning an
 * SvgResult with ok, error, work and stopped. The Draw helper paints on a cleared 64 x 64 canvas
 * and converts it to straight RGBA8888, so probes compare plain bytes. The cases cover style
 * inheritance, the order of transforms, fill rules, stroke caps, text placement, images named
 * relative to the SVG's folder, and XML errors that leave the painter's state as it was. Others
 * cover the cap on nesting, the work budget tied to canvas size, images decoded once per file, and
 * cancellation through SvgLimits::keepGoing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "ImageLoader.h"
#include "SvgDraw.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "WriterlessFifo.h"

namespace {

using namespace ORV;
using namespace ORV::testing;

// kSvgClear is what an untouched pixel of the cleared canvas reads after conversion; unfilled
// shapes stroke in kBlack.
constexpr Rgba kSvgClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

struct Drawn {
  QImage image;
  SvgResult result;
};

Drawn Draw(const QByteArray& body, const QString& folder = {}, int size = 64) {
  // Premultiplied canvas for drawing, cleared to transparent so undrawn pixels read kSvgClear.
  QImage canvas(size, size, QImage::Format_RGBA8888_Premultiplied);
  canvas.fill(Qt::transparent);
  SvgResult result;
  {
    QPainter painter(&canvas);
    result = DrawSvg(painter, body, folder);
  }
  // Converting to non-premultiplied RGBA8888 lets probes compare straight colour bytes.
  return {canvas.convertToFormat(QImage::Format_RGBA8888), result};
}

QByteArray Svg(const char* inner) {
  // Declares the SVG and xlink namespaces, so xlink:href on <image> parses.
  return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>") +
         inner + "</svg>";
}

// With ORV_TEST_DUMP set to a folder, the drawings are also written there as
// PNG files, to be looked at.
void Dump(const QImage& image, const QString& name) {
  const QString dir = qEnvironmentVariable("ORV_TEST_DUMP");
  if (!dir.isEmpty()) image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

struct Probe {
  int x, y;
  Rgba want;
};

struct DrawCase {
  const char* name;
  const char* svg;
  std::vector<Probe> probes;
};

// Probes sit at least a pixel away from every anti-aliased edge.
TEST(SvgDraw, FixturesProbedAwayFromEdges) {
  // Expected pixels follow from the geometry. In ScaledTranslation, x is (0 + 10) x 2 = 20 to 30,
  // so 25 is red and 15 and 32 are clear. In TranslateThenScaleInOrder, the corner (5,5) becomes
  // (15,15) and then (30,30), so 32 is red and 28 clear. In NonZeroFill, both squares turn the
  // same way, so the hole is filled. In PolygonStaysOpen, the closing edge from (50,50) to (10,10)
  // passes (20,20) and (30,30), which stay clear. Butt caps end the line at 10 and 30, so 8 and 32
  // are clear. In DecimalsKept, pixel column 10 is half covered, giving alpha 128.
  const DrawCase cases[] = {
      {"RectOutlineNoFill",
       "<rect x='10' y='10' width='20' height='20' style='stroke-width:4'/>",
       {{20, 20, kSvgClear}, {10, 20, kBlack}, {9, 15, kBlack}, {5, 20, kSvgClear}}},
      {"RectFilled",
       "<rect x='10' y='10' width='20' height='20' style='fill:#ff0000;stroke-width:4'/>",
       {{20, 20, kRed}, {10, 20, kBlack}}},
      {"NoneRemovesInheritedFill",
       "<g style='fill:blue'><rect x='10' y='10' width='20' height='20' style='fill:none'/></g>",
       {{20, 20, kSvgClear}}},
      {"InheritedFill",
       "<g style='fill:#00f;stroke:none'><rect x='10' y='10' width='20' height='20'/></g>",
       {{20, 20, {0, 0, 255, 255}}, {5, 5, kSvgClear}}},
      {"ScaledTranslation",
       "<g transform='scale(2)'><rect transform='translate(10,0)' x='0' y='2' width='5' height='5' "
       "style='fill:red;stroke:none'/></g>",
       {{25, 9, kRed}, {15, 9, kSvgClear}, {32, 9, kSvgClear}}},
      {"TranslateThenScaleInOrder",
       "<rect transform='scale(2,2) translate(10,10)' x='5' y='5' width='4' height='4' "
       "style='fill:red;stroke:none'/>",
       {{32, 32, kRed}, {28, 28, kSvgClear}}},
      {"Opacity",
       "<rect x='0' y='0' width='20' height='20' style='fill:#0000ff;stroke:none;opacity:0.5'/>",
       {{10, 10, {0, 0, 255, 127}}}},
      {"ArcCircleFill",
       "<path d='M10 30 A20 20 0 0 1 50 30 A20 20 0 0 1 10 30 Z' style='fill:red;stroke:none'/>",
       {{30, 30, kRed}, {30, 13, kRed}, {30, 47, kRed}, {5, 30, kSvgClear}, {14, 14, kSvgClear}}},
      {"NonZeroFill",
       "<path d='M0 0 H40 V40 H0 Z M10 10 H30 V30 H10 Z' style='fill:red;stroke:none'/>",
       {{20, 20, kRed}, {5, 5, kRed}}},
      {"PolygonStaysOpen",
       "<polygon points='10,10 50,10 50,50' style='stroke-width:4'/>",
       {{30, 10, kBlack}, {50, 30, kBlack}, {30, 30, kSvgClear}, {20, 20, kSvgClear}}},
      {"ButtCaps",
       "<line x1='10' y1='20' x2='30' y2='20' style='stroke-width:6'/>",
       {{20, 20, kBlack}, {11, 18, kBlack}, {8, 20, kSvgClear}, {32, 20, kSvgClear}}},
      {"EllipseFill",
       "<ellipse cx='32' cy='32' rx='20' ry='8' style='fill:lime;stroke:none'/>",
       {{32, 32, {0, 255, 0, 255}}, {32, 20, kSvgClear}, {14, 32, {0, 255, 0, 255}}}},
      {"UnknownElementsSkipped",
       "<circle cx='5' cy='5' r='5' style='fill:red'><rect x='0' y='0' width='9' height='9'/></circle>",
       {{4, 4, kSvgClear}}},
      {"DecimalsKept",
       "<rect x='10.5' y='10.5' width='20' height='20' style='fill:red;stroke:none'/>",
       {{11, 11, kRed}, {29, 29, kRed}, {10, 20, {255, 0, 0, 128}}}},
  };
  for (const DrawCase& c : cases) {
    const Drawn d = Draw(Svg(c.svg));
    EXPECT_TRUE(d.result.ok) << c.name << " " << d.result.error.toStdString();
    for (const Probe& p : c.probes)
      EXPECT_EQ(At(d.image, p.x, p.y), p.want) << c.name << " at " << p.x << "," << p.y;
    Dump(d.image, QStringLiteral("svg_%1").arg(QString::fromLatin1(c.name)));
  }
}

TEST(SvgDraw, ZeroWidthDrawsNoStroke) {
  const Drawn d = Draw(Svg("<rect x='10' y='10' width='20' height='20' style='stroke-width:0'/>"));
  // With no fill by default and no stroke at width 0, nothing at all is drawn.
  EXPECT_EQ(d.image, Uniform(64, 64, kSvgClear));
}

TEST(SvgDraw, TextIsPlacedByItsTop) {
  const Drawn d = Draw(Svg("<text x='5' y='50' style='font-size:30;stroke:none;fill:black'>HH</text>"));
  // The first and last rows that hold any alpha.
  int top = -1, bottom = -1;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (At(d.image, x, y)[3] > 0) {
        if (top < 0) top = y;
        bottom = y;
      }
  // The line's top is at 50 - 30; capitals start a little below it and
  // stand on the baseline inside the 30-pixel line.
  EXPECT_GE(top, 20);
  EXPECT_LT(top, 32);
  EXPECT_LE(bottom, 50);
  EXPECT_GT(bottom, 35);
}

TEST(SvgDraw, ImagesBesideTheFileAndOnlyRegularFiles) {
  QTemporaryDir dir;
  // A 2 x 2 red picture, to be stretched over a 20 x 30 box.
  WriteFile(dir, "pic.png", EncodePng(Uniform(2, 2, {255, 0, 0, 255})));
  WriterlessFifo writerless(dir.filePath("fifo.png"));
  ASSERT_TRUE(writerless.Made());
  const QString svg = WriteFile(
      dir, "d.svg",
      Svg("<image x='10' y='10' width='20' height='30' xlink:href='pic.png' style='stroke:none'/>"
          "<image x='40' y='10' width='20' height='20' xlink:href='fifo.png' style='stroke-width:2'/>"
          "<image x='40' y='40' width='20' height='20' xlink:href='http://example.org/a.png' "
          "style='stroke:none'/>"));
  const QString cwd = QDir::currentPath();
  // With the working folder at the root, pic.png is found only if it is looked up beside the SVG
  // file.
  QDir::setCurrent(QDir::rootPath());  // relative names are not taken from here
  LoadedImage loaded = LoadImageFile(svg, QSize(64, 64));
  QDir::setCurrent(cwd);
  EXPECT_FALSE(writerless.Stop()) << "the load waited for the FIFO's writer";
  EXPECT_TRUE(loaded.error.isEmpty());
  // The box spans x 10 to 30 and y 10 to 40, so (12,12) and (28,38) are red and (32,20) lies
  // outside it.
  EXPECT_EQ(At(loaded.image, 12, 12), kRed);  // the picture fills x .. x + width, y .. y + height
  EXPECT_EQ(At(loaded.image, 28, 38), kRed);
  EXPECT_EQ(At(loaded.image, 32, 20), kSvgClear);
  EXPECT_EQ(At(loaded.image, 50, 20), kSvgClear);  // the FIFO gives no picture ...
  // x = 40 lies on the edge of the FIFO image's box, which has a stroke 2 wide.
  EXPECT_EQ(At(loaded.image, 40, 20), kBlack);     // ... but its box is still stroked
  // The http reference gives no picture either.
  EXPECT_EQ(At(loaded.image, 50, 50), kSvgClear);
  Dump(loaded.image, QStringLiteral("svg_images"));
}

// Broken documents: what was drawn stays, the painter is as it was, the
// caller learns of the error.
TEST(SvgDraw, XmlErrorsLeaveThePainterBalanced) {
  // An unclosed group, a stray end tag, and a '<' inside an attribute value; each comes after a
  // red rect that is already drawn.
  const QByteArray cases[] = {
      "<svg><rect x='0' y='0' width='10' height='10' style='fill:red;stroke:none'/><g>",
      "<svg><rect x='0' y='0' width='10' height='10' style='fill:red;stroke:none'/></g></svg>",
      "<svg><rect x='0' y='0' width='10' height='10' style='fill:red;stroke:none'/><rect x='<'/></svg>",
  };
  for (const QByteArray& svg : cases) {
    QImage canvas(32, 32, QImage::Format_RGBA8888_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Painter state set beforehand, so the checks below can see whether DrawSvg puts it back.
    painter.translate(1, 1);
    painter.setOpacity(0.75);
    const QTransform before = painter.worldTransform();
    SvgResult r = DrawSvg(painter, svg, {});
    EXPECT_FALSE(r.ok) << svg.constData();
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(painter.worldTransform(), before);
    EXPECT_EQ(painter.opacity(), 0.75);
    // Antialiasing was off before the call, so it must be off after it too.
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    // The red rect spans 0 to 10, moved by (1,1), so (5,5) shows it survived the later error.
    EXPECT_GT(canvas.pixelColor(5, 5).alpha(), 0) << svg.constData();
  }
  for (const char* notSvg : {"<html><body/></html>", "", "plain text"}) {
    // Input that is not SVG at all: not ok, and the canvas is untouched.
    const Drawn d = Draw(notSvg);
    EXPECT_FALSE(d.result.ok) << notSvg;
    EXPECT_EQ(d.image, Uniform(64, 64, kSvgClear));
  }
}

TEST(SvgDraw, DeepNestingIsCapped) {
  const char* rect = "<rect x='0' y='0' width='8' height='8' style='fill:red;stroke:none'/>";
  auto nested = [&](int depth) {
    QByteArray body;
    for (int i = 0; i < depth; ++i) body += "<g>";
    body += rect;
    for (int i = 0; i < depth; ++i) body += "</g>";
    return Svg(body.constData());
  };
  // One group below the cap still draws; at kMaxSvgDepth groups the rect is skipped.
  EXPECT_EQ(At(Draw(nested(kMaxSvgDepth - 1)).image, 4, 4), kRed);
  EXPECT_EQ(At(Draw(nested(kMaxSvgDepth)).image, 4, 4), kSvgClear);
  // A hundred thousand nested groups must end without drawing the rect.
  const Drawn deep = Draw(nested(100000));
  EXPECT_EQ(At(deep.image, 4, 4), kSvgClear);
}

// What the work of a drawing may cost on a 64 x 64 canvas: the budget of
// its size, which an element can pass by at most its own cost.
constexpr std::int64_t kBudget64 = kSvgBudgetPasses * 64 * 64 + 1000000;

QByteArray Repeated(const char* element, int times) {
  QByteArray inner;
  for (int i = 0; i < times; ++i) inner += element;
  return Svg(inner.constData());
}

// Hostile drawings finish within the budget of the canvas: wide strokes on
// huge coordinates are clipped to the canvas before they are stroked,
// elements outside it are skipped, an arc whose end points overflow draws
// without converting NaN to an integer, and a drawing that passes its budget
// stops, saying so.
TEST(SvgDraw, HostileDrawingsWorkWithinTheCanvasBudget) {
  const struct {
    const char* name;
    QByteArray svg;
    SvgResult::Stop stopped;
    Rgba centre;
  } cases[] = {
      {"wide strokes on huge ellipses",
       Repeated("<ellipse cx='3000032' cy='32' rx='3000000' ry='3000000' style='stroke-width:5000000'/>", 40),
       SvgResult::Stop::None, kBlack},
      {"wide strokes on huge lines",
       Repeated("<path d='M -4000000 30 L 4000000 34 L -4000000 38 Z' style='stroke-width:900000'/>", 40),
       SvgResult::Stop::None, kBlack},
      {"huge fills",
       Repeated("<rect x='-8000000' y='-8000000' width='16000000' height='16000000' "
                "style='fill:#ff0000;stroke:none'/>",
                40),
       SvgResult::Stop::None, kRed},
      {"far outside", Repeated("<rect x='9000000' y='0' width='5' height='5' style='stroke-width:9'/>", 4000),
       SvgResult::Stop::None, kSvgClear},
      {"overflowing arc", Svg("<path d='M 1e308 1e308 A 5 5 0 0 1 -1e308 -1e308 L 10 10' />"),
       SvgResult::Stop::None, kSvgClear},
      {"past the budget",
       Repeated("<rect x='0' y='0' width='64' height='64' style='fill:#ff0000;stroke:none'/>", 800),
       SvgResult::Stop::Budget, kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn d = Draw(c.svg);
    // Stopping at the budget is not an error: ok stays true and stopped says why.
    EXPECT_TRUE(d.result.ok);
    EXPECT_EQ(d.result.stopped, c.stopped);
    // The bound allows one canvas area plus one row beyond kBudget64.
    EXPECT_LE(d.result.work, kBudget64 + 64 * 64 + 64);
    // Far outside draws nothing in the middle; in past the budget, the fills done before stopping
    // already cover the centre.
    EXPECT_EQ(At(d.image, 32, 32), c.centre);
    // The case's index in the array names its dump file.
    Dump(d.image, QStringLiteral("svg_hostile_") + QString::number(&c - cases));
  }
}

// Every <image> of one file reads and decodes it once; a drawing cancelled
// between elements stops there.
TEST(SvgDraw, ImagesAreDecodedOnceAndADrawingCanBeCancelled) {
  QTemporaryDir dir;
  WriteFile(dir, "big.png", EncodePng(Uniform(300, 300, {255, 0, 0, 255})));
  const Drawn once = Draw(
      Repeated("<image x='0' y='0' width='1' height='1' xlink:href='big.png' style='stroke:none'/>", 200),
      dir.path());
  EXPECT_EQ(once.result.stopped, SvgResult::Stop::None);
  // Two hundred references to a 300 x 300 picture stay under twice its 90,000 pixels of work.
  EXPECT_LT(once.result.work, 2 * 300 * 300);
  EXPECT_EQ(At(once.image, 0, 0), kRed);

  int asked = 0;
  SvgLimits limits;
  // Returns true on the first two calls and false on the third.
  limits.keepGoing = [&asked] { return ++asked < 3; };
  QImage canvas(64, 64, QImage::Format_RGBA8888_Premultiplied);
  canvas.fill(Qt::transparent);
  SvgResult result;
  {
    QPainter painter(&canvas);
    result = DrawSvg(painter,
                     Svg("<rect x='0' y='0' width='10' height='10' style='fill:#ff0000;stroke:none'/>"
                         "<rect x='20' y='0' width='10' height='10' style='fill:#ff0000;stroke:none'/>"
                         "<rect x='40' y='0' width='10' height='10' style='fill:#ff0000;stroke:none'/>"),
                     {}, limits);
  }
  // Three calls with the third returning false: the first two rects are drawn and the third is
  // not, so (25,5) is red and (45,5) clear.
  EXPECT_EQ(result.stopped, SvgResult::Stop::Cancelled);
  EXPECT_EQ(asked, 3);
  const QImage drawn = canvas.convertToFormat(QImage::Format_RGBA8888);
  EXPECT_EQ(At(drawn, 25, 5), kRed);
  EXPECT_EQ(At(drawn, 45, 5), kSvgClear);
}

}  // namespace
