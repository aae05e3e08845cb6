// Under a real X server (Xvfb, started here, without a window manager): the
// editor opens the sample project, F7 plays it in the real player's window,
// the player ends after a number of frames, and the editor's window comes
// back. The three screenshots land in the build folder. And a person's
// clicks and keys, injected into the X server, after clicks in code editors.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "EditorSession.h"
#include "XvfbServer.h"

namespace ORV {
namespace {

// What orv_xvfb_editor_run said and how it ended.
struct EditorRun {
  bool finished = false;
  int exitCode = -1;
  std::string out, err;
};

// orv_xvfb_editor_run on the server with the sample project, from an editor
// folder of its own, the given screenshots removed from the build folder
// first; `extra` is added to its command line.
EditorRun RunEditor(const kittest::XvfbServer& xvfb, const QStringList& shots,
                    const QStringList& extra = {}) {
  QTemporaryDir dir;
  const std::filesystem::path folder = testing::MakeEditorFolder(
      dir.path().toStdString(), std::filesystem::path(ORVPLAYER_PATH).parent_path());
  const QString pictures = QStringLiteral(ORV_SHOT_DIR);
  for (const QString& name : shots) QFile::remove(pictures + QLatin1Char('/') + name);
  QProcess editor;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), xvfb.Display());
  env.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("x11"));
  env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  env.insert(QStringLiteral("ORV_MAX_FRAMES"), QStringLiteral("150"));
  editor.setProcessEnvironment(env);
  editor.start(
      QStringLiteral(ORV_XVFB_EDITOR_RUN),
      QStringList{QString::fromStdString(folder.string()), QStringLiteral(ORV_SAMPLE_PROJECT), pictures} +
          extra);
  EditorRun run;
  run.finished = editor.waitForFinished(120000);
  run.exitCode = editor.exitCode();
  run.out = editor.readAllStandardOutput().toStdString();
  run.err = editor.readAllStandardError().toStdString();
  return run;
}

TEST(EditorOnXvfb, TheSampleGameRunsInARealWindowAndTheEditorComesBack) {
  const kittest::XvfbServer xvfb;
  if (!xvfb.Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_FALSE(xvfb.Display().isEmpty());
  const EditorRun run = RunEditor(xvfb, {"xvfb_editor.png", "xvfb_player.png", "xvfb_editor_back.png"});
  const std::string& out = run.out;
  const std::string& err = run.err;
  ASSERT_TRUE(run.finished) << out << err;
  EXPECT_EQ(run.exitCode, 0) << err;
  EXPECT_EQ(out, "Orvane - [sample]\nplayer shown\nplayer ended\neditor back\n") << err;

  const QString pictures = QStringLiteral(ORV_SHOT_DIR);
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

// A person's clicks and keys from the X server itself: Ctrl+F1 in the main
// window, and a click in each kind of code editor followed by clicks on
// other controls of its window and of the main window.
TEST(EditorOnXvfb, ClicksAfterACodeEditorReachTheirControls) {
  const kittest::XvfbServer xvfb;
  if (!xvfb.Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_FALSE(xvfb.Display().isEmpty());

  const QStringList shots = {"xvfb_ctrl_f1.png", "xvfb_calculator.png", "xvfb_object.png", "xvfb_script.png"};
  const EditorRun run = RunEditor(xvfb, shots, {QStringLiteral("clicks")});
  const std::string& out = run.out;
  const std::string& err = run.err;
  ASSERT_TRUE(run.finished) << out << err;
  EXPECT_EQ(out,
            "ok: the X server takes injected input\n"
            "ok: Ctrl+F1 in the main window minimises the ribbon\n"
            "ok: Ctrl+F1 again restores it\n"
            "ok: the Tools tab's toggle shows the calculator\n"
            "ok: the console takes a click and keys\n"
            "ok: then a click on a ribbon tab reaches the ribbon\n"
            "ok: and one on the outlook bar reaches it\n"
            "ok: a new object opens its window\n"
            "ok: after a click in the Create text, a click on Run reaches the outlook bar\n"
            "ok: the Create text took the keys\n"
            "ok: then Save reaches its button and ends the window\n"
            "ok: a new script opens its window\n"
            "ok: after a click in the script's text, Save reaches its button\n"
            "ok: and the main window's ribbon takes the next click\n")
      << err;
  EXPECT_EQ(run.exitCode, 0) << err;
  const QString pictures = QStringLiteral(ORV_SHOT_DIR);
  for (const QString& name : shots)
    EXPECT_EQ(QImage(pictures + QLatin1Char('/') + name).size(), QSize(1024, 700)) << name.toStdString();
}

}  // namespace
}  // namespace ORV
