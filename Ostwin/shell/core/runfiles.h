#pragma once
// Writing a game's two files into the run folder: "main.script" and "data".
// Either both are written and read back whole, or neither is left behind.
#include <filesystem>
#include <string>

#include "defaultbin.h"
#include "mainscript.h"
#include "progress.h"
#include "projectmodel.h"

namespace ORV {

struct RunFilesResult {
  enum class Status {
    Ok,
    Cancelled,  // silent
    Refused,    // too many items or frames; message says which
    Failed,     // a file could not be written whole; message says which
  };
  Status status = Status::Ok;
  std::string message;
  // The default images that were replaced by the built-in ones.
  std::vector<std::string> replacedImages;
};

// Generates the main script (body, then header) and the game data file and
// writes both into the folder, each checked after it is closed. On any
// outcome but Ok the two files are removed.
RunFilesResult WriteRunFiles(const std::filesystem::path& folder, const ProjectModel& model,
                             const DefaultImages& images, MainScriptGenerator& generator, Progress& progress);

}  // namespace ORV
