#pragma once
#include <string>

// The player's log "log.log" in the program folder. It holds no open file:
// every line opens the file for appending and closes it again, so the log is
// complete on disk even when the program ends abruptly. The only state is
// the path, set by CreateLogFile.

// Empties "log.log" in `folder` (which ends in a '/') and remembers its path.
// False when the file cannot be created; the caller tells the user.
bool CreateLogFile(const std::string& folder);

// Appends the formatted text and one "\n". A line that cannot be written is
// dropped. Text from scripts or data files goes in as a "%s" argument, never
// as the format.
void LogPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The lines the editor reads back after a run (PlayerLogLines.h): that the
// main script did not load, one compiler error in `script` (a path; its
// folder is left out), and that the box of an error the game cannot go on
// after, with that caption, was shown.
void LogScriptNotLoaded();
void LogScriptError(const std::string& script, int line, const std::string& what);
void LogOwnBoxShown(const std::string& caption);

// Forgets the path; later lines are dropped until the next CreateLogFile.
void FreeLog();

// The path of the log, empty before CreateLogFile.
const std::string& LogPath();
