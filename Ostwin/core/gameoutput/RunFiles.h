#pragma once
// Writing a game's two files into the run folder: "main.script" and "data".
// The one writer of these files: F7, the sample game's build step and the
// tests all write through it, so the tests check the bytes a run plays.
#include <filesystem>
#include <string>
#include <vector>

#include "resources/DefaultBin.h"
#include "gameoutput/MainScript.h"
#include "seams/Progress.h"
#include "model/ProjectModel.h"
#include "gameoutput/RunStatus.h"

namespace ORV {

// What a write of the run files will do, worked out once before anything is
// written: the nine images the game gets and how many times the writer asks
// the bar to go on. Refers to the model, which outlives it.
struct RunFilesPlan {
  const ProjectModel& model;
  GameImages images;
  int steps = 0;
};
RunFilesPlan PlanRunFiles(const ProjectModel& model, const DefaultImages& images);

struct RunFilesResult {
  using Status = RunStatus;  // Ok, Cancelled (silent), Refused or Failed
  Status status = Status::Ok;
  // Why the files were refused (too many items or frames, a sprite the
  // player cannot hold, a name the script cannot declare) or not written.
  std::string message;
  // The default images that were replaced by the built-in ones.
  std::vector<std::string> replacedImages;
  // Where each line of the main script came from, once it was generated.
  ScriptLineMap scriptLines;
};

// Generates the main script and the game data file and writes both into the
// folder, each beside its place from the pieces it was made in, then renamed
// over it. A project the data file cannot carry (CheckGameData), or one
// with a name the main script cannot declare (CheckScriptNames), is refused
// before anything is made or written, and the run's files are removed. The bar is
// asked six times before the data writer's own steps: at the script's
// beginning, before it is made, before it is written, at its end, at the
// data file's beginning and before its build; it is never started or
// finished here. A cancel before the data file leaves what was written; a
// data file that is cancelled, refused, fails or is not written removes the
// run's files (RemoveRunFiles). A script that cannot be written is reported
// and nothing else is written.
RunFilesResult WriteRunFiles(const std::filesystem::path& folder, const RunFilesPlan& plan,
                             Progress& progress);

// Plans and writes in one go.
inline RunFilesResult WriteRunFiles(const std::filesystem::path& folder, const ProjectModel& model,
                                    const DefaultImages& images, Progress& progress) {
  return WriteRunFiles(folder, PlanRunFiles(model, images), progress);
}
inline int RunFilesSteps(const ProjectModel& model, const DefaultImages& images) {
  return PlanRunFiles(model, images).steps;
}

// Removes what a run puts into its folder (the player's copy, the main
// script and the data file), and the folder when that leaves it empty (a log
// of an earlier game keeps it).
void RemoveRunFiles(const std::filesystem::path& folder);

}  // namespace ORV
