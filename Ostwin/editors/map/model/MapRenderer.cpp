#include "MapRenderer.h"

#include <QPainter>

#include <algorithm>
#include <numeric>

#include "model/ImageHelpers.h"
#include "model/ProjectModel.h"

namespace ORV::LAYER {

namespace {

constexpr int kFillBand = 64;

// Wholly outside (0, 0, cull) by the four edges of the zoomed rectangle.
bool Culled(const std::optional<QSize>& cull, int left, int top, int right, int bottom) {
  return cull && (right < 0 || left > cull->width() || bottom < 0 || top > cull->height());
}

bool WhollyOpaque(const QImage& premultiplied) {
  for (int y = 0; y < premultiplied.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
    if (!std::all_of(row, row + premultiplied.width(), [](QRgb p) { return qAlpha(p) == 255; })) return false;
  }
  return true;
}

}  // namespace

QColor StoredColor(std::uint32_t rgb) {
  if (rgb == kNoBackground) return Qt::white;
  return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

const QImage& MapRenderer::Placeholder() {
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
  placeholderOpaque_ = !placeholder_.isNull() && WhollyOpaque(placeholder_);
}

const MapRenderer::Zoomed& MapRenderer::Scaled(const QImage& picture, float zoom) {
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
      ResizeNearest(picture, Trunc(float(picture.width()) * zoom), Trunc(float(picture.height()) * zoom))
          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  scaledPixels_ += qint64(scaled.width()) * scaled.height();
  const bool opaque = !scaled.isNull() && WhollyOpaque(scaled);
  return cache_.emplace(key, Zoomed{std::move(scaled), opaque}).first->second;
}

bool MapRenderer::DrawnOpaque(const QImage& picture, float zoom) {
  const qint64 w = Trunc(float(picture.width()) * zoom), h = Trunc(float(picture.height()) * zoom);
  return w * h <= kMaxCachedPixels && Scaled(picture, zoom).opaque;
}

void MapRenderer::DrawZoomed(QPainter& painter, const QImage& picture, float zoom, QPoint at, QRect wanted,
                             QRect bound) {
  const QSize zoomed(Trunc(float(picture.width()) * zoom), Trunc(float(picture.height()) * zoom));
  // The zoomed pixels that land inside the bound: pixel p of the zoomed
  // picture lands at at + p - wanted's top left.
  const QRect source = wanted & QRect(QPoint(0, 0), zoomed) & bound.translated(wanted.topLeft() - at);
  const QPoint to = at + source.topLeft() - wanted.topLeft();
  if (qint64(zoomed.width()) * zoomed.height() <= kMaxCachedPixels) {
    const QImage& scaled = Scaled(picture, zoom).image;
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
  const QRect bound =
      cull ? QRect(QPoint(0, 0), *cull) : QRect(0, 0, painter.device()->width(), painter.device()->height());
  const auto& instances = model_.Instances();
  const auto at = [&](const MapInstance& in) {
    return QPoint(ox + Trunc(in.x * zoom), oy + Trunc(in.y * zoom));
  };

  // The instances to draw, in drawing order. Culled, only those near the
  // view are looked at: the work follows what is shown, not how many
  // instances the map holds.
  visible_.clear();
  if (cull) {
    model_.InstancesNear(
        MapAreaUnder(QRect(QPoint(-ox, -oy), QPoint(cull->width() - ox, cull->height() - oy)), zoom),
        visible_);
    model_.SortInDrawOrder(visible_, [&](const MapInstance& in) {
      return !Culled(cull, ox + Trunc(in.x * zoom), oy + Trunc(in.y * zoom),
                     ox + Trunc(float(in.x + in.w) * zoom), oy + Trunc(float(in.y + in.h) * zoom));
    });
  } else {
    visible_.resize(instances.size());
    std::iota(visible_.begin(), visible_.end(), 0);
    model_.SortInDrawOrder(visible_);
  }
  // From the top down, what wholly opaque instances above will paint over
  // is left out: instances beneath them, and tiles.
  cover_.Reset(bound.size());
  hidden_.assign(visible_.size(), false);
  for (std::size_t k = visible_.size(); k-- > 0;) {
    const MapInstance& in = instances[std::size_t(visible_[k])];
    const QImage* picture = model_.Picture(in);
    const QRect drawn(
        at(in), picture ? QSize(Trunc(float(picture->width()) * zoom), Trunc(float(picture->height()) * zoom))
                        : placeholder_.size());
    if (cover_.Hides(drawn)) {
      hidden_[k] = true;
      continue;
    }
    if (picture ? DrawnOpaque(*picture, zoom) : placeholderOpaque_) cover_.Mark(drawn);
  }

  // In bands, as the kit fills: the raster engine hands a taller fill to its
  // thread pool, whose hand-over costs more than the fill.
  const QRect map =
      QRect(ox, oy, Trunc(float(model_.Width()) * zoom), Trunc(float(model_.Height()) * zoom)) & bound;
  for (int y = map.top(); y <= map.bottom(); y += kFillBand)
    painter.fillRect(QRect(map.left(), y, map.width(), std::min(kFillBand, map.bottom() + 1 - y)),
                     StoredColor(model_.Background()));
  const auto& images = model_.Project().Images();
  for (const MapTile& t : model_.Tiles()) {
    const int left = ox + Trunc(t.x * zoom), top = oy + Trunc(t.y * zoom);
    if (Culled(cull, left, top, ox + Trunc(float(t.x + t.sourceWidth) * zoom),
               oy + Trunc(float(t.y + t.sourceHeight) * zoom)))
      continue;
    const QImage& picture = images[std::size_t(t.imageIndex)].picture;
    if (picture.isNull()) continue;
    const QRect wanted(Trunc(t.sourceX * zoom), Trunc(t.sourceY * zoom), Trunc(t.sourceWidth * zoom),
                       Trunc(t.sourceHeight * zoom));
    if (cover_.Hides(QRect(QPoint(left, top), wanted.size()))) continue;
    DrawZoomed(painter, picture, zoom, QPoint(left, top), wanted, bound);
  }
  for (std::size_t k = 0; k < visible_.size(); ++k) {
    if (hidden_[k]) continue;
    const MapInstance& in = instances[std::size_t(visible_[k])];
    const QImage* picture = model_.Picture(in);
    if (!picture) {
      painter.drawImage(at(in), placeholder_);
      continue;
    }
    const QRect whole(0, 0, Trunc(float(picture->width()) * zoom), Trunc(float(picture->height()) * zoom));
    DrawZoomed(painter, *picture, zoom, at(in), whole, bound);
  }
}

namespace {
QImage Render(const MapModel& model, QSize size, float zoom, const QImage& placeholder) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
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
  return Render(model, QSize(std::max(width, 1), std::max(height, 1)), 1.0f, placeholder);
}

QImage RenderMapThumbnail(const MapModel& model, int box, const QImage& placeholder) {
  // The longer side becomes `box`; the other keeps the proportion (at least
  // one pixel). Integer sizes, so that float rounding never loses a pixel.
  const int w = model.Width(), h = model.Height();
  const QSize size = w >= h ? QSize(box, std::max(h * box / w, 1)) : QSize(std::max(w * box / h, 1), box);
  return Render(model, size, w >= h ? float(box) / float(w) : float(box) / float(h), placeholder);
}

}  // namespace ORV::LAYER
