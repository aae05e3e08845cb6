// The main road from the editor to the player: a project built through the
// model, saved and opened again through the project file, its two run files
// written into a run folder beside a copy of the player named "run.exe" (as
// Run does), the game played headless until its script calls game_exit;
// then the exit code, the data reader's log lines and pixel probes on the
// last frame, every expected value taken from the reloaded project.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "projectfile/FileBytes.h"
#include "playerrun.h"
#include "projectfile/ProjectFile.h"
#include "gameoutput/RunFiles.h"
#include "runprojectbuilder.h"
#include "RecordedMessages.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;
namespace fs = std::filesystem;

// A safety net only: the game ends itself by game_exit long before.
constexpr int kMaxFrames = 60;
// The third frame's OnRun ends the game.
constexpr int kExitTick = 3;

// Where the painter object's Draw event puts frames 1 and 2 of the hero.
struct Stamp {
  int frame, x, y;
};
constexpr Stamp kStamps[] = {{1, 100, 40}, {2, 120, 40}};

// The title carries a quote and a backslash: the generated script must
// escape them, and the painter compares the title the player read with the
// same text written by hand as a script literal.
const std::string kTitle = "Orvane \"end\\to\\end\"";
const std::string kTitleLiteral = R"("Orvane \"end\\to\\end\"")";

// The project as a user builds it in the editor. Items deleted on the way
// make ids and positions differ, so every reference the game data file
// writes by position is put to the test; a sprite whose frames were all
// deleted must keep its place, or every later sprite would shift.
ProjectModel BuildProject() {
  ProjectModel m;
  Append<K::Sprite>(m, "gone");
  AddSprite(m, "blank", {});
  AddSprite(m, "pad", {Filled(4, 4, QColor(250, 250, 0))});
  AddSprite(m, "hero",
            {Filled(8, 6, QColor(220, 20, 40)), Filled(8, 6, QColor(30, 200, 60)),
             Filled(8, 6, QColor(40, 70, 230))},
            2, 3);
  m.SetItemName(K::Sprite, 3, "D:\\art\\hero.png");
  m.RemoveRecords(K::Sprite, {0});
  const int pad = m.SpriteIndexToId(1);
  const int hero = m.SpriteIndexToId(2);
  const std::string heroIndex = "2";  // scripts know sprites by position

  SetStatics(m, {{"ticks", "0"}});
  AddScript(m, "tick", "ticks = ticks + 1;");

  AddObject(m, "gone");
  std::string draw = "if (title == " + kTitleLiteral + ") {\n";
  for (const Stamp& s : kStamps)
    draw += "  sprite_frame(" + heroIndex + ", " + std::to_string(s.frame) + ");\n" + "  sprite_draw(" +
            heroIndex + ", " + std::to_string(s.x) + ", " + std::to_string(s.y) + ");\n";
  draw += "  sprite_frame(" + heroIndex + ", 0);\n}";
  AddObject(m, "walker", {}, hero).depth = 1;
  AddObject(m, "painter",
            {"", "tick();\nif (ticks >= " + std::to_string(kExitTick) + ") game_exit();", draw, ""});
  AddObject(m, "block", {}, pad).depth = 9;
  m.RemoveRecords(K::Object, {0});
  const auto walker = std::uint16_t(m.ObjectIndexToId(0));
  const auto painter = std::uint16_t(m.ObjectIndexToId(1));
  const auto block = std::uint16_t(m.ObjectIndexToId(2));

  // The block comes first but lies deeper: drawn over the second walker.
  MapBlob level;
  level.nextInstanceId = 5;
  level.instances = {{0, block, 0, 72, 52},
                     {1, walker, 0, 40, 50},
                     {2, walker, 0, 70, 50},
                     {3, walker, 0, -4, 100},
                     {4, painter, 0, 0, 0}};
  level.background = 0x00785A1Eu;  // red 30, green 90, blue 120
  AddLayer(m, "level", level);
  MapBlob later;
  later.background = 0x00FFFFFFu;
  AddLayer(m, "later", later);

  GameSettings game;
  game.title = kTitle;
  game.width = 160;
  game.height = 120;
  game.maxFps = -1;  // a frame on every turn: the test does not wait for the clock
  SetGame(m, game);
  return m;
}

// What the data reader logs for a project, block by block. A sprite without
// frames is written as one transparent frame of 1 x 1.
std::vector<std::string> ReaderLines(const ProjectModel& m) {
  std::vector<std::string> lines = {"Sprite count: " + std::to_string(m.Sprites().size())};
  for (const SpriteRecord& s : m.Sprites()) {
    const QSize size = s.frames.empty() ? QSize(1, 1) : s.frames[0].size();
    lines.push_back("Sprite: " + s.name + "(origin: [" + std::to_string(s.originX) + ", " +
                    std::to_string(s.originY) + "], frame count: [" +
                    std::to_string(std::max<std::size_t>(s.frames.size(), 1)) + "], size: [" +
                    std::to_string(size.width()) + ", " + std::to_string(size.height()) + "])");
  }
  lines.insert(lines.end(), {"", "Object count: " + std::to_string(m.Objects().size())});
  for (const ObjectRecord& o : m.Objects()) lines.push_back("Object: " + o.name);
  lines.insert(lines.end(), {"", "Layer count: " + std::to_string(m.Layers().size())});
  for (const LayerRecord& l : m.Layers())
    lines.push_back("Layer: " + l.name +
                    " (object count: " + std::to_string(ReadMapBlob(l.mapBlob)->instances.size()) + ")");
  lines.insert(lines.end(), {"", "Other: 9"});
  return lines;
}

QRgb Rgb(const QImage& image, int x, int y) {
  return image.valid(x, y) ? image.pixel(x, y) & 0xFFFFFFu : 0xFF000000u;  // outside: no colour at all
}
QRgb Rgb(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

TEST(EditorToPlayer, AProjectBuiltThroughTheModelPlays) {
  RunFolder run(kMaxFrames);
  ProjectModel project;
  {
    NoProgress none;
    ORV::testing::RecordedMessages messages{ORV::testing::Unexpected::Fails};
    const std::string file = (run.Path().parent_path() / "game.orv").string();
    ASSERT_EQ(SaveProject(file, BuildProject(), none, messages), SaveResult::Ok);
    ASSERT_EQ(OpenProject(file, project, none, messages), OpenResult::Ok);
  }
  ASSERT_EQ(project.Sprites().size(), 3u);
  ASSERT_EQ(project.Objects().size(), 3u);
  ASSERT_TRUE(project.Sprites()[0].frames.empty());
  ASSERT_EQ(project.Sprites()[2].name, "hero");

  // The images the editor reads from its "default.bin" at start.
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(run.Path(), project, images, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;
  EXPECT_TRUE(written.replacedImages.empty());

  ASSERT_EQ(run.Play(), 0) << run.Read("stderr.txt");

  // The log: the script compiled, the reader's lines for this project,
  // then the ordered end.
  const std::vector<std::string> log = run.Log();
  const std::vector<std::string> reader = ReaderLines(project);
  EXPECT_NE(std::search(log.begin(), log.end(), reader.begin(), reader.end()), log.end())
      << run.Read("log.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Script system initiating ok."), 1) << run.Read("log.log");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "The End.");

  // game_exit ended the game, not the frame limit.
  const std::vector<fs::path> frames = run.Frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_LT(frames.size(), std::size_t(kMaxFrames));
  QImage last(QString::fromStdString(frames.back().string()));
  ASSERT_FALSE(last.isNull()) << frames.back();
  last = last.convertToFormat(QImage::Format_RGB32);

  const GameSettings game = *ReadGameSettings(project.Other()[kOtherGameSetting]);
  EXPECT_EQ(last.size(), QSize(game.width, game.height));

  // The first layer is the current one and is cleared to its colour.
  const MapBlob level = *ReadMapBlob(project.Layers().at(0).mapBlob);
  const QRgb background = qRgb(level.Red(), level.Green(), level.Blue()) & 0xFFFFFFu;
  EXPECT_EQ(Rgb(last, 0, 0), background);
  EXPECT_EQ(Rgb(last, game.width - 1, game.height - 1), background);

  // A sprite instance shows its sprite's current frame, 0 (the player
  // ignores the object's frame field), with the sprite's origin on the
  // instance's position; the pixels just beside it are the background.
  // Probes outside the window are left out.
  auto objectOf = [&](const MapInstance& placed) -> const ObjectRecord& {
    return project.Objects().at(std::size_t(project.ObjectIdToIndex(placed.objectId)));
  };
  auto spriteOf = [&](const MapInstance& placed) -> const SpriteRecord& {
    return project.Sprites().at(std::size_t(project.SpriteIdToIndex(objectOf(placed).spriteId)));
  };
  auto colourOf = [](const SpriteRecord& s, int frame) {
    return Rgb(s.frames.at(std::size_t(frame)).pixelColor(0, 0));
  };
  auto expectSprite = [&](const SpriteRecord& s, int frame, int x, int y) {
    SCOPED_TRACE(s.name + " frame " + std::to_string(frame) + " at " + std::to_string(x) + ", " +
                 std::to_string(y));
    const int left = x - s.originX, top = y - s.originY;
    const int right = left + s.frames[0].width() - 1, bottom = top + s.frames[0].height() - 1;
    const struct {
      int x, y;
      QRgb colour;
    } probes[] = {
        {left, top, colourOf(s, frame)}, {right, bottom, colourOf(s, frame)}, {left - 1, top, background},
        {left, top - 1, background},     {right + 1, bottom, background},     {right, bottom + 1, background},
    };
    int inside = 0;
    for (const auto& p : probes)
      if (last.valid(p.x, p.y)) {
        ++inside;
        EXPECT_EQ(Rgb(last, p.x, p.y), p.colour) << p.x << ", " << p.y;
      }
    EXPECT_GE(inside, 3);
  };
  const MapInstance& first = level.instances.at(1);
  const MapInstance& offLeft = level.instances.at(3);
  expectSprite(spriteOf(first), 0, first.x, first.y);
  expectSprite(spriteOf(offLeft), 0, offLeft.x, offLeft.y);
  ASSERT_LT(offLeft.x - spriteOf(offLeft).originX, 0);

  // Where the block overlaps the second walker, the deeper object's sprite
  // is on top, whatever the order of the map.
  const MapInstance& blockAt = level.instances.at(0);
  const MapInstance& under = level.instances.at(2);
  const auto depthOf = [&](const MapInstance& placed) { return objectOf(placed).depth; };
  ASSERT_NE(depthOf(blockAt), depthOf(under));
  const MapInstance& top = depthOf(blockAt) > depthOf(under) ? blockAt : under;
  EXPECT_EQ(Rgb(last, blockAt.x - spriteOf(blockAt).originX, blockAt.y - spriteOf(blockAt).originY),
            colourOf(spriteOf(top), 0));

  // The painter draws only through its Draw event, and only when the
  // title reached the player whole: frames 1 and 2 of the hero.
  const SpriteRecord& hero = spriteOf(first);
  for (const Stamp& s : kStamps) expectSprite(hero, s.frame, s.x, s.y);
}

// Sprites whose strips are wider than a million pixels, as many frames as a
// sprite may have, frames as wide as the player's largest texture and frames
// spread unevenly over the texture's rows reach the game: the frames the
// script draws show as they were made, the left and right ends of the widest
// ones and the last of the uneven ones included.
TEST(EditorToPlayer, StripsWiderThanAMillionPixelsPlay) {
  const auto small = [](int i) { return qRgb(i & 0xFF, i >> 8, 0x80); };
  const auto left = [](int i) { return qRgb(200, i, 40); };
  const auto right = [](int i) { return qRgb(40, i, 200); };
  ProjectModel project;
  std::vector<QImage> frames;
  for (int i = 0; i < 65535; ++i) frames.push_back(Filled(16, 16, QColor(small(i))));
  AddSprite(project, "many", std::move(frames));  // a strip of 1,048,560 x 16
  frames.clear();
  for (int i = 0; i < 129; ++i) {
    QImage line = Filled(8192, 1, QColor(left(i)));
    line.fill(QColor(right(i)));
    for (int x = 0; x < 4096; ++x) line.setPixelColor(x, 0, QColor(left(i)));
    frames.push_back(line);
  }
  AddSprite(project, "wide", std::move(frames));  // a strip of 1,056,768 x 1
  const auto uneven = [](int i) { return qRgb(i, 120, 220); };
  frames.clear();
  for (int i = 0; i < 130; ++i) frames.push_back(Filled(128, 2, QColor(uneven(i))));
  AddSprite(project, "uneven", std::move(frames));  // 64 frames to a row at most: three rows of 44

  const struct {
    int sprite, frame, x, y;
  } draws[] = {{0, 0, 0, 0},  {0, 511, 20, 0}, {0, 512, 40, 0}, {0, 4096, 60, 0},    {0, 65534, 80, 0},
               {1, 0, 0, 40}, {1, 64, 0, 42},  {1, 128, 0, 44}, {1, 128, -8032, 46}, {1, 0, -8032, 48},
               {2, 0, 0, 80}, {2, 43, 0, 84},  {2, 44, 0, 88},  {2, 129, 0, 92}};
  std::string draw;
  for (const auto& d : draws)
    draw += "sprite_frame(" + std::to_string(d.sprite) + ", " + std::to_string(d.frame) + ");\nsprite_draw(" +
            std::to_string(d.sprite) + ", " + std::to_string(d.x) + ", " + std::to_string(d.y) + ");\n";
  AddObject(project, "show", {"", "", draw, ""});
  MapBlob map;
  map.nextInstanceId = 1;
  map.instances = {{0, std::uint16_t(project.ObjectIndexToId(0)), 0, 0, 0}};
  map.background = 0;
  AddLayer(project, "only", map);
  SetGame(project, {"wide", 160, 120, -1});

  RunFolder run(3);
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  NoProgress none;
  const RunFilesResult written = WriteRunFiles(run.Path(), project, images, none);
  ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;
  ASSERT_EQ(run.Play(), 0) << run.Read("stderr.txt");
  const std::string log = run.Read("log.log");
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_NE(log.find("Sprite: many(origin: [0, 0], frame count: [65535], size: [16, 16])"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Sprite: wide(origin: [0, 0], frame count: [129], size: [8192, 1])"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Sprite: uneven(origin: [0, 0], frame count: [130], size: [128, 2])"), std::string::npos)
      << log;

  const std::vector<fs::path> dumps = run.Frames();
  ASSERT_FALSE(dumps.empty());
  const QImage last =
      QImage(QString::fromStdString(dumps.back().string())).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(last.size(), QSize(160, 120));
  for (const auto& d : draws) {
    SCOPED_TRACE("sprite " + std::to_string(d.sprite) + " frame " + std::to_string(d.frame) + " at " +
                 std::to_string(d.x) + ", " + std::to_string(d.y));
    if (d.sprite == 0) {
      EXPECT_EQ(Rgb(last, d.x, d.y), Rgb(QColor(small(d.frame))));
      EXPECT_EQ(Rgb(last, d.x + 15, d.y + 15), Rgb(QColor(small(d.frame))));
      EXPECT_EQ(Rgb(last, d.x + 16, d.y), 0u) << "the background beside the frame";
      EXPECT_EQ(Rgb(last, d.x, d.y + 16), 0u) << "the background below the frame";
    } else if (d.sprite == 2) {
      EXPECT_EQ(Rgb(last, d.x, d.y), Rgb(QColor(uneven(d.frame))));
      EXPECT_EQ(Rgb(last, d.x + 127, d.y + 1), Rgb(QColor(uneven(d.frame))));
      EXPECT_EQ(Rgb(last, d.x + 128, d.y), 0u) << "the background beside the frame";
      EXPECT_EQ(Rgb(last, d.x, d.y + 2), 0u) << "the background below the frame";
    } else {
      // Drawn at 0: the frame's left half; drawn 8,032 pixels to the left:
      // its last 160 pixels, of its right half.
      const QRgb expected = Rgb(QColor(d.x == 0 ? left(d.frame) : right(d.frame)));
      for (int x : {0, 80, 159}) EXPECT_EQ(Rgb(last, x, d.y), expected) << x;
      EXPECT_EQ(Rgb(last, 80, d.y + 1), 0u) << "one line high";
    }
  }
}

}  // namespace
}  // namespace ORV
