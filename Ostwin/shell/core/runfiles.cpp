/*
 * Writes the main script first, then builds and writes the game data. The first failure, refusal
 * or cancel stops the remaining steps and is recorded in the result. The replaced default images
 * are reported whatever the outcome, and unless the status is still Ok both files are removed.
 */
#include "runfiles.h"

#include "filebytes.h"
#include "gamedatawriter.h"

namespace ORV {

RunFilesResult WriteRunFiles(const std::filesystem::path& folder, const ProjectModel& model,
                             const DefaultImages& images, MainScriptGenerator& generator,
                             Progress& progress) {
  RunFilesResult result;
  const auto script = folder / "main.script";
  const auto data = folder / "data";
  const GameImages gameImages = ValidateGameImages(images);
  result.replacedImages = gameImages.replaced;

  if (!WriteFileChecked(script, generator.Generate(model))) {
    result.status = RunFilesResult::Status::Failed;
    result.message = "Cannot write " + script.string();
  } else {
    GameDataBuild build = WriteGameData(model, gameImages, progress);
    if (build.status == GameDataBuild::Status::Cancelled) {
      result.status = RunFilesResult::Status::Cancelled;
    } else if (build.status == GameDataBuild::Status::Refused) {
      result.status = RunFilesResult::Status::Refused;
      result.message = build.message;
    } else if (!WriteFileChecked(data, build.bytes)) {
      result.status = RunFilesResult::Status::Failed;
      result.message = "Cannot write " + data.string();
    }
  }
  // Both files are removed even when only the script was written, so no partial pair is left
  // behind; errors from removing are ignored.
  if (result.status != RunFilesResult::Status::Ok) {
    std::error_code ignored;
    std::filesystem::remove(script, ignored);
    std::filesystem::remove(data, ignored);
  }
  return result;
}

}  // namespace ORV
