// orv_make_sample_project <file.orv>: writes the sample game's project file
// as the editor saves it. The checked-in examples/sample.orv is its output;
// after a change to SampleProject.cpp, make it again with
//   cmake --build build/dev --target orv_make_sample_project
//   build/dev/bin/orv_make_sample_project examples/sample.orv
// (the sample's tests fail until the two agree).
#include <cstdio>

#include "SampleProject.h"
#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "projectfile/ProjectFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.orv>\n", argv[0]);
    return 2;
  }
  ORV::ProjectModel model;
  ORV::BuildSampleProject(model);
  ORV::NoProgress progress;
  ORV::StderrMessages messages;
  return ORV::SaveProject(argv[1], model, progress, messages) == ORV::SaveResult::Ok ? 0 : 1;
}
