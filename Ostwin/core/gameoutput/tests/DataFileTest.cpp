// The game data file: read back field by field the way the player reads it,
// from projects built through the model; cancelling, refusing, and writing
// the run folder's files with their check after closing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

#include "resources/BuiltinImages.h"
#include "bytestream.h"
#include "projectfile/FileBytes.h"
#include "gameoutput/GameDataWriter.h"
#include "projectfile/PngString.h"
#include "gameoutput/RunFiles.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// The file as the player takes it apart.
struct DataSprite {
  // The fields in the order Parse reads them; the origin is read unsigned, so a negative origin
  // shows up in two's complement.
  std::string name;
  std::uint16_t originX, originY, width, height, frames;
  QImage strip;
};
// sprite is read signed: -1 when the object has no sprite in the file.
struct DataObject {
  std::string name;
  std::int16_t sprite;
  std::uint16_t frame;
  std::uint8_t shape;
  std::uint16_t depth;
  std::uint8_t visible;
};
// object is the object's position in the file's object list, not its id in the model.
struct DataInstance {
  std::uint16_t id, object;
  std::int16_t x, y;
};
struct DataLayer {
  std::string name;
  std::uint16_t id;
  std::vector<DataInstance> instances;
  std::uint8_t r, g, b;
};
// images holds nine pictures, read after the image count whatever that count says.
struct DataFile {
  std::vector<DataSprite> sprites;
  std::vector<DataObject> objects;
  std::vector<DataLayer> layers;
  std::uint16_t imageCount = 0;
  std::vector<QImage> images;
  bool wellFormed = false;  // the header matched and the bytes ended with the last image
};

// Reads the bytes in the order the writer lays them down: the three bytes "orv" followed by 1 and
// 0, then sprites, objects and layers, each list after a 16-bit count, then the image count and
// nine PNGs. Any mismatch or short read leaves the rest empty and wellFormed false.
DataFile Parse(std::string_view bytes) {
  DataFile d;
  GUI_EX::ByteReader in(bytes);
  if (in.GetRaw(3) != "orv" || in.Get8() != 1 || in.Get8() != 0) return d;
  // A name is a one-byte length followed by that many bytes, so no name in the file is longer than
  // 255 bytes.
  auto name = [&] { return std::string(in.GetRaw(in.Get8())); };
  auto png = [&] { return PngToImage(in.GetRaw(in.Get32())); };
  for (int n = in.Get16(); in.Ok() && n > 0; --n) {
    DataSprite s{name(), in.Get16(), in.Get16(), in.Get16(), in.Get16(), in.Get16(), {}};
    s.strip = png();
    d.sprites.push_back(s);
  }
  for (int n = in.Get16(); in.Ok() && n > 0; --n)
    d.objects.push_back({name(), in.GetI16(), in.Get16(), in.Get8(), in.Get16(), in.Get8()});
  for (int n = in.Get16(); in.Ok() && n > 0; --n) {
    DataLayer l{name(), in.Get16(), {}, 0, 0, 0};
    // Unlike the other counts, a layer's instance count is 32 bits.
    for (std::uint32_t m = in.Get32(); in.Ok() && m > 0; --m)
      l.instances.push_back({in.Get16(), in.Get16(), in.GetI16(), in.GetI16()});
    l.r = in.Get8();
    l.g = in.Get8();
    l.b = in.Get8();
    d.layers.push_back(l);
  }
  d.imageCount = in.Get16();
  for (int i = 0; i < 9; ++i) d.images.push_back(png());
  // Extra bytes after the last image also make the file malformed, not just missing ones.
  d.wellFormed = in.Ok() && in.AtEnd();
  return d;
}

// Builds with no bar to cancel it and with an empty set of default images, so the file carries the
// built-in ones.
GameDataBuild Build(const ProjectModel& m) {
  NoProgress none;
  return WriteGameData(m, ValidateGameImages(DefaultImages{}), none);
}

std::string Bytes(const ProjectModel& m) { return Joined(Build(m).bytes); }

TEST(GameDataFile, EmptyProjectHoldsTheHeaderThreeZeroCountsAndNineImages) {
  const GameDataBuild build = Build(ProjectModel{});
  ASSERT_EQ(build.status, GameDataBuild::Status::Ok);
  const std::string bytes = Joined(build.bytes);
  // 3 header bytes, the 2 bytes 1 and 0, three zero 16-bit counts (6 bytes), then the image count
  // 9 written low byte first: 13 bytes in all.
  EXPECT_EQ(bytes.substr(0, 13), std::string("orv\x01\x00\x00\x00\x00\x00\x00\x00\x09\x00", 13));
  const DataFile d = Parse(bytes);
  ASSERT_TRUE(d.wellFormed);
  EXPECT_EQ(d.imageCount, 9);
  EXPECT_EQ(d.images[0], BuiltinParticleSheet());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.images[std::size_t(i) + 1], BuiltinGuiSkin(i)) << i;
}

TEST(GameDataFile, ProjectBuiltThroughTheModelFieldByField) {
  ProjectModel m;
  const int heroId =
      AddSprite(m, "hero", {Filled(16, 8, Qt::red), Filled(16, 8, Qt::green), Filled(16, 8, Qt::blue)}, -3, 5)
          .id;
  AddSprite(m, "empty", {});
  AddSprite(m, "odd", {Filled(4, 4, Qt::red), Filled(6, 2, Qt::blue)});
  const int goneId = AddSprite(m, "gone", {Filled(2, 2, Qt::red)}).id;

  auto& player = AddObject(m, "player", {"", "", "", ""}, heroId);
  player.frame = 2;
  player.depth = 7;
  ObjectBlob shaped;
  shaped.collision = 1;
  shaped.shape = 3;
  player.blob = WriteObjectBlob(shaped);
  const int playerId = player.id;
  const int ghostId = AddObject(m, "ghost", {"", "", "", ""}, goneId).id;
  const int victimId = AddObject(m, "victim").id;
  auto& lost = AddObject(m, "lost", {"", "", "", ""}, 999);  // names no sprite
  lost.frame = 4;
  lost.visible = 0;

  MapBlob level;
  level.instances = {{0, std::uint16_t(playerId), 0, 10, -10},
                     {1, std::uint16_t(victimId), 0, 5, 5},
                     {2, std::uint16_t(ghostId), 0, -32768, 32767}};
  // Layer colours are read back from this one value below.
  level.background = 0x000080FF;  // red 255, green 128, blue 0
  AddLayer(m, "level", level);
  AddLayer(m, std::string(300, 'L'), MapBlob{});

  // Deleting a sprite detaches its objects; deleting an object drops its instances.
  m.RemoveRecords(ResourceKind::Sprite, {3});
  m.RemoveRecords(ResourceKind::Object, {2});

  const GameDataBuild build = Build(m);
  ASSERT_EQ(build.status, GameDataBuild::Status::Ok);
  const DataFile d = Parse(Joined(build.bytes));
  ASSERT_TRUE(d.wellFormed);

  ASSERT_EQ(d.sprites.size(), 3u);
  const DataSprite& hero = d.sprites[0];
  EXPECT_EQ(hero.name, "hero");
  // An origin x of -3, written as 16 bits, reads back as 0xFFFD.
  EXPECT_EQ(hero.originX, 0xFFFD);
  EXPECT_EQ(hero.originY, 5);
  EXPECT_EQ(std::tuple(hero.width, hero.height, hero.frames), std::tuple(16, 8, 3));
  // Three 16 x 8 frames laid side by side: 48 x 8. Column 15 is the last one of the first frame
  // and column 16 the first one of the second.
  ASSERT_EQ(hero.strip.size(), QSize(48, 8));
  EXPECT_EQ(hero.strip.pixelColor(15, 0), QColor(Qt::red));
  EXPECT_EQ(hero.strip.pixelColor(16, 0), QColor(Qt::green));
  EXPECT_EQ(hero.strip.pixelColor(47, 7), QColor(Qt::blue));
  const DataSprite& empty = d.sprites[1];
  // A sprite with no frames becomes one transparent pixel, not a zero-sized strip.
  EXPECT_EQ(std::tuple(empty.width, empty.height, empty.frames), std::tuple(1, 1, 1));
  ASSERT_EQ(empty.strip.size(), QSize(1, 1));
  EXPECT_EQ(qAlpha(empty.strip.pixel(0, 0)), 0);
  const DataSprite& odd = d.sprites[2];
  // The sprite's size comes from its first frame, 4 x 4; the strip is two frames of that width, 8
  // x 4.
  EXPECT_EQ(std::tuple(odd.width, odd.height, odd.frames), std::tuple(4, 4, 2));
  EXPECT_EQ(odd.strip.size(), QSize(8, 4));

  ASSERT_EQ(d.objects.size(), 3u);
  EXPECT_EQ(d.objects[0].name, "player");
  EXPECT_EQ(std::tuple(d.objects[0].sprite, d.objects[0].frame, d.objects[0].shape, d.objects[0].depth,
                       d.objects[0].visible),
            std::tuple(0, 2, 3, 7, 1));
  EXPECT_EQ(d.objects[1].name, "ghost");
  // ghost's sprite was deleted, so it has none and its frame reads as 0.
  EXPECT_EQ(std::tuple(d.objects[1].sprite, d.objects[1].frame), std::tuple(-1, 0));
  EXPECT_EQ(d.objects[2].name, "lost");
  // lost names a sprite id that does not exist: it gets -1 too, yet keeps its frame, 4, and its
  // hidden flag.
  EXPECT_EQ(std::tuple(d.objects[2].sprite, d.objects[2].frame, d.objects[2].shape, d.objects[2].visible),
            std::tuple(-1, 4, 0, 0));

  ASSERT_EQ(d.layers.size(), 2u);
  const DataLayer& l = d.layers[0];
  EXPECT_EQ(l.name, "level");
  ASSERT_EQ(l.instances.size(), 2u);
  // victim's instance is gone with victim, so ghost is now object 1; instance ids 0 and 2 keep
  // their values.
  EXPECT_EQ(std::tuple(l.instances[0].id, l.instances[0].object, l.instances[0].x, l.instances[0].y),
            std::tuple(0, 0, 10, -10));
  EXPECT_EQ(std::tuple(l.instances[1].id, l.instances[1].object, l.instances[1].x, l.instances[1].y),
            std::tuple(2, 1, -32768, 32767));
  EXPECT_EQ(std::tuple(l.r, l.g, l.b), std::tuple(0xFF, 0x80, 0x00));
  // A 300-byte layer name comes back cut to the 255 bytes its one-byte length can hold.
  EXPECT_EQ(d.layers[1].name, std::string(255, 'L'));
  // The layer id is written in 16 bits, so only its low 16 bits are compared.
  EXPECT_EQ(d.layers[1].id, m.Layers()[1].id & 0xFFFF);
  EXPECT_TRUE(d.layers[1].instances.empty());
  EXPECT_EQ(std::tuple(d.layers[1].r, d.layers[1].g, d.layers[1].b), std::tuple(0, 0, 0));
}

// In each case the broken sprite is written as a transparent 1 x 1 in its own slot, so "after"
// stays third and the object that uses it still refers to index 2.
TEST(GameDataFile, SpritesWhoseStripCannotBeMadeKeepTheirPlace) {
  // The player drops a sprite whose PNG does not decode, which would shift
  // every later sprite position that objects refer to.
  const struct {
    const char* what;
    std::vector<QImage> frames;
  } cases[] = {
      {"no frames", {}},
      {"an empty first frame", {QImage()}},
      {"an empty first frame before good ones", {QImage(), Filled(4, 4, Qt::red)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m;
    AddSprite(m, "before", {Filled(2, 2, Qt::red)});
    AddSprite(m, "broken", c.frames);
    const int afterId = AddSprite(m, "after", {Filled(3, 3, Qt::blue)}).id;
    AddObject(m, "o", {"", "", "", ""}, afterId);
    const DataFile d = Parse(Bytes(m));
    ASSERT_TRUE(d.wellFormed);
    ASSERT_EQ(d.sprites.size(), 3u);
    const DataSprite& broken = d.sprites[1];
    EXPECT_EQ(std::tuple(broken.width, broken.height, broken.frames), std::tuple(1, 1, 1));
    ASSERT_EQ(broken.strip.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(broken.strip.pixel(0, 0)), 0);
    EXPECT_EQ(d.sprites[2].strip.size(), QSize(3, 3));
    EXPECT_EQ(d.objects.at(0).sprite, 2);
  }
}

// Instances name objects by their position at write time: swapping the two objects swaps the
// indices the instances carry, with the map unchanged.
TEST(GameDataFile, InstancesFollowTheObjectsOrder) {
  ProjectModel m;
  const int a = AddObject(m, "a").id;
  const int b = AddObject(m, "b").id;
  MapBlob map;
  map.instances = {{0, std::uint16_t(a), 0, 0, 0}, {1, std::uint16_t(b), 0, 0, 0}};
  AddLayer(m, "l", map);
  auto objectsOf = [&] {
    const DataFile d = Parse(Bytes(m));
    return std::pair<int, int>(d.layers.at(0).instances.at(0).object, d.layers.at(0).instances.at(1).object);
  };
  EXPECT_EQ(objectsOf(), std::pair(0, 1));
  m.MoveItem(ResourceKind::Object, 0, 1);
  EXPECT_EQ(objectsOf(), std::pair(1, 0));
}

// Cancels at the given step; counts the steps taken.
class CancelAt final : public Progress {
 public:
  // With -1 it never cancels; steps_ counts every call, the cancelling one included.
  explicit CancelAt(int step) : cancelAt_(step) {}
  // total_ stays 0 unless something starts the bar.
  void Start(std::string_view, int total) override { total_ = total; }
  bool Step() override { return steps_++ != cancelAt_; }
  int total_ = 0, steps_ = 0;

 private:
  int cancelAt_;
};

// First a full build counts the steps and checks that the total the writer announces is the number
// it takes. Then each step in turn is made to cancel: the build stops at that very step, with k +
// 1 calls made and no bytes kept.
TEST(GameDataFile, EveryStepCanCancelAndTheTotalIsExact) {
  ProjectModel m;
  AddSprite(m, "s", {Filled(2, 2, Qt::red)});
  AddObject(m, "o");
  AddLayer(m, "l", MapBlob{});
  const GameImages images = ValidateGameImages(DefaultImages{});
  CancelAt never(-1);
  ASSERT_EQ(WriteGameData(m, images, never).status, GameDataBuild::Status::Ok);
  EXPECT_EQ(never.steps_, never.total_);
  EXPECT_EQ(never.total_, 5 + 1 + 1 + 1 + 8);
  for (int k = 0; k < never.total_; ++k) {
    CancelAt cancel(k);
    const GameDataBuild build = WriteGameData(m, images, cancel);
    EXPECT_EQ(build.status, GameDataBuild::Status::Cancelled) << k;
    EXPECT_TRUE(build.bytes.Empty());
    EXPECT_EQ(cancel.steps_, k + 1);
  }
}

// 65,536 frames cannot be counted in 16 bits; the refusal names the sprite.
TEST(GameDataFile, CountsBeyondSixteenBitsAreRefused) {
  ProjectModel m;
  AddSprite(m, "long", std::vector<QImage>(65536, Filled(1, 1, Qt::red)));
  const GameDataBuild build = Build(m);
  EXPECT_EQ(build.status, GameDataBuild::Status::Refused);
  EXPECT_NE(build.message.find("long"), std::string::npos) << build.message;
}

// The player holds a sprite's frames in one texture of 8192 x 8192: rows of
// whole frames, as few as hold them. A sprite it cannot hold stops the
// run before anything is written, named with why; what an earlier run left
// goes too. Frames are shared, so only their sizes cost memory.
TEST(GameDataFile, TheRunStopsAtASpriteThePlayerCannotHold) {
  // Frames per row are 8192 divided by the frame width, and rows are 8192 divided by the height.
  // For 33 x 32 that is 248 per row (248 x 33 = 8184) times 256 rows = 63,488, below 65,535, so it
  // is refused. For 16 x 16 it is 512 x 512, enough for 65,535.
  const struct {
    const char* what;
    int w, h, n;
    const char* why;  // none: the player holds it
  } cases[] = {
      {"a frame as large as a texture", 8192, 8192, 1, nullptr},
      {"a frame a pixel wider", 8193, 1, 1,
       "its frames are 8193 x 1 pixels, larger than the player's largest"},
      {"a frame a pixel taller", 1, 8193, 1, "its frames are 1 x 8193 pixels, larger than"},
      {"16 frames of 65,535 x 1", 65535, 1, 16, "its frames are 65535 x 1 pixels"},
      {"64 rows of 64 frames of 128 x 128", 128, 128, 4096, nullptr},
      {"a frame more", 128, 128, 4097,
       "its 4097 frames of 128 x 128 pixels do not fit in the player's largest "
       "picture (8192 x 8192), which holds 4096 of them."},
      {"65,535 frames of 16 x 16", 16, 16, 65535, nullptr},
      {"65,535 frames of 33 x 32", 33, 32, 65535, "which holds 63488 of them"},
  };
  // A folder of this run's own: other runs of the suite may be going on beside it.
  const QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::filesystem::path root =
      std::filesystem::path(tmp.path().toStdString()) / "orv_runwriter_refused";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m;
    AddSprite(m, "fine", {Filled(2, 2, Qt::red)});
    AddSprite(m, "the big one",
              std::vector<QImage>(std::size_t(c.n), QImage(c.w, c.h, QImage::Format_RGBA8888)));
    // Sprites the player holds are checked by CheckGameData alone; no files are written for them.
    if (!c.why) {
      EXPECT_EQ(CheckGameData(m), "");
      continue;
    }
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // Files left by an earlier run; a refusal must remove them as well.
    for (const char* earlier : {"main.script", "data", "run.exe"})
      ASSERT_TRUE(WriteFileChecked(root / earlier, "x"));
    CancelAt progress(-1);
    const RunFilesResult r = WriteRunFiles(root, m, DefaultImages{}, progress);
    EXPECT_EQ(r.status, RunFilesResult::Status::Refused);
    EXPECT_EQ(r.message.rfind("The sprite the big one cannot be played: ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
    // The refusal comes before the first step is asked for.
    EXPECT_EQ(progress.steps_, 0) << "nothing was begun";
    // The folder itself is gone, which needs every file planted above to be one RemoveRunFiles
    // removes, so the folder is left empty.
    EXPECT_FALSE(std::filesystem::exists(root));
  }
  std::filesystem::remove_all(root);
}

// The player's one table of sprites holds 2048. Run names the first sprite
// in list order the player cannot hold: one in the table whose frames it
// cannot hold, else the first past the table, whatever comes after it. A
// game of 2048 runs.
TEST(GameDataFile, TheRunNamesTheFirstSpriteThePlayerCannotHold) {
  // The same message for every project whose first problem lies past the table: s2048 comes before
  // any later sprite in list order.
  const std::string pastTheTable =
      "The sprite s2048 cannot be played: the player holds 2048 sprites at most, and it comes after them.";
  const struct {
    const char* what;
    int sprites;
    std::vector<int> tooLarge;  // the sprites whose frames no texture holds
    std::string message;
  } cases[] = {
      {"2048 sprites", 2048, {}, ""},
      {"two past the table", 2050, {}, pastTheTable},
      {"one too large past the table", 3000, {2999}, pastTheTable},
      {"one too large in the table, one past it",
       3000,
       {100, 2999},
       "The sprite s100 cannot be played: its frames are 8193 x 1 pixels, larger than the player's largest "
       "picture (8192 x 8192)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m;
    for (int i = 0; i < c.sprites; ++i) {
      const bool large = std::find(c.tooLarge.begin(), c.tooLarge.end(), i) != c.tooLarge.end();
      AddSprite(m, "s" + std::to_string(i), {large ? Filled(8193, 1, Qt::red) : Filled(1, 1, Qt::red)});
    }
    EXPECT_EQ(CheckGameData(m), c.message);
  }
}

// Each case starts from a fresh folder. A cancel at step 5 is the last of WriteRunFiles's own six
// steps, taken after the script was written, so the script stays. Step 6 is the data writer's
// first step, so a cancel there removes the script. When "data" is a folder holding a file, the
// replacing write fails, and so does every write when the run folder is missing.
TEST(GameDataFile, RunFilesAreWrittenWholeOrNotAtAll) {
  // A folder of this run's own: other runs of the suite may be going on beside it.
  const QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::filesystem::path root = std::filesystem::path(tmp.path().toStdString()) / "orv_h7_runfiles";
  std::filesystem::remove_all(root);
  ProjectModel good;
  AddObject(good, "o");
  ProjectModel tooBig;
  AddSprite(tooBig, "long", std::vector<QImage>(65536, Filled(1, 1, Qt::red)));

  enum class Setup { Folder, DataIsAFolder, NoFolder };
  struct Case {
    const char* what;
    Setup setup;
    const ProjectModel* model;
    int cancelAt;
    RunFilesResult::Status expected;
    bool scriptLeft;
  } cases[] = {
      {"written", Setup::Folder, &good, -1, RunFilesResult::Status::Ok, true},
      {"data cannot be written", Setup::DataIsAFolder, &good, -1, RunFilesResult::Status::Failed, false},
      {"no run folder", Setup::NoFolder, &good, -1, RunFilesResult::Status::Failed, false},
      {"cancelled before the data", Setup::Folder, &good, 5, RunFilesResult::Status::Cancelled, true},
      {"cancelled in the data", Setup::Folder, &good, 6, RunFilesResult::Status::Cancelled, false},
      {"refused", Setup::Folder, &tooBig, -1, RunFilesResult::Status::Refused, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root);
    if (c.setup != Setup::NoFolder) std::filesystem::create_directories(root);
    if (c.setup == Setup::DataIsAFolder) std::filesystem::create_directories(root / "data" / "x");
    CancelAt progress(c.cancelAt);
    const RunFilesResult r = WriteRunFiles(root, *c.model, DefaultImages{}, progress);
    EXPECT_EQ(r.status, c.expected) << r.message;
    // An empty set of default images has all nine replaced, whatever happens to the run.
    EXPECT_EQ(r.replacedImages.size(), 9u);
    // Neither WriteRunFiles nor the bar it hands the data writer calls Start.
    EXPECT_EQ(progress.total_, 0) << "the caller's bar is never started over";
    EXPECT_EQ(std::filesystem::exists(root / "main.script"), c.scriptLeft);
    // No case other than Ok may leave a data file behind.
    EXPECT_FALSE(c.expected != RunFilesResult::Status::Ok && std::filesystem::is_regular_file(root / "data"));
    if (c.expected == RunFilesResult::Status::Ok) {
      EXPECT_EQ(progress.steps_, RunFilesSteps(good, DefaultImages{})) << "a longer job's bar counts them";
      EXPECT_EQ(ReadFileBytes(root / "data"), Joined(Build(good).bytes));
      const auto script = ReadFileBytes(root / "main.script");
      ASSERT_TRUE(script);
      EXPECT_NE(script->find("object o{\n"), std::string::npos);
    } else {
      // Only a cancel is silent; every other failure carries a message.
      EXPECT_EQ(r.message.empty(), c.expected == RunFilesResult::Status::Cancelled) << r.message;
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ORV
