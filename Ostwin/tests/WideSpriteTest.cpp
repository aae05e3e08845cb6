// A sprite of 100 frames of 128 x 128 (a strip far wider than any texture of
// the player's device) from the editor's project, through the game data file
// that the editor writes on Run, into the real player: every frame shows
// whole and in its own colour.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "defaultbin.h"
#include "filebytes.h"
#include "runfiles.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

namespace fs = std::filesystem;
using namespace ORV::testing;

constexpr int kFrames = 100, kSize = 128, kStep = 33;

QColor FrameColour(int i) { return QColor(40 + i * 2, 250 - i * 2, (i * 37) % 256); }

TEST(WideSprite, AHundredFramesOf128PlayFromTheEditorsDataFile) {
  ProjectModel project;
  std::vector<QImage> frames;
  for (int i = 0; i < kFrames; ++i) frames.push_back(Filled(kSize, kSize, FrameColour(i)));
  AddSprite(project, "wide", std::move(frames));
  SetStatics(project, {{"f", "0"}});
  // Each game frame draws the next third of the strip: frames 0, 33, 66, 99.
  AddObject(project, "show", {"", "", "sprite_frame(0, f); sprite_draw(0, 0, 0); f = f + 33;", ""},
            project.SpriteIndexToId(0));
  MapBlob map;
  map.nextInstanceId = 1;
  map.instances = {{0, std::uint16_t(project.ObjectIndexToId(0)), 0, 0, 0}};
  map.background = 0;
  AddLayer(project, "only", map);
  SetGame(project, {"wide", 160, 160, -1});

  QTemporaryDir root;
  const fs::path run = fs::path(root.path().toStdString()) / "run";
  fs::create_directories(run / "frames");
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  MainScriptGenerator generator;
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(run, project, images, generator, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;

  fs::copy_file(ORVPLAYER_PATH, run / "run.exe");
  const std::string command =
      "cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORV_MAX_FRAMES=4 ORV_FRAME_DUMP='" +
      (run / "frames").string() + "' timeout 300 '" + (run / "run.exe").string() + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string log = ReadFileBytes(run / "log.log").value_or("");
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;

  std::vector<fs::path> dumps;
  for (const auto& entry : fs::directory_iterator(run / "frames")) dumps.push_back(entry.path());
  std::sort(dumps.begin(), dumps.end());
  ASSERT_GE(dumps.size(), 4u) << log;
  for (int n = 0; n < 4; ++n) {
    const QImage frame = QImage(QString::fromStdString(dumps[dumps.size() - 4 + std::size_t(n)].string()))
                             .convertToFormat(QImage::Format_RGB32);
    const QRgb expected = FrameColour(n * kStep).rgb();
    SCOPED_TRACE("sprite frame " + std::to_string(n * kStep));
    for (QPoint p : {QPoint(0, 0), QPoint(64, 64), QPoint(127, 127)}) EXPECT_EQ(frame.pixel(p), expected);
    EXPECT_EQ(frame.pixel(140, 140), qRgb(0, 0, 0)) << "the background beside the frame";
  }
}

}  // namespace
}  // namespace ORV
