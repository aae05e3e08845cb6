// The sample game plays headless: its ball moves from frame to frame, its
// menu follows recorded clicks, and Esc ends it in order.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "../MenuSkins.h"
#include "TempFolder.h"

namespace {

// The dumped frame n as RGB rows; empty when there is none.
std::vector<uint8_t> Frame(const std::string& folder, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/%05d.png", n);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, (folder + name).c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

// The pixel (x, y) of a 320 pixels wide frame as ARGB, opaque.
uint32_t Pixel(const std::vector<uint8_t>& frame, int x, int y) {
  const size_t at = (size_t(y) * 320 + size_t(x)) * 3;
  if (at + 2 >= frame.size()) return 0;
  return 0xFF000000u | uint32_t(frame[at]) << 16 | uint32_t(frame[at + 1]) << 8 | frame[at + 2];
}

}  // namespace

TEST(SampleGame, RunsAndEndsWithEscape) {
  TempFolder dir;
  for (const char* file : {"main.script", "data"})
    std::filesystem::copy_file(std::string(ORV_SAMPLE_GAME) + "/" + file, dir.Path() + file);
  std::filesystem::copy_file(ORVPLAYER_PATH, dir.Path() + "run.exe");
  std::filesystem::create_directory(dir.Path() + "frames");
  // Press the menu's Play button in frames 4 and 5, choose the Look tab in
  // frame 8.
  dir.Write("input.txt",
            "3 motion 190 40\n4 down left\n6 up left\n8 motion 266 10\n8 down left\n9 up left\n"
            "12 key 0x1B down\n");
  const std::string command = "cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORV_FRAME_DUMP='" +
                              dir.Path() + "frames' ORV_INPUT_SCRIPT='" + dir.Path() + "input.txt' '" +
                              dir.Path() + "run.exe' 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = dir.Read("log.log");
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_NE(log.find("Layer: meadow (object count: 16)"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 24), "\n\nFinishing...\nThe End.\n");
  // Four loading screens, then twelve frames: the game ends at the Esc.
  const std::string frames = dir.Path() + "frames";
  EXPECT_FALSE(Frame(frames, 16).empty());
  EXPECT_TRUE(Frame(frames, 17).empty());
  EXPECT_NE(Frame(frames, 6), Frame(frames, 10));  // things move

  // The menu's skins, drawn over the scene: the Game tab at (166, 4), the
  // Look tab beside it, the Play button and the first colour of the Look
  // page below them.
  using namespace menu_skin;
  struct Probe {
    int frame, x, y;
    uint32_t colour;
  } const probes[] = {
      {1, 169, 7, kTabSelected}, {1, 244, 7, kTab},         {1, 173, 35, kButton}, {1, 166, 4, kEdge},
      {4, 173, 35, kButtonDown}, {5, 173, 35, kButtonDown}, {6, 173, 35, kButton}, {7, 169, 7, kTabSelected},
      {8, 169, 7, kTab},         {8, 244, 7, kTabSelected}, {12, 180, 42, kMark},  {12, 180, 68, kBox},
  };
  for (const Probe& probe : probes)
    EXPECT_EQ(Pixel(Frame(frames, probe.frame + 4), probe.x, probe.y), probe.colour)
        << "game frame " << probe.frame << " at " << probe.x << ", " << probe.y;
}
