// orv_write_game_files <file.orv> <editor folder> <game folder>: what the
// editor writes into its run folder when the project runs ("main.script"
// and "data"), written by the run-file writer F7 writes them with, from the default
// images of the editor's "default.bin". `make play` plays the sample game
// from these files.
#include <cstdio>

#include "resources/DefaultBin.h"
#include "projectfile/FileBytes.h"
#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "projectfile/ProjectFile.h"
#include "gameoutput/RunFiles.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <file.orv> <editor folder> <game folder>\n", argv[0]);
    return 2;
  }
  ORV::StderrMessages messages;
  ORV::NoProgress progress;
  ORV::ProjectModel model;
  if (ORV::OpenProject(argv[1], model, progress, messages) != ORV::OpenResult::Ok) {
    std::fprintf(stderr, "%s: not an editor project\n", argv[1]);
    return 1;
  }
  ORV::DefaultImages images;
  const std::filesystem::path defaults = std::filesystem::path(argv[2]) / "default.bin";
  if (!ORV::ReadDefaultBin(ORV::ReadFileBytes(defaults).value_or(""), images)) {
    std::fprintf(stderr, "%s: cannot be read\n", defaults.c_str());
    return 1;
  }
  const ORV::RunFilesResult written = ORV::WriteRunFiles(argv[3], model, images, progress);
  if (written.status != ORV::RunFilesResult::Status::Ok) {
    std::fprintf(stderr, "%s\n", written.message.c_str());
    return 1;
  }
  return 0;
}
