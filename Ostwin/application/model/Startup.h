#pragma once
// The editor's start over its command line: every argument is a project
// file, opened in order before the main window is ever shown, each in place
// of the one before. An empty argument counts as opened.
#include <string>
#include <vector>

#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "ProjectSession.h"

namespace ORV {

// The editor's exit code when a command-line project could not be opened.
inline constexpr int kExitProjectNotOpened = 1;

struct StartupOutcome {
  bool showWindow = true;  // false: the editor ends at once with exitCode
  int exitCode = 0;
};

// Every file that does not open has its error shown (the path, "\n Error
// file" and why), so that a person who double-clicked it learns what is
// wrong. One that is no project file, or cannot be read, ends the start at
// once; any other failure only counts, the remaining arguments are still
// opened, and the editor then ends without its window. Either way the exit
// code says it failed.
StartupOutcome OpenCommandLineProjects(const std::vector<std::string>& arguments, ProjectSession& session,
                                       Progress& progress, MessageSink& messages);

}  // namespace ORV
