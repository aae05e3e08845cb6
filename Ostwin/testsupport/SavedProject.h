#pragma once
// ORV::testing::SavedBytes: the bytes of the project file that the Save
// command writes for a project: saved into a folder of its own and read
// back. A save that fails or says anything fails the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>

#include "RecordedMessages.h"
#include "model/ProjectModel.h"
#include "projectfile/FileBytes.h"
#include "projectfile/ProjectFile.h"
#include "seams/Progress.h"

namespace ORV::testing {

inline std::string SavedBytes(const ProjectModel& project) {
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("saved.orv").toStdString();
  NoProgress none;
  RecordedMessages messages(Unexpected::Fails);
  EXPECT_EQ(SaveProject(path, project, none, messages), SaveResult::Ok);
  return ReadFileBytes(path).value_or("");
}

}  // namespace ORV::testing
