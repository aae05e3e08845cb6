#pragma once
// Writing a game's two files into the run folder: "main.script" and "data".
// The one writer of these files: F7, the sample game's build step and the
// tests all write through it, so the tests check the bytes a run plays.
#include <filesystem>
#include <string>
#include <vector>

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
  // The data file was cancelled, refused or not written, and both files
  // were removed; a caller that put more into the folder removes that too.
  bool removed = false;
  // The default images that were replaced by the built-in ones.
  std::vector<std::string> replacedImages;
  // Where each line of the main script came from, once it was generated.
  ScriptLineMap scriptLines;
};

// How many times WriteRunFiles asks the bar to go on: a caller that shows
// the writing as part of a longer job starts its bar with these and its own.
int RunFilesSteps(const ProjectModel& model, const DefaultImages& images);

// Generates the main script (body, then header: the header names the object
// globals the body collects; the file holds the header first) and the game
// data file, and writes both into the folder, each checked after it is
// closed. The bar is asked before generating the body, before the header,
// before writing the script and before the data file, and counts the data
// writer's steps; it is never started or finished here. A cancel before the
// data file leaves what was written; a data file that is cancelled, refused
// or not written removes both files. A script that cannot be written is
// reported and nothing else is written.
RunFilesResult WriteRunFiles(const std::filesystem::path& folder, const ProjectModel& model,
                             const DefaultImages& images, Progress& progress);

}  // namespace ORV
