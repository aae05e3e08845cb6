#include "SvgDraw.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QXmlStreamReader>

#include "ImageLoader.h"
#include "SvgNumber.h"
#include "SvgPathData.h"
#include "SvgStyle.h"
#include "SvgTransform.h"

namespace ORV {

namespace {

struct Context {
  QPainter& painter;
  QTransform base;  // the painter's transform when the drawing began
  QString folder;
};

double Num(const QXmlStreamAttributes& attrs, const char* name) {
  return SvgNumberPrefix(attrs.value(QLatin1String(name)));
}

void ApplyStyle(Context& ctx, const SvgStyle& style, const QPainterPath& path) {
  QPainter& p = ctx.painter;
  p.setOpacity(style.opacity);
  if (style.fill) p.fillPath(path, *style.fill);
  if (style.stroke && style.strokeWidth > 0)
    p.strokePath(path, QPen(*style.stroke, style.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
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

QImage HrefImage(const Context& ctx, QStringView href) {
  if (href.isEmpty() || href.contains(u':')) return {};  // never URLs or data
  QString path = href.toString();
  if (QFileInfo(path).isRelative() && !ctx.folder.isEmpty()) path = QDir(ctx.folder).filePath(path);
  return LoadRasterFile(path).image;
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
  if (depth > kMaxSvgDepth) {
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
  if (!picture.isNull()) {
    p.setOpacity(style.opacity);
    p.drawImage(pictureBox, picture);
  }
  ApplyStyle(ctx, style, path);
}

}  // namespace

SvgResult DrawSvg(QPainter& painter, const QByteArray& svg, const QString& folder) {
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
  Context ctx{painter, painter.worldTransform(), folder};
  while (xml.readNextStartElement()) DrawElement(ctx, xml, SvgTransform{}, SvgStyle{}, 1);
  // The rest of the document must be well formed too.
  while (!xml.atEnd()) xml.readNext();
  painter.restore();
  if (xml.hasError()) return {false, xml.errorString()};
  return {};
}

}  // namespace ORV
