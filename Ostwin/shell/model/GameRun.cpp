#include "GameRun.h"

#include "filebytes.h"
#include "gamedatawriter.h"
#include "PlayerLog.h"
#include "RunFolder.h"

namespace ORV {

namespace fs = std::filesystem;

namespace {

// The data writer counts its steps on the run's own bar: it may not start
// the bar over with its own text and total.
class SharedBar final : public Progress {
 public:
  explicit SharedBar(Progress& bar) : bar_(bar) {}
  void Start(std::string_view, int) override {}
  bool Step() override { return bar_.Step(); }

 private:
  Progress& bar_;
};

// Removes what a run wrote, and the folder when that leaves it empty (a log
// of an earlier game keeps it).
void RemoveRunFiles(const fs::path& folder) {
  std::error_code ignored;
  for (const char* name : {kRunProgramName, "main.script", "data"}) fs::remove(folder / name, ignored);
  fs::remove(folder, ignored);  // fails unless empty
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
  const auto folder = PrepareRunFolder(places_.editorFolder, places_.cacheFolder, error);
  if (!folder) return fail(error);
  outcome.folder = *folder;
  const fs::path player = places_.editorFolder / kPlayerName;
  const fs::path program = *folder / kRunProgramName;

  // Five checks before the data file, the data writer's own steps and the
  // check after it. Whatever the count, the dialog goes when the run's work
  // is done: it must never stand over the game or the editor after it.
  const GameImages gameImages = ValidateGameImages(images);
  progress.Start("Build...", 6 + GameDataSteps(model, gameImages));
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

  // The header names the object globals that the body generation collects,
  // so the body comes first; the file holds the header first.
  MainScriptGenerator generator;
  if (cancelled()) return outcome;
  const std::string body = generator.GenerateScript(model);
  if (cancelled()) return outcome;
  const std::string script = generator.GenerateScriptHeader(model) + body;
  if (cancelled()) return outcome;
  if (!WriteFileChecked(*folder / "main.script", script))
    return fail("Cannot write " + (*folder / "main.script").string());

  if (cancelled()) return outcome;
  outcome.replacedImages = gameImages.replaced;
  SharedBar shared(progress);
  const GameDataBuild data = WriteGameData(model, gameImages, shared);
  const bool written =
      data.status == GameDataBuild::Status::Ok && WriteFileChecked(*folder / "data", data.bytes);
  if (!written) {
    RemoveRunFiles(*folder);
    if (data.status == GameDataBuild::Status::Cancelled) {
      outcome.status = GameRunOutcome::Status::Cancelled;
      return outcome;
    }
    return fail(data.status == GameDataBuild::Status::Refused
                    ? data.message
                    : "Cannot write " + (*folder / "data").string());
  }
  if (cancelled()) return outcome;
  progress.Finish();

  if (hooks_.hideWindow) hooks_.hideWindow();
  const bool started = launcher_.RunAndWait(program);
  if (hooks_.showWindow) hooks_.showWindow();
  if (!started) return fail("Cannot start " + program.string());
  // A game that ends before it began, without a word, is a failure the
  // person who pressed F7 must hear of.
  if (const auto failure = ScriptLoadFailure(*folder)) {
    messages_.Show(*failure);
    outcome.status = GameRunOutcome::Status::ScriptFailed;
    return outcome;
  }
  outcome.status = GameRunOutcome::Status::Played;
  return outcome;
}

}  // namespace ORV
