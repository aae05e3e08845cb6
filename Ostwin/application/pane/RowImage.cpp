#include "RowImage.h"

#include <algorithm>
#include <map>
#include <utility>

#include "KindIcons.h"
#include "projectfile/OrderedJobs.h"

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

namespace {

// The row's own picture, for the kinds whose rows show one when it has a
// visible pixel (image, sprite frame 0, the object's sprite frame); null
// for any other row.
QImage OwnPicture(const ProjectModel& project, ResourceKind kind, int row) {
  switch (kind) {
    case ResourceKind::Image:
      return project.Images()[std::size_t(row)].picture;
    case ResourceKind::Sprite:
      return Frame(project.Sprites()[std::size_t(row)], 0);
    case ResourceKind::Object: {
      const auto [sprite, frame] = project.ObjectSpriteFrameByIndex(row);
      return sprite >= 0 ? Frame(project.Sprites()[std::size_t(sprite)], frame) : QImage();
    }
    default:
      return {};
  }
}

bool ShowsOwnPicture(ResourceKind kind) {
  return kind == ResourceKind::Image || kind == ResourceKind::Sprite || kind == ResourceKind::Object;
}

// What a row of such a kind shows of its own picture; null when the kind's
// icon shows instead. Safe on any thread.
QImage ShownOwnPicture(const QImage& own, int size) {
  return Visible(own) ? ShrinkToFit(own, size) : QImage();
}

}  // namespace

QImage RowImage(const ProjectModel& project, int page, int row, int size) {
  const auto kind = static_cast<ResourceKind>(page);
  if (page < 0 || page >= kKindCount || row < 0 || row >= project.Count(kind)) return {};
  if (kind == ResourceKind::Layer) {
    // An empty thumbnail's small icon is shown like a thumbnail: never
    // enlarged into a blur.
    const QImage& thumbnail = project.Layers()[std::size_t(row)].thumbnail;
    return ShrinkToFit(thumbnail.isNull() ? KindListIcon(page) : thumbnail, size);
  }
  if (kind == ResourceKind::Other) return RowScaledIcon(OtherRowIcon(row), size);
  const QImage shown = ShownOwnPicture(OwnPicture(project, kind, row), size);
  return shown.isNull() ? RowScaledIcon(KindListIcon(page), size) : shown;
}

std::vector<QImage> RowImages(const ProjectModel& project, int page, int rows, int size) {
  std::vector<QImage> images;
  images.reserve(std::size_t(std::max(rows, 0)));
  const auto kind = static_cast<ResourceKind>(page);
  if (page < 0 || page >= kKindCount || !ShowsOwnPicture(kind)) {
    for (int row = 0; row < rows; ++row) images.push_back(RowImage(project, page, row, size));
    return images;
  }
  // The pictures are shrunk on the thread pool, a few ahead of the rows
  // that take them; the icons, kept per size, on this thread.
  const int pictures = std::min(rows, project.Count(kind));
  OrderedJobs<QImage> jobs;
  for (int next = 0, row = 0; row < rows; ++row) {
    for (; next < pictures && jobs.Pending() < OrderedJobs<QImage>::Ahead(); ++next)
      jobs.Push([own = OwnPicture(project, kind, next), size] { return ShownOwnPicture(own, size); });
    const QImage shown = row < pictures ? jobs.Pop() : QImage();
    images.push_back(row >= pictures  ? QImage()
                     : shown.isNull() ? RowScaledIcon(KindListIcon(page), size)
                                      : shown);
  }
  return images;
}

}  // namespace ORV
