/*
 * Opens each argument through the session in order, so the last one that opens is the project left
 * loaded.
 */
#include "Startup.h"

namespace ORV {

StartupOutcome OpenCommandLineProjects(const std::vector<std::string>& arguments, ProjectSession& session,
                                       Progress& progress, MessageSink& messages) {
  bool failed = false;
  for (const std::string& path : arguments) {
    const OpenResult result = session.Open(path, progress, messages);
    // A bad signature stops at once; any other failure is only remembered, and the loop goes on.
    if (result == OpenResult::BadSignature) return {false, kExitProjectNotOpened};
    failed = failed || result != OpenResult::Ok;
  }
  return failed ? StartupOutcome{false, kExitProjectNotOpened} : StartupOutcome{};
}

}  // namespace ORV
