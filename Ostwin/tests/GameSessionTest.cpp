// A game made in the editor as a person makes it, end to end: the main
// window and the registry's editor windows driven by real mouse and key
// events (only the project file dialog and the colour chooser answer from a
// script); the project saved, the editor started again with it on the
// command line, the game run with F7 through the real launcher into the
// real player, which plays headless with recorded arrow keys and dumps its
// frames. The saved project also loads and saves again to the same bytes.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "EditorSession.h"
#include "GUIEditor.h"
#include "LayerView.h"
#include "MouseInput.h"
#include "ObjectView.h"
#include "OtherView.h"
#include "RunFolder.h"
#include "ScriptView.h"
#include "filebytes.h"
#include "gamesettings.h"
#include "mapblob.h"
#include "objectblob.h"
#include "staticvariables.h"

namespace ORV {
namespace {

namespace fs = std::filesystem;
using namespace ORV::testing;
using K = ResourceKind;

const QColor kBackground(30, 90, 120);
constexpr QRgb kHeroColour = 0xFFFFFF00u;  // draw_color(16776960)
const char* const kText = "Hello from Orvane";

// --- what a person does with the mouse and the keys ---

void ClickOn(QWidget& window, QWidget& ctrl) {
  kittest::MouseInput(window).Click(ctrl.mapTo(&window, ctrl.rect().center()));
}
void ClickAt(QWidget& window, QWidget& ctrl, QPoint p) {
  kittest::MouseInput(window).Click(ctrl.mapTo(&window, p));
}

// An outlook bar's row, clicked.
void ClickRow(QWidget& window, GUI_EX::OutLook& look, int row) {
  ClickAt(window, look, look.GetView().topLeft() + QPoint(40, GUI_EX::OutLook::kRowHeight * row + 16));
}

// A ribbon tab, clicked on its label.
void ClickTab(GUI_EX::TopWindowEx& window, GUI_EX::Ribbon& ribbon, int tab) {
  GUI_EX::RibbonTabBar& bar = ribbon.tabBar;
  kittest::MouseInput(window).Click(bar.mapTo(&window, bar.tabs.at(std::size_t(tab)).label.rect.center()));
  window.SyncLayout();
}

// Replaces the text in the cell editor that a double click opened.
void EditCell(OtherView& w, SettingsTable& table, int row, int column, const QString& text) {
  kittest::MouseInput(w).DoubleClick(
      table.mapTo(&w, table.CellRect(row, column).center() + table.GetView().topLeft()));
  QLineEdit& line = table.TextEditor().IsShown() ? table.TextEditor().Line() : table.NumberEditor().Line();
  line.selectAll();
  QTest::keyClick(&line, Qt::Key_Delete);
  QTest::keyClicks(&line, text);
  QTest::keyClick(&line, Qt::Key_Return);
}

// The main window's pane: the row's icon of the current page.
QPoint OnRow(Editor& e, int row) {
  GUI_EX::ListView& list = e.pane.List(e.pane.GetPage());
  list.LayoutItems();
  const auto& it = list.items.at(std::size_t(row));
  return list.mapTo(&e, list.GetView().topLeft() + QPoint(it.x + it.cx / 2, it.y + it.cx / 2));
}

// The user in the window that a modal run opened; one step at a time.
using Step = std::function<void(Upp::Ctrl&)>;

struct ModalSteps {
  ModalSteps()
      : driver([this](Upp::Ctrl& w) {
          static_cast<GUI_EX::TopWindowEx&>(w).SyncLayout();
          ASSERT_FALSE(steps.empty()) << "a window opened that nobody expected";
          Step step = std::move(steps.front());
          steps.pop_front();
          step(w);
        }) {}
  std::deque<Step> steps;
  kittest::ScopedModalDriver driver;
};

// A window that was opened at its creation is closed again unchanged, as
// its caption's close button does.
void CloseUnchanged(Upp::Ctrl& w) { static_cast<GUI_EX::TopWindowEx&>(w).Close(); }

template <class View>
View& As(Upp::Ctrl& w) {
  View* view = dynamic_cast<View*>(&w);
  EXPECT_NE(view, nullptr) << "another window than expected";
  return *view;
}

// --- what the game is ---

struct Game {
  std::string script, hero, rock;  // the item names the editor gave
};

std::string RunText(const Game& g) { return g.script + "();"; }
std::string DrawText() {
  return std::string(
             "draw_color(16776960, 255); draw_rect(px, py, px + 15, py + 15, 1); "
             "draw_color(16777215, 255); draw_text(8, 8, \"") +
         kText + "\");";
}
const char* const kMove =
    "if (key_get() == 39) px = px + 8; if (key_get() == 37) px = px - 8; "
    "if (key_get() == 40) py = py + 8; if (key_get() == 38) py = py - 8;";

// --- the frames the player dumped ---

std::vector<QImage> Frames(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<QImage> frames;
  for (const fs::path& f : files)
    frames.push_back(QImage(QString::fromStdString(f.string())).convertToFormat(QImage::Format_RGB32));
  return frames;
}

// The top left corner of the hero's 15 x 15 square, (-1, -1) when none.
QPoint HeroAt(const QImage& frame) {
  for (int y = 0; y + 14 < frame.height(); ++y)
    for (int x = 0; x + 14 < frame.width(); ++x)
      if (frame.pixel(x, y) == kHeroColour && frame.pixel(x + 14, y + 14) == kHeroColour &&
          (x == 0 || frame.pixel(x - 1, y) != kHeroColour) &&
          (y == 0 || frame.pixel(x, y - 1) != kHeroColour))
        return {x, y};
  return {-1, -1};
}

// Pixels of the area near white (the text's glyphs are smoothed).
int WhitePixels(const QImage& frame, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = frame.pixel(x, y);
      n += qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
    }
  return n;
}

// The whole making of the game in the first editor; answers the names.
Game MakeTheGame(EditorSession& s, const std::string& projectPath) {
  Editor& e = *s.editor;
  Game g;
  ModalSteps modal;
  s.colors.answer = kBackground;

  // Items from the "Create" tab; each opens at once and is closed again.
  ClickTab(e, e.ribbon, 1);
  for (K kind : {K::Script, K::Object, K::Object, K::Layer}) {
    modal.steps.push_back(CloseUnchanged);
    ClickOn(e, e.createButtons[std::size_t(PageOf(kind))]);
  }
  EXPECT_TRUE(modal.steps.empty());
  const ProjectModel& p = s.project;
  EXPECT_EQ(p.Scripts().size(), 1u);
  EXPECT_EQ(p.Objects().size(), 2u);
  EXPECT_EQ(p.Layers().size(), 1u);
  if (p.Scripts().empty() || p.Objects().size() < 2) return g;
  g = {p.Scripts()[0].name, p.Objects()[0].name, p.Objects()[1].name};

  // The script item: a function that moves the hero with the arrow keys.
  ClickRow(e, e.look, PageOf(K::Script));
  EXPECT_EQ(e.pane.GetPage(), PageOf(K::Script));
  modal.steps.push_back([](Upp::Ctrl& w) {
    ScriptView& view = As<ScriptView>(w);
    QTest::keyClicks(&view.pane.editor, QString::fromLatin1(kMove));
    ClickOn(view, view.save);
  });
  kittest::MouseInput(e).DoubleClick(OnRow(e, 0));

  // The hero: its Run calls the function, its Draw draws it and a line of
  // text. Opened with Enter.
  ClickRow(e, e.look, PageOf(K::Object));
  modal.steps.push_back([&g](Upp::Ctrl& w) {
    ObjectView& view = As<ObjectView>(w);
    const std::string texts[] = {RunText(g), DrawText()};
    for (int page : {1, 2}) {
      ClickRow(view, view.outlook, page);
      EXPECT_EQ(view.GetPage(), page);
      QTest::keyClicks(&view.Pane(page).editor, QString::fromStdString(texts[page - 1]));
    }
    ClickOn(view, view.save);
  });
  kittest::MouseInput(e).Click(OnRow(e, 0));
  QTest::keyClick(&e.pane.List(PageOf(K::Object)), Qt::Key_Return);

  // The settings: the hero's place as static variables, the title and a
  // 320 x 240 window, a GUI screen with a button.
  ClickRow(e, e.look, PageOf(K::Other));
  modal.steps.push_back([](Upp::Ctrl& w) {
    OtherView& view = As<OtherView>(w);
    TablePage& page = view.Tables();
    ClickOn(view, page.KindButton(0));  // Add
    EditCell(view, page.Table(), 0, 0, "px");
    EditCell(view, page.Table(), 0, 1, "40");
    ClickOn(view, page.KindButton(0));
    EditCell(view, page.Table(), 1, 0, "py");
    EditCell(view, page.Table(), 1, 1, "100");
    ClickOn(view, page.SaveButton());
  });
  kittest::MouseInput(e).DoubleClick(OnRow(e, kOtherStatic));
  modal.steps.push_back([](Upp::Ctrl& w) {
    OtherView& view = As<OtherView>(w);
    SettingsTable& t = view.Tables().Table();
    EditCell(view, t, 0, 1, "Made in Orvane");
    EditCell(view, t, 1, 1, "320");
    EditCell(view, t, 2, 1, "240");
    ClickOn(view, view.Tables().SaveButton());
  });
  kittest::MouseInput(e).DoubleClick(OnRow(e, kOtherGameSetting));
  modal.steps.push_back([](Upp::Ctrl& w) {
    OtherView& view = As<OtherView>(w);
    auto* page = dynamic_cast<GUIEditor*>(view.Hosted());
    ASSERT_NE(page, nullptr);
    ClickOn(view, page->Button(GUIEditor::kAdd));
    page->Palette().items.at(0)->WhenClick();  // the button kind, armed from its gallery
    GUIEDITOR::Center& canvas = page->Canvas();
    ClickAt(view, canvas, canvas.GetView().topLeft() + QPoint(40, 40));
    ClickOn(view, page->Button(GUIEditor::kSave));
  });
  kittest::MouseInput(e).DoubleClick(OnRow(e, kOtherGuiCreator));

  // The layer: two rocks and the hero placed, a background colour chosen.
  ClickRow(e, e.look, PageOf(K::Layer));
  modal.steps.push_back([](Upp::Ctrl& w) {
    LAYER::LayerView& view = As<LAYER::LayerView>(w);
    auto pick = [&view](int row) {
      ClickAt(view, view.objectPane.list,
              QPoint(40, row * LAYER::LayerPane::kRowHeight + LAYER::LayerPane::kRowHeight / 2));
    };
    pick(1);
    for (QPoint at : {QPoint(200, 60), QPoint(240, 160)}) ClickAt(view, view.canvas, at);
    pick(0);
    ClickAt(view, view.canvas, QPoint(40, 100));
    ClickTab(view, view.ribbon, 2);  // Background
    ClickOn(view, view.selectColorButton);
    ClickTab(view, view.ribbon, 0);
    ClickOn(view, view.saveButton);
  });
  kittest::MouseInput(e).DoubleClick(OnRow(e, 0));
  EXPECT_TRUE(modal.steps.empty());

  // Save (Ctrl+S asks where, the first time), then quit.
  s.files.answers = {projectPath};
  QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(e.GetTitle().toStdString(), "Orvane - [game]");
  e.OnAction(Editor::kExit);
  EXPECT_FALSE(e.IsOpen());
  return g;
}

void Show(Editor& e) {
  e.SetRect(0, 0, 1024, 700);
  e.Open();
  e.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&e, 2000));
  e.SyncLayout();
}

TEST(GameSession, AGameMadeInTheEditorPlaysInThePlayer) {
  QTemporaryDir dir;
  const fs::path folder = MakeEditorFolder(dir.path().toStdString(), fs::path(ORVPLAYER_PATH).parent_path());
  const std::string projectPath = (fs::path(dir.path().toStdString()) / "game.orv").string();

  Game g;
  {
    EditorSession first(folder, {});
    Show(*first.editor);
    g = MakeTheGame(first, projectPath);
    EXPECT_TRUE(first.messages.shown.empty()) << first.messages.shown.front();
  }
  ASSERT_FALSE(g.hero.empty());
  const std::string saved = ReadFileBytes(projectPath).value_or("");
  ASSERT_FALSE(saved.empty());

  // Started again with the project on the command line.
  EditorSession second(folder, {projectPath});
  ASSERT_TRUE(second.outcome.showWindow);
  Editor& e = *second.editor;
  Show(e);
  EXPECT_EQ(e.GetTitle().toStdString(), "Orvane - [game]");

  // What the windows stored, as the project file brought it back.
  const ProjectModel& p = second.project;
  ASSERT_EQ(p.Objects().size(), 2u);
  const auto hero = ReadObjectBlob(p.Objects()[0].blob);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->events.at(1), RunText(g));
  EXPECT_EQ(hero->events.at(2), DrawText());
  EXPECT_EQ(p.Scripts().at(0).text, kMove);
  const auto statics = ReadStaticVariables(p.Other()[kOtherStatic]);
  ASSERT_TRUE(statics && statics->size() == 2u);
  const auto settings = ReadGameSettings(p.Other()[kOtherGameSetting]);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->title, "Made in Orvane");
  EXPECT_EQ(settings->width, 320);
  EXPECT_EQ(settings->height, 240);
  EXPECT_FALSE(p.Other()[kOtherGuiCreator].empty());
  const auto map = ReadMapBlob(p.Layers().at(0).mapBlob);
  ASSERT_TRUE(map);
  ASSERT_EQ(map->instances.size(), 3u);
  // Stored as the game reads it: red in the low byte.
  EXPECT_EQ(map->background & 0xFFFFFFu,
            std::uint32_t(kBackground.red() | kBackground.green() << 8 | kBackground.blue() << 16));

  // F7 with the player's test hooks in the environment it inherits: right,
  // right, down, each pressed and released.
  const fs::path run = folder / kRunFolderName;
  const fs::path dumps = fs::path(dir.path().toStdString()) / "frames";
  fs::create_directories(dumps);
  const fs::path input = fs::path(dir.path().toStdString()) / "input.txt";
  std::ofstream(input) << "6 key 0x27 down\n7 key 0x27 up\n8 key 0x27 down\n9 key 0x27 up\n"
                          "10 key 0x28 down\n11 key 0x28 up\n";
  qputenv("ORV_INPUT_SCRIPT", QByteArray::fromStdString(input.string()));
  qputenv("ORV_FRAME_DUMP", QByteArray::fromStdString(dumps.string()));
  qputenv("ORV_MAX_FRAMES", "14");
  QTest::keyClick(&e, Qt::Key_F7);
  for (const char* name : {"ORV_INPUT_SCRIPT", "ORV_FRAME_DUMP", "ORV_MAX_FRAMES"}) qunsetenv(name);
  EXPECT_TRUE(e.IsVisible()) << "the window is back after the game";
  EXPECT_TRUE(second.messages.shown.empty()) << second.messages.shown.front();
  const std::string log = ReadFileBytes(run / "log.log").value_or("");
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;

  const std::vector<QImage> frames = Frames(dumps);
  ASSERT_GE(frames.size(), 14u) << log;
  const QImage& first = frames[frames.size() - 14];
  const QImage& last = frames.back();
  // For a person to look at, in the build folder.
  first.save(QStringLiteral("gamesession_first.png"));
  last.save(QStringLiteral("gamesession_last.png"));
  ASSERT_EQ(last.size(), QSize(320, 240));
  // The background, the hero where the map and the statics put it, moved
  // by the keys, and the text.
  for (const QImage* frame : {&first, &last}) {
    EXPECT_EQ(frame->pixel(0, 239), kBackground.rgb());
    EXPECT_EQ(frame->pixel(319, 120), kBackground.rgb());
    EXPECT_GT(WhitePixels(*frame, {8, 8, 150, 16}), 40) << "the text";
  }
  EXPECT_EQ(HeroAt(first), QPoint(40, 100));
  EXPECT_EQ(HeroAt(last), QPoint(56, 108));
  std::vector<QPoint> path;
  for (const QImage& f : frames) path.push_back(HeroAt(f));
  EXPECT_NE(std::find(path.begin(), path.end(), QPoint(48, 100)), path.end()) << "one step at a time";

  // Byte-identical: the project loaded and saved again with no change.
  QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadFileBytes(projectPath).value_or(""), saved);
  e.Close();
}

}  // namespace
}  // namespace ORV
