// From the sprite editor to the player: a sprite made in the sprite window
// (frames imported from a strip, one frame drawn in the painter, the
// origin typed), used by an object placed on a layer, plays in the real
// player headless; the dumped frames show the sprite's frames one after
// another at the instance's position minus the origin.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ImageLoader.h"
#include "ItemOpener.h"
#include "resources/DefaultBin.h"
#include "gameoutput/MainScript.h"
#include "playerrun.h"
#include "seams/Progress.h"
#include "gameoutput/RunFiles.h"
#include "runprojectbuilder.h"
#include "SpriteTestSupport.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using namespace ORV::testing;
using K = ResourceKind;

constexpr QRgb kRed = 0xffdc1428, kGreen = 0xff1ec83c, kBlue = 0xff2846e6;

// Makes the sprite in its window as a user would, through the shell.
SpriteRecord MakeSprite(ProjectModel& project, const QTemporaryDir& dir) {
  QImage strip(16, 8, QImage::Format_RGBA8888);
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 8; ++y) strip.setPixelColor(x, y, QColor::fromRgba(x < 8 ? kRed : kGreen));
  const QString stripPath = dir.filePath("walk_strip2.png");
  EXPECT_TRUE(WritePngFile(strip, stripPath));

  RegisteredEditors editors;
  editors.painter.answer = Solid(8, 8, kBlue);  // what the user draws
  ItemOpener opener(project, editors.factory, {});
  editors.files.imageAnswers = {stripPath.toStdString()};

  const int row = project.NewItem(K::Sprite, -1);
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    auto& view = dynamic_cast<SpriteView&>(w);
    view.SyncLayout();
    view.ribbon.SetTab(2);
    view.SyncLayout();
    ClickOn(view, view.fromStrip);
    QTest::keyClick(&view.list, Qt::Key_A, Qt::ControlModifier);
    kittest::MouseInput(view).DoubleClick(view.list.mapTo(&view, view.list.CellRect(2).center()));
    view.ribbon.SetTab(3);
    view.SyncLayout();
    for (auto [field, text] : {std::pair{&view.originX, "2"}, std::pair{&view.originY, "3"}}) {
      field->Line().selectAll();
      QTest::keyClicks(&field->Line(), text);
    }
    view.ribbon.SetTab(0);
    view.SyncLayout();
    ClickOn(view, view.save);
  });
  EXPECT_TRUE(opener.Open(K::Sprite, row));
  EXPECT_TRUE(editors.messages.shown.empty());
  return project.List<K::Sprite>()[std::size_t(row)];
}

TEST(SpriteToPlayer, AnEditedSpritePlaysFrameByFrameAtItsOrigin) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ProjectModel project;
  const SpriteRecord sprite = MakeSprite(project, dir);
  ASSERT_EQ(sprite.frames.size(), 3u);
  ASSERT_EQ(sprite.frames[0].size(), QSize(8, 8));
  ASSERT_EQ(sprite.originX, 2);
  ASSERT_EQ(sprite.originY, 3);

  SetStatics(project, {{"ticks", "0"}});
  AddScript(project, "tick", "ticks = ticks + 1;");
  // Frame n of the sprite on the n-th turn, then the end.
  AddObject(
      project, "walker",
      {"", "tick();\nif (ticks <= 3) sprite_frame(0, ticks - 1);\nif (ticks >= 6) game_exit();", "", ""},
      sprite.id);
  MapBlob level;
  level.nextInstanceId = 1;
  level.instances = {{0, std::uint16_t(project.ObjectIndexToId(0)), 0, 40, 30}};
  level.background = 0x00000000u;
  AddLayer(project, "level", level);
  GameSettings game;
  game.width = 96;
  game.height = 64;
  game.maxFps = -1;
  SetGame(project, game);

  RunFolder run(30);
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(run.Path(), project, images, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;
  ASSERT_EQ(run.Play(), 0) << run.Read("stderr.txt");

  const std::vector<fs::path> dumps = run.Frames();
  ASSERT_GE(dumps.size(), 3u);
  // The colours at the frame's top-left and bottom-right pixels, and just
  // outside, turn by turn.
  const int left = 40 - 2, top = 30 - 3;
  std::vector<QRgb> seen;
  for (const fs::path& p : dumps) {
    const QImage shot = QImage(QString::fromStdString(p.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull()) << p;
    const QRgb c = shot.pixel(left, top) & 0xFFFFFF;
    EXPECT_EQ(shot.pixel(left + 7, top + 7) & 0xFFFFFF, c) << p;
    EXPECT_EQ(shot.pixel(left - 1, top) & 0xFFFFFF, 0u) << p;
    EXPECT_EQ(shot.pixel(left + 8, top + 8) & 0xFFFFFF, 0u) << p;
    if (seen.empty() || seen.back() != c) seen.push_back(c);
  }
  // The player's first presented frame may come before the layer's first
  // turn: the background alone.
  if (!seen.empty() && seen.front() == 0) seen.erase(seen.begin());
  EXPECT_EQ(seen, (std::vector<QRgb>{kRed & 0xFFFFFF, kGreen & 0xFFFFFF, kBlue & 0xFFFFFF}));
}

}  // namespace
}  // namespace ORV
