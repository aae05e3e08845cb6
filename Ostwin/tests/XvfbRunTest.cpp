// Under a real X server (Xvfb, started here, without a window manager): the
// editor opens the sample project, F7 plays it in the real player's window,
// the player ends after a number of frames, and the editor's window comes
// back. The three screenshots land in the build folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "EditorSession.h"
#include "XvfbServer.h"

namespace ORV {
namespace {

TEST(EditorOnXvfb, TheSampleGameRunsInARealWindowAndTheEditorComesBack) {
  const kittest::XvfbServer xvfb;
  if (!xvfb.Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_FALSE(xvfb.Display().isEmpty());

  QTemporaryDir dir;
  const std::filesystem::path folder = testing::MakeEditorFolder(
      dir.path().toStdString(), std::filesystem::path(ORVPLAYER_PATH).parent_path());
  const QString pictures = QStringLiteral(ORV_SHOT_DIR);
  for (const char* name : {"xvfb_editor.png", "xvfb_player.png", "xvfb_editor_back.png"})
    QFile::remove(pictures + QLatin1Char('/') + QLatin1String(name));
  QProcess editor;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), xvfb.Display());
  env.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("x11"));
  env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  env.insert(QStringLiteral("ORV_MAX_FRAMES"), QStringLiteral("150"));
  editor.setProcessEnvironment(env);
  editor.start(QStringLiteral(ORV_XVFB_EDITOR_RUN),
               {QString::fromStdString(folder.string()), QStringLiteral(ORV_SAMPLE_PROJECT), pictures});
  const bool finished = editor.waitForFinished(120000);
  const std::string out = editor.readAllStandardOutput().toStdString();
  const std::string err = editor.readAllStandardError().toStdString();
  ASSERT_TRUE(finished) << out << err;
  EXPECT_EQ(editor.exitCode(), 0) << err;
  EXPECT_EQ(out, "Orvane - [sample]\nplayer shown\nplayer ended\neditor back\n") << err;

  const QImage before(pictures + QStringLiteral("/xvfb_editor.png"));
  const QImage player(pictures + QStringLiteral("/xvfb_player.png"));
  const QImage back(pictures + QStringLiteral("/xvfb_editor_back.png"));
  ASSERT_EQ(before.size(), QSize(1024, 700));
  ASSERT_EQ(player.size(), QSize(1024, 700));
  ASSERT_EQ(back.size(), QSize(1024, 700));
  // The editor fills the screen: the ribbon's light page, the pane.
  for (const QImage* shot : {&before, &back}) {
    EXPECT_GT(shot->pixelColor(600, 100).lightness(), 200);
    EXPECT_GT(shot->pixelColor(600, 400).lightness(), 200);
  }
  // The player's 320 x 240 window in the middle of the bare screen, the
  // meadow's green in its bottom right corner.
  EXPECT_EQ(player.pixelColor(352 + 300, 230 + 230), QColor(40, 110, 60));
  EXPECT_EQ(player.pixelColor(100, 100), QColor(Qt::black)) << "the editor is hidden while the game runs";
}

}  // namespace
}  // namespace ORV
