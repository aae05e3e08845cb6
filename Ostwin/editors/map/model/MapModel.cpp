/*
 * Holds the edited map as two lists, placed object instances and image tiles, plus the view
 * settings and the edit state, and turns pointer events into edits on them. A load fills the lists
 * from a stored blob, then repairs repeated ids and files every instance in the grid; saving
 * reorders the instances by signed depth before writing. Picking and erasing first ask the grid
 * which instances lie near the point, then test each one exactly. Each change to instances_ (push,
 * erase, move, swap, rotate) is followed by a matching grid call or a rebuild, so the grid's
 * indexes stay equal to list positions. Press must come before Drag, since it records the grab
 * point, the anchor and held_.
 */
#include "MapModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>

#include "model/ImageHelpers.h"
#include "model/ProjectModel.h"
#include "model/RowsById.h"
#include "ShownText.h"

namespace ORV::LAYER {

namespace {

// Clamps rather than wraps: 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t ToInt16(int v) {
  return static_cast<std::int16_t>(std::clamp(v, int(std::numeric_limits<std::int16_t>::min()),
                                              int(std::numeric_limits<std::int16_t>::max())));
}

// True only when both coordinates survive the clamp unchanged, that is, when they lie in
// -32768..32767.
bool FitsInt16(QPoint q) { return q.x() == ToInt16(q.x()) && q.y() == ToInt16(q.y()); }

bool FitsStoredId(int id) { return id >= 0 && id <= kMaxStoredId; }

// The counter's id; the counter moves on, wrapping rather than overflowing
// (only the low 16 bits are stored).
int TakeId(int& counter) {
  const int id = counter;
  // Steps through unsigned arithmetic so that incrementing the largest int does not overflow as
  // signed.
  counter = int(unsigned(counter) + 1u);
  return id;
}

// A damaged map may hold an id twice, or a next id at or below ids in use:
// the next id is raised above every id, and each repeated id is given a new
// one, so that no two elements share an id after a load. Stored ids are
// 16 bits, so one pass over a table of them suffices.
template <class Element>
void MakeIdsUnique(std::vector<Element>& elements, int& next) {
  std::vector<bool> used(0x10000);
  bool repeated = false;
  for (const Element& e : elements) {
    // Indexes the table by the low 16 bits, so ids that differ only above bit 15 count as repeats.
    const auto id = std::size_t(std::uint16_t(e.id));
    repeated = repeated || used[id];
    used[id] = true;
    // Example: ids 3, 7, 3 with next 2 raise next to 8; the second pass then gives the later 3 the
    // id 8 and next becomes 9.
    if (e.id >= next) next = e.id + 1;
  }
  if (!repeated) return;
  std::fill(used.begin(), used.end(), false);
  for (Element& e : elements) {
    const auto id = std::size_t(std::uint16_t(e.id));
    // The first holder of an id keeps it; each later holder takes a fresh id from next, which the
    // first pass raised above every id.
    if (used[id]) e.id = TakeId(next);
    used[id] = true;
  }
}

// Keeps `selected` on the same element when element `removed` leaves.
void FollowRemoval(int& selected, int removed) {
  // Example: with selected 5, removing 2 gives 4; removing 5 clears the selection; removing 7
  // leaves it at 5.
  if (selected == removed)
    selected = -1;
  else if (selected > removed)
    --selected;
}

}  // namespace

QRect MapAreaUnder(const QRect& zoomed, float zoom) {
  // Two zoomed pixels of slack on each side cover the truncation (one) and
  // the rounding of the division; the ends are clamped to what a QRect holds.
  const auto at = [zoom](double v, double slack) {
    // Floors and then adds the slack in map pixels; the clamp keeps the double inside int range
    // before the cast.
    return int(std::clamp(std::floor(v / double(zoom)) + slack, -1e9, 1e9));
  };
  // Example at zoom 0.5 with a 1×1 rectangle at x 10: left = floor(8/0.5) - 2 = 14 and right =
  // floor(12/0.5) + 3 = 27. This covers map x 20 and 21, the two x values that truncate to 10.
  const int left = at(double(zoomed.left()) - 2, -2), top = at(double(zoomed.top()) - 2, -2);
  const int right = at(double(zoomed.right()) + 2, 3), bottom = at(double(zoomed.bottom()) + 2, 3);
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

MapModel::MapModel(const ProjectModel& project) : project_(project) {}

void MapModel::Reset() {
  instances_.clear();
  grid_.Rebuild(instances_);
  tiles_.clear();
  background_ = kWhiteBackground;
  nextInstanceId_ = nextTileId_ = 0;
  view_ = MapViewSettings{};
  selectedInstance_ = selectedTile_ = -1;
}

bool MapModel::SetMap(std::string_view blob) {
  // Reset runs first, so a blob that fails to read leaves an empty new map rather than part of the
  // old one.
  Reset();
  std::optional<MapBlob> map = ReadMapBlob(blob);
  if (!map) return false;
  if (blob.empty()) return true;
  nextInstanceId_ = map->nextInstanceId;
  // Each object's instance is made once (its sprite found once), then
  // copied to every place the map puts it.
  const RowsById objectRows(project_.Objects());
  std::vector<std::optional<MapInstance>> made(project_.Objects().size());
  instances_.reserve(map->instances.size());
  for (const ORV::MapInstance& stored : map->instances) {
    const int index = objectRows.Row(stored.objectId);
    // A stored instance whose object id no longer matches any project object is dropped.
    if (index < 0) continue;
    std::optional<MapInstance>& of = made[std::size_t(index)];
    if (!of) of = MakeInstance(index, 0, QPoint());
    // The copy keeps the object's depth, frame, sprite and size; only the id, position and flag
    // come from the stored instance.
    MapInstance in = *of;
    in.id = stored.id;
    in.x = stored.x;
    in.y = stored.y;
    // Any nonzero stored flags become 1.
    in.flag = stored.flags != 0 ? 1 : 0;
    instances_.push_back(in);
  }
  background_ = map->background;
  nextTileId_ = map->nextTileId;
  const RowsById imageRows(project_.Images());
  tiles_.reserve(map->tiles.size());
  for (const ORV::MapTile& stored : map->tiles) {
    const int index = imageRows.Row(stored.imageId);
    if (index < 0) continue;
    const QImage& picture = project_.Images()[std::size_t(index)].picture;
    // A tile is skipped only when its source starts past the image's width and also past its
    // height.
    if (stored.sourceX > picture.width() && stored.sourceY > picture.height()) continue;
    tiles_.push_back({stored.id, index, stored.flags, stored.x, stored.y, stored.sourceX, stored.sourceY,
                      stored.sourceWidth, stored.sourceHeight});
  }
  // Ids are repaired after both lists are filled and before the grid is built; the setters below
  // clamp the stored view values into their ranges.
  MakeIdsUnique(instances_, nextInstanceId_);
  MakeIdsUnique(tiles_, nextTileId_);
  grid_.Rebuild(instances_);
  SetMapSize(map->view.width, map->view.height);
  SetSnap(map->view.snapX, map->view.snapY);
  SetZoomLevel(map->view.zoom);
  view_.moveToGrid = map->view.moveToGrid;
  view_.showGrid = map->view.showGrid;
  return true;
}

std::string MapModel::GetMapBlob() {
  // The stored order: ascending signed depth, equal depths in list order.
  std::vector<int> order(instances_.size());
  std::iota(order.begin(), order.end(), 0);
  // Casting depth to int16 makes 0x8000 and above sort as negative. Example: depths 1, 0xFFFF, 1
  // give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return std::int16_t(instances_[std::size_t(a)].depth) < std::int16_t(instances_[std::size_t(b)].depth);
  });
  std::vector<MapInstance> sorted;
  sorted.reserve(instances_.size());
  int selected = -1;
  for (int i : order) {
    if (i == selectedInstance_) selected = int(sorted.size());
    sorted.push_back(instances_[std::size_t(i)]);
  }
  instances_ = std::move(sorted);
  // Reordering changes every index, so the grid is rebuilt and the selection is moved to its
  // instance's new position.
  grid_.Rebuild(instances_);
  selectedInstance_ = selected;

  MapBlob map;
  map.nextInstanceId = nextInstanceId_;
  for (const MapInstance& in : instances_)
    map.instances.push_back(
        {std::uint16_t(in.id), std::uint16_t(project_.ObjectIndexToId(in.objectIndex)), in.flag, in.x, in.y});
  map.background = background_;
  map.nextTileId = nextTileId_;
  for (const MapTile& t : tiles_)
    map.tiles.push_back({std::uint16_t(t.id), std::uint16_t(project_.Images()[std::size_t(t.imageIndex)].id),
                         t.flag, t.x, t.y, t.sourceX, t.sourceY, t.sourceWidth, t.sourceHeight});
  map.view = view_;
  return WriteMapBlob(map);
}

QSize MapModel::SetMapSize(int width, int height) {
  view_.width = std::clamp(width, 1, kMaxMapSide);
  view_.height = std::clamp(height, 1, kMaxMapSide);
  return QSize(view_.width, view_.height);
}

QSize MapModel::SetSnap(int x, int y) {
  view_.snapX = std::clamp(x, 1, kMaxSnap);
  view_.snapY = std::clamp(y, 1, kMaxSnap);
  return QSize(view_.snapX, view_.snapY);
}

void MapModel::SetZoomLevel(int level) {
  view_.zoom = std::uint16_t(std::clamp(level, 0, kZoomLevelCount - 1));
}

QPoint MapModel::Snapped(QPoint q) const {
  if (!view_.moveToGrid) return q;
  // Integer division truncates toward zero, so negative coordinates snap toward the origin. With a
  // step of 16, x 37 becomes 32 and x -5 becomes 0.
  return QPoint(view_.snapX * (q.x() / view_.snapX), view_.snapY * (q.y() / view_.snapY));
}

QPoint MapModel::ScreenToMap(QPoint p, QPoint scroll) const {
  const float z = Zoom();
  // Example at zoom 0.5: p.x 30 with scroll 10 gives map x 80 before snapping.
  return Snapped(QPoint(Trunc(float(p.x() + scroll.x()) / z), Trunc(float(p.y() + scroll.y()) / z)));
}

namespace {
bool StrictlyInside(QPoint p, QPoint scroll, float zoom, int x, int y, int w, int h) {
  const int px = p.x() + scroll.x(), py = p.y() + scroll.y();
  const int x0 = Trunc(float(x) * zoom), y0 = Trunc(float(y) * zoom);
  // Both ends are excluded, so the zoomed rectangle's edge pixels do not hit. Example: x 10, w 16
  // at zoom 2 gives x0 20 and an end of 52, so px 21..51 hit.
  return x0 < px && px < Trunc(float(w) * zoom + float(x0)) && y0 < py &&
         py < Trunc(float(h) * zoom + float(y0));
}
}  // namespace

bool MapModel::HitInstance(QPoint p, QPoint scroll, int i) const {
  const MapInstance& in = instances_.at(std::size_t(i));
  return StrictlyInside(p, scroll, Zoom(), in.x, in.y, in.w, in.h);
}

bool MapModel::HitTile(QPoint p, QPoint scroll, int i) const {
  const MapTile& t = tiles_.at(std::size_t(i));
  return StrictlyInside(p, scroll, Zoom(), t.x, t.y, t.sourceWidth, t.sourceHeight);
}

QRect MapModel::InstanceRect(const MapInstance& in) const {
  const float z = Zoom();
  return QRect(Trunc(in.x * z), Trunc(in.y * z), Trunc(float(in.w) * z), Trunc(float(in.h) * z));
}

QRect MapModel::TileRect(const MapTile& t) const {
  const float z = Zoom();
  return QRect(Trunc(t.x * z), Trunc(t.y * z), Trunc(t.sourceWidth * z), Trunc(t.sourceHeight * z));
}

void MapModel::SortInDrawOrder(std::vector<int>& indexes,
                               const std::function<bool(const MapInstance&)>& keep) const {
  // Into list order through one bit per instance, each instance then read
  // once, in list order; then stably by depth, in two passes of eight bits
  // over keys that carry the depth above the index.
  std::vector<std::uint64_t> bits(instances_.size() / 64 + 1);
  // Setting one bit per index puts the indexes in list order without a comparison sort and
  // collapses any repeated index.
  for (const int i : indexes) bits[std::size_t(i) / 64] |= std::uint64_t{1} << (unsigned(i) % 64);
  std::vector<std::uint64_t> keys, sorted;
  keys.reserve(indexes.size());
  std::uint16_t low = 0xFFFF, high = 0;
  for (std::size_t w = 0; w < bits.size(); ++w)
    for (std::uint64_t word = bits[w]; word != 0; word &= word - 1) {
      // Clearing the lowest set bit each step visits the set indexes in ascending order, so the
      // keys start in list order.
      const std::size_t i = w * 64 + unsigned(std::countr_zero(word));
      const MapInstance& in = instances_[i];
      if (keep && !keep(in)) continue;
      // The key holds the depth in bits 32..47 and the index below them, so sorting on a depth
      // byte carries the index along.
      keys.push_back(std::uint64_t{in.depth} << 32 | i);
      low = std::min(low, in.depth);
      high = std::max(high, in.depth);
    }
  sorted.resize(keys.size());
  for (const unsigned shift : {32u, 40u}) {
    // Example: when all depths lie in 0..255, the high bytes of low and high match and the second
    // pass is skipped. Equal depths skip both passes.
    if ((low >> (shift - 32)) == (high >> (shift - 32))) continue;  // this byte and those above alike in all
    std::size_t start[257] = {};
    for (const std::uint64_t k : keys) ++start[(k >> shift & 0xFF) + 1];
    for (std::size_t d = 1; d < 257; ++d) start[d] += start[d - 1];
    // A counting sort per byte, least significant first; each pass is stable, so list order
    // survives among equal depths.
    for (const std::uint64_t k : keys) sorted[start[k >> shift & 0xFF]++] = k;
    keys.swap(sorted);
  }
  indexes.resize(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) indexes[k] = int(keys[k] & 0xFFFFFFFFu);
}

std::vector<int> MapModel::DrawOrder() const {
  std::vector<int> all(instances_.size());
  std::iota(all.begin(), all.end(), 0);
  SortInDrawOrder(all);
  return all;
}

const QImage* MapModel::Picture(const MapInstance& in) const {
  const auto& sprites = project_.Sprites();
  if (in.spriteIndex < 0 || in.spriteIndex >= int(sprites.size())) return nullptr;
  const std::vector<QImage>& frames = sprites[std::size_t(in.spriteIndex)].frames;
  if (frames.empty()) return nullptr;
  // A frame number past the last frame falls back to frame 0.
  const QImage& frame = frames[in.frame < frames.size() ? in.frame : 0];
  return frame.isNull() ? nullptr : &frame;
}

MapInstance MapModel::MakeInstance(int objectIndex, int id, QPoint q) const {
  const ObjectRecord& object = project_.Objects()[std::size_t(objectIndex)];
  MapInstance in;
  in.id = id;
  in.objectIndex = objectIndex;
  in.x = ToInt16(q.x());
  in.y = ToInt16(q.y());
  in.depth = object.depth;
  in.frame = object.frame;
  in.spriteIndex = project_.SpriteIdToIndex(object.spriteId);
  // With no usable picture, w and h keep the placeholder size from the struct defaults.
  if (const QImage* picture = Picture(in)) {
    in.w = picture->width();
    in.h = picture->height();
  }
  return in;
}

std::vector<int> MapModel::HitsTopFirst(QPoint p, QPoint scroll) const {
  // Only the instances near the point are looked at, and only the few under
  // it put in order.
  std::vector<int> hits;
  const float z = Zoom();
  // A one-pixel zoomed rectangle at the pointer, widened by MapAreaUnder, selects the grid cells
  // to read. The erase below drops the extra instances the cells return.
  InstancesNear(MapAreaUnder(QRect(p + scroll, QSize(1, 1)), z), hits);
  std::erase_if(hits, [&](int i) {
    const MapInstance& in = instances_[std::size_t(i)];
    return !StrictlyInside(p, scroll, z, in.x, in.y, in.w, in.h);
  });
  // The reverse of the drawing order: higher depth first, then later in the list.
  std::sort(hits.begin(), hits.end(), [&](int a, int b) {
    const std::uint16_t da = instances_[std::size_t(a)].depth, db = instances_[std::size_t(b)].depth;
    // Compares depths unsigned, as DrawOrder does, and breaks ties by higher index, which is
    // exactly the reverse of the drawing order.
    return da != db ? da > db : a > b;
  });
  return hits;
}

int MapModel::PickInstance(QPoint p, QPoint scroll) const {
  const float z = Zoom();
  for (const int i : HitsTopFirst(p, scroll)) {
    const MapInstance& in = instances_[std::size_t(i)];
    const QImage* picture = opaquePicking_ ? Picture(in) : nullptr;
    // The pixel is tested in the picture's own coordinates: the truncated map position minus the
    // instance's corner. A transparent pixel passes the pick to the next instance down.
    if (!picture || IsOpaqueAt(*picture, Trunc(float(p.x() + scroll.x()) / z) - in.x,
                               Trunc(float(p.y() + scroll.y()) / z) - in.y))
      return i;
  }
  return -1;
}

int MapModel::PickTile(QPoint p, QPoint scroll) const {
  // Scans from the end of the list, so the last-listed tile under the point wins.
  for (int i = int(tiles_.size()) - 1; i >= 0; --i)
    if (HitTile(p, scroll, i)) return i;
  return -1;
}

QString MapModel::Press(QPoint p, QPoint scroll, bool pick, int row) {
  const bool objects = mode_ == MapMode::Objects;
  const int rows = objects ? int(project_.Objects().size()) : int(project_.Images().size());
  // Cleared before any early return, so after a press with an invalid row nothing can be dragged.
  held_ = false;
  if (row < 0 || row >= rows) return {};
  grab_ = p;
  const float z = Zoom();
  if (pick) {
    int& selected = objects ? selectedInstance_ : selectedTile_;
    // A pick replaces the mode's selection even when it finds nothing (-1).
    selected = objects ? PickInstance(p, scroll) : PickTile(p, scroll);
    if (selected >= 0) {
      const QPoint at = objects
                            ? QPoint(instances_[std::size_t(selected)].x, instances_[std::size_t(selected)].y)
                            : QPoint(tiles_[std::size_t(selected)].x, tiles_[std::size_t(selected)].y);
      // The anchor is the element's corner in zoomed pixels; Drag adds the pointer's displacement
      // to it.
      anchor_ = QPoint(Trunc(at.x() * z), Trunc(at.y() * z));
      held_ = true;
    }
    return {};
  }
  const QPoint q = ScreenToMap(p, scroll);
  const std::size_t before = objects ? instances_.size() : tiles_.size();
  QString refusal = objects ? PlaceInstance(q, row) : PlaceTile(q, row);
  // held_ is set only when the list grew, so a silent skip or a refusal leaves nothing to drag.
  held_ = (objects ? instances_.size() : tiles_.size()) > before;
  anchor_ = QPoint(Trunc(q.x() * z), Trunc(q.y() * z));
  return refusal;
}

QString MapModel::PlaceInstance(QPoint q, int objectIndex) {
  // A point past the map's right or bottom edge, or outside 16 bits, places nothing and returns no
  // text.
  if (q.x() > view_.width || q.y() > view_.height || !FitsInt16(q)) return {};
  const ObjectRecord& object = project_.Objects()[std::size_t(objectIndex)];
  if (!FitsStoredId(object.id))
    return QString("The object \"%1\" cannot be placed: its identifier %2 does not fit in 16 bits.")
        .arg(QString::fromStdString(object.name))
        .arg(object.id);
  instances_.push_back(MakeInstance(objectIndex, TakeId(nextInstanceId_), q));
  selectedInstance_ = int(instances_.size()) - 1;
  // The new instance is the last index, which is what Add requires.
  grid_.Add(selectedInstance_, instances_.back());
  return {};
}

QString MapModel::PlaceTile(QPoint q, int imageIndex) {
  if (!FitsInt16(q)) return {};
  const ImageRecord& image = project_.Images()[std::size_t(imageIndex)];
  if (!FitsStoredId(image.id))
    return QString("The image \"%1\" cannot be placed: its identifier %2 does not fit in 16 bits.")
        .arg(QString::fromStdString(image.name))
        .arg(image.id);
  // A tile is checked only for 16-bit coordinates, not against the map size. Its source is the
  // whole image from (0, 0), with its size clamped to 16 bits.
  tiles_.push_back({TakeId(nextTileId_), imageIndex, 0, std::int16_t(q.x()), std::int16_t(q.y()), 0, 0,
                    ToInt16(image.picture.width()), ToInt16(image.picture.height())});
  selectedTile_ = int(tiles_.size()) - 1;
  return {};
}

bool MapModel::Drag(QPoint p) {
  const int selected = Selected();
  if (!held_ || selected < 0) return false;
  const float z = Zoom();
  // Example at zoom 2: anchor (40, 40), grab (100, 100) and pointer (110, 96) give (25, 18) before
  // snapping.
  const QPoint q = Snapped(QPoint(Trunc(float(anchor_.x() + p.x() - grab_.x()) / z),
                                  Trunc(float(anchor_.y() + p.y() - grab_.y()) / z)));
  std::int16_t& x =
      mode_ == MapMode::Objects ? instances_[std::size_t(selected)].x : tiles_[std::size_t(selected)].x;
  std::int16_t& y =
      mode_ == MapMode::Objects ? instances_[std::size_t(selected)].y : tiles_[std::size_t(selected)].y;
  const std::int16_t nx = ToInt16(q.x()), ny = ToInt16(q.y());
  if (nx == x && ny == y) return false;
  // The old instance is copied before x and y are written, because the grid's Move needs the old
  // position to find its cell.
  const std::optional<MapInstance> before =
      mode_ == MapMode::Objects ? std::optional(instances_[std::size_t(selected)]) : std::nullopt;
  x = nx;
  y = ny;
  if (before) grid_.Move(selected, *before, instances_[std::size_t(selected)]);
  return true;
}

bool MapModel::EraseAt(QPoint p, QPoint scroll) {
  if (mode_ == MapMode::Objects) {
    const std::vector<int> hits = HitsTopFirst(p, scroll);
    if (hits.empty()) return false;
    instances_.erase(instances_.begin() + hits.front());
    // Erasing shifts every later index down by one, so the whole grid is refiled.
    grid_.Rebuild(instances_);
    FollowRemoval(selectedInstance_, hits.front());
    return true;
  }
  const int i = PickTile(p, scroll);
  if (i < 0) return false;
  tiles_.erase(tiles_.begin() + i);
  FollowRemoval(selectedTile_, i);
  return true;
}

void MapModel::SwapInstances(int i, int j) {
  std::swap(instances_[std::size_t(i)], instances_[std::size_t(j)]);
  // Called after the swap, so each index is given the instance that now sits there.
  grid_.Swap(i, instances_[std::size_t(i)], j, instances_[std::size_t(j)]);
  if (selectedInstance_ == i)
    selectedInstance_ = j;
  else if (selectedInstance_ == j)
    selectedInstance_ = i;
}

bool MapModel::MoveUp() {
  if (selectedInstance_ < 0) return false;
  // A later list position draws above earlier ones of equal depth. At the end of the list nothing
  // moves, but the call still returns true.
  if (selectedInstance_ + 1 < int(instances_.size())) SwapInstances(selectedInstance_, selectedInstance_ + 1);
  return true;
}

bool MapModel::MoveDown() {
  if (selectedInstance_ < 0) return false;
  if (selectedInstance_ > 0) SwapInstances(selectedInstance_, selectedInstance_ - 1);
  return true;
}

bool MapModel::MoveToFront() {
  if (selectedInstance_ < 0) return false;
  // The rotate moves the selected instance to the end and shifts each later one down by one, so
  // the grid is rebuilt.
  std::rotate(instances_.begin() + selectedInstance_, instances_.begin() + selectedInstance_ + 1,
              instances_.end());
  grid_.Rebuild(instances_);
  selectedInstance_ = int(instances_.size()) - 1;
  return true;
}

bool MapModel::MoveToBack() {
  if (selectedInstance_ < 0) return false;
  std::rotate(instances_.begin(), instances_.begin() + selectedInstance_,
              instances_.begin() + selectedInstance_ + 1);
  grid_.Rebuild(instances_);
  selectedInstance_ = 0;
  return true;
}

void MapModel::ShiftInstances(int dx, int dy) {
  for (MapInstance& in : instances_) {
    // Wraps through uint16, so 32767 + 1 becomes -32768, unlike Paste, which clamps.
    in.x = std::int16_t(std::uint16_t(in.x + dx));
    in.y = std::int16_t(std::uint16_t(in.y + dy));
  }
  grid_.Rebuild(instances_);
}

bool MapModel::Copy() {
  const int selected = Selected();
  if (selected < 0) return false;
  // Both copies are cleared, so the clipboard holds only the last element copied.
  copiedInstance_.reset();
  copiedTile_.reset();
  if (mode_ == MapMode::Objects)
    copiedInstance_ = instances_[std::size_t(selected)];
  else
    copiedTile_ = tiles_[std::size_t(selected)];
  return true;
}

bool MapModel::Paste() {
  // An instance on the clipboard is pasted whatever the current mode is.
  if (copiedInstance_) {
    MapInstance in = *copiedInstance_;
    in.id = TakeId(nextInstanceId_);
    // Clamps to 16 bits, so a copy at 32767 lands at 32767 again.
    in.x = ToInt16(in.x + view_.snapX);
    in.y = ToInt16(in.y + view_.snapY);
    instances_.push_back(in);
    selectedInstance_ = int(instances_.size()) - 1;
    grid_.Add(selectedInstance_, in);
    return true;
  }
  if (copiedTile_) {
    MapTile t = *copiedTile_;
    t.id = TakeId(nextTileId_);
    t.x = ToInt16(t.x + view_.snapX);
    t.y = ToInt16(t.y + view_.snapY);
    tiles_.push_back(t);
    selectedTile_ = int(tiles_.size()) - 1;
    return true;
  }
  return false;
}

QString MapModel::StatusText(QPoint pointer) const {
  QString text =
      QString("(%1, %2) [%3, %4]").arg(view_.width).arg(view_.height).arg(pointer.x()).arg(pointer.y());
  if (selectedInstance_ >= 0) {
    const MapInstance& in = instances_[std::size_t(selectedInstance_)];
    text += QString(" Object:%1 id:%2")
                .arg(GUI_EX::ShownText(project_.Objects()[std::size_t(in.objectIndex)].name))
                .arg(in.id);
  }
  return text;
}

}  // namespace ORV::LAYER
