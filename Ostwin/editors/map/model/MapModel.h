#pragma once
// ORV::LAYER::MapModel: the map being edited in the map editor, without
// widgets: the placed object instances and image tiles, the map's size and
// background colour, the view settings stored with it (zoom, grid, snap),
// the edit mode, the selection and a one-element clipboard; the geometry
// between view points and map pixels; placing, picking, dragging, erasing
// and reordering. Owned by the map canvas. It reads the project's object,
// sprite and image lists through a reference to the project model, which
// must outlive it and does not change while the map is edited; elements
// refer to objects and images by list position.
//
// Invariants: width and height lie in 1..kMaxMapSide; the snap steps in
// 1..kMaxSnap; the zoom level in 0..4; a selection is -1 or a valid index
// into its list; every element refers to an item that exists and whose
// identifier fits the 16 bits the map is stored with.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InstanceGrid.h"
#include "savedformats/MapBlob.h"

namespace ORV {
class ProjectModel;
struct ObjectRecord;
}  // namespace ORV

namespace ORV::LAYER {

inline constexpr int kMaxMapSide = 32767;  // coordinates are stored in 16 bits
inline constexpr int kMaxSnap = 2048;
inline constexpr int kMaxStoredId = 0xFFFF;
inline constexpr int kPlaceholderSize = 16;  // an object without a picture
inline constexpr int kZoomLevelCount = 5;
inline constexpr float kZoomLevels[kZoomLevelCount] = {0.25f, 0.5f, 1.0f, 1.5f, 2.0f};

enum class MapMode { Objects = 0, Tiles = 1 };

// One placed object. w and h are its picture's size (the placeholder's when
// the object has no sprite or the sprite no frames).
struct MapInstance {
  int id = 0;
  int objectIndex = 0;
  std::uint8_t flag = 0;
  std::int16_t x = 0, y = 0;
  int w = kPlaceholderSize, h = kPlaceholderSize;
  std::uint16_t depth = 0;  // the object's depth; the player draws by it, unsigned
  int spriteIndex = -1;
  std::uint16_t frame = 0;
};

// One placed image; the source rectangle is the part of the image shown.
struct MapTile {
  int id = 0;
  int imageIndex = 0;
  std::uint8_t flag = 0;
  std::int16_t x = 0, y = 0;
  std::int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

// Truncation toward zero, as every map coordinate is computed.
inline int Trunc(float v) { return static_cast<int>(v); }

// The rectangle of map pixels holding every point whose position at the
// zoom, truncated, falls in `zoomed` (zoomed pixels from the map's origin),
// with a margin for the truncation.
QRect MapAreaUnder(const QRect& zoomed, float zoom);

class MapModel {
 public:
  explicit MapModel(const ProjectModel& project);

  // --- The stored map ---
  // Replaces the whole map with the blob's (an empty blob: a new map).
  // Elements whose object or image is gone are dropped, as are tiles whose
  // source begins beyond both edges of their image. False (and a new map)
  // when the blob is damaged before its background colour.
  bool SetMap(std::string_view blob);
  // Sorts the instances by signed depth (stable; the stored order) and
  // writes the map. The selection follows its instance.
  std::string GetMapBlob();

  // --- Size, colour, view settings ---
  // Each side clamped into 1..kMaxMapSide; returns what was kept.
  QSize SetMapSize(int width, int height);
  int Width() const { return view_.width; }
  int Height() const { return view_.height; }
  // Red in the low byte; kNoBackground (none) is drawn white.
  void SetBackground(std::uint32_t rgb) { background_ = rgb; }
  std::uint32_t Background() const { return background_; }
  // Clamped into 1..kMaxSnap; returns what was kept.
  QSize SetSnap(int x, int y);
  int SnapX() const { return view_.snapX; }
  int SnapY() const { return view_.snapY; }
  void SetSnapping(bool on) { view_.moveToGrid = on; }
  bool Snapping() const { return view_.moveToGrid; }
  void SetShowGrid(bool on) { view_.showGrid = on; }
  bool ShowGrid() const { return view_.showGrid; }
  // Clamped into 0..4.
  void SetZoomLevel(int level);
  int ZoomLevel() const { return view_.zoom; }
  float Zoom() const { return kZoomLevels[view_.zoom]; }
  void SetOpaquePicking(bool on) { opaquePicking_ = on; }
  bool OpaquePicking() const { return opaquePicking_; }
  void SetMode(MapMode m) { mode_ = m; }
  MapMode Mode() const { return mode_; }

  // --- Elements and selection ---
  const std::vector<MapInstance>& Instances() const { return instances_; }
  const std::vector<MapTile>& Tiles() const { return tiles_; }
  int SelectedInstance() const { return selectedInstance_; }
  int SelectedTile() const { return selectedTile_; }
  // The selection of the current mode.
  int Selected() const { return mode_ == MapMode::Objects ? selectedInstance_ : selectedTile_; }
  const ProjectModel& Project() const { return project_; }

  // --- Geometry (p in view coordinates, scroll = the scroll positions) ---
  QPoint ScreenToMap(QPoint p, QPoint scroll) const;
  // Strictly inside the element's rectangle scaled by the zoom.
  bool HitInstance(QPoint p, QPoint scroll, int i) const;
  bool HitTile(QPoint p, QPoint scroll, int i) const;
  // The element's rectangle on the scrolled-to-origin zoomed map.
  QRect InstanceRect(const MapInstance& in) const;
  QRect TileRect(const MapTile& t) const;
  // Instance indexes in the player's drawing order: ascending unsigned depth,
  // equal depths in list order.
  std::vector<int> DrawOrder() const;
  // Keeps of indexes (distinct instance indexes, in any order) those whose
  // instance `keep` accepts (all without it), in the drawing order. Takes
  // time in the indexes and the instance count over 64, never sorts by
  // comparison; the instances are read in list order.
  void SortInDrawOrder(std::vector<int>& indexes,
                       const std::function<bool(const MapInstance&)>& keep = {}) const;
  // Appends, unordered, the indexes of every instance whose rectangle may
  // meet the map rectangle `area`, and of a few that do not (callers test
  // each exactly): found through the grid, without reading the others.
  void InstancesNear(const QRect& area, std::vector<int>& out) const { grid_.Collect(area, out); }
  // The frame an instance shows (frame 0 when its number is past the
  // frames); null when it shows the placeholder.
  const QImage* Picture(const MapInstance& in) const;

  // --- Editing by pointer ---
  // A left press. With pick: selects the topmost element of the mode under
  // p (an instance also by an opaque pixel when opaque picking is on), or
  // none. Otherwise places an element of the given object or image row
  // (-1: none, nothing happens) at ScreenToMap(p) and selects it. Returns a
  // refusal to show the user, or an empty text.
  QString Press(QPoint p, QPoint scroll, bool pick, int row);
  // Moves the selected element of the mode by the pointer's displacement
  // since the press divided by the zoom, snapped. Only an element that the
  // last press placed or picked moves: after a press that placed nothing
  // the selection stays where it is. False when nothing moved.
  bool Drag(QPoint p);
  // Removes the topmost element of the mode whose rectangle holds p; false
  // when there was none.
  bool EraseAt(QPoint p, QPoint scroll);

  // --- Commands ---
  // Reorder the selected instance in the list (the order among equal
  // depths); false when nothing is selected.
  bool MoveUp();
  bool MoveDown();
  bool MoveToFront();
  bool MoveToBack();
  // Every instance moves by (dx, dy), wrapping in 16 bits; tiles stay.
  void ShiftInstances(int dx, int dy);
  // Copies the selected element of the mode; false when none is selected.
  bool Copy();
  // Places a copy of the copied element, one snap step right and down of the
  // original, with a new id, in the mode it was copied in; selects it.
  bool Paste();

  // "(w, h) [x, y]" and, with an instance selected, " Object:name id:n".
  QString StatusText(QPoint pointer) const;

 private:
  void Reset();
  QPoint Snapped(QPoint q) const;
  // The instances whose rectangle holds p, topmost first.
  std::vector<int> HitsTopFirst(QPoint p, QPoint scroll) const;
  int PickInstance(QPoint p, QPoint scroll) const;
  int PickTile(QPoint p, QPoint scroll) const;
  QString PlaceInstance(QPoint q, int objectIndex);
  QString PlaceTile(QPoint q, int imageIndex);
  // A new instance of the object at index (valid) at q.
  MapInstance MakeInstance(int objectIndex, int id, QPoint q) const;
  void SwapInstances(int i, int j);

  const ProjectModel& project_;
  std::vector<MapInstance> instances_;
  InstanceGrid grid_;  // files instances_ as they are now; every change to them updates it
  std::vector<MapTile> tiles_;
  std::uint32_t background_ = kWhiteBackground;
  int nextInstanceId_ = 0, nextTileId_ = 0;
  MapViewSettings view_;
  bool opaquePicking_ = true;
  MapMode mode_ = MapMode::Objects;
  int selectedInstance_ = -1, selectedTile_ = -1;
  QPoint grab_;        // pointer at the last press (view coordinates)
  QPoint anchor_;      // the grabbed element's position times the zoom
  bool held_ = false;  // the last press placed or picked the selected element
  std::optional<MapInstance> copiedInstance_;
  std::optional<MapTile> copiedTile_;
};

}  // namespace ORV::LAYER
