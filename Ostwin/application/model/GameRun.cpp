#include "GameRun.h"

#include <string.h>

#include "PlayerLog.h"
#include "runfiles.h"

namespace ORV {

namespace fs = std::filesystem;

namespace {

// Removes what a run wrote, and the folder when that leaves it empty (a log
// of an earlier game keeps it).
void RemoveRunFiles(const fs::path& folder) {
  std::error_code ignored;
  for (const char* name : {kRunProgramName, "main.script", "data"}) fs::remove(folder / name, ignored);
  fs::remove(folder, ignored);  // fails unless empty
}

// How a player that broke off ended; nothing for one that ended well.
std::optional<std::string> UnexpectedEnd(const PlayerEnd& end) {
  if (end.signal != 0) {
    const char* name = ::sigabbrev_np(end.signal);
    return "The game ended unexpectedly: the player was stopped by signal " + std::to_string(end.signal) +
           (name ? " (SIG" + std::string(name) + ")." : ".");
  }
  if (end.exitStatus != 0)
    return "The game ended unexpectedly: the player ended with exit status " +
           std::to_string(end.exitStatus) + ".";
  return std::nullopt;
}

}  // namespace

GameRun::GameRun(GameRunPlaces places, MessageSink& messages, PlayerLauncher& launcher, GameRunHooks hooks)
    : places_(std::move(places)), messages_(messages), launcher_(launcher), hooks_(std::move(hooks)) {}

GameRunOutcome GameRun::Run(const ProjectModel& model, const DefaultImages& images, Progress& progress) {
  GameRunOutcome outcome;
  const auto fail = [&](const std::string& message) {
    progress.Finish();  // the message is not shown under the dialog
    messages_.Show(message);
    outcome.status = GameRunOutcome::Status::Failed;
    return outcome;
  };
  std::string error;
  const auto folder =
      PrepareRunFolder(places_.editorFolder, places_.cacheFolder, error, places_.mayWriteBeside);
  if (!folder) return fail(error);
  outcome.folder = *folder;
  const fs::path player = places_.editorFolder / kPlayerName;
  const fs::path program = *folder / kRunProgramName;

  // One check before the copy, the run-file writer's steps and the check
  // after it. Whatever the count, the dialog goes when the run's work is
  // done: it must never stand over the game or the editor after it.
  progress.Start("Build...", 2 + RunFilesSteps(model, images));
  struct FinishOnExit {
    Progress& bar;
    ~FinishOnExit() { bar.Finish(); }
  } finishOnExit{progress};
  const auto cancelled = [&] {
    if (progress.Step()) return false;
    outcome.status = GameRunOutcome::Status::Cancelled;
    return true;
  };

  // Whatever happens next, the copy of an earlier run is never started.
  std::error_code ec;
  fs::remove(program, ec);
  if (cancelled()) return outcome;
  if (!fs::is_regular_file(player, ec)) return fail("Cannot find the player " + player.string());
  if (!fs::copy_file(player, program, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(program, ec);
    return fail("Cannot copy the player to " + program.string());
  }

  const RunFilesResult written = WriteRunFiles(*folder, model, images, progress);
  outcome.replacedImages = written.replacedImages;
  if (written.removed) RemoveRunFiles(*folder);
  switch (written.status) {
    case RunFilesResult::Status::Ok:
      break;
    case RunFilesResult::Status::Cancelled:
      outcome.status = GameRunOutcome::Status::Cancelled;
      return outcome;
    case RunFilesResult::Status::Refused:
    case RunFilesResult::Status::Failed:
      return fail(written.message);
  }
  if (cancelled()) return outcome;
  progress.Finish();

  if (hooks_.hideWindow) hooks_.hideWindow();
  const std::optional<PlayerEnd> end = launcher_.RunAndWait(program);
  if (hooks_.showWindow) hooks_.showWindow();
  if (!end) return fail("Cannot start " + program.string());
  // A game that ends before it began, or breaks off, without a word, is a
  // failure the person who pressed F7 must hear of; the log that may tell
  // more lies in the run folder.
  const std::string where = "\nRun folder: " + folder->string();
  if (const auto failure = ScriptLoadFailure(*folder, written.scriptLines)) {
    messages_.Show(*failure + where);
    outcome.status = GameRunOutcome::Status::ScriptFailed;
    return outcome;
  }
  if (const auto broken = UnexpectedEnd(*end)) {
    messages_.Show(*broken + where);
    outcome.status = GameRunOutcome::Status::Crashed;
    return outcome;
  }
  outcome.status = GameRunOutcome::Status::Played;
  return outcome;
}

}  // namespace ORV
