#pragma once
// The project file (.orv): the bytes "orv", a 16-bit version (1), and one
// PackedString holding the zlib stream of the ProjectContainer.
#include <string>
#include <string_view>

#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "projectfile/ProjectContainer.h"
#include "model/ProjectModel.h"

namespace ORV {

inline constexpr int kProjectVersion = 1;

// True when the bytes start with "orv" and a 16-bit version below 2.
bool IsProjectFile(std::string_view bytes);

// Every failure but a person's cancel is reported to the sink: the path,
// then "\n Error file" and a line saying what is wrong in a person's words,
// or, for TooLarge, the account's refusal naming what there is too much of.
enum class OpenResult {
  Ok,
  BadSignature,  // no project file, or one that cannot be read (the system's reason)
  BadVersion,    // made by a newer version: the file's version is named
  Damaged,       // truncated, or holding a project it cannot hold
  Cancelled,     // silent, or out of memory: reported
  TooLarge,      // charged more than it backs (DecodeBudget): the message names what
};

// Loads the file into a fresh model and swaps it into `model` only on Ok;
// otherwise `model` is left exactly as it was. With strings, on Ok it lists
// the loaded pictures' strings for the next save (see PictureStrings).
OpenResult OpenProject(const std::string& path, ProjectModel& model, Progress& progress,
                       MessageSink& messages, PictureStrings* strings = nullptr);

enum class SaveResult {
  Ok,
  Cancelled,  // silent; the target file is untouched
  Refused,    // too many items or frames, or a file the reader would refuse: reported
  Failed,     // a write, flush or rename failed: reported with the system's reason; the target is whole
};

// Writes a temporary file beside the target, flushes it and renames it over
// the target (WriteFileReplacing), so the old file stays whole on any
// failure. A project whose file the reader would refuse is not written. With strings, the
// pictures listed there unchanged are not compressed again, and once the
// pictures are encoded it lists those of this save.
SaveResult SaveProject(const std::string& path, const ProjectModel& model, Progress& progress,
                       MessageSink& messages, PictureStrings* strings = nullptr);

}  // namespace ORV
