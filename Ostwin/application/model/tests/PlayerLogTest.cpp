// The log lines the editor reads back after a run, written by the player's
// own log writer and read by the editor's reader: what the player says of a
// script that did not load is what the editor tells the person, and the
// player's own box for an error it cannot go on after is known as such.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "PlayerLog.h"
#include "PlayerLogLines.h"

namespace ORV {
namespace {

// What the player logs of its start, in the order it logs it.
enum class Line { StartedAndLoaded, ErrorInMain, ErrorInOther, NotLoaded };

TEST(PlayerLogContract, TheEditorReadsWhatThePlayerWrites) {
  ScriptLineMap lines;
  lines.Add(10, 3, lines.AddSource("script init"), nullptr,
            true);  // main.script's lines 10 to 12 are the person's 1 to 3
  const struct {
    const char* what;
    std::vector<Line> logged;
    std::optional<std::string> told;
  } cases[] = {
      {"a script that compiled", {Line::StartedAndLoaded}, std::nullopt},
      {"records without the end", {Line::ErrorInMain}, std::nullopt},
      {"no script", {Line::NotLoaded}, "The game did not start: the player could not load its script."},
      {"records, then the end",
       {Line::ErrorInMain, Line::ErrorInOther, Line::NotLoaded},
       "The game did not start: its script does not compile.\n"
       "script init, line 2: unknown name 'x' (main.script, line 11)\n"
       "other.script, line 3: parse error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir run;
    const std::string folder = run.path().toStdString() + "/";
    ASSERT_TRUE(CreateLogFile(folder));
    for (const Line line : c.logged) {
      switch (line) {
        case Line::StartedAndLoaded:
          LogPrint("Orvane Started...\n");
          LogPrint("Script system initiating ok.");
          break;
        case Line::ErrorInMain:
          LogScriptError(folder + "main.script", 11, "unknown name 'x'");
          break;
        case Line::ErrorInOther:
          LogScriptError("lib/other.script", 3, "parse error");
          break;
        case Line::NotLoaded:
          LogScriptNotLoaded();
          break;
      }
    }
    FreeLog();
    EXPECT_EQ(ScriptLoadFailure(run.path().toStdString(), lines), c.told);
  }
}

// The player's box for an error it cannot go on after: its line in the
// log, as the player's writer writes it, and the contract's status tell the
// editor that the player has said why; without the line, with another
// status or by a signal the end is not one the player explained. The line
// says so only as the log's last: the player ends as soon as it has written
// it, and any line after it was written by a player that went on.
TEST(PlayerLogContract, TheEditorKnowsFromTheLogThatThePlayerShowedItsOwnBox) {
  const int box = orv::contract::kExitAfterOwnBox;
  const struct {
    const char* what;
    bool boxShown;
    const char* after;  // a line logged after the box's, or none
    PlayerEnd end;
    bool toldWhy;
  } cases[] = {
      {"the box, then its status", true, nullptr, {box, 0}, true},
      {"its status without the box", false, nullptr, {box, 0}, false},
      {"the box, then another status", true, nullptr, {box + 1, 0}, false},
      {"the box, then a signal", true, nullptr, {0, SIGABRT}, false},
      {"the box, a line after it, then its status", true, "\nFinishing...", {box, 0}, false},
      {"the box, an empty line after it, then its status", true, "", {box, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir run;
    ASSERT_TRUE(CreateLogFile(run.path().toStdString() + "/"));
    LogPrint("Orvane Started...\n");
    LogPrint("Script system initiating ok.");
    if (c.boxShown) LogOwnBoxShown("Orvane exception");
    if (c.after) LogPrint("%s", c.after);
    FreeLog();
    EXPECT_EQ(PlayerToldWhy(run.path().toStdString(), c.end), c.toldWhy);
  }
}

}  // namespace
}  // namespace ORV
