/*
 * Draws a map model with a painter: the background fill, then the tiles, then the instances in the
 * model's draw order, with pictures scaled nearest-neighbour to the zoom. Scaled pictures are
 * cached for one zoom level, keyed by picture, so repeated paints at that zoom rescale nothing.
 * Pictures too large to cache are scaled afresh, only the part that lands inside the bound.
 * Render, RenderMapImage and RenderMapThumbnail paint a whole map offscreen into a new image.
 */
#include "MapRenderer.h"

#include <QPainter>

#include <algorithm>

#include "imagehelpers.h"
#include "projectmodel.h"

namespace ORV::LAYER {

namespace {

// Wholly outside (0, 0, cull) by the four edges of the zoomed rectangle.
bool Culled(const std::optional<QSize>& cull, int left, int top, int right, int bottom) {
  // Without a cull size nothing is culled; a rectangle whose right edge is exactly 0 still counts
  // as inside.
  return cull && (right < 0 || left > cull->width() || bottom < 0 || top > cull->height());
}

}  // namespace

QColor StoredColor(std::uint32_t rgb) {
  // kNoBackground paints white; otherwise red is the low byte, then green, then blue: 0x00FF8040
  // gives (0x40, 0x80, 0xFF).
  if (rgb == kNoBackground) return Qt::white;
  return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

const QImage& MapRenderer::Placeholder() {
  // Built once on first use and shared by every caller: a light square with a dark border and a
  // red cross.
  static const QImage image = [] {
    QImage img(kPlaceholderSize, kPlaceholderSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xee, 0xee, 0xec));
    QPainter p(&img);
    p.setPen(QColor(0x55, 0x57, 0x53));
    p.drawRect(0, 0, kPlaceholderSize - 1, kPlaceholderSize - 1);
    p.setPen(QPen(QColor(0xcc, 0x00, 0x00), 2));
    p.drawLine(4, 4, 11, 11);
    p.drawLine(11, 4, 4, 11);
    return img;
  }();
  return image;
}

MapRenderer::MapRenderer(const MapModel& model, const QImage& placeholder) : model_(model) {
  SetPlaceholder(placeholder);
}

void MapRenderer::SetPlaceholder(const QImage& placeholder) {
  placeholder_ = placeholder.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& MapRenderer::Scaled(const QImage& picture, float zoom) {
  // A zoom change drops every cached scale, so the cache only holds pictures at one zoom.
  if (zoom != cacheZoom_) {
    cache_.clear();
    cacheZoom_ = zoom;
  }
  // Copies of one picture share its key, and scale alike.
  const qint64 key = picture.cacheKey();
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  ++scaleCount_;
  QImage scaled =
      ResizeNearest(picture, Trunc(float(picture.width()) * zoom), Trunc(float(picture.height()) * zoom));
  scaledPixels_ += qint64(scaled.width()) * scaled.height();
  // The returned reference lives in the cache and is usable only until the next zoom change clears
  // it.
  return cache_.emplace(key, scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied)).first->second;
}

void MapRenderer::DrawZoomed(QPainter& painter, const QImage& picture, float zoom, QPoint at, QRect wanted,
                             QRect bound) {
  const QSize zoomed(Trunc(float(picture.width()) * zoom), Trunc(float(picture.height()) * zoom));
  // The zoomed pixels that land inside the bound: pixel p of the zoomed
  // picture lands at at + p - wanted's top left.
  const QRect source = wanted & QRect(QPoint(0, 0), zoomed) & bound.translated(wanted.topLeft() - at);
  // With at (-10, 50), wanted (16, 0, 32, 32) and bound (0, 0, 640, 480), the bound moves to (26,
  // -50), source becomes (26, 0, 22, 32) and to is (0, 50): the 10 columns left of the view are
  // skipped.
  const QPoint to = at + source.topLeft() - wanted.topLeft();
  // A picture whose zoomed size fits kMaxCachedPixels is scaled whole and cached; cutting the
  // source to the scaled image's rect makes a null result draw nothing.
  if (qint64(zoomed.width()) * zoomed.height() <= kMaxCachedPixels) {
    const QImage& scaled = Scaled(picture, zoom);
    if (!source.isEmpty() && !scaled.isNull()) painter.drawImage(to, scaled, source & scaled.rect());
    return;
  }
  if (source.isEmpty()) return;
  // Too large to keep whole: the visible part alone, scaled afresh. One that
  // cannot be allocated is left out of the picture.
  const QImage part = ResizeNearestPart(picture, zoomed.width(), zoomed.height(), source);
  if (part.isNull()) return;
  scaledPixels_ += qint64(part.width()) * part.height();
  painter.drawImage(to, part.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void MapRenderer::Paint(QPainter& painter, QPoint origin, float zoom, std::optional<QSize> cull) {
  const int ox = origin.x(), oy = origin.y();
  // The background covers exactly the zoomed map: 800 x 600 at zoom 0.5 fills 400 x 300 from the
  // origin.
  painter.fillRect(ox, oy, Trunc(float(model_.Width()) * zoom), Trunc(float(model_.Height()) * zoom),
                   StoredColor(model_.Background()));
  const auto& images = model_.Project().Images();
  // On the uncached path, the parts of pictures beyond this rectangle are never scaled.
  const QRect bound =
      cull ? QRect(QPoint(0, 0), *cull) : QRect(0, 0, painter.device()->width(), painter.device()->height());
  for (const MapTile& t : model_.Tiles()) {
    const int left = ox + Trunc(t.x * zoom), top = oy + Trunc(t.y * zoom);
    if (Culled(cull, left, top, ox + Trunc(float(t.x + t.sourceWidth) * zoom),
               oy + Trunc(float(t.y + t.sourceHeight) * zoom)))
      continue;
    const QImage& picture = images[std::size_t(t.imageIndex)].picture;
    // A tile whose image has no picture is skipped, whereas an instance without one gets the
    // placeholder.
    if (picture.isNull()) continue;
    // The tile's piece of its image, in zoomed picture coordinates.
    const QRect wanted(Trunc(t.sourceX * zoom), Trunc(t.sourceY * zoom), Trunc(t.sourceWidth * zoom),
                       Trunc(t.sourceHeight * zoom));
    DrawZoomed(painter, picture, zoom, QPoint(left, top), wanted, bound);
  }

  // Only instances overlapping the cull area go to DrawOrder, which returns their indices in paint
  // order.
  std::vector<int> visible;
  const auto& instances = model_.Instances();
  for (int i = 0; i < int(instances.size()); ++i) {
    const MapInstance& in = instances[std::size_t(i)];
    if (!Culled(cull, ox + Trunc(in.x * zoom), oy + Trunc(in.y * zoom), ox + Trunc(float(in.x + in.w) * zoom),
                oy + Trunc(float(in.y + in.h) * zoom)))
      visible.push_back(i);
  }
  for (int i : model_.DrawOrder(std::move(visible))) {
    const MapInstance& in = instances[std::size_t(i)];
    const QPoint at(ox + Trunc(in.x * zoom), oy + Trunc(in.y * zoom));
    const QImage* picture = model_.Picture(in);
    if (!picture) {
      // The placeholder is drawn at its own size, whatever the zoom.
      painter.drawImage(at, placeholder_);
      continue;
    }
    const QRect whole(0, 0, Trunc(float(picture->width()) * zoom), Trunc(float(picture->height()) * zoom));
    DrawZoomed(painter, *picture, zoom, at, whole, bound);
  }
}

namespace {
QImage Render(const MapModel& model, QSize size, float zoom, const QImage& placeholder) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // An image that cannot be allocated gives an empty result, and nothing is painted.
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    MapRenderer(model, placeholder).Paint(painter, QPoint(0, 0), zoom, size);
  }
  return image.convertToFormat(QImage::Format_RGBA8888);
}
}  // namespace

QImage RenderMapImage(const MapModel& model, int width, int height, const QImage& placeholder) {
  // Sizes below 1 are raised to 1; the map is drawn at zoom 1, and anything beyond the size is
  // culled.
  return Render(model, QSize(std::max(width, 1), std::max(height, 1)), 1.0f, placeholder);
}

QImage RenderMapThumbnail(const MapModel& model, int box, const QImage& placeholder) {
  // The longer side becomes `box`; the other keeps the proportion (at least
  // one pixel). Integer sizes, so that float rounding never loses a pixel.
  const int w = model.Width(), h = model.Height();
  // A 1000 x 300 map in a box of 256 becomes 256 x 76 (300 * 256 / 1000 = 76.8, truncated), drawn
  // at zoom 0.256.
  const QSize size = w >= h ? QSize(box, std::max(h * box / w, 1)) : QSize(std::max(w * box / h, 1), box);
  return Render(model, size, w >= h ? float(box) / float(w) : float(box) / float(h), placeholder);
}

}  // namespace ORV::LAYER
