// The GUI through the whole player: a main script and a data file in a
// folder, recorded input (ORV_INPUT_SCRIPT) and the frames the device dumps
// (ORV_FRAME_DUMP), probed where a button lies.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "content/tests/GameDataWriter.h"
#include "base/tests/TempFolder.h"
#include "BandedPng.h"
#include "renderer/PngReader.h"

namespace {

// These are the RGB colours of the button image's two bands. Pixel returns RGB without alpha, so
// they compare directly.
constexpr uint32_t kNormal = 0xD02020, kPressed = 0x20D020;

// A menu of one push button at (10, 10)-(110, 32), driven by the object's
// events.
const char* const kMainScript =
    "width = 160; height = 80; max_fps = 60; title = \"gui\";\n"
    "var m, b;\n"
    "object Menu {\n"
    "  OnInit() { m = manager_create(); b = button_create(); gui_set_rect(b, 10, 10, -1, -1);\n"
    "             manager_add_item(m, b); }\n"
    "  OnRun() { manager_update(m); }\n"
    "  OnDraw() { gui_draw(m); }\n"
    "}\n";

// Each test copies the built player into a temporary folder, next to its main script and data
// file, since the player reads everything from its own folder.
class GuiPlayer : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(ORVPLAYER_PATH, dir_.Path() + "run.exe");
    dir_.Write("main.script", kMainScript);
    GameData game;
    // Menu is the one object, and it runs kMainScript's events. The layer list holds a single
    // layer.
    game.objects.push_back({"Menu", -1, 0});
    game.layers.push_back({"menu", {{0, 0, 0}}, 0, 0, 0});
    game.images = DefaultDataImages();
    // Image 1 is replaced by an opaque 100 × 22 image in two bands, the button's default size. The
    // pixel probes expect the button to be drawn from it.
    game.images[1] = BandedPng(100, 22, {0xFF000000 | kNormal, 0xFF000000 | kPressed});
    const std::vector<uint8_t> bytes = WriteGameData(game).bytes;
    dir_.Write("data", std::string(bytes.begin(), bytes.end()));
  }

  // Runs the game for `frames` frames with the recorded input.
  void Run(const std::string& input, int frames) {
    // A fresh frames folder per run means the dump count below covers only this run.
    std::filesystem::remove_all(dir_.Path() + "frames");
    std::filesystem::create_directory(dir_.Path() + "frames");
    dir_.Write("input.txt", input);
    // The dummy SDL drivers let the player run without a display or sound. ORV_MAX_FRAMES ends it
    // after the given number of frames, and its standard error goes to a file for the failure
    // message.
    const std::string command = "cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORV_FRAME_DUMP='" +
                                dir_.Path() + "frames' ORV_INPUT_SCRIPT='" + dir_.Path() +
                                "input.txt' ORV_MAX_FRAMES=" + std::to_string(frames) + " '" + dir_.Path() +
                                "run.exe' 2>'" + dir_.Path() + "stderr.txt'";
    const int status = std::system(command.c_str());
    // Anything but a normal exit with code 0 fails the run, and the log and standard error are
    // printed.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << dir_.Read("log.log") << dir_.Read("stderr.txt");
    int dumps = 0;
    while (std::filesystem::exists(FramePath(dumps + 1))) ++dumps;
    // The loading screen presents before the game's frames.
    ASSERT_GE(dumps, frames);
    // For example, 10 dumps for 8 frames put the first game frame at dump 3, after two
    // loading-screen presents.
    firstGameFrame_ = dumps - frames + 1;
  }

  std::string FramePath(int present) const {
    char name[16];
    // The name is five digits with zero padding, so present 7 gives 00007.png.
    std::snprintf(name, sizeof name, "%05d.png", present);
    return dir_.Path() + "frames/" + name;
  }

  // The pixel of game frame `frame` (from 1), RGB.
  uint32_t Pixel(int frame, int x, int y) const {
    const std::string bytes = [&] {
      std::ifstream in(FramePath(firstGameFrame_ + frame - 1), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    PngCursor cursor{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    const std::optional<PngImage> image = readPNG(&cursor);
    // 0xFFFFFFFF is returned for an unreadable image or a point outside it. That value equals
    // neither skin nor the black background.
    if (!image || x >= image->width || y >= image->height) return 0xFFFFFFFF;
    const uint8_t* p =
        image->pixels.get() + (size_t(y) * size_t(image->width) + size_t(x)) * size_t(image->bytesPerPixel);
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }

  TempFolder dir_;
  int firstGameFrame_ = 1;
};

struct InputCase {
  const char* name;
  const char* input;          // ORV_INPUT_SCRIPT lines
  const char* pressedFrames;  // per frame 1 ... 8: 'x' the pressed skin, '.' the normal one
};

TEST_F(GuiPlayer, ButtonSkinsFollowTheRecordedMouse) {
  // Each input line gives a frame number and an event. In the second case, the down and the up
  // share frame 4, yet the button shows pressed through frame 6, until the extra up in frame 7.
  const InputCase cases[] = {
      {"held on the button, released off it", "3 motion 20 20\n4 down left\n6 motion 150 70\n7 up left\n",
       "...xxx.."},
      {"pressed and released in one frame: up, then down",
       "2 motion 20 20\n4 down left\n4 up left\n7 up left\n", "...xxx.."},
      {"pressed outside, released on the button", "2 motion 150 70\n4 down left\n5 motion 20 20\n6 up left\n",
       "........"},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.input, 8);
    for (int frame = 1; frame <= 8; ++frame) {
      const uint32_t skin = c.pressedFrames[frame - 1] == 'x' ? kPressed : kNormal;
      // (12,12) and (109,31) lie just inside the button's corners at (10,10)-(110,32).
      EXPECT_EQ(Pixel(frame, 12, 12), skin) << "frame " << frame;
      EXPECT_EQ(Pixel(frame, 109, 31), skin) << "frame " << frame;
      // (111,12) lies just right of the button, where the background stays black.
      EXPECT_EQ(Pixel(frame, 111, 12), 0u) << "frame " << frame;
    }
  }
}

}  // namespace
