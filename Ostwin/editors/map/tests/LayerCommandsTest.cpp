// The map editor window driven by real clicks and keys: a new layer's
// state and bytes, every ribbon command as a table (what it does to the map
// and the controls, and whether it marks the window modified), refusals,
// the close protocol with its question, and the window rendered to PNG.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "EditorImg.h"
#include "LayerTestSupport.h"
#include "MapTestProject.h"
#include "PaletteColors.h"
#include "PixelProbe.h"
#include "RecordedMessages.h"
#include "ShowMessage.h"
#include "savedformats/MapBlob.h"

namespace ORV::LAYER {
namespace {

using namespace ORV::testing;
using kittest::PixelHex;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(char(b));
  return s;
}

// The window over the map test project, titled "level", loaded with a new
// map and shown.
struct Window {
  explicit Window(ProjectModel p = MakeMapProject())
      : project(std::move(p)), view(project, {&colors, &messages}) {
    view.SetItemName(QStringLiteral("level"));
    view.SetMap("");
    Show(view);
  }
  // A click on the canvas at a view point (with Ctrl: a pick).
  void ClickMap(QPoint p, Qt::KeyboardModifiers m = {}) { ClickAt(view, view.canvas, p, m); }
  // A click on row `row` of the objects pane.
  void ChooseObject(int row) {
    ClickAt(view, view.objectPane.list, QPoint(40, row * LayerPane::kRowHeight + LayerPane::kRowHeight / 2));
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const MapInstance& in : view.Model().Instances()) ids.push_back(in.id);
    return ids;
  }
  QPoint At(int i) const {
    const MapInstance& in = view.Model().Instances().at(std::size_t(i));
    return QPoint(in.x, in.y);
  }

  ProjectModel project;
  ScriptedColors colors;
  ORV::testing::RecordedMessages messages;
  LayerView view;
};

TEST(LayerCommands, ANewLayerOpensWithEveryDefaultAndItsFortyFourBytes) {
  Window w;
  const MapModel& m = w.view.Model();
  EXPECT_EQ(QSize(m.Width(), m.Height()), QSize(640, 480));
  EXPECT_EQ(m.Background(), kWhiteBackground);
  EXPECT_TRUE(m.Snapping());
  EXPECT_TRUE(m.ShowGrid());
  EXPECT_EQ(QSize(m.SnapX(), m.SnapY()), QSize(16, 16));
  EXPECT_EQ(m.Zoom(), 1.0f);
  EXPECT_EQ(m.Mode(), MapMode::Objects);
  EXPECT_TRUE(m.OpaquePicking());
  EXPECT_EQ(w.view.widthField.GetText(), "640");
  EXPECT_EQ(w.view.heightField.GetText(), "480");
  EXPECT_EQ(w.view.snapX.GetText(), "16");
  EXPECT_EQ(w.view.zoom.value, 2);
  EXPECT_TRUE(w.view.objectButton.pushed);
  EXPECT_FALSE(w.view.backgroundButton.pushed);
  EXPECT_FALSE(w.view.updateButton.IsEnabled());
  EXPECT_EQ(w.view.GetTitle(), "level");
  EXPECT_FALSE(w.view.modified);
  EXPECT_EQ(w.view.status.text, "(640, 480) [0, 0]");
  EXPECT_EQ(w.view.GetMapBlob(),
            Bytes({0, 0, 0, 0, 0,    0, 0, 0, 0xFF, 0xFF, 0xFF, 0,  0, 0, 0, 0, 0,  0, 0, 0, 2, 0x80,
                   2, 0, 0, 2, 0xE0, 1, 0, 0, 1,    1,    2,    16, 0, 0, 0, 2, 16, 0, 0, 0, 2, 0}));

  // The first click places the chosen object and marks the window.
  w.ChooseObject(kPlayer);
  kittest::MouseInput(w.view).Move(w.view.canvas.mapTo(&w.view, QPoint(40, 40)));
  w.ClickMap({40, 40});
  kittest::Grab(w.view);  // the status follows each paint
  ASSERT_EQ(m.Instances().size(), 1u);
  EXPECT_EQ(m.Instances()[0].objectIndex, kPlayer);
  EXPECT_TRUE(w.view.modified);
  EXPECT_EQ(w.view.GetTitle(), "level*");
  EXPECT_EQ(w.view.status.text, "(640, 480) [40, 40] Object:player id:0");
}

// Loading never marks the window, even a map whose fields need correcting;
// the controls show what the canvas uses.
TEST(LayerCommands, LoadingShowsTheStoredControlsWithoutMarkingTheWindow) {
  MapBlob stored;
  stored.background = 0x00123456u;
  stored.view = {800, 0, false, false, 0, 3000, 4};
  Window w;
  w.view.SetMap(WriteMapBlob(stored));
  const MapModel& m = w.view.Model();
  EXPECT_FALSE(w.view.modified);
  EXPECT_EQ(w.view.GetTitle(), "level");
  EXPECT_EQ(QSize(m.Width(), m.Height()), QSize(800, 1));
  EXPECT_EQ(w.view.heightField.GetText(), "1");
  EXPECT_EQ(QSize(m.SnapX(), m.SnapY()), QSize(1, 2048));
  EXPECT_EQ(w.view.snapY.GetText(), "2048");
  EXPECT_FALSE(m.Snapping());
  EXPECT_FALSE(w.view.moveToGrid.checked);
  EXPECT_FALSE(w.view.showGrid.checked);
  EXPECT_EQ(m.Zoom(), 2.0f);
  EXPECT_EQ(w.view.zoom.value, 4);
  EXPECT_EQ(m.Background(), 0x00123456u);
  // The "Select color" swatch shows the colour inside its black edge.
  const QImage swatch = w.view.selectColorButton.label.image;
  EXPECT_EQ(PixelHex(swatch, 0, 0), "#000000");
  EXPECT_EQ(PixelHex(swatch, 20, 16), "#563412");
}

// Three rocks at x 16, 48 and 80 (ids 0, 1, 2); `pick` is Ctrl-clicked.
void ThreeRocks(Window& w, int pick) {
  w.ChooseObject(kRock);
  for (int x : {16, 48, 80}) w.ClickMap({x + 2, 18});
  w.ClickMap({16 + 32 * pick + 4, 20}, Qt::ControlModifier);
  ASSERT_EQ(w.view.Model().SelectedInstance(), pick);
}

TEST(LayerCommands, EveryCommandDoesWhatItSaysAndMarksOnlyEdits) {
  const std::uint32_t chosen = 0x00785A1Eu;  // red 30, green 90, blue 120
  struct Case {
    const char* name;
    std::function<void(Window&)> setup;
    std::function<void(Window&)> act;
    std::function<void(Window&)> check;
    bool modifies;
  };
  auto click = [](int tab, auto button) {
    return [tab, button](Window& w) {
      ClickTab(w.view, tab);
      ClickOn(w.view, w.view.*button);
    };
  };
  auto option = [](auto o) {
    return [o](Window& w) {
      ClickTab(w.view, kSettingTab);
      ClickOn(w.view, w.view.*o);
    };
  };
  auto type = [](int tab, GUI_EX::EditIntExt LayerView::*field, const char* text) {
    return [tab, field, text](Window& w) {
      ClickTab(w.view, tab);
      TypeInto(w.view.*field, QString::fromLatin1(text));
    };
  };
  auto ids = [](std::vector<int> expected) {
    return [expected](Window& w) { EXPECT_EQ(w.Ids(), expected); };
  };
  auto palette = [](int k, int r) {
    return [k, r](Window& w) {
      ClickTab(w.view, kBackgroundTab);
      ClickOn(w.view, w.view.palette.at(std::size_t(r + 3 * k)));
    };
  };
  auto background = [](std::uint32_t rgb) {
    return [rgb](Window& w) {
      EXPECT_EQ(w.view.Model().Background(), rgb);
      EXPECT_EQ(PixelHex(w.view.selectColorButton.label.image, 20, 16), kittest::Hex(StoredColor(rgb)));
    };
  };
  auto pick = [](int i) { return [i](Window& w) { ThreeRocks(w, i); }; };
  const Case cases[] = {
      {"Move up", pick(0), click(kObjectTab, &LayerView::moveUpButton), ids({1, 0, 2}), true},
      {"Move down", pick(2), click(kObjectTab, &LayerView::moveDownButton), ids({0, 2, 1}), true},
      {"Move to front", pick(0), click(kObjectTab, &LayerView::frontButton), ids({1, 2, 0}), true},
      {"Move to back", pick(2), click(kObjectTab, &LayerView::backButton), ids({2, 0, 1}), true},
      {"Background shows the images",
       {},
       click(kHomeTab, &LayerView::backgroundButton),
       [](Window& w) {
         EXPECT_EQ(w.view.Model().Mode(), MapMode::Tiles);
         EXPECT_EQ(w.view.leftFrame.GetFirstChild(), &w.view.tilePane);
         EXPECT_TRUE(w.view.backgroundButton.pushed);
         EXPECT_FALSE(w.view.objectButton.pushed);
       },
       false},
      {"Object again", click(kHomeTab, &LayerView::backgroundButton),
       click(kHomeTab, &LayerView::objectButton),
       [](Window& w) {
         EXPECT_EQ(w.view.Model().Mode(), MapMode::Objects);
         EXPECT_EQ(w.view.leftFrame.GetFirstChild(), &w.view.objectPane);
         EXPECT_TRUE(w.view.objectButton.pushed);
         EXPECT_FALSE(w.view.backgroundButton.pushed);
       },
       false},
      {"Move to grid off",
       {},
       option(&LayerView::moveToGrid),
       [](Window& w) { EXPECT_FALSE(w.view.Model().Snapping()); },
       false},
      {"Show grid off",
       {},
       option(&LayerView::showGrid),
       [](Window& w) { EXPECT_FALSE(w.view.Model().ShowGrid()); },
       false},
      {"Full Select on",
       {},
       option(&LayerView::fullSelect),
       [](Window& w) { EXPECT_FALSE(w.view.Model().OpaquePicking()); },
       false},
      {"Snap X 0 becomes 1",
       {},
       type(kSettingTab, &LayerView::snapX, "0"),
       [](Window& w) {
         EXPECT_EQ(w.view.Model().SnapX(), 1);
         EXPECT_EQ(w.view.snapX.GetText(), "1");
       },
       false},
      {"Snap Y 5000 becomes 2048",
       {},
       type(kSettingTab, &LayerView::snapY, "5000"),
       [](Window& w) {
         EXPECT_EQ(w.view.Model().SnapY(), 2048);
         EXPECT_EQ(w.view.snapY.GetText(), "2048");
       },
       false},
      {"Width 0 becomes 1",
       {},
       type(kHomeTab, &LayerView::widthField, "0"),
       [](Window& w) {
         EXPECT_EQ(w.view.Model().Width(), 1);
         EXPECT_EQ(w.view.widthField.GetText(), "1");
       },
       true},
      {"Height 800",
       {},
       type(kHomeTab, &LayerView::heightField, "800"),
       [](Window& w) { EXPECT_EQ(w.view.Model().Height(), 800); },
       true},
      {"Height past 16 bits",
       {},
       type(kHomeTab, &LayerView::heightField, "40000"),
       [](Window& w) {
         EXPECT_EQ(w.view.Model().Height(), kMaxMapSide);
         EXPECT_EQ(w.view.heightField.GetText(), "32767");
       },
       true},
      {"An emptied width changes nothing",
       {},
       type(kHomeTab, &LayerView::widthField, ""),
       [](Window& w) { EXPECT_EQ(w.view.Model().Width(), 640); },
       true},
      {"Zoom in",
       {},
       [](Window& w) { ClickOn(w.view, w.view.zoom.zoomin); },
       [](Window& w) {
         EXPECT_EQ(w.view.Model().Zoom(), 1.5f);
         EXPECT_EQ(w.view.zoom.value, 3);
       },
       false},
      {"Switch fields enable Update",
       {},
       type(kObjectTab, &LayerView::switchX, "5"),
       [](Window& w) { EXPECT_TRUE(w.view.updateButton.IsEnabled()); },
       false},
      {"Update shifts every instance",
       [](Window& w) {
         ThreeRocks(w, 0);
         ClickTab(w.view, kObjectTab);
         TypeInto(w.view.switchX, "5");
         TypeInto(w.view.switchY, "-3");
       },
       click(kObjectTab, &LayerView::updateButton),
       [](Window& w) {
         EXPECT_EQ(w.At(0), QPoint(21, 13));
         EXPECT_EQ(w.At(2), QPoint(85, 13));
         EXPECT_EQ(w.view.switchX.GetText(), "0");
         EXPECT_EQ(w.view.switchY.GetText(), "0");
         EXPECT_FALSE(w.view.updateButton.IsEnabled());
       },
       true},
      {"Palette column 7, row 2 is Aluminium 3",
       {},
       palette(7, 2),
       background(PaletteEntry(int(Tango::Aluminium3))),
       true},
      {"Palette column 8, row 0 is Aluminium 4",
       {},
       palette(8, 0),
       background(PaletteEntry(int(Tango::Aluminium4))),
       true},
      {"Select color takes the chosen colour", [chosen](Window& w) { w.colors.answer = StoredColor(chosen); },
       click(kBackgroundTab, &LayerView::selectColorButton),
       [chosen, background](Window& w) {
         background(chosen)(w);
         ASSERT_EQ(w.colors.asked.size(), 1u);
         EXPECT_EQ(w.colors.asked[0], QColor(Qt::white));
         EXPECT_EQ(w.colors.owners[0], &w.view);
       },
       true},
      {"Select color cancelled keeps the colour",
       {},
       click(kBackgroundTab, &LayerView::selectColorButton),
       background(kWhiteBackground),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    if (c.setup) c.setup(w);
    w.view.SetModified(false);
    c.act(w);
    c.check(w);
    EXPECT_EQ(w.view.modified, c.modifies);
    EXPECT_EQ(w.view.GetTitle(), c.modifies ? "level*" : "level");
  }
}

// An object whose identifier does not fit the map's 16 bits is refused
// with a message, and nothing stands in for it.
// The size fields take 1 x 1, which fits the map into the 256 x 256
// thumbnail by a zoom of 256: a 1100-pixel tile scaled whole would need
// more memory than there is. The thumbnail scales only what it shows.
TEST(LayerCommands, AOneByOneMapWithABigTileGivesItsThumbnail) {
  ProjectModel project = MakeMapProject();
  project.At<ResourceKind::Image>(kGrass).picture = Solid(1100, 1100, QColor(115, 210, 22));
  Window w(std::move(project));
  ClickTab(w.view, kHomeTab);
  ClickOn(w.view, w.view.backgroundButton);
  ClickAt(w.view, w.view.tilePane.list,
          QPoint(40, kGrass * LayerPane::kRowHeight + LayerPane::kRowHeight / 2));
  w.ClickMap({1, 1});
  ASSERT_EQ(w.view.Model().Tiles().size(), 1u);
  TypeInto(w.view.widthField, "1");
  TypeInto(w.view.heightField, "1");
  ASSERT_EQ(QSize(w.view.Model().Width(), w.view.Model().Height()), QSize(1, 1));
  const QImage thumb = w.view.GetThumbnail();
  EXPECT_TRUE(kittest::SavePng(thumb, "map_thumbnail_1x1.png"));
  ASSERT_EQ(thumb.size(), QSize(256, 256));
  EXPECT_EQ(PixelHex(thumb, 0, 0), "#73d216");
  EXPECT_EQ(PixelHex(thumb, 255, 255), "#73d216");
}

TEST(LayerCommands, APlacementThatCannotBeStoredIsRefusedWithAMessage) {
  ProjectModel project = MakeMapProject();
  project.RestoreNextId(ResourceKind::Object, 0x10000);
  const int big = project.NewItem(ResourceKind::Object, -1);
  project.At<ResourceKind::Object>(big).name = "far";
  Window w(std::move(project));
  w.ChooseObject(big);
  ASSERT_EQ(w.view.objectPane.CurrentRow(), big);
  w.ClickMap({40, 40});
  EXPECT_TRUE(w.view.Model().Instances().empty());
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_NE(w.messages.shown[0].find("far"), std::string::npos) << w.messages.shown[0];
  // The refused press holds the mouse no more: moving does not drag.
  EXPECT_FALSE(w.view.canvas.HasCapture());
}

// The panes list the project's objects and images; a row click or the
// arrow keys change what a click places and what the preview shows.
TEST(LayerCommands, PanesChooseWhatIsPlaced) {
  Window w;
  EXPECT_EQ(w.view.objectPane.RowCount(), kObjectCount);
  EXPECT_EQ(w.view.objectPane.CurrentRow(), 0);
  EXPECT_EQ(w.view.tilePane.RowCount(), 2);
  w.ChooseObject(kGhost);
  EXPECT_EQ(w.view.objectPane.CurrentRow(), kGhost);
  // An object without a sprite looks the same in the pane and on the map.
  const QImage placeholder = EditorImg::object_null().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(w.view.objectPane.preview.image, EditorImg::object_null());
  w.ClickMap({200, 100});
  const QImage map = kittest::Grab(w.view.canvas);
  int opaque = 0;
  // Inside the selection's 2-pixel outline.
  for (int y = 2; y < placeholder.height() - 2; ++y)
    for (int x = 2; x < placeholder.width() - 2; ++x)
      if (qAlpha(placeholder.pixel(x, y)) == 255) {
        ++opaque;
        EXPECT_EQ(PixelHex(map, 192 + x, 96 + y), kittest::Hex(placeholder.pixelColor(x, y)))
            << x << ", " << y;
      }
  EXPECT_GT(opaque, 0);
  QTest::keyClick(&w.view.objectPane.list, Qt::Key_Up);
  EXPECT_EQ(w.view.objectPane.CurrentRow(), kRock);
  EXPECT_EQ(w.view.objectPane.preview.image.pixelColor(2, 2), QColor(52, 101, 164));
  w.ClickMap({40, 40});
  ASSERT_EQ(w.view.Model().Instances().size(), 2u);
  EXPECT_EQ(w.view.Model().Instances()[1].objectIndex, kRock);

  // A project without objects shows "Empty" and places nothing.
  Window none{ProjectModel()};
  EXPECT_EQ(none.view.objectPane.CurrentRow(), -1);
  EXPECT_EQ(none.view.objectPane.list.GetParent(), nullptr);
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(none.view.objectPane), "map_editor_empty_pane.png"));
  none.ClickMap({40, 40});
  EXPECT_TRUE(none.view.Model().Instances().empty());
  EXPECT_TRUE(none.view.modified);
}

// How the run ends: "Save" gives 1 without a question; "Exit" and the
// caption's close ask only a modified window, and only Yes gives 1.
TEST(LayerCommands, TheCloseProtocol) {
  enum Way { kSaveButton, kExitButton, kCaptionClose };
  const struct {
    const char* what;
    bool edit;
    Way way;
    int answer;  // the question box's answer; 0: no question expected
    int result;
  } cases[] = {
      {"Save and Exit", true, kSaveButton, 0, 1},
      {"Exit unchanged", false, kExitButton, 0, Upp::IDEXIT},
      {"Exit changed, Yes", true, kExitButton, Upp::IDYES, 1},
      {"Exit changed, No", true, kExitButton, Upp::IDNO, Upp::IDNO},
      {"Close changed, Yes", true, kCaptionClose, Upp::IDYES, 1},
      {"Close changed, Cancel, then Save", true, kCaptionClose, Upp::IDCANCEL, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window w;
    std::vector<QuestionBoxAnswers::Asked> asked;
    bool openAfterCancel = false;
    const int result = RunScripted(
        w.view,
        [&] {
          if (c.edit) w.ClickMap({40, 40});
          ClickTab(w.view, kHomeTab);
          if (c.way == kSaveButton) ClickOn(w.view, w.view.saveButton);
          if (c.way == kExitButton) ClickOn(w.view, w.view.exitButton);
          if (c.way == kCaptionClose) ClickOn(w.view, w.view.caption.closeButton);
          if (c.answer == Upp::IDCANCEL) {
            openAfterCancel = w.view.isVisible() && w.view.modified;
            ClickOn(w.view, w.view.saveButton);
          }
        },
        c.answer ? std::deque<int>{c.answer} : std::deque<int>{}, &asked);
    EXPECT_EQ(result, c.result);
    if (c.answer == 0) {
      EXPECT_TRUE(asked.empty());
    } else {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], (QuestionBoxAnswers::Asked{"level has been changed. Save Changes?", "Confirm"}));
    }
    EXPECT_EQ(openAfterCancel, c.answer == Upp::IDCANCEL);
    EXPECT_FALSE(w.view.isVisible());
  }
}

// The window as a person sees it, with instances of several objects,
// tiles, a coloured background and a selection; one PNG per interesting
// tab. Probes check that the panes, the ribbon and the map all show.
TEST(LayerCommands, RenderedWindow) {
  Window w;
  w.view.SetRect(0, 0, 900, 600);
  w.view.SyncLayout();
  ClickTab(w.view, kBackgroundTab);
  ClickOn(w.view, w.view.palette.at(std::size_t(Tango::Aluminium2)));
  ClickTab(w.view, kHomeTab);
  ClickOn(w.view, w.view.backgroundButton);
  w.view.tilePane.SetCurrentRow(kGrass);
  for (int x : {0, 32, 64, 96}) w.ClickMap({x + 1, 257});
  w.view.tilePane.SetCurrentRow(kWater);
  w.ClickMap({225, 225});
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(w.view), "map_editor_tiles.png"));
  ClickOn(w.view, w.view.objectButton);
  const std::pair<int, QPoint> placed[] = {{kPlayer, {48, 192}}, {kRock, {128, 224}}, {kRock, {160, 224}},
                                           {kGhost, {240, 64}},  {kDeep, {96, 208}},  {kPlayer, {320, 128}}};
  for (const auto& [row, p] : placed) {
    w.ChooseObject(row);
    w.ClickMap(p + QPoint(1, 1));
  }
  QImage img = kittest::Grab(w.view);
  EXPECT_TRUE(kittest::SavePng(img, "map_editor.png"));
  const QPoint map = w.view.canvas.mapTo(&w.view, QPoint(0, 0));
  EXPECT_EQ(PixelHex(img, map.x() + 500, map.y() + 300), "#d3d7cf");  // the background
  EXPECT_EQ(PixelHex(img, map.x() + 130, map.y() + 226), "#3465a4");  // a rock
  EXPECT_EQ(PixelHex(img, map.x() + 250, map.y() + 250), "#729fcf");  // the water tile
  const QPoint pane = w.view.objectPane.list.mapTo(&w.view, QPoint(0, 0));
  EXPECT_EQ(PixelHex(img, pane.x() + 12, pane.y() + 13), "#cc0000");  // the player's row picture
  ClickTab(w.view, kBackgroundTab);
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(w.view), "map_editor_background.png"));
  ClickTab(w.view, kObjectTab);
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(w.view), "map_editor_object.png"));
  ClickTab(w.view, kSettingTab);
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(w.view), "map_editor_setting.png"));
}

}  // namespace
}  // namespace ORV::LAYER
