// The sample game plays headless: its ball moves from frame to frame, and
// Esc ends it in order.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace

TEST(SampleGame, RunsAndEndsWithEscape) {
  TempFolder dir;
  for (const char* file : {"main.script", "data"})
    std::filesystem::copy_file(std::string(ORV_SAMPLE_GAME) + "/" + file, dir.Path() + file);
  std::filesystem::copy_file(ORVPLAYER_PATH, dir.Path() + "run.exe");
  std::filesystem::create_directory(dir.Path() + "frames");
  dir.Write("input.txt", "12 key 0x1B down\n");
  const std::string command = "cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ORV_FRAME_DUMP='" +
                              dir.Path() + "frames' ORV_INPUT_SCRIPT='" + dir.Path() + "input.txt' '" +
                              dir.Path() + "run.exe' 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = dir.Read("log.log");
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  EXPECT_NE(log.find("Layer: meadow (object count: 15)"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 24), "\n\nFinishing...\nThe End.\n");
  // Four loading screens, then twelve frames: the game ends at the Esc.
  const std::string frames = dir.Path() + "frames";
  EXPECT_FALSE(Frame(frames, 16).empty());
  EXPECT_TRUE(Frame(frames, 17).empty());
  EXPECT_NE(Frame(frames, 6), Frame(frames, 10));  // things move
}
