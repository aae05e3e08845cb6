/*
 * Builds a game's run folder by generating the main script text, writing it, then having the game
 * data writer build the data bytes and writing those. One caller-owned bar is asked before each
 * step. The bar is lent to the data writer through a wrapper that forwards only Step. Once the
 * script is written, any data-file outcome other than success removes both files and marks the
 * result removed.
 */
#include "runfiles.h"

#include "filebytes.h"
#include "gamedatawriter.h"

namespace ORV {

namespace {

// The data writer counts its steps on the caller's bar: it may not start
// the bar over with its own text and total.
class RunFilesSharedBar final : public Progress {
 public:
  explicit RunFilesSharedBar(Progress& bar) : bar_(bar) {}
  void Start(std::string_view, int) override {}
  bool Step() override { return bar_.Step(); }

 private:
  Progress& bar_;
};

// The steps WriteRunFiles asks the bar for before the data writer's own.
constexpr int kRunFilesOwnSteps = 4;

}  // namespace

int RunFilesSteps(const ProjectModel& model, const DefaultImages& images) {
  // Must match the four cancelled() calls in WriteRunFiles plus the writer's steps for the same
  // validated images; a writer needing 10 steps gives 14.
  return kRunFilesOwnSteps + GameDataSteps(model, ValidateGameImages(images));
}

RunFilesResult WriteRunFiles(const std::filesystem::path& folder, const ProjectModel& model,
                             const DefaultImages& images, Progress& progress) {
  RunFilesResult result;
  // Returns true and marks the result Cancelled when the bar refuses to go on; the early returns
  // it drives leave an already written script in place.
  const auto cancelled = [&] {
    if (progress.Step()) return false;
    result.status = RunFilesResult::Status::Cancelled;
    return true;
  };
  const auto script = folder / "main.script";
  const auto data = folder / "data";
  const GameImages gameImages = ValidateGameImages(images);
  // Set before any step, so the replaced images are reported even when the run is cancelled or
  // fails.
  result.replacedImages = gameImages.replaced;

  MainScriptGenerator generator;
  if (cancelled()) return result;
  const std::string body = generator.GenerateScript(model);
  if (cancelled()) return result;
  const std::string text = generator.GenerateScriptHeader(model) + body;
  result.scriptLines = generator.Lines();
  if (cancelled()) return result;
  if (!WriteFileChecked(script, text)) {
    result.status = RunFilesResult::Status::Failed;
    result.message = "Cannot write " + script.string();
    return result;
  }

  if (cancelled()) return result;
  RunFilesSharedBar shared(progress);
  // The writer's Start calls are swallowed by the wrapper, and its Step calls advance the caller's
  // bar.
  const GameDataBuild build = WriteGameData(model, gameImages, shared);
  if (build.status == GameDataBuild::Status::Cancelled) {
    result.status = RunFilesResult::Status::Cancelled;
  } else if (build.status == GameDataBuild::Status::Refused) {
    result.status = RunFilesResult::Status::Refused;
    result.message = build.message;
  } else if (!WriteFileChecked(data, build.bytes)) {
    result.status = RunFilesResult::Status::Failed;
    result.message = "Cannot write " + data.string();
  }
  // Only reached after the script was written, so both paths are removed; the error code absorbs a
  // data file that was never created instead of throwing.
  if (result.status != RunFilesResult::Status::Ok) {
    std::error_code ignored;
    std::filesystem::remove(script, ignored);
    std::filesystem::remove(data, ignored);
    result.removed = true;
  }
  return result;
}

}  // namespace ORV
