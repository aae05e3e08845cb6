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

enum class OpenResult {
  Ok,
  BadSignature,  // reported to the sink as the path followed by "\n Error file"
  BadVersion,    // version 2 or above: silent
  Damaged,       // silent, as a cancelled load
  Cancelled,     // silent, or out of memory: reported to the sink
  TooLarge,      // charged more than it backs (DecodeBudget): reported to the sink, naming what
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
