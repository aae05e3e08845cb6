#pragma once
// The recent project list of the application menu: full paths, most
// recently added last, each path once, at most kMaxPaths of them (the
// oldest go first). Owned by the session; the configuration file stores and
// restores it.
#include <cstddef>
#include <string>
#include <vector>

namespace ORV {

class RecentProjects {
 public:
  // As many rows as the application menu's pane shows a person at once,
  // and a few more behind its scroll bar.
  static constexpr std::size_t kMaxPaths = 16;

  // Appends a path not yet in the list, dropping the oldest beyond
  // kMaxPaths; a path already in it keeps its place. True when the list
  // changed. Its cost does not grow with how many were added before.
  bool Add(const std::string& path);
  const std::vector<std::string>& Paths() const { return paths_; }
  // One row per path: its file title.
  std::vector<std::string> Rows() const;

 private:
  std::vector<std::string> paths_;
};

}  // namespace ORV
