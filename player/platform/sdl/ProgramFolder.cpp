/*
 * Resolves /proc/self/exe and keeps its path up to and including the last slash.
 */
#include "ProgramFolder.h"

#include <climits>
#include <unistd.h>

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // A failed or empty read gives an empty folder.
  if (length <= 0) return {};
  const std::string file(path, static_cast<size_t>(length));
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}
