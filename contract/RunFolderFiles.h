// The files of a game's run folder, which the editor fills and the player
// reads and writes beside itself: the player's copy, the main script, the
// game data file and the player's log.
#pragma once

namespace orv::contract {

inline constexpr const char* kRunProgram = "run.exe";
inline constexpr const char* kMainScript = "main.script";
inline constexpr const char* kGameData = "data";
inline constexpr const char* kPlayerLog = "log.log";

}  // namespace orv::contract
