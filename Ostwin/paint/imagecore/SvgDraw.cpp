#include "SvgDraw.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

#include "ImageLoader.h"
#include "SvgNumber.h"
#include "SvgPathData.h"
#include "SvgStyle.h"
#include "SvgTransform.h"

namespace ORV {

namespace {

// An element reaching farther than this many device sizes beyond the device
// is clipped to it before it is painted.
constexpr double kFarReach = 1.0;
// Kept clear of the device's edges when clipping, for antialiasing.
constexpr double kClipMargin = 4.0;

struct Context {
  QPainter& painter;
  QTransform base;  // the painter's transform when the drawing began
  QString folder;
  QRectF device;  // the device's rectangle, in device pixels
  SvgLimits limits;
  std::int64_t work = 0;
  SvgResult::Stop stopped = SvgResult::Stop::None;
  QHash<QString, QImage> images;  // decoded once per file

  // Spends `units`; false (and stopped) once the budget is passed.
  bool Spend(std::int64_t units) {
    work += std::max<std::int64_t>(units, 0);
    if (work > limits.budget && stopped == SvgResult::Stop::None) stopped = SvgResult::Stop::Budget;
    return stopped == SvgResult::Stop::None;
  }
};

bool Finite(const QRectF& r) {
  return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
         std::isfinite(r.height());
}

// Pixels of the device that the device rectangle r covers.
std::int64_t Covered(const Context& ctx, const QRectF& r) {
  const QRectF shown = r & ctx.device;
  return shown.isEmpty() ? 0 : static_cast<std::int64_t>(shown.width() * shown.height());
}

double Num(const QXmlStreamAttributes& attrs, const char* name) {
  return SvgNumberPrefix(attrs.value(QLatin1String(name)));
}

// Fills and strokes the element's path, given in element coordinates that
// `toDevice` maps to the device. A path that reaches far beyond the device
// is turned into device outlines clipped to it first, so that neither the
// stroker nor the rasteriser ever works on its whole extent.
void ApplyStyle(Context& ctx, const SvgStyle& style, const QPainterPath& path, const QTransform& toDevice) {
  QPainter& p = ctx.painter;
  const bool stroked = style.stroke && style.strokeWidth > 0;
  if (!style.fill && !stroked) return;
  const double scale =
      std::max(std::hypot(toDevice.m11(), toDevice.m12()), std::hypot(toDevice.m21(), toDevice.m22()));
  // Miter joins reach at most twice the half width beyond the path.
  const double reach = stroked ? style.strokeWidth * scale : 0;
  const QRectF bounds = toDevice.mapRect(path.controlPointRect()).adjusted(-reach, -reach, reach, reach);
  if (!Finite(bounds) || !std::isfinite(reach) || !bounds.intersects(ctx.device)) return;  // culled
  if (!ctx.Spend(1 + path.elementCount() + Covered(ctx, bounds))) return;
  const QPen pen = stroked ? QPen(*style.stroke, style.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                           : QPen(Qt::NoPen);
  p.setOpacity(style.opacity);
  const double far = kFarReach * std::max(ctx.device.width(), ctx.device.height());
  if (ctx.device.adjusted(-far, -far, far, far).contains(bounds)) {
    if (style.fill) p.fillPath(path, *style.fill);
    if (stroked) p.strokePath(path, pen);
    return;
  }
  QPainterPath clip;
  clip.addRect(ctx.device.adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin));
  const QTransform world = p.worldTransform();
  p.setWorldTransform(QTransform());
  if (style.fill) {
    QPainterPath area = toDevice.map(path);
    area.setFillRule(path.fillRule());
    p.fillPath(area.intersected(clip), *style.fill);
  }
  if (stroked) {
    QPainterPathStroker stroker(pen);
    p.fillPath(toDevice.map(stroker.createStroke(path)).intersected(clip), *style.stroke);
  }
  p.setWorldTransform(world);
}

QPainterPath Points(QStringView text) {
  QPainterPath path;
  qsizetype pos = 0;
  bool first = true;
  while (true) {
    auto x = ReadSvgNumber(text, pos);
    if (!x) break;
    auto y = ReadSvgNumber(text, pos);
    if (!y) break;  // a point without its y ends the list
    if (first)
      path.moveTo(*x, *y);
    else
      path.lineTo(*x, *y);
    first = false;
  }
  return path;
}

// The picture of an <image> element, read and decoded once per file and kept
// premultiplied, so that no draw converts it again.
QImage HrefImage(Context& ctx, QStringView href) {
  if (href.isEmpty() || href.contains(u':')) return {};  // never URLs or data
  QString path = href.toString();
  if (QFileInfo(path).isRelative() && !ctx.folder.isEmpty()) path = QDir(ctx.folder).filePath(path);
  path = QFileInfo(path).absoluteFilePath();
  if (auto it = ctx.images.constFind(path); it != ctx.images.constEnd()) return *it;
  QImage image = LoadRasterFile(path).image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ctx.Spend(static_cast<std::int64_t>(image.width()) * image.height());
  ctx.images.insert(path, image);
  return image;
}

// Draws of the picture stretched over `box` (element coordinates) only the
// pixels that land on the device.
void DrawPicture(Context& ctx, const QImage& picture, const QRectF& box, const QTransform& toDevice) {
  if (!(box.width() > 0 && box.height() > 0)) return;
  const QRectF onDevice = toDevice.mapRect(box);
  if (!Finite(onDevice) || !onDevice.intersects(ctx.device) || !ctx.Spend(Covered(ctx, onDevice))) return;
  QPainter& p = ctx.painter;
  if (toDevice.type() > QTransform::TxScale || !toDevice.isInvertible()) {
    p.drawImage(box, picture);
    return;
  }
  const QRectF margin = ctx.device.adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
  const QRectF shown = toDevice.inverted().mapRect(onDevice & margin) & box;
  const double kx = picture.width() / box.width(), ky = picture.height() / box.height();
  const QRect source =
      QRectF((shown.x() - box.x()) * kx, (shown.y() - box.y()) * ky, shown.width() * kx, shown.height() * ky)
          .toAlignedRect() &
      picture.rect();
  if (source.isEmpty()) return;
  const QRectF target(box.x() + source.x() / kx, box.y() + source.y() / ky, source.width() / kx,
                      source.height() / ky);
  p.drawImage(target, picture, source);
}

QFont TextFont(const SvgStyle& style) {
  QFont font;
  if (style.fontFamily.contains(u"Roman")) {
    font.setFamily(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
  } else if (style.fontFamily.contains(u"Arial")) {
    font.setFamily(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
  } else if (style.fontFamily.contains(u"Courier")) {
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
  }
  font.setPixelSize(std::max(1, static_cast<int>(style.fontSize)));
  return font;
}

void DrawElement(Context& ctx, QXmlStreamReader& xml, SvgTransform transform, SvgStyle style, int depth) {
  if (ctx.stopped == SvgResult::Stop::None && ctx.limits.keepGoing && !ctx.limits.keepGoing())
    ctx.stopped = SvgResult::Stop::Cancelled;
  if (depth > kMaxSvgDepth || ctx.stopped != SvgResult::Stop::None) {
    xml.skipCurrentElement();
    return;
  }
  const QString tag = xml.name().toString();
  const QXmlStreamAttributes attrs = xml.attributes();
  if (attrs.hasAttribute(QLatin1String("style"))) SvgParseStyle(style, attrs.value(QLatin1String("style")));
  if (attrs.hasAttribute(QLatin1String("transform")))
    transform = transform.Then(ParseSvgTransform(attrs.value(QLatin1String("transform"))));

  if (tag == u"g") {
    while (xml.readNextStartElement()) DrawElement(ctx, xml, transform, style, depth + 1);
    return;
  }
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  QImage picture;
  QRectF pictureBox;
  if (tag == u"text") {
    QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
    text.replace(u'\n', u' ').remove(u'\r');
    const QFont font = TextFont(style);
    const double top = Num(attrs, "y") - style.fontSize;
    path.addText(QPointF(Num(attrs, "x"), top + QFontMetricsF(font).ascent()), font, text);
  } else {
    xml.skipCurrentElement();
    if (tag == u"rect") {
      path.addRect(Num(attrs, "x"), Num(attrs, "y"), Num(attrs, "width"), Num(attrs, "height"));
    } else if (tag == u"ellipse") {
      path.addEllipse(QPointF(Num(attrs, "cx"), Num(attrs, "cy")), Num(attrs, "rx"), Num(attrs, "ry"));
    } else if (tag == u"line") {
      path.moveTo(Num(attrs, "x1"), Num(attrs, "y1"));
      path.lineTo(Num(attrs, "x2"), Num(attrs, "y2"));
    } else if (tag == u"polygon" || tag == u"polyline") {
      path.addPath(Points(attrs.value(QLatin1String("points"))));
    } else if (tag == u"path") {
      ParseSvgPathData(attrs.value(QLatin1String("d")), path);
    } else if (tag == u"image") {
      pictureBox = QRectF(Num(attrs, "x"), Num(attrs, "y"), Num(attrs, "width"), Num(attrs, "height"));
      path.addRect(pictureBox);
      picture = HrefImage(ctx, attrs.hasAttribute(QLatin1String("xlink:href"))
                                   ? attrs.value(QLatin1String("xlink:href"))
                                   : attrs.value(QLatin1String("href")));
    } else {
      return;  // not drawn
    }
  }
  QPainter& p = ctx.painter;
  p.setWorldTransform(transform.ToQTransform() * ctx.base);
  const QTransform toDevice = p.combinedTransform();
  if (!picture.isNull()) {
    p.setOpacity(style.opacity);
    DrawPicture(ctx, picture, pictureBox, toDevice);
  }
  ApplyStyle(ctx, style, path, toDevice);
}

}  // namespace

SvgResult DrawSvg(QPainter& painter, const QByteArray& svg, const QString& folder, const SvgLimits& limits) {
  QXmlStreamReader xml(svg);
  // Prefixes such as xlink: need not be declared; element names are matched
  // as written.
  xml.setNamespaceProcessing(false);
  while (!xml.atEnd() && !xml.isStartElement()) xml.readNext();
  if (xml.hasError()) return {false, xml.errorString()};
  if (!xml.isStartElement() || xml.name() != u"svg")
    return {false, QStringLiteral("The document is no SVG drawing.")};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QRectF device(QPointF(0, 0), painter.device()
                                         ? QSizeF(painter.device()->width(), painter.device()->height())
                                         : QSizeF());
  Context ctx{painter, painter.worldTransform(), folder, device, limits, 0, SvgResult::Stop::None, {}};
  if (ctx.limits.budget <= 0)
    ctx.limits.budget =
        kSvgBudgetPasses * static_cast<std::int64_t>(device.width() * device.height()) + 1000000;
  while (xml.readNextStartElement()) DrawElement(ctx, xml, SvgTransform{}, SvgStyle{}, 1);
  // The rest of the document must be well formed too.
  while (!xml.atEnd()) xml.readNext();
  painter.restore();
  if (xml.hasError()) return {false, xml.errorString(), ctx.stopped, ctx.work};
  return {true, {}, ctx.stopped, ctx.work};
}

}  // namespace ORV
