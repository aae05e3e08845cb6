/*
 * Keeps the paths in a vector in the order they were added. Add looks for a duplicate first, so a
 * full list drops its oldest path only when a new one arrives.
 */
#include "RecentProjects.h"

#include <algorithm>

#include "model/ImageHelpers.h"

namespace ORV {

bool RecentProjects::Add(const std::string& path) {
  if (std::find(paths_.begin(), paths_.end(), path) != paths_.end()) return false;
  if (paths_.size() == kMaxPaths) paths_.erase(paths_.begin());
  paths_.push_back(path);
  return true;
}

std::vector<std::string> RecentProjects::Rows() const {
  std::vector<std::string> rows;
  rows.reserve(paths_.size());
  for (const std::string& path : paths_) rows.push_back(FileTitle(path));
  return rows;
}

}  // namespace ORV
