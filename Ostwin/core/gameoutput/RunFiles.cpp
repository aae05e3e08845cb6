#include "gameoutput/RunFiles.h"

#include "RunFolderFiles.h"
#include "projectfile/FileBytes.h"
#include "gameoutput/GameDataWriter.h"

namespace ORV {

namespace fs = std::filesystem;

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
constexpr int kRunFilesOwnSteps = 6;

}  // namespace

RunFilesPlan PlanRunFiles(const ProjectModel& model, const DefaultImages& images) {
  RunFilesPlan plan{model, ValidateGameImages(images)};
  plan.steps = kRunFilesOwnSteps + GameDataSteps(model, plan.images);
  return plan;
}

RunFilesResult WriteRunFiles(const fs::path& folder, const RunFilesPlan& plan, Progress& progress) {
  RunFilesResult result;
  const auto script = folder / orv::contract::kMainScript;
  const auto data = folder / orv::contract::kGameData;
  result.replacedImages = plan.images.replaced;

  // One step for each stage of the two files: the script begun, its body,
  // its header and the file written, the script done; the data file begun,
  // then built and written. Each file is written whole beside its place, so
  // the beginnings and the script's end hold no work of their own; a cancel
  // there stops the run all the same.
  const auto next = [&] { return GoOn(progress, result.status); };
  MainScriptGenerator generator;
  if (!next()) return result;
  if (!next()) return result;
  const std::string body = generator.GenerateScript(plan.model);
  if (!next()) return result;
  const std::string text = generator.GenerateScriptHeader(plan.model) + body;
  result.scriptLines = generator.Lines();
  if (!WriteFileChecked(script, text)) {
    result.status = RunStatus::Failed;
    result.message = "Cannot write " + script.string();
    return result;
  }
  if (!next()) return result;

  if (!next()) return result;
  if (!next()) return result;
  RunFilesSharedBar shared(progress);
  GameDataBuild build = WriteGameData(plan.model, plan.images, shared);
  result.status = build.status;
  result.message = std::move(build.message);
  if (result.status == RunStatus::Ok && !WriteFileChecked(data, build.bytes)) {
    result.status = RunStatus::Failed;
    result.message = "Cannot write " + data.string();
  }
  if (result.status != RunStatus::Ok) RemoveRunFiles(folder);
  return result;
}

void RemoveRunFiles(const fs::path& folder) {
  std::error_code ignored;
  for (const char* name : {orv::contract::kRunProgram, orv::contract::kMainScript, orv::contract::kGameData})
    fs::remove(folder / name, ignored);
  fs::remove(folder, ignored);  // fails unless empty
}

}  // namespace ORV
