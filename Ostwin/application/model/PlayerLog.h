#pragma once
// What the editor reads of the player's "log.log" after a run: whether the
// game's script failed to load, and the compiler's own records of why
// ("Script error: main.script, line 12: unknown name 'x'"), told where the
// person wrote the line ("object ball, Run, line 7: unknown name 'x'
// (main.script, line 12)"); and whether the player ended after its own box
// for an error it could not go on after. Only the head and the tail of the
// log are read: the start-up lines come first, a long game log after, the
// way it ended last.
#include <filesystem>
#include <optional>
#include <string>

#include "PlayerLauncher.h"
#include "gameoutput/MainScript.h"

namespace ORV {

// The message for a run whose script did not load: what happened and the
// compiler's records, one a line, each with the place the line map gives
// its main-script line; nothing when the log shows no such end.
std::optional<std::string> ScriptLoadFailure(const std::filesystem::path& runFolder,
                                             const ScriptLineMap& lines);

// Removes the log that an earlier run left in the run folder, so that a log
// found after the next run is that run's. False when one is still there.
bool RemoveEarlierLog(const std::filesystem::path& runFolder);

// Whether the player has told the person why the game ended, in its own
// box for an error it could not go on after: it ended with the status it
// uses after that box, and the last line of its log says the box was shown.
// The log must be this run's (RemoveEarlierLog).
bool PlayerToldWhy(const std::filesystem::path& runFolder, const PlayerEnd& end);

}  // namespace ORV
