// orv_xvfb_editor_run <editor folder> <project> <picture folder> [clicks]:
// the editor as main builds it, on the X server that DISPLAY names: it
// opens the project from its command line and fills the screen; then F7
// runs the game in the real player's window until the player ends
// (ORV_MAX_FRAMES in the environment); the editor's window comes back and
// closes. Writes three screenshots into the picture folder
// (xvfb_editor.png, xvfb_player.png, xvfb_editor_back.png) and one line a
// step on stdout. With "clicks" it runs the click scenario instead
// (XvfbClickScenario.h).
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "EditorSession.h"
#include "ScreenGrab.h"
#include "XvfbClickScenario.h"

namespace {

using namespace std::chrono_literals;

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool clicks = argc == 5 && std::string_view(argv[4]) == "clicks";
  if (argc != 4 && !clicks) {
    std::fprintf(stderr, "usage: %s <editor folder> <project> <picture folder> [clicks]\n", argv[0]);
    return 2;
  }
  const QString pictures = QString::fromLocal8Bit(argv[3]) + QLatin1Char('/');
  ORV::testing::EditorSession s(argv[1], {argv[2]});
  if (!s.outcome.showWindow) return 1;
  ORV::Editor& editor = *s.editor;
  if (clicks) {
    int failures = 0;
    ORV::testing::StartClickScenario(editor, pictures, failures);
    editor.RunMaximized();
    for (const std::string& message : s.messages.shown) std::fprintf(stderr, "%s\n", message.c_str());
    return failures == 0 && s.messages.shown.empty() ? 0 : 1;
  }

  QTimer::singleShot(1500, &editor, [&] {
    ORV::testing::GrabXScreen().save(pictures + QStringLiteral("xvfb_editor.png"));
    Say(editor.GetTitle().toUtf8().constData());
    // While the GUI thread waits for the player, another thread watches the
    // screen (bare but for the player's window, in its middle): the last
    // picture of the game before the player ends is kept.
    std::atomic<bool> ended = false;
    QImage last;
    std::thread watcher([&] {
      while (!ended) {
        std::this_thread::sleep_for(100ms);
        const QImage screen = ORV::testing::GrabXScreen();
        if (!screen.isNull() && screen.pixel(screen.rect().center()) != screen.pixel(0, 0)) last = screen;
      }
    });
    QTest::keyClick(&editor, Qt::Key_F7);
    ended = true;
    watcher.join();
    if (!last.isNull() && last.save(pictures + QStringLiteral("xvfb_player.png"))) Say("player shown");
    Say("player ended");
    if (QTest::qWaitForWindowExposed(&editor, 5000)) Say("editor back");
    QTest::qWait(800);
    ORV::testing::GrabXScreen().save(pictures + QStringLiteral("xvfb_editor_back.png"));
    editor.Close();
  });
  editor.RunMaximized();
  for (const std::string& message : s.messages.shown) std::fprintf(stderr, "%s\n", message.c_str());
  return s.messages.shown.empty() ? 0 : 1;
}
