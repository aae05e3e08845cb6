#include "GameRun.h"

#include <string.h>

#include "PlayerLog.h"
#include "gameoutput/RunFiles.h"

namespace ORV {

namespace fs = std::filesystem;

namespace {

// The bar's total: a step for each sprite and 24 for the rest of the run.
// The run takes a step for each object and layer too, and one more, so the
// bar is full a little before the end: the dialog is held until the run
// finishes it.
constexpr int kBuildStepsBesideSprites = 24;
// The stages after the run files, each a step: the data file's end, the
// three that make the player's start ready, and the dialog's close.
constexpr int kStepsAfterTheFiles = 5;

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
    outcome.status = RunStatus::Failed;
    return outcome;
  };
  std::string error;
  const auto folder =
      PrepareRunFolder(places_.editorFolder, places_.cacheFolder, error, places_.mayWriteBeside);
  if (!folder) return fail(error);
  outcome.folder = *folder;
  const fs::path player = places_.editorFolder / kPlayerName;
  const fs::path program = *folder / kRunProgramName;

  // One step before the copy, the run-file writer's steps and the stages
  // after the files. However far the steps run past the total, the dialog
  // goes when the run's work is done: it must never stand over the game or
  // the editor after it.
  const RunFilesPlan plan = PlanRunFiles(model, images);
  progress.StartHeld("Build...", int(model.Sprites().size()) + kBuildStepsBesideSprites);
  struct FinishOnExit {
    Progress& bar;
    ~FinishOnExit() { bar.Finish(); }
  } finishOnExit{progress};

  // Whatever happens next, the copy of an earlier run is never started.
  std::error_code ec;
  fs::remove(program, ec);
  if (!GoOn(progress, outcome.status)) return outcome;
  if (!fs::is_regular_file(player, ec)) return fail("Cannot find the player " + player.string());
  if (!fs::copy_file(player, program, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(program, ec);
    return fail("Cannot copy the player to " + program.string());
  }

  const RunFilesResult written = WriteRunFiles(*folder, plan, progress);
  outcome.replacedImages = written.replacedImages;
  if (written.status == RunStatus::Cancelled) {
    outcome.status = RunStatus::Cancelled;
    return outcome;
  }
  if (written.status != RunStatus::Ok) return fail(written.message);
  for (int i = 0; i < kStepsAfterTheFiles; ++i)
    if (!GoOn(progress, outcome.status)) return outcome;
  progress.Finish();

  // An earlier run's log must not speak for this one: a player that breaks
  // off before it writes its own would be taken for that run's end.
  const bool logOfThisRun = RemoveEarlierLog(*folder);
  if (hooks_.hideWindow) hooks_.hideWindow();
  const std::optional<PlayerEnd> end = launcher_.RunAndWait(program);
  if (hooks_.showWindow) hooks_.showWindow();
  if (!end) return fail("Cannot start " + program.string());
  // A game that ends before it began, or breaks off, without a word, is a
  // failure the person who pressed F7 must hear of; the log that may tell
  // more lies in the run folder. A player that has shown its own box has
  // said why, and a second box would only say less.
  const std::string where = "\nRun folder: " + folder->string();
  if (logOfThisRun) {
    if (const auto failure = ScriptLoadFailure(*folder, written.scriptLines)) {
      messages_.Show(*failure + where);
      outcome.status = RunStatus::ScriptFailed;
      return outcome;
    }
    if (PlayerToldWhy(*folder, *end)) {
      outcome.status = RunStatus::ToldByPlayer;
      return outcome;
    }
  }
  if (const auto broken = UnexpectedEnd(*end)) {
    messages_.Show(*broken + where);
    outcome.status = RunStatus::Crashed;
    return outcome;
  }
  outcome.status = RunStatus::Played;
  return outcome;
}

}  // namespace ORV
