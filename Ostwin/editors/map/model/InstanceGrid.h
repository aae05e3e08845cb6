#pragma once
// ORV::LAYER::InstanceGrid: which placed instances lie where, so that the
// instances in a rectangle of the map (a view's, a pointer's) are found by
// reading the few cells it covers rather than every instance. The map is
// cut into square cells of kCellSide map pixels over the whole 16-bit
// coordinate range (instances may lie off the map); an instance no wider
// and no higher than a cell is filed in the cell of its top left corner,
// a larger one in a list that every look-up reads whole. Kept up to date by
// the map model as its instances change, never built while painting.
//
// Invariant: every instance index in 0..count-1 is filed exactly once,
// where its current position and size put it.
#include <QRect>

#include <vector>

namespace ORV::LAYER {

struct MapInstance;

class InstanceGrid {
 public:
  static constexpr int kCellSide = 256;

  // Files every instance anew (indexes changed or many positions did).
  void Rebuild(const std::vector<MapInstance>& instances);
  // Files instance `index`, one past the last filed.
  void Add(int index, const MapInstance& in);
  // Instance `index` moved from `before` (its old position) to `after`.
  void Move(int index, const MapInstance& before, const MapInstance& after);
  // Instances i and j exchanged their places in the list.
  void Swap(int i, const MapInstance& atI, int j, const MapInstance& atJ);

  // Appends to out, unordered, every instance whose rectangle (x, y, w, h)
  // may meet the map rectangle `area`, and some that do not: a cell is read
  // whole. Empty when nothing is filed.
  void Collect(const QRect& area, std::vector<int>& out) const;

 private:
  static constexpr int kCellsPerSide = 65536 / kCellSide;
  // The cell of a top left corner; -1 for an instance filed as large.
  static int CellOf(const MapInstance& in);
  std::vector<int>& Bucket(int cell) { return cell < 0 ? large_ : cells_[std::size_t(cell)]; }
  // Index i in bucket b is replaced by j.
  static void Renumber(std::vector<int>& bucket, int i, int j);

  // kCellsPerSide squared cells, row by row, from (-32768, -32768); empty
  // until the first instance is filed.
  std::vector<std::vector<int>> cells_;
  std::vector<int> large_;
};

}  // namespace ORV::LAYER
