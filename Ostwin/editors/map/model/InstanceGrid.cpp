#include "InstanceGrid.h"

#include <algorithm>
#include <cstdint>

#include "MapModel.h"

namespace ORV::LAYER {

namespace {
constexpr int kOffset = 32768;  // the lowest 16-bit coordinate lies at cell 0
}  // namespace

int InstanceGrid::CellOf(const MapInstance& in) {
  if (in.w > kCellSide || in.h > kCellSide) return -1;
  return (in.y + kOffset) / kCellSide * kCellsPerSide + (in.x + kOffset) / kCellSide;
}

void InstanceGrid::Rebuild(const std::vector<MapInstance>& instances) {
  for (std::vector<int>& cell : cells_) cell.clear();
  large_.clear();
  for (std::size_t i = 0; i < instances.size(); ++i) Add(int(i), instances[i]);
}

void InstanceGrid::Add(int index, const MapInstance& in) {
  if (cells_.empty()) cells_.resize(std::size_t(kCellsPerSide) * kCellsPerSide);
  Bucket(CellOf(in)).push_back(index);
}

void InstanceGrid::Renumber(std::vector<int>& bucket, int i, int j) {
  const auto at = std::find(bucket.begin(), bucket.end(), i);
  if (at != bucket.end()) *at = j;
}

void InstanceGrid::Move(int index, const MapInstance& before, const MapInstance& after) {
  const int from = CellOf(before), to = CellOf(after);
  if (from == to) return;
  std::vector<int>& old = Bucket(from);
  const auto at = std::find(old.begin(), old.end(), index);
  if (at != old.end()) {
    *at = old.back();  // order within a cell means nothing
    old.pop_back();
  }
  Bucket(to).push_back(index);
}

void InstanceGrid::Swap(int i, const MapInstance& atI, int j, const MapInstance& atJ) {
  // What now lies at j was filed as i, and the other way round; both are
  // found before either changes, as they may share a cell.
  std::vector<int>& wasI = Bucket(CellOf(atJ));
  std::vector<int>& wasJ = Bucket(CellOf(atI));
  const auto at = std::find(wasI.begin(), wasI.end(), i);
  Renumber(wasJ, j, i);
  if (at != wasI.end()) *at = j;
}

void InstanceGrid::Collect(const QRect& area, std::vector<int>& out) const {
  out.insert(out.end(), large_.begin(), large_.end());
  if (cells_.empty() || area.isEmpty()) return;
  // A filed instance is at most a cell wide and high: one whose corner lies
  // up to a cell left of or above the area may still reach into it.
  const auto cell = [](std::int64_t v) {
    return v < -kOffset ? -1 : int(std::min<std::int64_t>((v + kOffset) / kCellSide, kCellsPerSide - 1));
  };
  const int x0 = std::max(cell(std::int64_t(area.left()) - kCellSide), 0), x1 = cell(area.right());
  const int y0 = std::max(cell(std::int64_t(area.top()) - kCellSide), 0), y1 = cell(area.bottom());
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) {
      const std::vector<int>& c = cells_[std::size_t(cy) * kCellsPerSide + std::size_t(cx)];
      out.insert(out.end(), c.begin(), c.end());
    }
}

}  // namespace ORV::LAYER
