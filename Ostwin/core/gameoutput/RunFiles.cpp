#include "gameoutput/RunFiles.h"

#include <string_view>
#include <vector>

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
  // A project the data file cannot carry, or whose names its script cannot
  // declare, is refused before anything is made or written, and what an
  // earlier run left goes.
  std::string refusal = CheckGameData(plan.model);
  if (refusal.empty()) refusal = CheckScriptNames(plan.model);
  if (!refusal.empty()) {
    result.status = RunStatus::Refused;
    result.message = std::move(refusal);
    RemoveRunFiles(folder);
    return result;
  }

  // One step for each stage of the two files: the script begun, made, then
  // written, the script done; the data file begun, then built and written.
  // Each file is written whole beside its place, from the pieces it was made
  // in, so the beginnings and the script's end hold no work of their own; a
  // cancel there stops the run all the same.
  const auto next = [&] { return GoOn(progress, result.status); };
  const auto write = [&](const fs::path& path, const FilePieces& pieces) {
    const std::vector<std::string_view> parts = pieces.Parts();
    if (std::string why = WriteFileReplacing(path, parts); !why.empty()) {
      result.status = RunStatus::Failed;
      result.message = "Cannot write " + path.string() + ": " + why;
      return false;
    }
    return true;
  };
  if (!next()) return result;
  if (!next()) return result;
  {
    MainScriptGenerator generator;
    const FilePieces text = generator.Write(plan.model);
    if (!next()) return result;
    result.scriptLines = std::move(generator).Lines();
    if (!write(script, text)) return result;
  }
  if (!next()) return result;

  if (!next()) return result;
  if (!next()) return result;
  RunFilesSharedBar shared(progress);
  GameDataBuild build = WriteGameData(plan.model, plan.images, shared);
  result.status = build.status;
  result.message = std::move(build.message);
  if (result.status == RunStatus::Ok) write(data, build.bytes);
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
