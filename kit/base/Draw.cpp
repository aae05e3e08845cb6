#include "Draw.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace Upp {

namespace {

// Stretched images (the skins' nine-slice edges and middles) scaled once and
// kept premultiplied: QPainter scales and converts on every draw, which cost
// a tall scroll bar milliseconds a paint. Keyed by the image's cache key, so
// a changed image is scaled again; cleared whole when it would pass
// kCachePixels. Only targets of kEntryPixels or less are kept (the skins'
// parts, not a zoomed picture). GUI thread only.
constexpr qint64 kEntryPixels = 1 << 18;
constexpr qint64 kCachePixels = 1 << 22;
// Rows per band of a fill or image draw (see DrawRect).
constexpr int kBand = 64;

const QImage& Stretched(const QImage& img, const QRect& src, QSize size) {
  struct Entry {
    qint64 key;
    QRect src;
    QSize size;
    QImage scaled;
  };
  static std::vector<Entry> cache;
  static qint64 pixels = 0;
  for (const Entry& e : cache)
    if (e.key == img.cacheKey() && e.src == src && e.size == size) return e.scaled;
  const qint64 area = qint64(size.width()) * size.height();
  if (pixels + area > kCachePixels) {
    cache.clear();
    pixels = 0;
  }
  pixels += area;
  cache.push_back({img.cacheKey(), src, size,
                   img.copy(src).scaled(size).convertToFormat(QImage::Format_ARGB32_Premultiplied)});
  return cache.back().scaled;
}

}  // namespace

QPainterDraw::QPainterDraw(QPainter& painter, const QRect& clip) : painter_(painter) {
  stack_.push_back({QPoint(0, 0), clip});
  painter_.setClipRect(clip);
}

void QPainterDraw::DrawRect(int x, int y, int cx, int cy, QColor color) {
  // Only the part inside the clip: a rectangle as long as a zoomed picture
  // costs what is shown of it.
  if (cx <= 0 || cy <= 0) return;
  const QRect r = QRect(x, y, cx, cy) & GetClip();
  if (r.isEmpty()) return;
  // In bands: the raster engine hands a fill taller than about 96 rows to
  // its thread pool, whose hand-over costs far more than a border edge or a
  // background; on a busy machine it dominates a repaint.
  for (int k = 0; k < r.height(); k += kBand)
    painter_.fillRect(QRect(r.x(), r.y() + k, r.width(), std::min(kBand, r.height() - k)), color);
}

void QPainterDraw::DrawImage(int x, int y, int cx, int cy, const QImage& img, const QRect& src) {
  if (cx <= 0 || cy <= 0 || img.isNull() || src.isEmpty()) return;
  if (src.size() != QSize(cx, cy) && qint64(cx) * cy <= kEntryPixels &&
      painter_.transform().type() <= QTransform::TxTranslate) {
    // In bands, as fills are.
    const QImage& scaled = Stretched(img, src, QSize(cx, cy));
    for (int k = 0; k < cy; k += kBand)
      painter_.drawImage(x, y + k, scaled, 0, k, cx, std::min(kBand, cy - k));
    return;
  }
  if (src.size() == QSize(cx, cy) && painter_.transform().type() <= QTransform::TxTranslate) {
    for (int k = 0; k < cy; k += kBand)
      painter_.drawImage(x, y + k, img, src.x(), src.y() + k, cx, std::min(kBand, cy - k));
    return;
  }
  painter_.drawImage(QRect(x, y, cx, cy), img, src);
}

void QPainterDraw::DrawText(int x, int y, const QString& text, const QFont& font, QColor color) {
  if (text.isEmpty()) return;
  painter_.setFont(font);
  painter_.setPen(color);
  painter_.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

void QPainterDraw::DrawLine(int x1, int y1, int x2, int y2, int width, QColor color) {
  QPen pen(color);
  pen.setWidth(width < 1 ? 1 : width);
  pen.setCapStyle(Qt::SquareCap);
  painter_.setPen(pen);
  painter_.drawLine(x1, y1, x2, y2);
}

void QPainterDraw::Clip(const QRect& r) {
  State s = stack_.back();
  s.clip = s.clip.intersected(r.translated(s.origin));
  stack_.push_back(s);
  painter_.setClipRect(s.clip.translated(-s.origin));
}

void QPainterDraw::ClipOff(const QRect& r) {
  State s = stack_.back();
  s.clip = s.clip.intersected(r.translated(s.origin));
  s.origin += r.topLeft();
  stack_.push_back(s);
  painter_.translate(r.topLeft());
  painter_.setClipRect(s.clip.translated(-s.origin));
}

void QPainterDraw::Offset(QPoint p) {
  State s = stack_.back();
  s.origin += p;
  stack_.push_back(s);
  painter_.translate(p);
  painter_.setClipRect(s.clip.translated(-s.origin));
}

void QPainterDraw::End() {
  if (stack_.size() < 2) return;  // unbalanced End: keep the outermost state
  QPoint origin = stack_.back().origin;
  stack_.pop_back();
  const State& s = stack_.back();
  painter_.translate(s.origin - origin);
  painter_.setClipRect(s.clip.translated(-s.origin));
}

QRect QPainterDraw::GetClip() const { return stack_.back().clip.translated(-stack_.back().origin); }

RecordingDraw::RecordingDraw(const QRect& surface) { stack_.push_back({QPoint(0, 0), surface}); }

RecordingDraw::Call& RecordingDraw::Push(Op op, const QRect& r) {
  Call c;
  c.op = op;
  c.rect = r;
  c.abs = r.translated(stack_.back().origin);
  calls_.push_back(c);
  return calls_.back();
}

void RecordingDraw::DrawRect(int x, int y, int cx, int cy, QColor color) {
  Push(Op::Rect, QRect(x, y, cx, cy)).color = color;
}

void RecordingDraw::DrawImage(int x, int y, int cx, int cy, const QImage& img, const QRect& src) {
  Call& c = Push(Op::Image, QRect(x, y, cx, cy));
  c.image = img;
  c.src = src;
}

void RecordingDraw::DrawText(int x, int y, const QString& text, const QFont& font, QColor color) {
  Call& c = Push(Op::Text, QRect(x, y, 0, 0));
  c.text = text;
  c.font = font;
  c.color = color;
}

void RecordingDraw::DrawLine(int x1, int y1, int x2, int y2, int width, QColor color) {
  // The rectangle holds the two end points: (x1, y1) and (x2, y2) as
  // topLeft and bottomRight (QRect's inclusive corners).
  Call& c = Push(Op::Line, QRect(QPoint(x1, y1), QPoint(x2, y2)));
  c.width = width;
  c.color = color;
}

void RecordingDraw::Clip(const QRect& r) {
  Push(Op::Clip, r);
  State s = stack_.back();
  s.clip = s.clip.intersected(r.translated(s.origin));
  stack_.push_back(s);
}

void RecordingDraw::ClipOff(const QRect& r) {
  Push(Op::ClipOff, r);
  State s = stack_.back();
  s.clip = s.clip.intersected(r.translated(s.origin));
  s.origin += r.topLeft();
  stack_.push_back(s);
}

void RecordingDraw::Offset(QPoint p) {
  Push(Op::Offset, QRect(p, QSize(0, 0)));
  State s = stack_.back();
  s.origin += p;
  stack_.push_back(s);
}

void RecordingDraw::End() {
  Push(Op::End, QRect());
  if (stack_.size() > 1) stack_.pop_back();
}

QRect RecordingDraw::GetClip() const { return stack_.back().clip.translated(-stack_.back().origin); }

std::vector<RecordingDraw::Call> RecordingDraw::Drawn() const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.op == Op::Rect || c.op == Op::Image || c.op == Op::Text || c.op == Op::Line) out.push_back(c);
  return out;
}

}  // namespace Upp
