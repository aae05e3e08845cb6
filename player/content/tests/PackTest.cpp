// The game data reader: its log lines, the header rules, sign extension and
// colours, and a file that is cut short or lies about its lengths and
// counts: every such file fails cleanly without reading past its end.
#include "ContentFixture.h"
#include "base/Exception.h"
#include "GameDataWriter.h"
#include "content/StreamBuffer.h"

namespace {

// "ball" is a 16 x 8 sheet with 8 x 8 frames, which gives two frames. Ghost has no sprite, written
// as 0xFFFF. Box has depth 65535. The second instance of level1 has x 65526, which is read back as
// -10.
GameData SmallGame() {
  GameData data;
  data.sprites.push_back({"ball", 3, 4, 8, 8, 2, SolidPng(16, 8, 0xFFFF0000)});
  data.sprites.push_back({"box", 0, 0, 4, 4, 1, SolidPng(4, 4, 0xFF0000FF)});
  data.objects.push_back({"Ball", 0, 2});
  data.objects.push_back({"Ghost", -1, 0});
  data.objects.push_back({"Box", 1, 65535});
  data.layers.push_back({"level1", {{0, 10, 20}, {2, 65526, 5}}, 255, 0, 0});
  data.layers.push_back({"level2", {}, 0, 0, 255});
  return data;
}

}  // namespace

class PackTest : public ContentFixture {
 protected:
  bool Read(const std::vector<uint8_t>& bytes) { return ReadProject(content(), File("data", bytes)); }
  LayerFactory& factory() { return *LayerFactory::GetSingleton(); }
  // Forgets what a read made, keeping the font.
  void Forget() {
    LayerFactory::Destroy();
    LayerFactory::GetSingleton()->context = context_;
    content().sprites.Clear();
    content().objects.clear();
    content().gameImages.Free(*renderer_);
  }
};

TEST_F(PackTest, ReadsTheWholeGameWithItsLogLines) {
  ASSERT_EQ(Compile("object Ball { } object Box { }"), 0);
  ASSERT_TRUE(Read(WriteGameData(SmallGame()).bytes));
  const std::vector<std::string> expected = {
      "",
      "Sprite count: 2",
      "Sprite: ball(origin: [3, 4], frame count: [2], size: [8, 8])",
      "Sprite: box(origin: [0, 0], frame count: [1], size: [4, 4])",
      "",
      "Object count: 3",
      "Object: Ball",
      "Object: Ghost",
      "Object: Box",
      "",
      "Layer count: 2",
      "Layer: level1 (object count: 2)",
      "Layer: level2 (object count: 0)",
      "",
      "Other: 9",
  };
  const std::vector<std::string> lines = LogLines();  // the renderer's start-up lines come first
  ASSERT_GE(lines.size(), expected.size());
  // Only the last lines are compared, because start-up lines come before the read's own log.
  EXPECT_EQ(std::vector<std::string>(lines.end() - std::ptrdiff_t(expected.size()), lines.end()), expected);

  const auto& objects = content().objects;
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]->sprite, 0);
  EXPECT_EQ(objects[1]->sprite, -1);
  // Unlike an instance x, an object depth of 65535 is kept as is rather than read back as -1.
  EXPECT_EQ(objects[2]->depth, 65535);
  EXPECT_NE(objects[0]->objectClass, nullptr);
  EXPECT_EQ(objects[1]->objectClass, nullptr);  // no class in the script
  const ISprite& ball = *content().sprites.Get(0);
  EXPECT_EQ(ball.frames.size(), 2u);
  // The origin (3, 4) becomes the hotspot of the second frame too.
  EXPECT_EQ(ball.frames[1]->HotspotY(), 4.f);

  ASSERT_EQ(factory().layers.size(), 2u);
  EXPECT_EQ(factory().current, 0);
  const Layer& first = *factory().layers[0];
  // The layer's r, g, b bytes pack as 0x00RRGGBB with zero alpha: (255, 0, 0) gives 0x00FF0000 and
  // (0, 0, 255) gives 0x000000FF.
  EXPECT_EQ(first.backgroundColor, 0x00FF0000u);
  EXPECT_EQ(factory().layers[1]->backgroundColor, 0x000000FFu);
  EXPECT_FALSE(first.initDone);
  ASSERT_EQ(first.instances.size(), 2u);
  EXPECT_EQ(first.instances[1].x, -10.f);
  EXPECT_EQ(first.instances[1].object, 2);
  EXPECT_EQ(content().gameImages.particleCells.size(), 16u);
  EXPECT_EQ(content().gameImages.skins.size(), size_t(kSkinCount));
  EXPECT_EQ(content().gameImages.skins[size_t(Skin::TabSelected)]->RegionY(), 24.f);
  EXPECT_EQ(content().gameImages.particleCells[5]->RegionX(), 32.f);
}

TEST_F(PackTest, HeaderRules) {
  // A GameData with nothing in it still writes the header, zero counts and the nine default
  // images. Each case changes a single header byte: the magic, its last letter, the version 1 or
  // the reserved 0.
  auto good = WriteGameData(GameData{}).bytes;
  const struct {
    const char* label;
    size_t at;
    uint8_t value;
  } cases[] = {{"magic", 0, 'x'}, {"magic end", 2, 'V'}, {"version", 3, 2}, {"reserved", 4, 1}};
  for (const auto& c : cases) {
    auto bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(Read(bad)) << c.label;
  }
  // A file that stops after four header bytes fails, as do a missing path and a folder.
  EXPECT_FALSE(Read({'o', 'r', 'v', 1}));
  EXPECT_FALSE(ReadProject(content(), dir_.Path() + "missing"));
  EXPECT_FALSE(ReadProject(content(), dir_.Path()));  // a folder
  EXPECT_TRUE(Read(good));
  EXPECT_TRUE(Logged("Sprite count: 0"));
}

TEST_F(PackTest, EveryPrefixOfAValidFileFails) {
  const auto bytes = WriteGameData(SmallGame()).bytes;
  // Every length from 0 up to one byte short of the whole file must return false rather than
  // throw. Forget runs first so that what one partial read made does not carry into the next.
  for (size_t n = 0; n < bytes.size(); ++n) {
    Forget();
    std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
    bool ok = true;
    try {
      ok = Read(prefix);
    } catch (const Exception& e) {
      ADD_FAILURE() << n << ": " << e.Error();
    }
    EXPECT_FALSE(ok) << n;
  }
}

TEST_F(PackTest, LengthsAndCountsPastTheEndFail) {
  const GameDataBytes file = WriteGameData(SmallGame());
  const struct {
    const char* label;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"sprite PNG length", file.offsets.spritePngLength[1], 0xFFFFFFF0u},
      {"instance count", file.offsets.instanceCount[0], 0xFFFFFFFFu},
      {"GUI image length", file.offsets.imagePngLength[8], 0x7FFFFFFFu},
      {"particle length", file.offsets.imagePngLength[0], uint32_t(file.bytes.size())},
  };
  for (const auto& c : cases) {
    Forget();
    GameDataBytes bad = file;
    bad.Patch32(c.at, c.value);
    EXPECT_FALSE(Read(bad.bytes)) << c.label;
  }
}

TEST_F(PackTest, PngLengthZeroIsNoImageAndKeepsLaterSpriteIndexes) {
  GameData data = SmallGame();
  // Sprite 0 has a zero PNG length and sprite 1 holds bytes that do not decode, so both stay as
  // empty slots. Their indexes are kept, so "box", now at index 3, is still found with its width
  // 4.
  data.sprites.insert(data.sprites.begin(), DataSprite{"empty", 0, 0, 8, 8, 1, {}});
  data.sprites.insert(data.sprites.begin() + 1, DataSprite{"junk", 0, 0, 8, 8, 1, {1, 2, 3, 4}});
  ASSERT_TRUE(Read(WriteGameData(data).bytes));
  EXPECT_EQ(content().sprites.Count(), 4);
  EXPECT_EQ(content().sprites.Get(0), nullptr);
  EXPECT_EQ(content().sprites.Get(1), nullptr);
  ASSERT_NE(content().sprites.Get(3), nullptr);
  EXPECT_EQ(content().sprites.Get(3)->frameWidth, 4);
}

TEST_F(PackTest, InstancesOfMissingObjectsAreSkippedAndLogged) {
  GameData data = SmallGame();
  // SmallGame has objects 0 to 2, so the instances naming 3 and 65535 are dropped and logged. The
  // two kept instances stay in order, leaving the one at x 4 second.
  data.layers[0].instances = {{0, 1, 1}, {3, 2, 2}, {65535, 3, 3}, {1, 4, 4}};
  ASSERT_TRUE(Read(WriteGameData(data).bytes));
  const Layer& layer = *factory().layers[0];
  ASSERT_EQ(layer.instances.size(), 2u);
  EXPECT_EQ(layer.instances[1].x, 4.f);
  EXPECT_TRUE(Logged("Instance skipped: object 3 does not exist"));
  EXPECT_TRUE(Logged("Instance skipped: object 65535 does not exist"));
}

// The loading screen is a whole frame: it is shown at the start and then for
// each percent of the sprites reached, not for each sprite.
TEST_F(PackTest, ALoadingFrameForEachPercentOfTheSprites) {
  // The first loading frame is shown before any sprite. Three sprites each pass at least a whole
  // percent, which gives 1 + 3 = 4 frames. A thousand sprites give 1 + 100 = 101 frames.
  const struct {
    int sprites;
    int frames;
  } cases[] = {{0, 1}, {3, 4}, {1000, 101}};
  for (const auto& c : cases) {
    Forget();
    GameData data;
    for (int i = 0; i < c.sprites; ++i)
      data.sprites.push_back({"s", 0, 0, 1, 1, 1, SolidPng(1, 1, 0xFFFFFFFF)});
    const int before = presenter_.Presents();
    ASSERT_TRUE(Read(WriteGameData(data).bytes)) << c.sprites;
    EXPECT_EQ(presenter_.Presents() - before, c.frames) << c.sprites;
  }
}

TEST_F(PackTest, AParticleSheetThatDoesNotDecodeIsFatal) {
  GameData data;
  data.images = DefaultDataImages();
  data.images[0] = {'n', 'o', 't', 'p', 'n', 'g'};
  // The message is logged as well as thrown, and its text is checked exactly as the reader
  // produces it.
  try {
    Read(WriteGameData(data).bytes);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Error(), "Cannot load defauld particle image.");
    EXPECT_EQ(e.Function(), "EngineImpl::ReadProject");
    EXPECT_EQ(e.Line(), 429);
  }
  EXPECT_TRUE(Logged("Cannot load defauld particle image."));
}

TEST_F(PackTest, AGuiImageThatDoesNotDecodeLeavesQuadsWithoutTexture) {
  GameData data;
  data.images = DefaultDataImages();
  // Image 1 is the first GUI image. An empty one gives ButtonNormal's quad no texture, while a
  // later skin such as OptionOff keeps its texture.
  data.images[1] = {};
  ASSERT_TRUE(Read(WriteGameData(data).bytes));
  EXPECT_EQ(content().gameImages.skins[size_t(Skin::ButtonNormal)]->GetTexture(), nullptr);
  EXPECT_NE(content().gameImages.skins[size_t(Skin::OptionOff)]->GetTexture(), nullptr);
}

TEST(ReadWholeFile, ReadsPlainFilesOnly) {
  TempFolder dir;
  dir.Write("three", "abc");
  dir.Write("empty", "");
  EXPECT_EQ(ReadWholeFile(dir.Path() + "three"), (std::vector<uint8_t>{'a', 'b', 'c'}));
  // An empty file reads as an empty vector. A missing path, a folder and an empty path give no
  // value at all.
  EXPECT_EQ(ReadWholeFile(dir.Path() + "empty"), std::vector<uint8_t>{});
  EXPECT_EQ(ReadWholeFile(dir.Path() + "missing"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir.Path()), std::nullopt);
  EXPECT_EQ(ReadWholeFile(""), std::nullopt);
}

TEST(StreamBuffer, ReadsLittleEndianAndStopsAtTheEnd) {
  TempFolder dir;
  // The bytes are 34 12, then 78 56 34 12, then a text of length 2, and finally one spare byte.
  dir.Write("data", {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 2, 'h', 'i', 9});
  StreamBuffer in(dir.Path() + "data");
  EXPECT_EQ(in.ReadValue(2), 0x1234u);
  EXPECT_EQ(in.ReadValue(4), 0x12345678u);
  EXPECT_EQ(in.ReadShortText(), "hi");
  EXPECT_FALSE(in.IsError());
  // Two bytes are asked for but only one is left, so nothing is consumed, the result is 0 and the
  // error flag is set. The flag then stays set for later reads.
  EXPECT_EQ(in.ReadValue(2), 0u);  // one byte left: nothing is read
  EXPECT_TRUE(in.IsError());
  EXPECT_EQ(in.ReadValue(1), 0u);  // the error stays
  uint8_t out[3] = {7, 7, 7};
  // Once in error, Read fills the buffer with zeros instead of leaving the old 7s, and Take hands
  // back a null pointer.
  in.Read(out, 3);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(in.Take(0), nullptr);
}
