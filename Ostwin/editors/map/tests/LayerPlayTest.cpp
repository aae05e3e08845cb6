// From the map editor window to the player's screen: a layer made with
// real clicks in the window (three instances of an object with a sprite, a
// tile, a background colour from the colour chooser) is stored by the
// shell's opener, written into a run folder by the core and played by the
// real player headless; the last dumped frame shows the background and the
// sprite at each instance's position.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ItemOpener.h"
#include "LayerEditor.h"
#include "LayerTestSupport.h"
#include "RecordedMessages.h"
#include "filebytes.h"
#include "runfiles.h"
#include "runprojectbuilder.h"

namespace ORV::LAYER {
namespace {

using namespace ORV::LAYER::testing;
using namespace ORV::testing;
using K = ResourceKind;
namespace fs = std::filesystem;

const QColor kHero(220, 20, 40);
const QColor kChosen(30, 90, 120);

// Plays the run folder's "run.exe" as the editor starts it (no arguments,
// another current directory) for a few frames, each dumped as a picture;
// the last frame, null when the player failed.
QImage PlayLastFrame(const fs::path& run) {
  fs::create_directories(run / "frames");
  fs::copy_file(ORVPLAYER_PATH, run / "run.exe", fs::copy_options::overwrite_existing);
  const std::string command =
      "cd / && env QT_QPA_PLATFORM=offscreen SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORV_MAX_FRAMES=3 "
      "ORV_FRAME_DUMP='" +
      (run / "frames").string() + "' timeout 300 '" + (run / "run.exe").string() + "' 2>'" +
      (run / "stderr.txt").string() + "'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(run / "log.log").value_or("");
  std::vector<fs::path> frames;
  for (const auto& entry : fs::directory_iterator(run / "frames")) frames.push_back(entry.path());
  if (frames.empty()) return {};
  return QImage(QString::fromStdString(std::max_element(frames.begin(), frames.end())->string()))
      .convertToFormat(QImage::Format_RGB32);
}

TEST(LayerPlay, ALayerMadeInTheWindowPlaysInThePlayer) {
  ProjectModel project;
  AddSprite(project, "hero", {Filled(8, 6, kHero)});
  AddObject(project, "walker", {"", "", "", ""}, project.SpriteIndexToId(0));
  Append<K::Image>(project, "grass").picture = Filled(32, 32, QColor(115, 210, 22));
  Append<K::Layer>(project, "level");
  GameSettings game;
  game.title = "map";
  game.width = 160;
  game.height = 120;
  game.maxFps = -1;  // a frame on every turn
  SetGame(project, game);

  ScriptedColors colors;
  colors.answer = kChosen;
  RecordedMessages messages;
  EditorFactory factory;
  factory.Register(K::Layer, LayerEditorMaker({&colors, &messages}));
  ItemOpener opener(project, factory, {});
  {
    kittest::ScopedModalDriver driver([&](Upp::Ctrl& window) {
      auto& w = static_cast<LayerView&>(window);
      w.SyncLayout();
      for (QPoint p : {QPoint(18, 18), QPoint(50, 34), QPoint(100, 66)}) ClickAt(w, w.canvas, p);
      ClickTab(w, kHomeTab);
      ClickOn(w, w.backgroundButton);
      ClickAt(w, w.canvas, QPoint(120, 20));
      ClickTab(w, kBackgroundTab);
      ClickOn(w, w.selectColorButton);
      ClickTab(w, kHomeTab);
      ClickOn(w, w.saveButton);
    });
    ASSERT_TRUE(opener.Open(K::Layer, 0));
  }
  const MapBlob level = *ReadMapBlob(project.Layers().at(0).mapBlob);
  ASSERT_EQ(level.instances.size(), 3u);
  ASSERT_EQ(level.tiles.size(), 1u);

  QTemporaryDir root;
  const fs::path run = fs::path(root.path().toStdString()) / "$orv$temp";
  fs::create_directories(run);
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  MainScriptGenerator generator;
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(run, project, images, generator, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;

  const QImage frame = PlayLastFrame(run);
  ASSERT_FALSE(frame.isNull()) << ReadFileBytes(run / "stderr.txt").value_or("");
  ASSERT_EQ(frame.size(), QSize(game.width, game.height));
  const QRgb background = kChosen.rgb();
  EXPECT_EQ(frame.pixel(0, 0), background);
  EXPECT_EQ(frame.pixel(159, 119), background);
  for (const ORV::MapInstance& in : level.instances) {
    SCOPED_TRACE(std::to_string(in.x) + ", " + std::to_string(in.y));
    EXPECT_EQ(frame.pixel(in.x, in.y), kHero.rgb());
    EXPECT_EQ(frame.pixel(in.x + 7, in.y + 5), kHero.rgb());
    EXPECT_EQ(frame.pixel(in.x - 1, in.y), background);
    EXPECT_EQ(frame.pixel(in.x + 8, in.y + 5), background);
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace ORV::LAYER
