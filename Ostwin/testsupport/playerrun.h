#pragma once
// Playing a game in the real player as the editor runs it: a run folder
// "$orv$temp" in a temporary folder, the player copied there as "run.exe"
// and started headless, its frames dumped as PNG files, its log and output
// read back. ORVPLAYER_PATH names the player's executable. Tests only.
#include <sys/wait.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "projectfile/FileBytes.h"

namespace ORV::testing {

namespace fs = std::filesystem;

// The frames the player dumped into a folder, in the order they were
// presented.
inline std::vector<fs::path> DumpedFrames(const fs::path& folder) {
  std::vector<fs::path> frames;
  for (const auto& entry : fs::directory_iterator(folder)) frames.push_back(entry.path());
  std::sort(frames.begin(), frames.end());
  return frames;
}

// The player in the run folder, started as the editor starts it: no
// arguments, from another current directory; it ends after `maxFrames`
// frames at the latest.
class RunFolder {
 public:
  explicit RunFolder(int maxFrames)
      : maxFrames_(maxFrames), folder_(fs::path(root_.path().toStdString()) / "$orv$temp") {
    fs::create_directories(folder_ / "frames");
  }
  const fs::path& Path() const { return folder_; }

  // The exit code; -1 when the player did not end by itself in time.
  int Play() const {
    fs::copy_file(ORVPLAYER_PATH, folder_ / "run.exe", fs::copy_options::overwrite_existing);
    const std::string command =
        "cd / && env QT_QPA_PLATFORM=offscreen SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORV_MAX_FRAMES=" +
        std::to_string(maxFrames_) + " ORV_FRAME_DUMP='" + (folder_ / "frames").string() + "' timeout 300 '" +
        (folder_ / "run.exe").string() + "' 2>'" + (folder_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const char* name) const { return ReadFileBytes(folder_ / name).value_or(""); }
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    std::istringstream in(Read("log.log"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The dumped frames in the order they were presented.
  std::vector<fs::path> Frames() const { return DumpedFrames(folder_ / "frames"); }

 private:
  int maxFrames_;
  QTemporaryDir root_;
  fs::path folder_;
};

}  // namespace ORV::testing
