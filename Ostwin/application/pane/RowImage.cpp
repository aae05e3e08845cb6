#include "RowImage.h"

#include <algorithm>
#include <map>
#include <utility>

#include "KindIcons.h"

namespace ORV {

namespace {

QImage Rescaled(const QImage& image, int size) {
  const int box = std::max(1, size - 3);
  const int w = image.width(), h = image.height();
  // The largest size with the image's proportions inside box x box; the
  // longer side fills the box, the other one is truncated.
  const int nw = w >= h ? box : std::max(1, int(std::int64_t(w) * box / h));
  const int nh = w >= h ? std::max(1, int(std::int64_t(h) * box / w)) : box;
  if (nw == w && nh == h) return image;
  return image.scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGBA8888);
}

// A sprite's frame by number; frame 0 for a number past its frames, null
// without frames.
QImage Frame(const SpriteRecord& sprite, int frame) {
  if (sprite.frames.empty()) return {};
  const std::size_t i = frame >= 0 && std::size_t(frame) < sprite.frames.size() ? std::size_t(frame) : 0;
  return sprite.frames[i];
}

// A picture without one visible pixel (a new item's) would leave its row
// blank: the row shows its kind's icon instead.
bool Visible(const QImage& image) {
  if (image.isNull()) return false;
  if (!image.hasAlphaChannel()) return true;
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  for (int y = 0; y < rgba.height(); ++y) {
    const uchar* line = rgba.constScanLine(y);
    for (int x = 0; x < rgba.width(); ++x)
      if (line[4 * x + 3] != 0) return true;
  }
  return false;
}

// The editor's own icons scaled to a row size, each once per size: a window
// with many rows, and every start of the editor, shows the same few. The
// key holds the icon's cacheKey, so another picture under the same name (the
// test skin's) is never mistaken for it. A handful of icons times six sizes
// at most; GUI thread only.
QImage RowScaledIcon(const QImage& icon, int size) {
  static std::map<std::pair<qint64, int>, QImage> scaled;
  const auto key = std::make_pair(icon.cacheKey(), size);
  if (const auto it = scaled.find(key); it != scaled.end()) return it->second;
  return scaled[key] = ScaleToFit(icon, size);
}

}  // namespace

QImage ShrinkToFit(const QImage& image, int size) {
  if (image.isNull() || (image.width() <= size && image.height() <= size)) return image;
  return Rescaled(image, size);
}

QImage ScaleToFit(const QImage& image, int size) { return image.isNull() ? image : Rescaled(image, size); }

QImage RowImage(const ProjectModel& project, int page, int row, int size) {
  const auto kind = static_cast<ResourceKind>(page);
  if (page < 0 || page >= kKindCount || row < 0 || row >= project.Count(kind)) return {};
  const auto at = [row](const auto& list) -> const auto& { return list[std::size_t(row)]; };
  QImage own;
  switch (kind) {
    case ResourceKind::Image:
      own = at(project.Images()).picture;
      break;
    case ResourceKind::Sprite:
      own = Frame(at(project.Sprites()), 0);
      break;
    case ResourceKind::Object: {
      const auto [sprite, frame] = project.ObjectSpriteFrameByIndex(row);
      if (sprite >= 0) own = Frame(project.Sprites()[std::size_t(sprite)], frame);
      break;
    }
    case ResourceKind::Layer:
      // An empty thumbnail's small icon is shown like a thumbnail: never
      // enlarged into a blur.
      return ShrinkToFit(
          at(project.Layers()).thumbnail.isNull() ? KindListIcon(page) : at(project.Layers()).thumbnail,
          size);
    case ResourceKind::Other:
      return RowScaledIcon(OtherRowIcon(row), size);
    default:
      break;
  }
  return Visible(own) ? ShrinkToFit(own, size) : RowScaledIcon(KindListIcon(page), size);
}

}  // namespace ORV
