// The sample game as the editor writes it on Run plays headless: its ball
// moves from frame to frame, its menu follows recorded clicks, and Esc ends
// it in order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "base/tests/TempFolder.h"

namespace {

// The dumped frame n; null when there is none.
QImage Frame(const std::string& folder, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/%05d.png", n);
  return QImage(QString::fromStdString(folder + name)).convertToFormat(QImage::Format_RGB32);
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
  EXPECT_NE(log.find("Layer: meadow (object count: 16)"), std::string::npos) << log;
  EXPECT_EQ(log.substr(log.size() - 24), "\n\nFinishing...\nThe End.\n");
  // Four loading screens, then twelve frames: the game ends at the Esc.
  const std::string frames = dir.Path() + "frames";
  ASSERT_FALSE(Frame(frames, 16).isNull());
  EXPECT_TRUE(Frame(frames, 17).isNull());
  EXPECT_NE(Frame(frames, 6), Frame(frames, 10));  // things move
  auto at = [&](int gameFrame, int x, int y) { return Frame(frames, gameFrame + 4).pixel(x, y); };
  // The meadow's background where nothing is drawn.
  EXPECT_EQ(at(1, 300, 230), qRgb(40, 110, 60));

  // The menu, drawn in the editor's default skins over the scene: the Play
  // button (173, 35) looks pressed while the mouse holds it and as before
  // once it is let go; a click on the Look tab (244, 7) selects it and the
  // Game tab (169, 7) no longer is.
  EXPECT_NE(at(1, 173, 35), qRgb(40, 110, 60)) << "the button is drawn";
  EXPECT_NE(at(4, 173, 35), at(1, 173, 35)) << "pressed";
  EXPECT_EQ(at(5, 173, 35), at(4, 173, 35)) << "still held";
  EXPECT_EQ(at(6, 173, 35), at(1, 173, 35)) << "let go";
  EXPECT_EQ(at(7, 169, 7), at(1, 169, 7));
  EXPECT_EQ(at(7, 244, 7), at(1, 244, 7));
  EXPECT_NE(at(8, 244, 7), at(7, 244, 7)) << "the Look tab selected";
  EXPECT_NE(at(8, 169, 7), at(7, 169, 7)) << "the Game tab no longer";
  EXPECT_NE(at(12, 180, 42), at(6, 180, 42)) << "the Look page in place of the Game page";
}
