// From the map editor window to the player's screen: a layer made with
// real clicks in the window (three instances of an object with a sprite, a
// tile, a background colour from the colour chooser) is stored by the
// shell's opener, written into a run folder by the core and played by the
// real player headless; the last dumped frame shows the background and the
// sprite at each instance's position.
#include <gtest/gtest.h>

#include "ItemOpener.h"
#include "LayerWindow.h"
#include "LayerTestSupport.h"
#include "RecordedMessages.h"
#include "playerrun.h"
#include "gameoutput/RunFiles.h"
#include "runprojectbuilder.h"

namespace ORV::LAYER {
namespace {

using namespace ORV::testing;
using namespace ORV::testing;
using K = ResourceKind;

const QColor kHero(220, 20, 40);
const QColor kChosen(30, 90, 120);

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
  factory.Register(K::Layer,
                   [&](EditorHost& host) { return std::make_unique<LayerWindow>(host, &colors, messages); });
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

  // A few frames, each dumped as a picture; the last one is checked.
  const RunFolder run(3);
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(run.Path(), project, images, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;

  EXPECT_EQ(run.Play(), 0) << run.Read("log.log");
  const auto frames = run.Frames();
  const QImage frame =
      frames.empty()
          ? QImage()
          : QImage(QString::fromStdString(frames.back().string())).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(frame.isNull()) << run.Read("stderr.txt");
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
