// A layer opened from the project through the shell's factory and opener,
// edited with real clicks in the map editor window: what "Save" stores
// (the map and its thumbnail), what any other ending leaves, and that a
// stored map opens and stores again to the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ItemOpener.h"
#include "LayerWindow.h"
#include "LayerTestSupport.h"
#include "MapTestProject.h"
#include "PaletteColors.h"
#include "RecordedMessages.h"
#include "ShowMessage.h"
#include "savedformats/MapBlob.h"
#include "QuestionBoxAnswers.h"

namespace ORV::LAYER {
namespace {

using namespace ORV::testing;
using K = ResourceKind;

// The map test project with one layer, the layer window registered in the
// factory over a scripted colour chooser, and the opener's hooks counted.
struct Shell {
  Shell() : project(MakeMapProject()), opener(project, factory, Hooks()) {
    factory.Register(K::Layer, [this](EditorHost& host) {
      return std::make_unique<LayerWindow>(host, &colors, messages);
    });
    project.At<K::Layer>(project.NewItem(K::Layer, -1)).name = "level";
  }
  ItemOpenerHooks Hooks() {
    ItemOpenerHooks h;
    h.stored = [this](K kind, int row) { stored.emplace_back(kind, row); };
    h.rowImageChanged = [this](K kind, int row) { rebuilt.emplace_back(kind, row); };
    return h;
  }
  // Opens the layer; `script` plays the user in the window's modal run and
  // the close question, if asked, is answered from `answers`.
  bool Open(const std::function<void(LayerView&)>& script, std::deque<int> answers = {}) {
    kittest::ScopedModalDriver driver([&](Upp::Ctrl& window) {
      auto& w = static_cast<LayerView&>(window);
      w.SyncLayout();
      script(w);
    });
    QuestionBoxAnswers box(std::move(answers));
    return opener.Open(K::Layer, 0);
  }
  const LayerRecord& Layer() const { return project.Layers().at(0); }

  ProjectModel project;
  ScriptedColors colors;
  ORV::testing::RecordedMessages messages;
  EditorFactory factory;
  std::vector<std::pair<K, int>> stored, rebuilt;
  ItemOpener opener;
};

void ChooseRow(LayerView& w, LayerPane& pane, int row) {
  ClickAt(w, pane.list, QPoint(40, row * LayerPane::kRowHeight + LayerPane::kRowHeight / 2));
}

// Three rocks, a grass tile and Sky Blue 1 from the palette.
void Edit(LayerView& w) {
  ChooseRow(w, w.objectPane, kRock);
  for (QPoint p : {QPoint(18, 18), QPoint(100, 40), QPoint(300, 200)}) ClickAt(w, w.canvas, p);
  ClickTab(w, kHomeTab);
  ClickOn(w, w.backgroundButton);
  ChooseRow(w, w.tilePane, kGrass);
  ClickAt(w, w.canvas, QPoint(200, 100));
  ClickTab(w, kBackgroundTab);
  ClickOn(w, w.palette.at(std::size_t(Tango::SkyBlue1)));
}

void Save(LayerView& w) {
  ClickTab(w, kHomeTab);
  ClickOn(w, w.saveButton);
}

TEST(LayerRoundTrip, SaveStoresTheMapAndItsThumbnail) {
  Shell shell;
  ASSERT_TRUE(shell.Open([](LayerView& w) {
    EXPECT_EQ(w.GetTitle(), "level");
    Edit(w);
    EXPECT_EQ(w.GetTitle(), "level*");
    Save(w);
  }));
  EXPECT_EQ(shell.stored, (std::vector<std::pair<K, int>>{{K::Layer, 0}}));
  EXPECT_EQ(shell.rebuilt, (std::vector<std::pair<K, int>>{{K::Layer, 0}}));

  const std::optional<MapBlob> map = ReadMapBlob(shell.Layer().mapBlob);
  ASSERT_TRUE(map.has_value());
  const auto rock = std::uint16_t(shell.project.ObjectIndexToId(kRock));
  const std::vector<std::tuple<int, int, int, int>> expected = {
      {0, rock, 16, 16}, {1, rock, 96, 32}, {2, rock, 288, 192}};
  std::vector<std::tuple<int, int, int, int>> instances;
  for (const ORV::MapInstance& in : map->instances) instances.emplace_back(in.id, in.objectId, in.x, in.y);
  EXPECT_EQ(instances, expected);
  EXPECT_EQ(map->nextInstanceId, 3);
  EXPECT_EQ(map->background, PaletteEntry(int(Tango::SkyBlue1)));
  ASSERT_EQ(map->tiles.size(), 1u);
  const ORV::MapTile& tile = map->tiles[0];
  EXPECT_EQ(tile.imageId, shell.project.Images().at(kGrass).id);
  EXPECT_EQ(QRect(tile.x, tile.y, tile.sourceWidth, tile.sourceHeight), QRect(192, 96, 32, 32));
  EXPECT_EQ(map->view.width, 640);

  // The thumbnail: the map fitted into 256 x 256, its background and a
  // rock where they lie at that scale (0.4).
  const QImage& thumb = shell.Layer().thumbnail;
  ASSERT_EQ(thumb.size(), QSize(256, 192));
  EXPECT_EQ(thumb.pixelColor(200, 20), QColor(0x72, 0x9f, 0xcf));
  EXPECT_EQ(thumb.pixelColor(118, 80), QColor(52, 101, 164));
  EXPECT_TRUE(shell.messages.shown.empty());
}

// Every way out but "Save" and Yes drops the edits; a stored map opened
// and saved again gives the same bytes, and its controls come back.
TEST(LayerRoundTrip, OnlySaveStoresAndAStoredMapComesBackWhole) {
  Shell shell;
  {
    EXPECT_FALSE(shell.Open(
        [](LayerView& w) {
          Edit(w);
          ClickTab(w, kHomeTab);
          ClickOn(w, w.exitButton);
        },
        {Upp::IDNO}));
    EXPECT_TRUE(shell.Layer().mapBlob.empty());
    EXPECT_TRUE(shell.stored.empty());
  }
  ASSERT_TRUE(shell.Open([](LayerView& w) {
    Edit(w);
    ClickTab(w, kSettingTab);
    ClickOn(w, w.showGrid);
    TypeInto(w.snapX, "8");
    ClickOn(w, w.zoom.zoomin);
    ClickOn(w, w.zoom.zoomin);
    Save(w);
  }));
  const std::string first = shell.Layer().mapBlob;
  // The core's reader and writer give the window's bytes back unchanged.
  ASSERT_TRUE(ReadMapBlob(first).has_value());
  EXPECT_EQ(WriteMapBlob(*ReadMapBlob(first)), first);
  ASSERT_TRUE(shell.Open([](LayerView& w) {
    EXPECT_FALSE(w.showGrid.checked);
    EXPECT_EQ(w.snapX.GetText(), "8");
    EXPECT_EQ(w.Model().Zoom(), 2.0f);
    EXPECT_EQ(w.Model().Instances().size(), 3u);
    EXPECT_FALSE(w.modified);
    Save(w);
  }));
  EXPECT_EQ(shell.Layer().mapBlob, first);
}

// A press that places nothing drags nothing: with the rock placed first
// still chosen, a press that places no element and a move before the
// release leave the rock where it was put, and that is what "Save" stores.
TEST(LayerRoundTrip, APressThatPlacesNothingDragsTheChosenInstanceNowhere) {
  // Zoomed out to 0.25 the 640 x 480 map is 160 x 120 on the screen, and the
  // canvas beyond its edges takes presses that place nothing.
  const std::pair<const char*, QPoint> presses[] = {
      {"right of the map", QPoint(300, 60)},
      {"below the map", QPoint(80, 200)},
  };
  for (const auto& [name, press] : presses) {
    SCOPED_TRACE(name);
    Shell shell;
    ASSERT_TRUE(shell.Open([&](LayerView& w) {
      ChooseRow(w, w.objectPane, kRock);
      ClickAt(w, w.canvas, QPoint(18, 18));
      ASSERT_EQ(w.Model().SelectedInstance(), 0);
      ClickOn(w, w.zoom.zoomout);
      ClickOn(w, w.zoom.zoomout);
      ASSERT_EQ(w.Model().Zoom(), 0.25f);
      const QPoint p = w.canvas.mapTo(&w, press);
      kittest::MouseInput mouse(w);
      mouse.Press(p);
      mouse.Move(p + QPoint(20, 10));
      mouse.Move(p + QPoint(40, 30));
      mouse.Release(p + QPoint(40, 30));
      Save(w);
    }));
    const std::optional<MapBlob> map = ReadMapBlob(shell.Layer().mapBlob);
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->instances.size(), 1u);
    EXPECT_EQ(QPoint(map->instances[0].x, map->instances[0].y), QPoint(16, 16));
  }
}

}  // namespace
}  // namespace ORV::LAYER
