// A sprite of 100 frames of 128 x 128 (a strip far wider than any texture of
// the player's device) from the editor's project, through the game data file
// that the editor writes on Run, into the real player: every frame shows
// whole and in its own colour.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "resources/DefaultBin.h"
#include "playerrun.h"
#include "gameoutput/RunFiles.h"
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

  RunFolder run(4);
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(run.Path(), project, images, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;

  ASSERT_EQ(run.Play(), 0);
  const std::string log = run.Read("log.log");
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;

  const std::vector<fs::path> dumps = run.Frames();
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
