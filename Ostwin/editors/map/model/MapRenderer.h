#pragma once
// ORV::LAYER::MapRenderer: draws a map model's background, tiles and
// instances with a QPainter at a zoom: the tiles in list order under the
// instances, the instances in the player's depth order, an instance without
// a picture as the placeholder (the editor's own icon where the window
// gives it; a drawn 16 x 16 one otherwise), unscaled. It keeps the scaled
// pictures of the zoom it last drew at, one per image and one per sprite
// frame (by the picture's cache key), so that repainting never rescales
// them; a change of zoom empties the cache. A picture whose zoomed size
// passes kMaxCachedPixels is never scaled whole: only its part inside the
// drawn area is scaled, on each paint, so the work follows what is shown
// and not the stored sizes. Holds a reference to the model, which must outlive it; the
// project's pictures must not change while it lives (they do not while a
// map is edited).
#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "MapModel.h"
#include "OpaqueCover.h"

class QPainter;

namespace ORV::LAYER {

class MapRenderer {
 public:
  explicit MapRenderer(const MapModel& model, const QImage& placeholder = Placeholder());

  static constexpr qint64 kMaxCachedPixels = 1 << 22;

  // Fills the zoomed map rectangle at `origin` with the background colour,
  // then draws the tiles and the instances, each at origin + its position
  // times the zoom (truncated). With `cull`, an element whose zoomed
  // rectangle lies wholly left, right, above or below (0, 0, cull) is
  // skipped. Nothing is drawn outside (0, 0, cull), or outside the
  // painter's device without `cull`.
  void Paint(QPainter& painter, QPoint origin, float zoom, std::optional<QSize> cull);

  // Pictures scaled whole so far (the cache's misses), and all pixels that
  // scaling produced, whole or in part; for tests and benchmarks.
  int ScaleCount() const { return scaleCount_; }
  qint64 ScaledPixels() const { return scaledPixels_; }

  // The 16 x 16 picture of an object that has none, when nobody gives one.
  static const QImage& Placeholder();
  void SetPlaceholder(const QImage& placeholder);

 private:
  // The picture scaled to (truncate(w * zoom), truncate(h * zoom)) in the
  // painter's premultiplied format, and whether every pixel of it is
  // opaque; from the cache when it holds it.
  struct Zoomed {
    QImage image;
    bool opaque = false;
  };
  const Zoomed& Scaled(const QImage& picture, float zoom);
  // True when the picture is drawn whole at the zoom and every pixel of it
  // opaque (one scaled in part never counts as opaque).
  bool DrawnOpaque(const QImage& picture, float zoom);
  // The part `wanted` of the picture zoomed (in zoomed pixels) drawn with
  // its top left at `at`, clipped to `bound`.
  void DrawZoomed(QPainter& painter, const QImage& picture, float zoom, QPoint at, QRect wanted, QRect bound);

  const MapModel& model_;
  QImage placeholder_;  // premultiplied
  bool placeholderOpaque_ = false;
  std::unordered_map<qint64, Zoomed> cache_;  // by the picture's cache key
  // Of one paint, kept for their memory: the instances to draw in order,
  // which of them lie wholly under opaque ones, and the cover that says so.
  std::vector<int> visible_;
  std::vector<bool> hidden_;
  OpaqueCover cover_;
  float cacheZoom_ = 0;
  int scaleCount_ = 0;
  qint64 scaledPixels_ = 0;
};

// The map at zoom 1 into a width x height image (straight RGBA8888): the
// background rectangle, tiles and instances, nothing culled.
QImage RenderMapImage(const MapModel& model, int width, int height,
                      const QImage& placeholder = MapRenderer::Placeholder());
// The map fitted into box x box pixels with its proportions kept, drawn at
// that scale directly (never the full-size map first), and of every picture
// only the part that falls inside the thumbnail.
QImage RenderMapThumbnail(const MapModel& model, int box = 256,
                          const QImage& placeholder = MapRenderer::Placeholder());

// A colour stored with red in the low byte; "none" (all bits set) is white.
QColor StoredColor(std::uint32_t rgb);

}  // namespace ORV::LAYER
