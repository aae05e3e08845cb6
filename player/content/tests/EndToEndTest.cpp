// The player from end to end: the real program, copied into a folder of its
// own with a main.script and a data file written by the test-side writer,
// run headless with the frames dumped; the exit code, log.log line by line
// and pixel probes on the dumped frames.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "device/tests/ShaderAssembler.h"
#include "GameDataWriter.h"
#include "base/tests/TempFolder.h"

namespace {

// A dumped frame, RGB per pixel.
class FramePicture {
 public:
  explicit FramePicture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return;
    image.format = PNG_FORMAT_RGB;
    pixels_.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr)) {
      pixels_.clear();
      return;
    }
    width_ = int(image.width);
    height_ = int(image.height);
  }
  bool Loaded() const { return !pixels_.empty(); }
  int Width() const { return width_; }
  // 0xRRGGBB; 0 outside the frame.
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }

 private:
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

// The program in a temporary folder with its game.
class Game {
 public:
  Game(const std::string& script, const std::vector<uint8_t>& data) {
    std::filesystem::copy_file(ORVPLAYER_PATH, dir.Path() + "run.exe");
    dir.Write("main.script", script);
    dir.Write("data", std::string(data.begin(), data.end()));
    std::filesystem::create_directory(dir.Path() + "frames");
  }
  // Runs it to its end with the extra environment; the exit code.
  int Run(const std::string& environment = "") {
    const std::string command = "cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORV_FRAME_DUMP='" +
                                dir.Path() + "frames' " + environment + " '" + dir.Path() + "run.exe' 2>'" +
                                dir.Path() + "stderr.txt'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    std::istringstream in(dir.Read("log.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The log from the line after "Init done." on.
  std::vector<std::string> LogAfterStartUp() const {
    const std::vector<std::string> lines = Log();
    auto at = std::find(lines.begin(), lines.end(), "Init done.");
    return at == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(at + 1, lines.end());
  }
  // The frames the device presented, loading screens included.
  int Presents() const {
    int n = 0;
    while (Frame(n + 1).Loaded()) ++n;
    return n;
  }
  // What a run of `frames` frames cost the program itself: its exit code
  // (-1 when a signal ended it) and its peak resident memory. It may spend
  // `seconds` of processor time, a count the machine's load leaves alone.
  struct Cost {
    int exitCode = -1;
    long peakKb = 0;
  };
  Cost RunMeasured(int frames, int seconds) const {
    std::vector<std::string> settings = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                         "ORV_MAX_FRAMES=" + std::to_string(frames)};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("SDL_", 0) != 0 && std::string(*e).rfind("ORV_", 0) != 0)
        settings.push_back(*e);
    std::vector<char*> environment;
    for (std::string& s : settings) environment.push_back(s.data());
    environment.push_back(nullptr);
    const std::string program = dir.Path() + "run.exe";
    const pid_t child = fork();
    if (child == 0) {
      const rlimit limit{rlim_t(seconds), rlim_t(seconds)};
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0 && dup2(quiet, 2) == 2 && chdir("/") == 0 && setrlimit(RLIMIT_CPU, &limit) == 0)
        execle(program.c_str(), program.c_str(), nullptr, environment.data());
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return {};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
  }
  FramePicture Frame(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "frames/%05d.png", n);
    return FramePicture(dir.Path() + name);
  }
  TempFolder dir;
};

constexpr const char* kHeader =
    "var width = 160; var height = 120; var max_fps = -1; var title = \"end to end\";\n";

// Ends the game at the second frame (the first draws, then game_exit).
constexpr const char* kExitObject =
    "var frames object Quit { OnRun() { frames = frames + 1 if (frames == 2) game_exit() } }\n";

GameData Scene() {
  GameData data;
  data.sprites.push_back({"red", 2, 3, 6, 6, 1, SolidPng(6, 6, 0xFFFF0000)});
  data.sprites.push_back({"blue", 0, 0, 10, 10, 1, SolidPng(10, 10, 0xFF0000FF)});
  data.sprites.push_back({"green", 0, 0, 10, 10, 1, SolidPng(10, 10, 0xFF00FF00)});
  data.objects = {{"Quit", -1, 0}, {"Red", 0, 0}, {"Top", 1, 9}, {"Under", 2, 1}, {"Painter", 0, 3}};
  data.layers.push_back(
      {"first", {{0, 0, 0}, {1, 40, 50}, {2, 80, 80}, {3, 80, 80}, {4, 120, 20}}, 10, 20, 30});
  return data;
}

constexpr const char* kSceneScript =
    "object Red { OnInit() { image_load(\"oninit-marker\") } OnEnd() { image_load(\"onend-marker\") } }\n"
    "object Top { } object Under { }\n"
    "object Painter { OnDraw() { draw_color(16776960, 255) draw_rect(100, 100, 110, 110, 1) } }\n";

}  // namespace

TEST(EndToEnd, LoadingScreenAndTheReaderLogLines) {
  Game game(std::string(kHeader) + kExitObject + kSceneScript, WriteGameData(Scene()).bytes);
  ASSERT_EQ(game.Run(), 0) << game.dir.Read("stderr.txt");
  const std::vector<std::string> expected = {
      "",
      "",
      "Sprite count: 3",
      "Sprite: red(origin: [2, 3], frame count: [1], size: [6, 6])",
      "Sprite: blue(origin: [0, 0], frame count: [1], size: [10, 10])",
      "Sprite: green(origin: [0, 0], frame count: [1], size: [10, 10])",
      "",
      "Object count: 5",
      "Object: Quit",
      "Object: Red",
      "Object: Top",
      "Object: Under",
      "Object: Painter",
      "",
      "Layer count: 1",
      "Layer: first (object count: 5)",
      "",
      "Other: 9",
      "Error: LoadImageFromFile - 1: oninit-marker",
      "Error: LoadImageFromFile - 1: onend-marker",
      "",
      "Finishing...",
      "The End.",
  };
  EXPECT_EQ(game.LogAfterStartUp(), expected);
  // The loading screen: white text on black in the middle of the window.
  const FramePicture loading = game.Frame(1);
  ASSERT_TRUE(loading.Loaded());
  EXPECT_EQ(loading.At(0, 0), 0u);
  int ink = 0;
  for (int y = 50; y < 70; ++y)
    for (int x = 40; x < 120; ++x) ink += loading.At(x, y) == 0xFFFFFF;
  EXPECT_GT(ink, 10);
}

TEST(EndToEnd, TheLayerIsDrawnWithSpritesInDepthOrderAndDrawEvents) {
  Game game(std::string(kHeader) + kExitObject + kSceneScript, WriteGameData(Scene()).bytes);
  ASSERT_EQ(game.Run(), 0) << game.dir.Read("stderr.txt");
  // Frames (counted from 1): 1 to 4 the loading screens (before and after
  // each sprite), then the game's two frames.
  const FramePicture frame = game.Frame(6);
  ASSERT_TRUE(frame.Loaded());
  EXPECT_FALSE(game.Frame(7).Loaded());
  const uint32_t background = 0x0A141E;
  EXPECT_EQ(frame.At(0, 0), background);
  EXPECT_EQ(frame.At(159, 119), background);
  // The red sprite's hotspot (2, 3) sits on the instance at (40, 50).
  EXPECT_EQ(frame.At(38, 47), 0xFF0000u);
  EXPECT_EQ(frame.At(43, 52), 0xFF0000u);
  EXPECT_EQ(frame.At(37, 47), background);
  EXPECT_EQ(frame.At(44, 52), background);
  // Blue (depth 9) lies over green (depth 1) though it comes first.
  EXPECT_EQ(frame.At(85, 85), 0x0000FFu);
  // The painter draws only what its event draws: its rectangle, not its sprite.
  EXPECT_EQ(frame.At(105, 105), 0xFFFF00u);
  EXPECT_EQ(frame.At(120, 20), background);
}

TEST(EndToEnd, TextAndAnInvertEffect) {
  const std::string script = std::string(kHeader) + kExitObject +
                             "object Writer { OnDraw() {"
                             " draw_color(16777215, 255) draw_text(10, 10, \"HELLO\")"
                             " effect_invert() draw_color(3158064, 255) draw_rect(100, 60, 120, 80, 1)"
                             " effect_reset() } }\n";
  GameData data;
  data.objects = {{"Quit", -1, 0}, {"Writer", -1, 0}};
  data.layers.push_back({"only", {{0, 0, 0}, {1, 0, 0}}, 0, 0, 0});
  Game game(script, WriteGameData(data).bytes);
  ASSERT_EQ(game.Run(), 0) << game.dir.Read("stderr.txt");
  const FramePicture frame = game.Frame(3);
  ASSERT_TRUE(frame.Loaded());
  int ink = 0;
  for (int y = 10; y < 24; ++y)
    for (int x = 10; x < 50; ++x) ink += frame.At(x, y) != 0;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(frame.At(60, 40), 0u);
  EXPECT_EQ(frame.At(110, 70), 0xCFCFCFu);  // 0x303030 inverted
}

// A game loads a ps_3_0 effect and a ps_1_1 bump-map effect from compiled
// shader files with effect_create and draws a rectangle with each.
TEST(EndToEnd, Ps30AndBumpMapEffectsFromShaderFiles) {
  using namespace shasm;
  Stream fx3;  // r = 3 rounds of 0.25; g = the draw colour's green where it is over 0.25; a = 1
  fx3({Version(3, 0)}).DclInput(0, USAGE_COLOR, 0).Def(0, 0.25f, 0, 0, 0).Def(1, 0, 0, 0, 1).DefI(0, 3);
  fx3({Ins(MOV, 2), Dst(R, 0), Src(C, 1), Ins(REP, 1), Src(CONSTINT, 0), Ins(ADD, 3), Dst(R, 0, 0x1),
       Src(R, 0), Src(C, 0), Ins(ENDREP, 0)});
  fx3({Ins(SETP, 3, GT), Dst(PRED, 0, 0x1), Src(V, 0, YYYY), Src(C, 0, XXXX), Pred(Ins(MOV, 3)),
       Dst(R, 0, 0x2), Src(PRED, 0, XXXX), Src(V, 0)});
  fx3({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  Stream bump;  // texbeml with the device's default luminance (zero) darkens to black, opaque
  bump({Version(1, 1)}).Def(0, 1, 1, 1, 1);
  bump({Ins1(TEX), Dst(T, 0), Ins1(TEXBEML), Dst(T, 1), Src(T, 0), Ins1(MOV), Dst(R, 0, 0x7), Src(T, 1),
        Ins1(MOV, true), Dst(R, 0, 0x8), Src(C, 0)})
      .End();
  GameData data;
  data.objects = {{"Quit", -1, 0}, {"Painter", -1, 0}};
  data.layers.push_back({"only", {{0, 0, 0}, {1, 0, 0}}, 0, 0, 0});
  Game game("", WriteGameData(data).bytes);
  auto file = [&](const char* name, const std::vector<uint32_t>& tokens) {
    game.dir.Write(name, std::string(reinterpret_cast<const char*>(tokens.data()), tokens.size() * 4));
    return "\"" + game.dir.Path() + name + "\"";
  };
  const std::string script = std::string(kHeader) + kExitObject + "var fx3 = -1 var bump = -1\n" +
                             "object Painter { OnDraw() {"
                             " if (fx3 == -1) { fx3 = effect_create(" +
                             file("fx3.pso", fx3.t) +
                             ")"
                             " bump = effect_create(" +
                             file("bump.pso", bump.t) +
                             ") }"
                             " draw_color(16777215, 255) draw_rect(0, 0, 160, 120, 1)"
                             " effect_set(fx3) draw_rect(10, 10, 50, 50, 1)"
                             " effect_set(bump) draw_rect(60, 10, 100, 50, 1)"
                             " effect_set(-1) } }\n";
  game.dir.Write("main.script", script);
  ASSERT_EQ(game.Run(), 0) << game.dir.Read("stderr.txt");
  const FramePicture frame = game.Frame(3);
  ASSERT_TRUE(frame.Loaded());
  EXPECT_EQ(frame.At(5, 5), 0xFFFFFFu);
  EXPECT_EQ(frame.At(30, 30), 0xBFFF00u);
  EXPECT_EQ(frame.At(80, 30), 0x000000u);
  EXPECT_EQ(frame.At(120, 30), 0xFFFFFFu);  // after effect_set(-1) nothing is shaded
}

TEST(EndToEnd, NoLayersStillRunsAndEnds) {
  GameData data;
  Game game(std::string(kHeader) + "instance_add(0, 1, 1) layer_next()\n", WriteGameData(data).bytes);
  // Nothing can end this game by script: a frame limit ends it.
  const std::string command = "cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORV_MAX_FRAMES=3 '" +
                              game.dir.Path() + "run.exe' 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::vector<std::string> log = game.Log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.back(), "The End.");
}

// A data file that is cut short or lies about its sizes: the player logs
// "Cannot load data file" and shuts down in order, exit code 0.
TEST(EndToEnd, DamagedDataFilesEndCleanly) {
  GameData small;
  small.sprites.push_back({"dot", 0, 0, 2, 2, 1, SolidPng(2, 2, 0xFFFFFFFF)});
  small.objects = {{"Quit", 0, 0}};
  small.layers.push_back({"l", {{0, 1, 1}}, 1, 2, 3});
  const GameDataBytes file = WriteGameData(small);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> variants;
  for (size_t n : {size_t(0), size_t(4), size_t(5), size_t(6), file.offsets.spritePngLength[0] + 2,
                   file.offsets.instanceCount[0] + 3, file.offsets.imagePngLength[0] + 20,
                   file.offsets.imagePngLength[8] + 4, file.bytes.size() - 1})
    variants.push_back(
        {"prefix " + std::to_string(n), {file.bytes.begin(), file.bytes.begin() + std::ptrdiff_t(n)}});
  const struct {
    const char* label;
    size_t at;
    uint32_t value;
  } patches[] = {{"sprite length past the end", file.offsets.spritePngLength[0], 0x7FFFFFFF},
                 {"instance count 0xFFFFFFFF", file.offsets.instanceCount[0], 0xFFFFFFFF},
                 {"image length past the end", file.offsets.imagePngLength[3], 0xFFFFFFFF}};
  for (const auto& p : patches) {
    GameDataBytes bad = file;
    bad.Patch32(p.at, p.value);
    variants.push_back({p.label, bad.bytes});
  }
  for (const auto& [label, bytes] : variants) {
    Game game(std::string(kHeader) + kExitObject, bytes);
    EXPECT_EQ(game.Run(), 0) << label << ": " << game.dir.Read("stderr.txt");
    const std::vector<std::string> log = game.Log();
    ASSERT_GE(log.size(), 4u) << label;
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              (std::vector<std::string>{"Cannot load data file", "", "Finishing...", "The End."}))
        << label;
  }
}

TEST(EndToEnd, ASpritePngOfLengthZeroIsNoImage) {
  GameData data;
  data.sprites.push_back({"none", 0, 0, 4, 4, 1, {}});
  data.sprites.push_back({"white", 0, 0, 4, 4, 1, SolidPng(4, 4, 0xFFFFFFFF)});
  data.objects = {{"Quit", -1, 0}, {"Dot", 1, 0}};
  data.layers.push_back({"l", {{0, 0, 0}, {1, 20, 20}}, 0, 0, 0});
  Game game(std::string(kHeader) + kExitObject + "object Dot { }\n", WriteGameData(data).bytes);
  ASSERT_EQ(game.Run(), 0) << game.dir.Read("stderr.txt");
  const FramePicture frame = game.Frame(5);
  ASSERT_TRUE(frame.Loaded());
  EXPECT_EQ(frame.At(21, 21), 0xFFFFFFu);  // sprite 1 is still sprite 1
  const std::vector<std::string> log = game.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Error: sprite_import - Cannot read image"), log.end());
}

// The data file is read a piece at a time: bytes already read are not kept
// while the game is made. 1,536 sprites of junk that does not decode add
// 96 MB to the file and almost nothing to what the program holds. The file
// is written a sprite at a time: a forked program's peak counts the memory
// of the test it was forked from.
TEST(EndToEnd, TheDataFileIsNotHeldWhole) {
  GameData data;
  data.objects = {{"Quit", -1, 0}};
  data.layers.push_back({"only", {{0, 0, 0}}, 0, 0, 0});
  const std::vector<uint8_t> plain = WriteGameData(data).bytes;
  Game small(kHeader, plain);
  Game large(kHeader, {});
  {
    // The header, the sprite count, the sprites, then all that follows them.
    std::ofstream file(large.dir.Path() + "data", std::ios::binary);
    file.write(reinterpret_cast<const char*>(plain.data()), 5).write("\x00\x06", 2);
    GameDataBytes sprite;
    sprite.Text("junk");
    for (uint32_t field : {0, 0, 8, 8, 1}) sprite.U16(field);
    sprite.Png(std::vector<uint8_t>(65536, 'j'));
    for (int i = 0; i < 1536; ++i)
      file.write(reinterpret_cast<const char*>(sprite.bytes.data()), std::streamsize(sprite.bytes.size()));
    file.write(reinterpret_cast<const char*>(plain.data()) + 7, std::streamsize(plain.size() - 7));
  }
  const Game::Cost smallCost = small.RunMeasured(2, 60);
  const Game::Cost largeCost = large.RunMeasured(2, 60);
  ASSERT_EQ(smallCost.exitCode, 0);
  ASSERT_EQ(largeCost.exitCode, 0);
  const std::vector<std::string> log = large.Log();
  ASSERT_EQ(log.back(), "The End.");
  EXPECT_NE(std::find(log.begin(), log.end(), "Sprite count: 1536"), log.end());
  EXPECT_LT(largeCost.peakKb - smallCost.peakKb, 32 * 1024)
      << smallCost.peakKb << " KB, then " << largeCost.peakKb << " KB";
}

// A sprite's texture is no larger than its frames need, and its load holds
// the decoded strip and the texture, no third picture: 8,193 frames of
// 1 x 512 (a frame more than a row of a texture holds) cost the program
// what the same pixels as 2 frames of 4,097 x 512 cost, where a whole
// texture with a grid of the frames beside it would cost 32 MiB more.
TEST(EndToEnd, ASpritesTextureIsNoLargerThanItsFrames) {
  const auto data = [](int w, int count) {
    GameData game;
    game.sprites.push_back({"frames", 0, 0, w, 512, count, SolidPng(w * count, 512, 0xFF336699u)});
    game.objects = {{"Quit", -1, 0}};
    game.layers.push_back({"only", {{0, 0, 0}}, 0, 0, 0});
    return WriteGameData(game).bytes;
  };
  Game narrow(std::string(kHeader) + kExitObject, data(1, 8193));
  Game wide(std::string(kHeader) + kExitObject, data(4097, 2));
  const Game::Cost narrowCost = narrow.RunMeasured(2, 60);
  const Game::Cost wideCost = wide.RunMeasured(2, 60);
  ASSERT_EQ(narrowCost.exitCode, 0);
  ASSERT_EQ(wideCost.exitCode, 0);
  const std::vector<std::string> log = narrow.Log();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Sprite: frames(origin: [0, 0], frame count: [8193], size: [1, 512])"),
            log.end());
  EXPECT_EQ(
      std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Error", 0) == 0; }),
      log.end());
  EXPECT_LT(narrowCost.peakKb - wideCost.peakKb, 8 * 1024)
      << wideCost.peakKb << " KB, then " << narrowCost.peakKb << " KB";
}

// Instances far out of depth order are put in order once, in time that
// follows their count: 400,000 of them in falling depth, whose neighbour
// swaps would take minutes, are sorted well within the processor time given.
TEST(EndToEnd, InstancesOutOfDepthOrderAreSortedInOnePass) {
  GameData data;
  for (int object = 0; object < 1000; ++object) data.objects.push_back({"o", -1, 1000 - object});
  data.layers.push_back({"only", {}, 0, 0, 0});
  for (int i = 0; i < 400000; ++i) data.layers[0].instances.push_back({i / 400, 0, 0});
  Game game(kHeader, WriteGameData(data).bytes);
  // Sorted, the whole run takes about a second of processor time in the
  // sanitizer build; the limit leaves room for a far slower machine.
  const Game::Cost cost = game.RunMeasured(2, 30);
  EXPECT_EQ(cost.exitCode, 0);
  EXPECT_EQ(game.Log().back(), "The End.");
}

// A game that reads the right arrow key (virtual key 39) through key_pressed
// and key_released, each frame marking what it saw: the key, held down for
// a second of the game's 60 frames a second (with the keyboard's repeats),
// is pressed in the frame it went down and released in the frame it came up,
// and neither in between.
TEST(EndToEnd, AHeldArrowKeyIsPressedThenReleased) {
  const std::string script =
      "var width = 40; var height = 20; var max_fps = 60; var title = \"keys\";\n"
      "object Keys { OnDraw() {\n"
      " if (key_pressed(39)) { draw_color(65280, 255) draw_rect(0, 0, 10, 10, 1) }\n"
      " if (key_released(39)) { draw_color(255, 255) draw_rect(20, 0, 30, 10, 1) }\n"
      " if (key_pressed(37) || key_released(37)) { draw_color(16711680, 255) draw_rect(0, 12, 30, 18, 1) }\n"
      "} }\n";
  GameData data;
  data.objects = {{"Keys", -1, 0}};
  data.layers.push_back({"only", {{0, 0, 0}}, 0, 0, 0});
  Game game(script, WriteGameData(data).bytes);
  std::string input = "5 key 0x27 down\n";
  for (int frame = 35; frame < 65; frame += 3) input += std::to_string(frame) + " key 0x27 down repeat\n";
  input += "65 key 0x27 up\n";
  game.dir.Write("input.txt", input);
  constexpr int kFrames = 70;
  ASSERT_EQ(game.Run("ORV_INPUT_SCRIPT='" + game.dir.Path() +
                     "input.txt' ORV_MAX_FRAMES=" + std::to_string(kFrames)),
            0)
      << game.dir.Read("stderr.txt");
  const int first = game.Presents() - kFrames + 1;  // after the loading screens
  ASSERT_GE(first, 1);
  std::string pressed, released, other;
  for (int frame = 1; frame <= kFrames; ++frame) {
    const FramePicture picture = game.Frame(first + frame - 1);
    pressed += picture.At(5, 5) ? 'x' : '.';
    released += picture.At(25, 5) ? 'x' : '.';
    other += picture.At(15, 15) ? 'x' : '.';
  }
  EXPECT_EQ(pressed, std::string(4, '.') + "x" + std::string(65, '.'));
  EXPECT_EQ(released, std::string(64, '.') + "x" + std::string(5, '.'));
  EXPECT_EQ(other, std::string(70, '.'));
}
