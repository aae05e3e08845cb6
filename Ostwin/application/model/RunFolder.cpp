#include "RunFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ORV {

namespace fs = std::filesystem;

bool IsOwnWritableFolder(const fs::path& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::optional<fs::path> PrepareRunFolder(const fs::path& editorFolder, const fs::path& cacheFolder,
                                         std::string& error,
                                         const std::function<bool(const fs::path&)>& mayWriteBeside) {
  const bool beside = mayWriteBeside(editorFolder);
  if (!beside && cacheFolder.empty()) {
    error = "Cannot write beside the editor in " + editorFolder.string() + " and there is no cache folder";
    return std::nullopt;
  }
  const fs::path folder = (beside ? editorFolder : cacheFolder) / kRunFolderName;
  std::error_code ignored;
  if (!beside) fs::create_directories(cacheFolder, ignored);
  // mkdir never follows a link in the last place, and a folder that was
  // already there is checked below before anything is written into it.
  ::mkdir(folder.c_str(), beside ? 0755 : 0700);
  if (!IsOwnWritableFolder(folder) || (!beside && ::chmod(folder.c_str(), 0700) != 0)) {
    error = "Cannot use the run folder " + folder.string();
    return std::nullopt;
  }
  return folder;
}

}  // namespace ORV
