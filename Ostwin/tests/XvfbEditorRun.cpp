// orv_xvfb_editor_run <editor folder> <project> <picture folder> [scenario]:
// the editor as main builds it, on the X server that DISPLAY names: it
// opens the project from its command line and fills the screen; then F7
// runs the game in the real player until the player ends (ORV_MAX_FRAMES in
// the environment); the editor's window comes back and closes. One line a
// step on stdout; screenshots in the picture folder. The scenarios:
// - sample (the default): xvfb_editor.png, xvfb_player.png and
//   xvfb_editor_back.png, the player's window where the last shot found it
//   ("player shown at X,Y WxH"); messages go to stderr and fail the run.
// - after-run: the windows mapped after the game ("windows: " and their
//   titles), then a click on the outlook bar's Layer row ("page: " and the
//   page shown); xvfb_after_run.png.
// - script-error: the player's error box ("Error") is waited for until it
//   is drawn, shot (xvfb_script_error.png; "box shown: " the mapped windows'
//   titles, " at X,Y WxH" the box's place) and its OK button clicked; then
//   the editor's messages ("message: " a line); xvfb_script_error_back.png.
// - fatal-error: the same for the player's box of an error it cannot go on
//   after ("Orvane exception"): xvfb_fatal_error.png and
//   xvfb_fatal_error_back.png.
// - fatal-error-term: that box left unanswered; once it is drawn, the
//   player alone gets SIGTERM, as a desktop's "end process" sends it ("box
//   gone", or "box stayed"); then whether any process of the run folder or
//   any the player started still runs ("nothing left", or "left: " how
//   many, which then get SIGKILL); then the editor's messages and the
//   mapped windows' titles ("windows: "): xvfb_fatal_error_term.png and
//   xvfb_fatal_error_term_back.png.
// - clicks: no game; a person's clicks and keys in the editor's windows
//   (XvfbClickScenario.h).
// - long-name: no game; the window of an object named by mebibytes opened
//   and saved by a person's clicks (XvfbClickScenario.h).
// Clicks and keys come from the X server itself (XInput.h).
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EditorSession.h"
#include "GameRun.h"
#include "GuardedApplication.h"
#include "RunFolder.h"
#include "ScreenGrab.h"
#include "XInput.h"
#include "XWindows.h"
#include "XvfbClickScenario.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// How long a step may take on a loaded machine before the run gives it up;
// every wait ends as soon as what it waits for is there.
constexpr int kPatienceMs = 30000;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

QString MappedTitles() {
  QStringList titles;
  for (const ORV::testing::XWindow& w : ORV::testing::MappedXWindows()) titles << w.title;
  return titles.join(QStringLiteral(" | "));
}

std::string Place(const QRect& r) {
  return " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// Waits (kPatienceMs at most) until the window at `r` is drawn: not bare
// black, and the same in two shots a while apart. The last shot. `pause`
// is the while: a sleep on a thread of its own, the event loop on the
// editor's (whose window draws only while it runs).
QImage ShotOnceDrawn(
    const QRect& r, const std::function<void()>& pause = [] { std::this_thread::sleep_for(200ms); }) {
  QImage last;
  for (auto waited = 0ms; waited < milliseconds(kPatienceMs); waited += 200ms) {
    pause();
    QImage shot = ORV::testing::GrabXScreen();
    if (shot.isNull()) continue;
    const QImage box = shot.copy(r);
    bool drawn = false;
    for (int y = 0; y < box.height() && !drawn; ++y)
      for (int x = 0; x < box.width() && !drawn; ++x) drawn = (box.pixel(x, y) & 0xFFFFFF) != 0;
    const bool settled = !last.isNull() && last.copy(r) == box;
    last = shot;
    if (drawn && settled) break;
  }
  return last;
}

// The screen once the editor is back after a run: its window drawn again
// and at rest, as long as a loaded machine takes.
QImage EditorAtRest(ORV::Editor& editor) {
  return ShotOnceDrawn(QRect(editor.mapToGlobal(QPoint(0, 0)), editor.size()), [] { QTest::qWait(200); });
}

void Sample(ORV::Editor& editor, const QString& pictures) {
  ORV::testing::GrabXScreen().save(pictures + QStringLiteral("xvfb_editor.png"));
  Say(editor.GetTitle().toStdString());
  // While the GUI thread waits for the player, another thread watches the
  // screen (bare but for the player's window, in its middle): the last
  // picture of the game before the player ends is kept.
  std::atomic<bool> ended = false;
  QImage last;
  QRect player;
  std::thread watcher([&] {
    while (!ended) {
      std::this_thread::sleep_for(100ms);
      const std::vector<ORV::testing::XWindow> windows = ORV::testing::MappedXWindows();
      const QImage screen = ORV::testing::GrabXScreen();
      if (windows.empty() || screen.isNull()) continue;
      const QRect r = windows.back().rect;
      if (screen.pixel(r.center()) == qRgb(0, 0, 0)) continue;
      last = screen;
      player = r;
    }
  });
  QTest::keyClick(&editor, Qt::Key_F7);
  ended = true;
  watcher.join();
  if (!last.isNull() && last.save(pictures + QStringLiteral("xvfb_player.png")))
    Say("player shown" + Place(player));
  Say("player ended");
  if (QTest::qWaitForWindowExposed(&editor, kPatienceMs)) Say("editor back");
  EditorAtRest(editor).save(pictures + QStringLiteral("xvfb_editor_back.png"));
}

void AfterRun(ORV::Editor& editor, const QString& pictures) {
  QTest::keyClick(&editor, Qt::Key_F7);
  Say("player ended");
  if (QTest::qWaitForWindowExposed(&editor, kPatienceMs)) Say("editor back");
  EditorAtRest(editor);
  Say("windows: " + MappedTitles().toStdString());
  // The outlook bar's Layer row, clicked with the server's own pointer.
  const int layer = ORV::PageOf(ORV::ResourceKind::Layer);
  ORV::testing::XInput().Click(editor.look.mapToGlobal(editor.look.GetView().topLeft() +
                                                       QPoint(40, GUI_EX::OutLook::kRowHeight * layer + 16)));
  (void)QTest::qWaitFor([&] { return editor.pane.GetPage() == layer; }, kPatienceMs);
  Say("page: " + ORV::KindName(editor.pane.GetPage()).toStdString());
  ORV::testing::GrabXScreen().save(pictures + QStringLiteral("xvfb_after_run.png"));
}

// The mapped window titled `caption`, if there is one.
std::optional<ORV::testing::XWindow> MappedWindow(const QString& caption) {
  for (const ORV::testing::XWindow& w : ORV::testing::MappedXWindows())
    if (w.title == caption) return w;
  return std::nullopt;
}

// A process as /proc tells of it: its parent, and whether it still runs
// (not ended and waiting to be reaped). Not running when it is gone.
struct ProcessState {
  pid_t parent = 0;
  bool running = false;
};

ProcessState StateOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  // "pid (name) state parent ...": the name may hold anything, ")" too.
  const std::size_t nameEnd = line.rfind(')');
  ProcessState state;
  char letter = 0;
  if (nameEnd == std::string::npos ||
      std::sscanf(line.c_str() + nameEnd + 1, " %c %d", &letter, &state.parent) != 2)
    return {};
  state.running = letter != 'Z' && letter != 'X';
  return state;
}

// The running processes but this one.
std::vector<pid_t> OtherProcesses() {
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    if (pid != getpid() && StateOf(pid).running) found.push_back(pid);
  }
  return found;
}

// The running processes of the editor folder's run folder: whose program
// lies in it or whose working folder it is.
std::vector<pid_t> RunFolderProcesses(const std::filesystem::path& editorFolder) {
  std::error_code ec;
  const std::filesystem::path run = std::filesystem::canonical(editorFolder, ec) / ORV::kRunFolderName;
  std::vector<pid_t> found;
  for (const pid_t pid : OtherProcesses()) {
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    const std::filesystem::path program = std::filesystem::read_symlink(proc / "exe", ec);
    if (program.parent_path() == run || std::filesystem::read_symlink(proc / "cwd", ec) == run)
      found.push_back(pid);
  }
  return found;
}

// The running children of `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> found;
  for (const pid_t pid : OtherProcesses())
    if (StateOf(pid).parent == parent) found.push_back(pid);
  return found;
}

// Which of the player's processes still run, once the player has been
// ended: any of the run folder's and any the player started (which the
// system hands to another parent once the player has ended).
std::vector<pid_t> LeftOfThePlayer(const std::filesystem::path& editorFolder,
                                   const std::vector<pid_t>& started) {
  std::vector<pid_t> left = RunFolderProcesses(editorFolder);
  for (const pid_t pid : started)
    if (StateOf(pid).running && std::find(left.begin(), left.end(), pid) == left.end()) left.push_back(pid);
  return left;
}

// How the box is done with: its OK button, or SIGTERM to the player.
enum class Dismiss { ClickOk, Terminate };

// The player's box titled `caption`, shot into <shot>.png and dismissed:
// with its OK button, clicked again as a person would while the box stays
// (a loaded machine may show it before it takes clicks), or with SIGTERM
// to the player. Then the editor's messages and <shot>_back.png.
void PlayerBox(ORV::Editor& editor, const QString& pictures, const ORV::testing::RecordedMessages& messages,
               const QString& caption, const QString& shot, const std::filesystem::path& editorFolder,
               Dismiss dismiss) {
  std::atomic<bool> ended = false;
  std::thread watcher([&] {
    bool shown = false;
    for (auto waited = 0ms; !ended && waited < milliseconds(kPatienceMs); waited += 100ms) {
      std::this_thread::sleep_for(100ms);
      const std::optional<ORV::testing::XWindow> box = MappedWindow(caption);
      if (!box) {
        if (shown) return;  // dismissed
        continue;
      }
      if (!shown) {
        ShotOnceDrawn(box->rect).save(pictures + shot + QStringLiteral(".png"));
        Say("box shown: " + MappedTitles().toStdString() + Place(box->rect));
        shown = true;
      }
      if (dismiss == Dismiss::Terminate) {
        // The player is the editor's child, and the editor runs in this
        // process; SIGTERM goes to it alone, as a desktop's "end process"
        // sends it.
        std::vector<pid_t> started;
        for (const pid_t pid : RunFolderProcesses(editorFolder)) {
          if (StateOf(pid).parent != getpid()) continue;
          kill(pid, SIGTERM);
          for (const pid_t child : ChildrenOf(pid)) started.push_back(child);
          started.push_back(pid);
        }
        auto gone = 0ms;
        for (; gone < milliseconds(kPatienceMs) && MappedWindow(caption); gone += 100ms)
          std::this_thread::sleep_for(100ms);
        Say(gone < milliseconds(kPatienceMs) ? "box gone" : "box stayed");
        std::vector<pid_t> left = LeftOfThePlayer(editorFolder, started);
        for (auto waited = 0ms; !left.empty() && waited < milliseconds(kPatienceMs); waited += 100ms) {
          std::this_thread::sleep_for(100ms);
          left = LeftOfThePlayer(editorFolder, started);
        }
        Say(left.empty() ? "nothing left" : "left: " + std::to_string(left.size()) + " processes");
        for (const pid_t pid : left) kill(pid, SIGKILL);
        return;
      }
      // The OK button's middle lies 25 pixels above the box's bottom edge.
      ORV::testing::XInput().Click(box->rect.topLeft() +
                                   QPoint(box->rect.width() / 2, box->rect.height() - 25));
      for (auto gone = 0ms; gone < 3s && MappedWindow(caption); gone += 100ms)
        std::this_thread::sleep_for(100ms);
    }
  });
  QTest::keyClick(&editor, Qt::Key_F7);
  ended = true;
  watcher.join();
  Say("player ended");
  for (const std::string& message : messages.shown)
    for (const QString& line : QString::fromStdString(message).split(QLatin1Char('\n')))
      Say("message: " + line.toStdString());
  if (QTest::qWaitForWindowExposed(&editor, kPatienceMs)) Say("editor back");
  const QImage back = EditorAtRest(editor);
  if (dismiss == Dismiss::Terminate) Say("windows: " + MappedTitles().toStdString());
  back.save(pictures + shot + QStringLiteral("_back.png"));
}

}  // namespace

int main(int argc, char** argv) {
  Upp::GuardedApplication app(argc, argv);
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <editor folder> <project> <picture folder> [scenario]\n", argv[0]);
    return 2;
  }
  const QString pictures = QString::fromLocal8Bit(argv[3]) + QLatin1Char('/');
  const std::string scenario = argc == 5 ? argv[4] : "sample";
  ORV::testing::EditorSession s(argv[1], {argv[2]});
  if (!s.outcome.showWindow) return 1;
  ORV::Editor& editor = *s.editor;
  int failures = 0;
  if (scenario == "clicks")
    ORV::testing::StartClickScenario(editor, pictures, failures);
  else if (scenario == "long-name")
    ORV::testing::StartLongNameScenario(editor, s.project, pictures, failures);
  else
    QTimer::singleShot(1500, &editor, [&] {
      // A loaded machine may take longer than that to show the window.
      if (!QTest::qWaitForWindowExposed(&editor, kPatienceMs)) Say("editor not shown");
      if (scenario == "after-run")
        AfterRun(editor, pictures);
      else if (scenario == "script-error")
        PlayerBox(editor, pictures, s.messages, QStringLiteral("Error"), QStringLiteral("xvfb_script_error"),
                  argv[1], Dismiss::ClickOk);
      else if (scenario == "fatal-error")
        PlayerBox(editor, pictures, s.messages, QStringLiteral("Orvane exception"),
                  QStringLiteral("xvfb_fatal_error"), argv[1], Dismiss::ClickOk);
      else if (scenario == "fatal-error-term")
        PlayerBox(editor, pictures, s.messages, QStringLiteral("Orvane exception"),
                  QStringLiteral("xvfb_fatal_error_term"), argv[1], Dismiss::Terminate);
      else
        Sample(editor, pictures);
      editor.Close();
    });
  editor.RunMaximized();
  if (scenario == "script-error" || scenario == "fatal-error" || scenario == "fatal-error-term") return 0;
  for (const std::string& message : s.messages.shown) std::fprintf(stderr, "%s\n", message.c_str());
  return failures == 0 && s.messages.shown.empty() ? 0 : 1;
}
