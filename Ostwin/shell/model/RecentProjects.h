#pragma once
// The recent project list of the application menu: full paths, most
// recently added last, each path once, no size limit. Owned by the
// session; the configuration file stores and restores it.
#include <string>
#include <vector>

namespace ORV {

class RecentProjects {
 public:
  // Appends a path not yet in the list; a path already in it keeps its
  // place. True when the list changed.
  bool Add(const std::string& path);
  const std::vector<std::string>& Paths() const { return paths_; }
  // One row per path: its file title.
  std::vector<std::string> Rows() const;

 private:
  std::vector<std::string> paths_;
};

}  // namespace ORV
