// Under a real X server (Xvfb, started here, without a window manager): the
// editor opens a project, F7 plays it in the real player's window, the
// player ends after a number of frames, and the editor's window comes back:
// the sample game; a game after which only the editor must be left, taking
// clicks; a game whose script does not compile, with SDL's message box and
// with the player's own; a game whose window cannot be made, told of in the
// player's box alone, or, when the box is left unanswered and the player
// gets SIGTERM, in the editor's words. And a person's clicks and keys,
// injected into the X server, after clicks in code editors, and on an
// object named by mebibytes. The screenshots
// land in the build folder; what they are probed for is found by the
// windows' places on the server, not at fixed pixels.
//
// The same on any machine: the server offers only the test's own X font
// (XTestFont.h), the locale is C.UTF-8 and HOME a fresh folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QDir>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "CraftedFiles.h"
#include "EditorSession.h"
#include "XTestFont.h"
#include "projectfile/FileBytes.h"
#include "projectfile/ProjectFile.h"
#include "runprojectbuilder.h"
#include "savedformats/GameSettings.h"
#include "XvfbServer.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// One run of the editor harness on a fresh Xvfb: its exit code and output.
// Not finished when no server started; `err` then says why.
struct HarnessRun {
  bool skipped = false, finished = false;
  // Whether the server took the test's X font, which SDL's message box needs.
  bool testFont = false;
  int exitCode = -1;
  std::string out, err;
};

// The folder of the running test's screen shots, made on first use: each
// test has its own, so that tests run side by side in other processes
// never read or remove each other's pictures.
QString ShotDir() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString dir = QStringLiteral(ORV_SHOT_DIR "/") + QString::fromLatin1(test->test_suite_name()) +
                      QLatin1Char('.') + QString::fromLatin1(test->name());
  QDir().mkpath(dir);
  return dir;
}

HarnessRun RunEditorOnXvfb(const QString& project, const QString& scenario, const QString& frames,
                           const QTemporaryDir& dir, const QProcessEnvironment& extra = {}) {
  HarnessRun run;
  const kittest::XvfbServer xvfb;
  if (!xvfb.Installed()) {
    run.skipped = true;
    return run;
  }
  if (xvfb.Display().isEmpty()) {
    run.err = "Xvfb did not start:\n" + xvfb.Failure().toStdString();
    return run;
  }
  const TestXFont font(xvfb.Display(), dir.path() + QStringLiteral("/xfont"));
  run.testFont = font.Offered();
  const std::filesystem::path folder = testing::MakeEditorFolder(
      dir.path().toStdString(), std::filesystem::path(ORVPLAYER_PATH).parent_path());
  const QString home = dir.path() + QStringLiteral("/home");
  QDir().mkpath(home);
  QProcess editor;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(extra);
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), xvfb.Display());
  env.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("x11"));
  env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  env.insert(QStringLiteral("ORV_MAX_FRAMES"), frames);
  // The X client libraries that SDL loads for the player and unloads before
  // it ends keep a few blocks; once they are unloaded the leak checker
  // cannot tell whose those are, and the player would end with its status,
  // which the editor reports. Leaks are checked in every run without a
  // real display; here only the sanitizers' other checks stay on.
  const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
  env.insert(QStringLiteral("ASAN_OPTIONS"),
             asan.isEmpty() ? QStringLiteral("detect_leaks=0") : asan + QStringLiteral(":detect_leaks=0"));
  editor.setProcessEnvironment(env);
  editor.start(QStringLiteral(ORV_XVFB_EDITOR_RUN),
               {QString::fromStdString(folder.string()), project, ShotDir(), scenario});
  run.finished = editor.waitForFinished(300000);  // every step of the harness waits at most 30 s
  run.out = editor.readAllStandardOutput().toStdString();
  run.err = editor.readAllStandardError().toStdString();
  run.exitCode = editor.exitCode();
  if (!run.finished) editor.kill();
  return run;
}

// The place "at X,Y WxH" that follows `prefix` at the start of a line of `out`.
std::optional<QRect> PlaceAfter(const std::string& out, const std::string& prefix) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex("(^|\n)" + prefix + " at (\\d+),(\\d+) (\\d+)x(\\d+)\n")))
    return std::nullopt;
  return QRect(std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]));
}

QString SaveProjectIn(const QTemporaryDir& dir, const std::string& name, const ProjectModel& game) {
  const std::string path = (std::filesystem::path(dir.path().toStdString()) / (name + ".orv")).string();
  NoProgress none;
  RecordedMessages quiet;
  EXPECT_EQ(SaveProject(path, game, none, quiet), SaveResult::Ok);
  return QString::fromStdString(path);
}

// A game whose window cannot be made: wider than any screen.
QString SaveTooWideProjectIn(const QTemporaryDir& dir) {
  ProjectModel game;
  GameSettings tooWide;
  tooWide.width = 100000;
  SetGame(game, tooWide);
  AddLayer(game, "level", MapBlob{});
  return SaveProjectIn(dir, "too_wide", game);
}

// The box that `shot` (a picture of the screen) shows at `place`: on the
// screen, drawn, and the player's own (a light face) or SDL's (which draws
// in its own colours).
void ExpectBoxOfItsKind(const QString& shot, const QRect& place, bool drawn) {
  const QImage screen(shot);
  ASSERT_EQ(screen.size(), QSize(1024, 700));
  ASSERT_TRUE(screen.rect().contains(place)) << "the box lies on the screen";
  const QColor black(Qt::black), light(0xF0, 0xF0, 0xF0);
  EXPECT_NE(screen.pixelColor(place.center()), black) << "the box is drawn";
  EXPECT_EQ(screen.pixelColor(place.left() / 2, place.center().y()), black) << "on the bare screen";
  const QColor face = screen.pixelColor(place.topLeft() + QPoint(2, 2));
  if (drawn)
    EXPECT_EQ(face, light) << "the player's own box";
  else
    EXPECT_TRUE(face != light && face != black) << "SDL's box";
}

TEST(EditorOnXvfb, TheSampleGameRunsInARealWindowAndTheEditorComesBack) {
  QTemporaryDir dir;
  const QString pictures = ShotDir();
  for (const char* name : {"xvfb_editor.png", "xvfb_player.png", "xvfb_editor_back.png"})
    QFile::remove(pictures + QLatin1Char('/') + QLatin1String(name));
  const HarnessRun run = RunEditorOnXvfb(QStringLiteral(ORV_SAMPLE_PROJECT), QStringLiteral("sample"),
                                         QStringLiteral("150"), dir);
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_TRUE(run.finished) << run.out << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::regex_match(
      run.out, std::regex("Orvane - \\[sample\\]\nplayer shown at [^\n]*\nplayer ended\neditor back\n")))
      << run.out << run.err;
  const std::optional<QRect> window = PlaceAfter(run.out, "player shown");
  ASSERT_TRUE(window) << run.out;
  EXPECT_EQ(window->size(), QSize(320, 240)) << "the sample game's window";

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
  // The player's window on the bare screen, the meadow's green in its
  // bottom right corner.
  EXPECT_EQ(player.pixelColor(window->topLeft() + QPoint(300, 230)), QColor(40, 110, 60));
  EXPECT_EQ(player.pixelColor(window->topLeft() / 2), QColor(Qt::black))
      << "the editor is hidden while the game runs";
}

// F7 on a project with one large sprite, one layer and no objects: the
// build takes long enough for the "Working..." box to show. After the game
// only the editor's window is left on the screen, and it takes the next
// click.
TEST(EditorOnXvfb, AfterF7OnlyTheEditorIsLeftAndItTakesClicks) {
  QTemporaryDir dir;
  ProjectModel game;
  QImage noise(1200, 1200, QImage::Format_RGBA8888);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgba(x * 7 ^ y * 13, x * y, y * 3, 255));
  AddSprite(game, "hero", {noise});
  AddLayer(game, "level", MapBlob{});
  const QString project = SaveProjectIn(dir, "one", game);
  QFile::remove(ShotDir() + QStringLiteral("/xvfb_after_run.png"));

  const HarnessRun run = RunEditorOnXvfb(project, QStringLiteral("after-run"), QStringLiteral("20"), dir);
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_TRUE(run.finished) << run.out << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // One window, the editor's, whatever the server makes of its title's brackets.
  EXPECT_TRUE(
      std::regex_match(run.out, std::regex("player ended\neditor back\nwindows: Orvane - [^|\n]*one[^|\n]*\n"
                                           "page: Layer\n")))
      << run.out << run.err;
  const QImage shot(ShotDir() + QStringLiteral("/xvfb_after_run.png"));
  ASSERT_EQ(shot.size(), QSize(1024, 700));
  EXPECT_GT(shot.pixelColor(600, 400).lightness(), 200) << "the editor's pane, no box over it";
}

// An undeclared name in an object's Create event: the player shows its
// "error" box on the display; once it is dismissed with its OK button, the
// editor says why the game did not start, with the object, the event and
// the line.
// The box is SDL's where the display has the X fonts it needs (as the
// test's server does); the player's own, drawn one where it has not, or
// when ORV_DRAWN_MESSAGE_BOX asks for it. The shot of the box is probed
// inside the box's window as the server places it.
void ExpectScriptErrorBox(const QProcessEnvironment& extra, bool drawn) {
  QTemporaryDir dir;
  ProjectModel game;
  AddObject(game, "ball", {"x = nothing_here;", "", "", ""});
  AddLayer(game, "level", MapBlob{});
  const QString project = SaveProjectIn(dir, "broken", game);
  QFile::remove(ShotDir() + QStringLiteral("/xvfb_script_error.png"));

  const HarnessRun run =
      RunEditorOnXvfb(project, QStringLiteral("script-error"), QStringLiteral("20"), dir, extra);
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  if (!drawn && !run.testFont)
    GTEST_SKIP() << "the X server did not take the test's X font, so SDL's box cannot show";
  ASSERT_TRUE(run.finished) << run.out << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::regex expected(
      "box shown: Error at [^\n]*\n"
      "player ended\n"
      "message: The game did not start: its script does not compile\\.\n"
      "message: object ball, Create, line 1: unknown name 'nothing_here' \\(main\\.script, line \\d+\\)\n"
      "message: Run folder: .*\n"
      "editor back\n");
  EXPECT_TRUE(std::regex_match(run.out, expected)) << run.out << run.err;
  const std::optional<QRect> place = PlaceAfter(run.out, "box shown: Error");
  ASSERT_TRUE(place) << run.out;
  ExpectBoxOfItsKind(ShotDir() + QStringLiteral("/xvfb_script_error.png"), *place, drawn);
}

TEST(EditorOnXvfb, AScriptThatDoesNotCompileShowsSdlsBoxAndTheEditorSaysWhy) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("ORV_DRAWN_MESSAGE_BOX"), QString());
  ExpectScriptErrorBox(env, false);
}

TEST(EditorOnXvfb, AScriptThatDoesNotCompileShowsThePlayersOwnBoxWhenAskedAndTheEditorSaysWhy) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("ORV_DRAWN_MESSAGE_BOX"), QStringLiteral("1"));
  ExpectScriptErrorBox(env, true);
}

// A game whose window cannot be made (wider than any screen): the player
// tells why in its own box ("Orvane exception", SDL's or its own drawn one)
// and ends; once the box is dismissed with its OK button, the editor comes
// back with nothing more to say, no box of its own over it.
TEST(EditorOnXvfb, APlayerThatToldWhyInItsOwnBoxIsNotFollowedByTheEditorsBox) {
  QTemporaryDir dir;
  const QString project = SaveTooWideProjectIn(dir);
  for (const char* name : {"xvfb_fatal_error.png", "xvfb_fatal_error_back.png"})
    QFile::remove(ShotDir() + QStringLiteral("/") + QLatin1String(name));

  const HarnessRun run = RunEditorOnXvfb(project, QStringLiteral("fatal-error"), QStringLiteral("20"), dir);
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_TRUE(run.finished) << run.out << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::regex_match(
      run.out, std::regex("box shown: Orvane exception at [^\n]*\nplayer ended\neditor back\n")))
      << run.out << run.err;
  const std::optional<QRect> place = PlaceAfter(run.out, "box shown: Orvane exception");
  ASSERT_TRUE(place) << run.out;
  const QImage box(ShotDir() + QStringLiteral("/xvfb_fatal_error.png"));
  ASSERT_EQ(box.size(), QSize(1024, 700));
  ASSERT_TRUE(box.rect().contains(*place)) << "the box lies on the screen";
  EXPECT_NE(box.pixelColor(place->center()), QColor(Qt::black)) << "the box is drawn";
  const QImage back(ShotDir() + QStringLiteral("/xvfb_fatal_error_back.png"));
  ASSERT_EQ(back.size(), QSize(1024, 700));
  EXPECT_GT(back.pixelColor(place->center()).lightness(), 200) << "the editor's pane, no box over it";
}

// A game whose window cannot be made, its box (SDL's, or the player's own
// drawn one) left unanswered: SIGTERM to the player alone, as a desktop's
// "end process" sends it, ends the player promptly, by that signal, and its
// box goes with it, and so does any process it started (SDL draws its box
// in a copy of the player): nothing of the run is left, and only the
// editor's window. Nobody closed the box, so the log does not say it was;
// the editor tells how the player ended.
void ExpectAnUnansweredBoxToEndOnSigterm(const QProcessEnvironment& extra, bool drawn) {
  QTemporaryDir dir;
  const QString project = SaveTooWideProjectIn(dir);
  QFile::remove(ShotDir() + QStringLiteral("/xvfb_fatal_error_term.png"));

  const HarnessRun run =
      RunEditorOnXvfb(project, QStringLiteral("fatal-error-term"), QStringLiteral("20"), dir, extra);
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  if (!drawn && !run.testFont)
    GTEST_SKIP() << "the X server did not take the test's X font, so SDL's box cannot show";
  ASSERT_TRUE(run.finished) << run.out << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(
      run.out, m,
      std::regex(
          "box shown: Orvane exception at [^\n]*\n"
          "box gone\n"
          "nothing left\n"
          "player ended\n"
          "message: The game ended unexpectedly: the player was stopped by signal 15 \\(SIGTERM\\)\\.\n"
          "message: Run folder: ([^\n]*)\n"
          "editor back\n"
          "windows: Orvane - [^|\n]*\n")))
      << run.out << run.err;
  const std::string log = ReadFileBytes(std::filesystem::path(m[1].str()) / "log.log").value_or("");
  EXPECT_TRUE(log.ends_with("Script system initiating ok.\n")) << "no line after the error: " << log;
  const std::optional<QRect> place = PlaceAfter(run.out, "box shown: Orvane exception");
  ASSERT_TRUE(place) << run.out;
  ExpectBoxOfItsKind(ShotDir() + QStringLiteral("/xvfb_fatal_error_term.png"), *place, drawn);
}

TEST(EditorOnXvfb, SigtermEndsAPlayerWhoseSdlBoxIsLeftUnanswered) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("ORV_DRAWN_MESSAGE_BOX"), QString());
  ExpectAnUnansweredBoxToEndOnSigterm(env, false);
}

TEST(EditorOnXvfb, SigtermEndsAPlayerWhoseOwnBoxIsLeftUnanswered) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("ORV_DRAWN_MESSAGE_BOX"), QStringLiteral("1"));
  ExpectAnUnansweredBoxToEndOnSigterm(env, true);
}

// A person's clicks and keys from the X server itself: Ctrl+F1 in the main
// window, and a click in each kind of code editor followed by clicks on
// other controls of its window and of the main window.
TEST(EditorOnXvfb, ClicksAfterACodeEditorReachTheirControls) {
  QTemporaryDir dir;
  const QString pictures = ShotDir();
  const QStringList shots = {"xvfb_ctrl_f1.png", "xvfb_calculator.png", "xvfb_object.png", "xvfb_script.png"};
  for (const QString& name : shots) QFile::remove(pictures + QLatin1Char('/') + name);
  const HarnessRun run = RunEditorOnXvfb(QStringLiteral(ORV_SAMPLE_PROJECT), QStringLiteral("clicks"),
                                         QStringLiteral("150"), dir);
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_TRUE(run.finished) << run.out << run.err;
  EXPECT_EQ(run.out,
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
      << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const QString& name : shots)
    EXPECT_EQ(QImage(pictures + QLatin1Char('/') + name).size(), QSize(1024, 700)) << name.toStdString();
}

// An object named by 17 MiB of letters, in a file of a few KB: a person's
// double-click opens its window, whose title the X server holds only the
// start of (the whole name was once a request the server refused, which
// ended the editor with status 1), and "Save" keeps the whole name.
TEST(EditorOnXvfb, AnObjectNamedByMebibytesOpensItsWindowAndKeepsItsName) {
  QTemporaryDir dir;
  CraftedProject crafted;
  crafted.events = {{std::string(std::size_t{17} << 20, 'o'), ""}};
  const QString project = dir.path() + QStringLiteral("/long_name.orv");
  std::ofstream(project.toStdString(), std::ios::binary) << ProjectFile(CraftedContainer(crafted));
  QFile::remove(ShotDir() + QStringLiteral("/xvfb_long_name.png"));

  const HarnessRun run = RunEditorOnXvfb(project, QStringLiteral("long-name"), QStringLiteral("20"), dir);
  if (run.skipped) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_TRUE(run.finished) << run.out << run.err;
  EXPECT_EQ(run.out,
            "ok: the X server takes injected input\n"
            "ok: a double-click on the object opens its window\n"
            "ok: the X server shows the window titled with the name's start\n"
            "ok: no more of the name than a line shows\n"
            "ok: Save ends the window\n"
            "ok: the name is kept whole\n")
      << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(QImage(ShotDir() + QStringLiteral("/xvfb_long_name.png")).size(), QSize(1024, 700));
}

}  // namespace
}  // namespace ORV
