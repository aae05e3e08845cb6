#pragma once
// The row of each id in one of the project's lists, made in one pass, for
// callers that look up many ids (a map's instances, the objects' sprites):
// a search of the list for each would cost the whole list every time. A
// loaded project may hold an id twice; the last row with it wins, as the
// model's searches from the last find it (ProjectModel::SpriteIdToIndex).
//
// Owns its table, a copy of the rows as they were when it was made: it does
// not follow later changes of the list. Ids from 0 up to the list's size and
// a 16-bit id's range are looked up in a table indexed by id, others in a
// hash table.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ORV {

class RowsById {
 public:
  template <class Record>
  explicit RowsById(const std::vector<Record>& list) {
    const std::size_t dense = list.size() + (std::size_t{1} << 16);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const int id = list[i].id;
      if (id >= 0 && std::size_t(id) < dense) {
        if (std::size_t(id) >= rows_.size()) rows_.resize(std::size_t(id) + 1, -1);
        rows_[std::size_t(id)] = int(i);
      } else {
        others_[id] = int(i);
      }
    }
  }

  // The row of the id; -1 when no row has it.
  int Row(int id) const {
    if (id >= 0 && std::size_t(id) < rows_.size()) return rows_[std::size_t(id)];
    const auto it = others_.find(id);
    return it == others_.end() ? -1 : it->second;
  }

 private:
  std::vector<int> rows_;  // by id; -1 where no row has it
  std::unordered_map<int, int> others_;
};

}  // namespace ORV
