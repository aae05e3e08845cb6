// A game made in the editor as a person makes it, end to end: the main
// window and the registry's editor windows (the sprite editor with the
// painter nested in it, the script, object, settings with its GUI designer,
// and map windows) driven by real mouse and key events (only the file
// dialogs and the colour chooser answer from a script); the project saved, the editor started again with it
// on the command line, the game run with F7 through the real launcher into the real player, which plays
// headless with recorded arrow keys and dumps its frames. The saved project also loads and saves again to the
// same bytes.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "EditorSession.h"
#include "GUIEditor.h"
#include "GalleryChoice.h"
#include "ImagePaint.h"
#include "LayerView.h"
#include "MouseInput.h"
#include "ObjectView.h"
#include "OtherView.h"
#include "PersonSteps.h"
#include "RunFolder.h"
#include "ScriptView.h"
#include "SpriteView.h"
#include "projectfile/FileBytes.h"
#include "savedformats/GameSettings.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "playerrun.h"
#include "PixelFilters.h"
#include "model/ImageHelpers.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

namespace fs = std::filesystem;
using namespace ORV::testing;
using K = ResourceKind;

const QColor kBackground(30, 90, 120);
// The hero's sprite: two frames from a strip file, a third the first one
// painted over in the painter (its colour's value inverted).
constexpr QRgb kRed = 0xFFDC1428u, kGreen = 0xFF1EC83Cu;
const QRgb kPainted = [] {
  QImage red = TransparentImage(1, 1);
  red.setPixelColor(0, 0, QColor::fromRgba(kRed));
  return ValueInvert(red).pixel(0, 0);
}();
constexpr int kFrameSize = 16;
const char* const kText = "Hello from Orvane";

// --- what a person does with the mouse and the keys ---

using kittest::ClickAt;
using kittest::ClickOn;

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

// --- what the game is ---

struct Game {
  std::string script;  // the item name the editor gave
};

std::string RunText(const Game& g) { return g.script + "();"; }
std::string DrawText() {
  return std::string(
             "sprite_frame(0, f); sprite_draw(0, px, py); draw_color(16777215, 255); draw_text(8, 8, \"") +
         kText + "\");";
}
// Moves the hero with the arrow keys and turns its frames.
const char* const kMove =
    "if (key_get() == 39) px = px + 8; if (key_get() == 37) px = px - 8; "
    "if (key_get() == 40) py = py + 8; if (key_get() == 38) py = py - 8; "
    "f = f + 1; if (f > 2) f = 0;";

// --- the frames the player dumped ---

std::vector<QImage> Frames(const fs::path& folder) {
  std::vector<QImage> frames;
  for (const fs::path& f : DumpedFrames(folder))
    frames.push_back(QImage(QString::fromStdString(f.string())).convertToFormat(QImage::Format_RGB32));
  return frames;
}

// Where the hero is on a frame of the game and which of its sprite's
// frames shows: the top left corner of a whole 16 x 16 block of one frame's
// colour, looked for left of the rocks.
struct Seen {
  QRgb kind = 0;  // kRed, kGreen, kPainted; 0: not found
  QPoint at{-1, -1};
};

Seen HeroOn(const QImage& frame) {
  auto block = [&](int x, int y, QRgb c) {
    if (x + kFrameSize > frame.width() || y + kFrameSize > frame.height()) return false;
    for (int j = 0; j < kFrameSize; ++j)
      for (int i = 0; i < kFrameSize; ++i)
        if (frame.pixel(x + i, y + j) != c) return false;
    return (x == 0 || frame.pixel(x - 1, y) != c) && (y == 0 || frame.pixel(x, y - 1) != c);
  };
  for (int y = 30; y < frame.height(); ++y)
    for (int x = 0; x < 150; ++x)
      for (QRgb c : {kRed, kGreen, kPainted})
        if (block(x, y, c)) return {c, {x, y}};
  return {};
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
Game MakeTheGame(EditorSession& s, const std::string& projectPath, const std::string& stripPath) {
  Editor& e = *s.editor;
  Game g;
  ModalSteps modal;
  s.colors.answer = kBackground;

  // Items from the "Create" tab; each opens at once and is closed again.
  ClickTab(e, e.ribbon, 1);
  for (K kind : {K::Sprite, K::Script, K::Object, K::Object, K::Layer}) {
    modal.steps.push_back(CloseUnchanged);
    ClickOn(e, e.createButtons[std::size_t(PageOf(kind))]);
  }
  EXPECT_TRUE(modal.steps.empty());
  const ProjectModel& p = s.project;
  EXPECT_EQ(p.Sprites().size(), 1u);
  EXPECT_EQ(p.Scripts().size(), 1u);
  EXPECT_EQ(p.Objects().size(), 2u);
  EXPECT_EQ(p.Layers().size(), 1u);
  if (p.Scripts().empty() || p.Objects().size() < 2) return g;
  g = {p.Scripts()[0].name};

  // The sprite: two frames from a strip file, a third added and painted in
  // the painter with a pencil stroke.
  ClickPage(e, PageOf(K::Sprite));
  EXPECT_EQ(e.pane.GetPage(), PageOf(K::Sprite));
  s.files.imageAnswers = {stripPath};
  modal.steps.push_back([](Upp::Ctrl& w) {
    SpriteView& view = As<SpriteView>(w);
    ClickTab(view, view.ribbon, 2);
    ClickOn(view, view.fromStrip);
    kittest::MouseInput(view).Click(view.list.mapTo(&view, view.list.CellRect(0).center()));
    QTest::keyClick(&view.list, Qt::Key_D, Qt::ControlModifier);  // frame 0 again, as frame 2
    kittest::MouseInput(view).DoubleClick(view.list.mapTo(&view, view.list.CellRect(2).center()));
    ClickTab(view, view.ribbon, 0);
    ClickOn(view, view.save);
  });
  // In the painter, nested for one frame (no pointer strokes there): the
  // "Value Invert" effect from the gallery on the Filter tab.
  modal.steps.push_back([](Upp::Ctrl& w) {
    ImagePaint& painter = As<ImagePaint>(w);
    ClickTab(painter, painter.ribbon, 2);
    ChooseInGallery(painter, painter.gallery, 20);
    ClickTab(painter, painter.ribbon, 0);
    ClickOn(painter, painter.save);
  });
  ClickItem(e, 0, 2);

  // The script item: a function that moves the hero with the arrow keys.
  ClickPage(e, PageOf(K::Script));
  EXPECT_EQ(e.pane.GetPage(), PageOf(K::Script));
  modal.steps.push_back([](Upp::Ctrl& w) {
    ScriptView& view = As<ScriptView>(w);
    QTest::keyClicks(&view.pane.editor, QString::fromLatin1(kMove));
    ClickOn(view, view.save);
  });
  ClickItem(e, 0, 2);

  // The hero: its Run calls the function, its Draw draws it and a line of
  // text. Opened with Enter.
  ClickPage(e, PageOf(K::Object));
  auto pickTheSprite = [](ObjectView& view) {
    ClickTab(view, view.ribbon, 0);
    kittest::MouseInput(view).Wheel(view.spriteList.mapTo(&view, view.spriteList.rect().center()), -120);
  };
  modal.steps.push_back([&g, pickTheSprite](Upp::Ctrl& w) {
    ObjectView& view = As<ObjectView>(w);
    pickTheSprite(view);
    const std::string texts[] = {RunText(g), DrawText()};
    for (int page : {1, 2}) {
      ClickOutlookRow(view, view.outlook, page);
      EXPECT_EQ(view.GetPage(), page);
      QTest::keyClicks(&view.Pane(page).editor, QString::fromStdString(texts[page - 1]));
    }
    ClickOn(view, view.save);
  });
  ClickItem(e, 0);
  QTest::keyClick(&e.pane.List(PageOf(K::Object)), Qt::Key_Return);
  // The rock shows the same sprite where the map places it.
  modal.steps.push_back([pickTheSprite](Upp::Ctrl& w) {
    ObjectView& view = As<ObjectView>(w);
    pickTheSprite(view);
    ClickOn(view, view.save);
  });
  ClickItem(e, 1, 2);

  // The settings: the hero's place and frame as static variables, the title and a
  // 320 x 240 window, a GUI screen with a button.
  ClickPage(e, PageOf(K::Other));
  modal.steps.push_back([](Upp::Ctrl& w) {
    OtherView& view = As<OtherView>(w);
    TablePage& page = view.Tables();
    ClickOn(view, page.KindButton(0));  // Add
    EditCell(view, page.Table(), 0, 0, "px");
    EditCell(view, page.Table(), 0, 1, "40");
    ClickOn(view, page.KindButton(0));
    EditCell(view, page.Table(), 1, 0, "py");
    EditCell(view, page.Table(), 1, 1, "100");
    ClickOn(view, page.KindButton(0));
    EditCell(view, page.Table(), 2, 0, "f");
    EditCell(view, page.Table(), 2, 1, "0");
    ClickOn(view, page.SaveButton());
  });
  ClickItem(e, kOtherStatic, 2);
  modal.steps.push_back([](Upp::Ctrl& w) {
    OtherView& view = As<OtherView>(w);
    SettingsTable& t = view.Tables().Table();
    EditCell(view, t, 0, 1, "Made in Orvane");
    EditCell(view, t, 1, 1, "320");
    EditCell(view, t, 2, 1, "240");
    ClickOn(view, view.Tables().SaveButton());
  });
  ClickItem(e, kOtherGameSetting, 2);
  modal.steps.push_back([](Upp::Ctrl& w) {
    OtherView& view = As<OtherView>(w);
    auto* page = dynamic_cast<GUIEditor*>(view.Hosted());
    ASSERT_NE(page, nullptr);
    ClickOn(view, page->Button(GUIEditor::kAdd));
    ChooseInGallery(view, page->Palette(), 0);  // the button kind, armed from its gallery
    GUIEDITOR::Center& canvas = page->Canvas();
    ClickAt(view, canvas, canvas.GetView().topLeft() + QPoint(40, 40));
    ClickOn(view, page->Button(GUIEditor::kSave));
  });
  ClickItem(e, kOtherGuiCreator, 2);

  // The layer: two rocks and the hero placed, a background colour chosen.
  ClickPage(e, PageOf(K::Layer));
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
  ClickItem(e, 0, 2);
  EXPECT_TRUE(modal.steps.empty());

  // Save (Ctrl+S asks where, the first time), then quit.
  s.files.answers = {projectPath};
  QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(e.GetTitle().toStdString(), "Orvane - [game]");
  e.OnAction(Editor::kExit);
  EXPECT_FALSE(e.IsOpen());
  return g;
}

TEST(GameSession, AGameMadeInTheEditorPlaysInThePlayer) {
  QTemporaryDir dir;
  const fs::path folder = MakeEditorFolder(dir.path().toStdString(), fs::path(ORVPLAYER_PATH).parent_path());
  const std::string projectPath = (fs::path(dir.path().toStdString()) / "game.orv").string();

  // The strip file the sprite's first two frames come from.
  const std::string stripPath = (fs::path(dir.path().toStdString()) / "hero_strip2.png").string();
  QImage strip(2 * kFrameSize, kFrameSize, QImage::Format_ARGB32);
  for (int x = 0; x < strip.width(); ++x)
    for (int y = 0; y < kFrameSize; ++y) strip.setPixel(x, y, x < kFrameSize ? kRed : kGreen);
  ASSERT_TRUE(strip.save(QString::fromStdString(stripPath)));

  Game g;
  {
    EditorSession first(folder, {});
    ShowEditor(*first.editor);
    g = MakeTheGame(first, projectPath, stripPath);
    EXPECT_TRUE(first.messages.shown.empty()) << first.messages.shown.front();
  }
  ASSERT_FALSE(g.script.empty());
  const std::string saved = ReadFileBytes(projectPath).value_or("");
  ASSERT_FALSE(saved.empty());

  // Started again with the project on the command line.
  EditorSession second(folder, {projectPath});
  ASSERT_TRUE(second.outcome.showWindow);
  Editor& e = *second.editor;
  ShowEditor(e);
  EXPECT_EQ(e.GetTitle().toStdString(), "Orvane - [game]");

  // What the windows stored, as the project file brought it back.
  const ProjectModel& p = second.project;
  ASSERT_EQ(p.Sprites().size(), 1u);
  const SpriteRecord& sprite = p.Sprites()[0];
  ASSERT_EQ(sprite.frames.size(), 3u);
  EXPECT_EQ(sprite.frames[0].size(), QSize(kFrameSize, kFrameSize));
  EXPECT_EQ(sprite.frames[0].pixel(8, 8), kRed);
  EXPECT_EQ(sprite.frames[1].pixel(8, 8), kGreen);
  EXPECT_EQ(sprite.frames[2].pixel(8, 8), kPainted) << "the painter's effect";
  EXPECT_NE(kPainted, kRed);
  ASSERT_EQ(p.Objects().size(), 2u);
  for (const ObjectRecord& o : p.Objects()) EXPECT_EQ(o.spriteId, sprite.id) << o.name;
  const auto hero = ReadObjectBlob(p.Objects()[0].blob);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->events.at(1), RunText(g));
  EXPECT_EQ(hero->events.at(2), DrawText());
  EXPECT_EQ(p.Scripts().at(0).text, kMove);
  const auto statics = ReadStaticVariables(p.Other()[kOtherStatic]);
  ASSERT_TRUE(statics && statics->size() == 3u);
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
  // The background, the text, the hero where the map and the statics put
  // it, moved by the keys one step at a time, showing its sprite's frames
  // in turn; the rocks in their places.
  for (const QImage* frame : {&first, &last}) {
    EXPECT_EQ(frame->pixel(0, 239), kBackground.rgb());
    EXPECT_EQ(frame->pixel(319, 120), kBackground.rgb());
    EXPECT_GT(WhitePixels(*frame, {8, 8, 150, 16}), 40) << "the text";
  }
  std::vector<Seen> seen;
  for (std::size_t i = frames.size() - 14; i < frames.size(); ++i) seen.push_back(HeroOn(frames[i]));
  EXPECT_EQ(seen.front().at, QPoint(40, 100));
  EXPECT_EQ(seen.back().at, QPoint(56, 108));
  std::vector<QPoint> path;
  for (const Seen& one : seen)
    if (path.empty() || path.back() != one.at) path.push_back(one.at);
  EXPECT_EQ(path, (std::vector<QPoint>{{40, 100}, {48, 100}, {56, 100}, {56, 108}}));
  const QRgb next[] = {kRed, kGreen, kPainted};
  for (std::size_t i = 1; i < seen.size(); ++i) {
    const std::size_t k = std::size_t(std::find(std::begin(next), std::end(next), seen[i - 1].kind) - next);
    ASSERT_LT(k, 3u) << "game frame " << i - 1;
    EXPECT_EQ(seen[i].kind, next[(k + 1) % 3]) << "game frame " << i;
  }
  // The rocks, drawn from the object's sprite where the map holds them,
  // show its frame of the moment.
  std::vector<QPoint> rocks;
  for (const MapInstance& in : map->instances)
    if (in.objectId == p.ObjectIndexToId(1)) rocks.push_back({in.x, in.y});
  ASSERT_EQ(rocks.size(), 2u);
  std::set<QRgb> rockKinds;
  for (std::size_t i = frames.size() - 14; i < frames.size(); ++i)
    for (QPoint rock : rocks) {
      const QRgb c = frames[i].pixel(rock + QPoint(8, 8));
      EXPECT_EQ(frames[i].pixel(rock + QPoint(15, 15)), c);
      EXPECT_NE(std::find(std::begin(next), std::end(next), c), std::end(next)) << "a rock at " << rock.x();
      rockKinds.insert(c);
    }
  EXPECT_EQ(rockKinds.size(), 3u);

  // Byte-identical: the project loaded and saved again with no change.
  QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadFileBytes(projectPath).value_or(""), saved);
  e.Close();
}

}  // namespace
}  // namespace ORV
