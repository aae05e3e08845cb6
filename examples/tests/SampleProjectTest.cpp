// The checked-in sample project is what the editor's model and project file
// writer make of the sample game today, and the editor loads and saves it
// again to the same bytes.
#include <gtest/gtest.h>

#include "SampleProject.h"
#include "SavedProject.h"
#include "projectfile/FileBytes.h"
#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "projectfile/ProjectFile.h"

namespace ORV {
namespace {

struct NoMessages final : MessageSink {
  void Show(std::string_view text) override { ADD_FAILURE() << text; }
};

TEST(SampleProject, TheCheckedInFileIsTheGeneratorsOutput) {
  const std::string checkedIn = ReadFileBytes(ORV_SAMPLE_PROJECT).value_or("");
  ASSERT_FALSE(checkedIn.empty());
  ProjectModel made;
  BuildSampleProject(made);
  EXPECT_TRUE(ORV::testing::SavedBytes(made) == checkedIn)
      << "examples/sample.orv is stale: run orv_make_sample_project examples/sample.orv";
}

TEST(SampleProject, LoadsAndSavesToTheSameBytes) {
  NoProgress progress;
  NoMessages messages;
  ProjectModel loaded;
  ASSERT_EQ(OpenProject(ORV_SAMPLE_PROJECT, loaded, progress, messages), OpenResult::Ok);
  EXPECT_EQ(loaded.Objects().size(), 5u);
  EXPECT_EQ(loaded.Layers().size(), 1u);
  EXPECT_TRUE(ORV::testing::SavedBytes(loaded) == ReadFileBytes(ORV_SAMPLE_PROJECT).value_or(""));
}

}  // namespace
}  // namespace ORV
