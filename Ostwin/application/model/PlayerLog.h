#pragma once
// What the editor reads of the player's "log.log" after a run: whether the
// game's script failed to load, and the compiler's own records of why
// ("Script error: main.script, line 12: unknown name 'x'"), told where the
// person wrote the line ("object ball, Run, line 7: unknown name 'x'
// (main.script, line 12)"). Only the head of the log is read: the start-up
// lines come first, a long game log after.
#include <filesystem>
#include <optional>
#include <string>

#include "gameoutput/MainScript.h"

namespace ORV {

// The message for a run whose script did not load: what happened and the
// compiler's records, one a line, each with the place the line map gives
// its main-script line; nothing when the log shows no such end.
std::optional<std::string> ScriptLoadFailure(const std::filesystem::path& runFolder,
                                             const ScriptLineMap& lines);

}  // namespace ORV
