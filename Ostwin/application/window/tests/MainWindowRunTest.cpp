// F7 in the main window through the real player: a project made with the
// window's own commands (an object, then a layer whose editor places the
// object over a coloured background) is built into the run folder, played by
// the player copied there for a few frames, and the window, hidden meanwhile,
// comes back with the project as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "EditorFixture.h"
#include "MainWindowClicks.h"
#include "filebytes.h"
#include "mapblob.h"
#include "MouseInput.h"
#include "Progress.h"
#include "projectfile.h"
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
  bool RunAndWait(const fs::path& program) override {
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
  bool RunAndWait(const fs::path&) override {
    windowsWhileRunning = ProgressWindows();
    return true;
  }
  int windowsWhileRunning = -1;
};

// The run's "Working..." box counts the steps the run really takes and goes
// when the run's work is done: with one sprite, one layer and no objects
// it stood over the game and over the editor after it, holding the editor
// until Cancel.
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

// An undeclared name in an object's Create event: the player cannot load
// the game's script and ends at once. The person who pressed F7 is told
// why, in the compiler's own words, with the script and the line.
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
  EXPECT_EQ(said.rfind("The game did not start: its script does not compile.\nmain.script, line ", 0), 0u)
      << said;
  EXPECT_NE(said.find(": unknown name 'nothing_here'"), std::string::npos) << said;
  EXPECT_TRUE(e.isVisible());
  EXPECT_EQ(e.GetTitle(), QStringLiteral("Orvane - [broken]"));
}

}  // namespace
}  // namespace ORV
