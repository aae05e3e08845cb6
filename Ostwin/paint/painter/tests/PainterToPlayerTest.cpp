// From the painter to the game: an image item painted in the painter (a
// pencil stroke and an effect) is stored, saved in the project file, opened
// again, exported as PNG from the painter, and drawn by a game in the real
// player through image_load and image_draw; probes on the last frame show
// the painted pixels where the game drew them.
#include <gtest/gtest.h>

#include "ItemRig.h"
#include "gameoutput/MainScript.h"
#include "playerrun.h"
#include "projectfile/ProjectFile.h"
#include "gameoutput/RunFiles.h"
#include "runprojectbuilder.h"

namespace ORV::testing {
namespace {

using namespace ORV::testing;
constexpr int kMaxFrames = 60;
constexpr QPoint kAt(10, 20);  // where the game draws the picture

TEST(PainterToPlayer, APaintedImageIsDrawnByTheGame) {
  RunFolder run(kMaxFrames);
  ProjectRig r;
  ASSERT_TRUE(r.Open(PaintAndSave));

  NoProgress none;
  const std::string file = (run.Path().parent_path() / "game.orv").string();
  ASSERT_EQ(SaveProject(file, r.project, none, r.messages), SaveResult::Ok);
  ASSERT_EQ(OpenProject(file, r.project, none, r.messages), OpenResult::Ok);

  const std::string png = (run.Path().parent_path() / "painted.png").string();
  r.files.imageAnswers = {png};
  r.Open([](ImagePaint& p) {
    Click(p, p.exportButton);
    Click(p, p.exit);
  });
  ASSERT_TRUE(fs::exists(png));

  ProjectModel& m = r.project;
  SetStatics(m, {{"pic", "-1"}, {"ticks", "0"}});
  AddScript(m, "tick", "ticks = ticks + 1;");
  const std::string draw =
      "image_draw(pic, " + std::to_string(kAt.x()) + ", " + std::to_string(kAt.y()) + ");";
  AddObject(m, "shower",
            {"pic = image_load(\"" + png + "\");", "tick();\nif (ticks >= 3) game_exit();", draw, ""});
  MapBlob level;
  level.nextInstanceId = 1;
  level.instances = {{0, std::uint16_t(m.ObjectIndexToId(0)), 0, 0, 0}};
  level.background = 0x00785A1Eu;  // red 30, green 90, blue 120
  AddLayer(m, "level", level);
  GameSettings game;
  game.width = 80;
  game.height = 60;
  game.maxFps = -1;
  SetGame(m, game);

  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  const RunFilesResult written = WriteRunFiles(run.Path(), m, images, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;
  ASSERT_EQ(run.Play(), 0) << run.Read("stderr.txt");
  const std::vector<fs::path> frames = run.Frames();
  ASSERT_FALSE(frames.empty()) << run.Read("log.log");
  QImage last(QString::fromStdString(frames.back().string()));
  ASSERT_FALSE(last.isNull());
  last = last.convertToFormat(QImage::Format_RGB32);

  const QImage painted = Painted();
  const QRgb background = qRgb(30, 90, 120);
  const struct {
    QPoint p;  // in the picture
    QRgb colour;
  } probes[] = {
      {{5, 5}, qRgb(255, 255, 255)},      // the stroke, inverted
      {{12, 7}, qRgb(255, 255, 255)},     //
      {{8, 5}, painted.pixel(8, 5)},      // between the stamps: the picture
      {{29, 19}, painted.pixel(29, 19)},  //
      {{0, 0}, background},               // transparent in the picture
      {{30, 5}, background},              // beside it
  };
  for (const auto& probe : probes) {
    const QPoint at = kAt + probe.p;
    EXPECT_EQ(last.pixel(at) & 0xFFFFFFu, probe.colour & 0xFFFFFFu) << probe.p.x() << "," << probe.p.y();
  }
}

}  // namespace
}  // namespace ORV::testing
