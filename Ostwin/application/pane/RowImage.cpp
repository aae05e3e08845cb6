#include "RowImage.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "KindIcons.h"
#include "model/RowsById.h"
#include "projectfile/OrderedJobs.h"

namespace ORV {

namespace {

// The image shrunk to iw x ih (each at most its own side) by averaging
// each block of its pixels, weighted by their alpha, as a premultiplied
// image, read straight from its RGBA8888 rows: smooth scaling would first
// copy the whole picture into a premultiplied format.
QImage BlockAverage(const QImage& rgba, int iw, int ih) {
  const int w = rgba.width(), h = rgba.height();
  QImage out(iw, ih, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  std::vector<std::uint64_t> sums(std::size_t(iw) * 4);
  for (int j = 0; j < ih; ++j) {
    std::fill(sums.begin(), sums.end(), 0);
    const int y0 = int(std::int64_t(j) * h / ih), y1 = int(std::int64_t(j + 1) * h / ih);
    for (int y = y0; y < y1; ++y) {
      const uchar* line = rgba.constScanLine(y);
      for (int i = 0, x = 0; i < iw; ++i) {
        std::uint64_t* sum = &sums[std::size_t(i) * 4];
        for (const int x1 = int(std::int64_t(i + 1) * w / iw); x < x1; ++x) {
          const uchar* p = line + 4 * x;
          const unsigned a = p[3];
          sum[0] += p[0] * a;
          sum[1] += p[1] * a;
          sum[2] += p[2] * a;
          sum[3] += a;
        }
      }
    }
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(j));
    for (int i = 0; i < iw; ++i) {
      const std::uint64_t n = std::uint64_t(y1 - y0) * std::uint64_t(int(std::int64_t(i + 1) * w / iw) -
                                                                     int(std::int64_t(i) * w / iw));
      const std::uint64_t* sum = &sums[std::size_t(i) * 4];
      const auto channel = [&](std::uint64_t v, std::uint64_t scale) {
        return int((v + n * scale / 2) / (n * scale));
      };
      row[i] = qRgba(channel(sum[0], 255), channel(sum[1], 255), channel(sum[2], 255), channel(sum[3], 1));
    }
  }
  return out;
}

QImage Rescaled(const QImage& image, int size) {
  const int box = std::max(1, size - 3);
  const int w = image.width(), h = image.height();
  // The largest size with the image's proportions inside box x box; the
  // longer side fills the box, the other one is truncated.
  const int nw = w >= h ? box : std::max(1, int(std::int64_t(w) * box / h));
  const int nh = w >= h ? std::max(1, int(std::int64_t(h) * box / w)) : box;
  if (nw == w && nh == h) return image;
  // A picture many times the row's size is first averaged down to twice
  // the row's size, so that what the scaling copies stays near the row's
  // size whatever the picture's.
  const QImage& source = image.format() == QImage::Format_RGBA8888 && (w > 4 * nw || h > 4 * nh)
                             ? BlockAverage(image, std::min(w, 2 * nw), std::min(h, 2 * nh))
                             : image;
  return source.scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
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

// The row's own picture, for the kinds whose rows show one: when it has a
// visible pixel (image, sprite frame 0, the object's sprite frame), or
// whenever it is made (a layer's thumbnail); null for any other row.
QImage OwnPicture(const ProjectModel& project, ResourceKind kind, int row) {
  switch (kind) {
    case ResourceKind::Layer:
      return project.Layers()[std::size_t(row)].thumbnail;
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

// OwnPicture of an object row, its sprite looked up in the table of the
// sprites by id: a search per row would cost all the sprites for every row.
QImage ObjectPicture(const ProjectModel& project, int row, const RowsById& sprites) {
  const ObjectRecord& o = project.Objects()[std::size_t(row)];
  const int sprite = sprites.Row(o.spriteId);
  return sprite >= 0 ? Frame(project.Sprites()[std::size_t(sprite)], o.frame) : QImage();
}

bool ShowsOwnPicture(ResourceKind kind) {
  return kind == ResourceKind::Image || kind == ResourceKind::Sprite || kind == ResourceKind::Object ||
         kind == ResourceKind::Layer;
}

// What a row of such a kind shows of its own picture; null when the kind's
// icon shows instead. Safe on any thread.
QImage ShownOwnPicture(ResourceKind kind, const QImage& own, int size) {
  if (kind == ResourceKind::Layer) return ShrinkToFit(own, size);
  return Visible(own) ? ShrinkToFit(own, size) : QImage();
}

// The kind's icon in place of its own picture. A layer's is shown like a
// thumbnail: never enlarged into a blur.
QImage IconInstead(int page, int size) {
  return static_cast<ResourceKind>(page) == ResourceKind::Layer ? ShrinkToFit(KindListIcon(page), size)
                                                                : RowScaledIcon(KindListIcon(page), size);
}

}  // namespace

QImage RowImage(const ProjectModel& project, int page, int row, int size) {
  const auto kind = static_cast<ResourceKind>(page);
  if (page < 0 || page >= kKindCount || row < 0 || row >= project.Count(kind)) return {};
  if (kind == ResourceKind::Other) return RowScaledIcon(OtherRowIcon(row), size);
  if (!ShowsOwnPicture(kind)) return RowScaledIcon(KindListIcon(page), size);
  const QImage shown = ShownOwnPicture(kind, OwnPicture(project, kind, row), size);
  return shown.isNull() ? IconInstead(page, size) : shown;
}

std::vector<QImage> RowImages(const ProjectModel& project, int page, const std::vector<int>& rows, int size) {
  std::vector<QImage> images;
  images.reserve(rows.size());
  const auto kind = static_cast<ResourceKind>(page);
  if (page < 0 || page >= kKindCount || !ShowsOwnPicture(kind)) {
    for (const int row : rows) images.push_back(RowImage(project, page, row, size));
    return images;
  }
  // Each picture once, however many rows show it (the objects of one
  // sprite, images decoded from one string): its rows share what it shows.
  std::vector<QImage> own;                 // the distinct pictures, in the order their rows come
  constexpr std::size_t kNone = SIZE_MAX;  // a row that does not exist
  std::vector<std::size_t> ownOfRow;       // per row, its place in own
  std::unordered_map<qint64, std::size_t> seen;
  const std::vector<SpriteRecord> noSprites;
  const RowsById spriteRows(kind == ResourceKind::Object ? project.Sprites() : noSprites);
  for (const int row : rows) {
    if (row < 0 || row >= project.Count(kind)) {
      ownOfRow.push_back(kNone);
      continue;
    }
    const QImage picture = kind == ResourceKind::Object ? ObjectPicture(project, row, spriteRows)
                                                        : OwnPicture(project, kind, row);
    const auto [at, fresh] = seen.try_emplace(picture.cacheKey(), own.size());
    if (fresh) own.push_back(picture);
    ownOfRow.push_back(at->second);
  }
  // The pictures are shrunk on the thread pool, a few ahead of the rows
  // that take them; the icons, kept per size, on this thread.
  std::vector<QImage> shown(own.size());
  OrderedJobs<QImage> jobs;
  std::size_t next = 0;
  for (std::size_t i = 0; i < own.size(); ++i) {
    for (; next < own.size() && jobs.Pending() < OrderedJobs<QImage>::Ahead(); ++next)
      jobs.Push([kind, picture = own[next], size] { return ShownOwnPicture(kind, picture, size); });
    shown[i] = jobs.Pop();
  }
  for (const std::size_t at : ownOfRow) {
    if (at == kNone)
      images.emplace_back();
    else
      images.push_back(shown[at].isNull() ? IconInstead(page, size) : shown[at]);
  }
  return images;
}

}  // namespace ORV
