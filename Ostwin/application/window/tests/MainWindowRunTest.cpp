// F7 in the main window through the real player: a project made with the
// window's own commands (an object, then a layer whose editor places the
// object over a coloured background) is built into the run folder, played by
// the player copied there for a few frames, and the window, hidden meanwhile,
// comes back with the project as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>

#include "EditorFixture.h"
#include "MainWindowClicks.h"
#include "projectfile/FileBytes.h"
#include "savedformats/GameSettings.h"
#include "savedformats/MapBlob.h"
#include "MouseInput.h"
#include "Progress.h"
#include "projectfile/ProjectFile.h"
#include "RunFolder.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;
namespace fs = std::filesystem;

constexpr std::uint32_t kBackground = 0x005AA01E;  // RGB(30, 160, 90), red in the low byte

// The layer window: places one instance of the project's first object over
// the background and saves.
class PlacingLayerWindow final : public EditorWindow {
 public:
  explicit PlacingLayerWindow(const ProjectModel& project) : project_(project) {}
  void SetItemName(const std::string&) override {}
  void Load(ItemValue copy) override { layer_ = std::get<LayerRecord>(std::move(copy)); }
  int Execute() override { return 1; }
  ItemValue Store() override {
    MapBlob map;
    map.nextInstanceId = 1;
    map.instances = {{0, std::uint16_t(project_.Objects().at(0).id), 0, 40, 30}};
    map.background = kBackground;
    layer_.mapBlob = WriteMapBlob(map);
    return layer_;
  }

 private:
  const ProjectModel& project_;
  LayerRecord layer_;
};

// The real launcher, noting whether the window was shown while it ran.
struct WatchingLauncher final : PlayerLauncher {
  std::optional<PlayerEnd> RunAndWait(const fs::path& program) override {
    shownWhileRunning = window && window->isVisible();
    ++runs;
    return real.RunAndWait(program);
  }
  ProcessLauncher real;
  const QWidget* window = nullptr;
  bool shownWhileRunning = true;
  int runs = 0;
};

TEST(MainWindowRun, F7PlaysTheProjectInTheRealPlayer) {
  WatchingLauncher launcher;
  EditorFixture f({}, &launcher);
  fs::copy_file(ORVPLAYER_PATH, f.Folder() / kPlayerName, fs::copy_options::overwrite_existing);
  const fs::path frames = f.Folder() / "frames";
  fs::create_directories(frames);
  ::setenv("ORV_MAX_FRAMES", "3", 1);
  ::setenv("ORV_FRAME_DUMP", frames.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  f.factory.Register(ResourceKind::Layer,
                     [&](EditorHost&) { return std::make_unique<PlacingLayerWindow>(f.project); });

  Editor& e = *f.editor;
  launcher.window = &e;
  e.SetRect(0, 0, 900, 600);
  e.Open();
  e.SyncLayout();
  ClickCreate(e, PageOf(ResourceKind::Object));
  ClickCreate(e, PageOf(ResourceKind::Layer));
  ASSERT_EQ(f.project.Count(ResourceKind::Layer), 1);
  const std::string title = e.GetTitle().toStdString();
  ASSERT_EQ(title, "Orvane*");

  QTest::keyClick(&e, Qt::Key_F7);
  ::unsetenv("ORV_MAX_FRAMES");
  ::unsetenv("ORV_FRAME_DUMP");

  ASSERT_EQ(launcher.runs, 1) << (f.messages.shown.empty() ? "" : f.messages.shown[0]);
  EXPECT_FALSE(launcher.shownWhileRunning) << "the window is hidden while the game runs";
  EXPECT_TRUE(e.isVisible()) << "and shown again after it";
  EXPECT_EQ(e.GetTitle().toStdString(), title) << "the project is as it was, still modified";
  EXPECT_TRUE(f.messages.shown.empty());

  const fs::path run = f.Folder() / kRunFolderName;
  for (const char* name : {kRunProgramName, "main.script", "data"})
    EXPECT_TRUE(fs::is_regular_file(run / name)) << name;
  const std::string log = ReadFileBytes(run / "log.log").value_or("");
  EXPECT_NE(log.find("Layer: " + f.project.Layers().at(0).name + " (object count: 1)"), std::string::npos)
      << log;
  EXPECT_NE(log.find("The End."), std::string::npos) << log;

  const QImage frame(QString::fromStdString((frames / "00002.png").string()));
  ASSERT_FALSE(frame.isNull()) << "the player drew its frames";
  EXPECT_EQ(frame.pixelColor(frame.width() - 2, frame.height() - 2), QColor(30, 160, 90));
}

// The game saved as <name>.orv, then opened in the shown window with Ctrl+O.
void OpenWithCtrlO(EditorFixture& f, const ProjectModel& game, const std::string& name) {
  NoProgress none;
  RecordedMessages quiet;
  ASSERT_EQ(SaveProject(f.Path(name + ".orv"), game, none, quiet), SaveResult::Ok);
  Editor& e = *f.editor;
  e.SetRect(0, 0, 900, 600);
  e.Open();
  f.files.answers.push_back(f.Path(name + ".orv"));
  QTest::keyClick(&e, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(e.GetTitle().toStdString(), "Orvane - [" + name + "]");
}

// The kit's progress windows alive, shown or not.
int ProgressWindows() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) count += dynamic_cast<GUI_EX::Progress*>(w) != nullptr;
  return count;
}

// Notes, when the game starts, whether a progress window is still there.
struct ProgressWatchingLauncher final : PlayerLauncher {
  std::optional<PlayerEnd> RunAndWait(const fs::path&) override {
    windowsWhileRunning = ProgressWindows();
    return PlayerEnd{};
  }
  int windowsWhileRunning = -1;
};

// The run's "Working..." box goes when the run's work is done, whatever its
// total: a box left behind stands over the game and over the editor after
// it, holding the editor until Cancel.
TEST(MainWindowRun, NoWorkingBoxIsLeftOverTheGameOrTheEditorAfterF7) {
  ProgressWatchingLauncher launcher;
  KitProgress bar;
  EditorFixture f({}, &launcher, &bar);
  ProjectModel game;
  AddSprite(game, "hero", {Filled(64, 64, Qt::red)});
  AddLayer(game, "level", MapBlob{});
  Editor& e = *f.editor;
  ASSERT_NO_FATAL_FAILURE(OpenWithCtrlO(f, game, "one"));
  ASSERT_EQ(ProgressWindows(), 0);

  QTest::keyClick(&e, Qt::Key_F7);
  EXPECT_EQ(launcher.windowsWhileRunning, 0) << "the box is gone before the game starts";
  EXPECT_EQ(ProgressWindows(), 0) << "and after it";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(f.messages.shown.empty());
  // The editor takes the next click: the outlook bar's Layer row.
  const int layerPage = PageOf(ResourceKind::Layer);
  ASSERT_NE(e.look.GetCursor(), layerPage);
  const QPoint row = e.look.GetView().topLeft() + QPoint(40, GUI_EX::OutLook::kRowHeight * layerPage + 16);
  kittest::ClickAt(e, e.look, row);
  EXPECT_EQ(e.pane.GetPage(), layerPage);
}

// Each job the progress is started for: its text, its total, the steps
// taken, whether it was held for the job to finish it, and whether it was.
struct RecordedBar final : Progress {
  struct Job {
    std::string text;
    int total = 0, steps = 0;
    bool held = false, finished = false;
  };
  void Start(std::string_view text, int total) override { jobs.push_back({std::string(text), total}); }
  void StartHeld(std::string_view text, int total) override {
    Start(text, total);
    jobs.back().held = true;
  }
  bool Step() override {
    if (!jobs.empty()) ++jobs.back().steps;
    return true;
  }
  void Finish() override {
    if (!jobs.empty()) jobs.back().finished = true;
  }
  std::vector<Job> jobs;
};

// F7's "Build..." bar counts the project's sprites and 24. The run asks it
// for a step twelve times of its own and once for each piece of the data
// file (the header, the sprite count, each sprite, each object, the
// objects' end, each layer, the layers' end, each of the eight skins, the
// last), so the bar is full before the run ends and the box waits for it.
TEST(MainWindowRun, F7sBuildBarCountsTheSpritesAnd24) {
  const struct { int sprites, objects, layers; } cases[] = {{0, 0, 1}, {2, 1, 1}, {3, 4, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.sprites << " sprites, " << c.objects << " objects, " << c.layers << " layers");
    RecordedBar bar;
    EditorFixture f({}, nullptr, &bar);
    ProjectModel game;
    for (int i = 0; i < c.sprites; ++i)
      AddSprite(game, "sprite" + std::to_string(i), {Filled(8, 8, Qt::red)});
    for (int i = 0; i < c.objects; ++i) AddObject(game, "object" + std::to_string(i));
    for (int i = 0; i < c.layers; ++i) AddLayer(game, "layer" + std::to_string(i), MapBlob{});
    ASSERT_NO_FATAL_FAILURE(OpenWithCtrlO(f, game, "game"));
    bar.jobs.clear();

    QTest::keyClick(f.editor.get(), Qt::Key_F7);
    ASSERT_EQ(f.launcher.started.size(), 1u) << (f.messages.shown.empty() ? "" : f.messages.shown[0]);
    ASSERT_EQ(bar.jobs.size(), 1u);
    const RecordedBar::Job& build = bar.jobs[0];
    EXPECT_EQ(build.text, "Build...");
    EXPECT_EQ(build.total, c.sprites + 24);
    EXPECT_EQ(build.steps, 12 + 2 + c.sprites + c.objects + 1 + c.layers + 1 + 8 + 1);
    EXPECT_TRUE(build.held) << "the box is not to go when the bar is full";
    EXPECT_TRUE(build.finished);
  }
}

// The kit's box: started plainly it goes at its last step; held, it stays
// past its total, the bar full, until the job finishes it.
TEST(MainWindowRun, AHeldWorkingBoxStaysPastItsTotalUntilFinished) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "plain");
    KitProgress bar;
    if (held)
      bar.StartHeld("Build...", 2);
    else
      bar.Start("Save...", 2);
    std::vector<int> alive;
    for (int step = 0; step < 3; ++step) {
      EXPECT_TRUE(bar.Step());
      alive.push_back(ProgressWindows());
    }
    const std::vector<int> expected = held ? std::vector<int>{1, 1, 1} : std::vector<int>{1, 0, 0};
    EXPECT_EQ(alive, expected);
    bar.Finish();
    EXPECT_EQ(ProgressWindows(), 0);
  }
}

// An undeclared name in an object's Create event: the player cannot load
// the game's script and ends at once. The person who pressed F7 is told
// why, in the compiler's own words, with the object, the event and the line.
TEST(MainWindowRun, F7OnAScriptThatDoesNotCompileSaysWhy) {
  ProcessLauncher real;
  EditorFixture f({}, &real);
  fs::copy_file(ORVPLAYER_PATH, f.Folder() / kPlayerName, fs::copy_options::overwrite_existing);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ProjectModel game;
  AddObject(game, "ball", {"x = nothing_here;", "", "", ""});
  AddLayer(game, "level", MapBlob{});
  Editor& e = *f.editor;
  ASSERT_NO_FATAL_FAILURE(OpenWithCtrlO(f, game, "broken"));

  QTest::keyClick(&e, Qt::Key_F7);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  const std::string& said = f.messages.shown[0];
  EXPECT_EQ(said.rfind("The game did not start: its script does not compile.\n"
                       "object ball, Create, line 1: unknown name 'nothing_here' (main.script, line ",
                       0),
            0u)
      << said;
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(e.GetTitle(), QStringLiteral("Orvane - [broken]"));
}

// A script that does not compile where the person wrote it: an object's
// Run event with a broken line 7, a script item, a static variable. F7 tells
// the place in the project's words and the main script's line after it,
// which is the line the person wrote, as the player read it.
TEST(MainWindowRun, F7NamesTheItemTheEventAndTheLineOfACompileError) {
  const std::string run = "a = 1;\nb = 2;\nc = 3;\n\nif (a == 1)\n{\nd = = 4;\n}";
  const struct {
    const char* what;
    std::function<void(ProjectModel&)> add;
    std::string line;   // the broken line, as the main script holds it
    std::string place;  // what the message names
  } cases[] = {
      {"an object's event",
       [&](ProjectModel& g) {
         AddObject(g, "ball", {"", run, "", ""});
       },
       "d = = 4;", "object ball, Run, line 7"},
      {"a script item", [](ProjectModel& g) { AddScript(g, "init", "x = 1;\ny = (2;\nz = 3;"); }, "y = (2;",
       "script init, line 2"},
      {"a static variable",
       [](ProjectModel& g) {
         SetStatics(g, {{"speed", "4"}, {"limit", "3 +"}});
       },
       "var limit = 3 +;", "static variable limit"},
  };
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProcessLauncher real;
    EditorFixture f({}, &real);
    fs::copy_file(ORVPLAYER_PATH, f.Folder() / kPlayerName, fs::copy_options::overwrite_existing);
    ProjectModel game;
    c.add(game);
    AddLayer(game, "level", MapBlob{});
    ASSERT_NO_FATAL_FAILURE(OpenWithCtrlO(f, game, "broken"));

    QTest::keyClick(f.editor.get(), Qt::Key_F7);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    const std::string& said = f.messages.shown[0];
    const std::string head = "The game did not start: its script does not compile.\n" + c.place + ": ";
    ASSERT_EQ(said.rfind(head, 0), 0u) << said;
    // The main script's line, after the place, is the broken line.
    const std::size_t at = said.find(" (main.script, line ");
    ASSERT_NE(at, std::string::npos) << said;
    const int line = std::atoi(said.c_str() + at + std::strlen(" (main.script, line "));
    const fs::path folder = f.Folder() / kRunFolderName;
    const auto lines = ScriptLines(ReadFileBytes(folder / "main.script").value_or(""));
    ASSERT_TRUE(line >= 1 && line <= int(lines.size())) << said;
    EXPECT_EQ(lines[std::size_t(line - 1)], c.line) << said;
    EXPECT_EQ(said.substr(said.find(")\n") + 1), "\nRun folder: " + folder.string()) << said;
  }
}

// A player that breaks off by a signal, or with a failing exit status, is
// no game that ended: F7 says how it ended and names the run folder, the
// private one in the cache when the editor's folder cannot be written.
// A player that ends well leaves nothing to say. So does the real player
// after its own box that a person closed (EditorOnXvfb); but without a
// display it can show no box for a game whose window cannot be made (wider
// than any screen), and F7 tells of the failure itself, the error lying in
// the run folder's log. A log that an earlier run left in the run folder
// speaks for none of these ends.
TEST(MainWindowRun, F7ToAPlayerThatBreaksOffSaysHowItEndedUnlessItSaidWhy) {
  const std::string earlierBox =
      "Orvane Started...\n\nScript system initiating ok.\nError box shown: Orvane exception\n";
  const std::string earlierScriptFailure = "Orvane Started...\n\nCannot load script 'main.script'.\n";
  const struct {
    const char* what;
    const char* end;  // how the stand-in player ends; none: the real player runs a game too wide
    bool editorFolderWritable;
    std::optional<std::string> earlierLog;
    const char* message;  // before the run folder's line; none for nothing said
  } cases[] = {
      {"a crash", "signal 11", true, std::nullopt,
       "The game ended unexpectedly: the player was stopped by signal 11 (SIGSEGV)."},
      {"a failing status", "exit 3", true, std::nullopt,
       "The game ended unexpectedly: the player ended with exit status 3."},
      {"a good end", "exit 0", true, std::nullopt, nullptr},
      {"a box the player cannot show", nullptr, true, std::nullopt,
       "The game ended unexpectedly: the player ended with exit status 1."},
      {"a box the player cannot show, beside a read-only editor", nullptr, false, std::nullopt,
       "The game ended unexpectedly: the player ended with exit status 1."},
      {"the box's status without its line, an earlier run's box left in its log", "exit 1", true, earlierBox,
       "The game ended unexpectedly: the player ended with exit status 1."},
      {"a crash, an earlier run's script failure left", "signal 11", true, earlierScriptFailure,
       "The game ended unexpectedly: the player was stopped by signal 11 (SIGSEGV)."},
      {"a crash beside a read-only editor", "signal 11", false, std::nullopt,
       "The game ended unexpectedly: the player was stopped by signal 11 (SIGSEGV)."},
      {"a good end beside a read-only editor", "exit 0", false, std::nullopt, nullptr},
  };
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A player that ends after its box frees nothing; only the leak checker
  // would object, and it would end the player with a status of its own.
  const char* const asan = std::getenv("ASAN_OPTIONS");
  const std::string sanitizer = asan ? asan : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel game;
    AddLayer(game, "level", MapBlob{});
    if (!c.end) {
      GameSettings tooWide;
      tooWide.width = 100000;
      SetGame(game, tooWide);
    }
    ProcessLauncher real;
    EditorFixture f({}, &real, nullptr, [&](const fs::path&) { return c.editorFolderWritable; });
    fs::copy_file(c.end ? ORV_STANDIN_PLAYER_PATH : ORVPLAYER_PATH, f.Folder() / kPlayerName,
                  fs::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(OpenWithCtrlO(f, game, "game"));
    const fs::path folder =
        c.editorFolderWritable ? f.Folder() / kRunFolderName : f.Folder() / "cache" / kRunFolderName;
    if (c.earlierLog) {
      fs::create_directories(folder);
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
      ASSERT_TRUE(WriteFileChecked(folder / "log.log", *c.earlierLog));
    }
    if (c.end) ::setenv("ORV_STANDIN_END", c.end, 1);
    ::setenv("ASAN_OPTIONS", (sanitizer + (sanitizer.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);

    QTest::keyClick(f.editor.get(), Qt::Key_F7);
    ::unsetenv("ORV_STANDIN_END");
    if (asan)
      ::setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
    else
      ::unsetenv("ASAN_OPTIONS");
    EXPECT_TRUE(fs::is_regular_file(folder / kRunProgramName)) << "the run was built in " << folder;
    EXPECT_EQ(fs::exists(f.Folder() / kRunFolderName), c.editorFolderWritable);
    EXPECT_TRUE(f.editor->isVisible());
    if (!c.end) {
      const std::string log = ReadFileBytes(folder / "log.log").value_or("");
      EXPECT_TRUE(
          log.ends_with("Script system initiating ok.\nOrvane exception\nFile: '.\\Core\\WindowWin'\n"
                        "Function: 'Window::Create'\nLine: 64'\nError: 'Can't create window'\n"))
          << "the error came when the window was to be made, and no box was shown: " << log;
    }
    if (!c.message) {
      EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.at(0);
      continue;
    }
    EXPECT_EQ(f.messages.shown,
              (std::vector<std::string>{std::string(c.message) + "\nRun folder: " + folder.string()}));
  }
}

}  // namespace
}  // namespace ORV
