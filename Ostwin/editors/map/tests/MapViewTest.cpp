// The map canvas driven by real mouse events: placing at the zoomed and
// snapped point, refusals, picking and dragging in a scrolled view,
// erasing by sweeping with the right button, the wheel, the status text,
// what a paint shows (grid, edges, selection, focus) and the tile cache
// across repaints; and the rendered canvas as a PNG to look at.
#include <gtest/gtest.h>

#include <QTest>

#include "MapTestProject.h"
#include "MapView.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "model/ProjectModel.h"

namespace ORV::LAYER {
namespace {

using namespace testing;
using kittest::MouseInput;
using kittest::PixelHex;

// A 300 x 200 canvas (the view is 284 x 184 beside its scroll bars) over
// the test project, counting its notifications.
struct Canvas {
  explicit Canvas(ProjectModel p = MakeMapProject()) : project(std::move(p)), view(project), mouse(view) {
    view.currentObjectRow = [this] { return objectRow; };
    view.currentImageRow = [this] { return imageRow; };
    view.WhenModified = [this] { ++modified; };
    view.WhenChange = [this] { ++changes; };
    view.WhenRefused = [this](const QString& text) { refusals.push_back(text); };
    view.SetRect(0, 0, 300, 200);
    view.show();
    view.activateWindow();  // the view takes the focus on a press
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view, 1000));
    view.SyncLayout();
  }
  const MapModel& Model() const { return view.Model(); }
  QPoint At(int i) const {
    return QPoint(Model().Instances().at(std::size_t(i)).x, Model().Instances().at(std::size_t(i)).y);
  }
  QImage Grab() { return kittest::Grab(view); }

  ProjectModel project;
  MapView view;
  MouseInput mouse;
  int objectRow = kRock, imageRow = kGrass;
  int modified = 0, changes = 0;
  QStringList refusals;
};

TEST(MapViewTest, ViewFillsBesideTheScrollBars) {
  Canvas c;
  EXPECT_EQ(c.view.GetSize(), QSize(284, 184));
}

TEST(MapViewTest, AClickPlacesAtTheZoomedSnappedPointAndMarksModified) {
  Canvas c;
  c.view.SetZoomLevel(4);
  c.mouse.Click({70, 40});
  ASSERT_EQ(c.Model().Instances().size(), 1u);
  EXPECT_EQ(c.At(0), QPoint(32, 16));
  EXPECT_EQ(c.modified, 1);
  // No current row: nothing is placed, yet the press counts as an edit.
  c.objectRow = -1;
  c.mouse.Click({150, 40});
  EXPECT_EQ(c.Model().Instances().size(), 1u);
  EXPECT_EQ(c.modified, 2);
  // Tile mode places the current image.
  c.view.SetMode(MapMode::Tiles);
  c.mouse.Click({100, 100});
  ASSERT_EQ(c.Model().Tiles().size(), 1u);
  EXPECT_EQ(QPoint(c.Model().Tiles()[0].x, c.Model().Tiles()[0].y), QPoint(48, 48));
  EXPECT_TRUE(c.refusals.isEmpty());
}

TEST(MapViewTest, AnObjectWhoseIdDoesNotFitIsRefusedWithAMessage) {
  ProjectModel project = MakeMapProject();
  project.RestoreNextId(ResourceKind::Object, 0x10000);
  const int big = project.NewItem(ResourceKind::Object, -1);
  Canvas c(std::move(project));
  c.objectRow = big;
  c.mouse.Click({40, 40});
  EXPECT_TRUE(c.Model().Instances().empty());
  ASSERT_EQ(c.refusals.size(), 1);
  EXPECT_TRUE(c.refusals[0].contains("65536"));
}

// Zoom 2, scrolled by (20, 10): the click at (100, 80) places at map
// (48, 32) (snapped); a Ctrl-press on it picks it and the drag moves it by
// the pointer's displacement over the zoom, snapped toward zero.
TEST(MapViewTest, CtrlPickAndDragInAScrolledView) {
  Canvas c;
  c.view.SetZoomLevel(4);
  c.view.ScrollBars().Set(20, 10);
  ASSERT_EQ(c.view.Scroll(), QPoint(20, 10));
  c.mouse.Click({100, 80});
  ASSERT_EQ(c.At(0), QPoint(48, 32));
  c.objectRow = kPlayer;
  c.mouse.Click({200, 150});  // a second instance, selected
  ASSERT_EQ(c.Model().SelectedInstance(), 1);
  c.mouse.Press({80, 60}, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(c.Model().SelectedInstance(), 0);
  c.mouse.Move({120, 81});
  EXPECT_EQ(c.At(0), QPoint(64, 32));
  c.view.SetSnapping(false);
  c.mouse.Move({121, 83});
  EXPECT_EQ(c.At(0), QPoint(68, 43));
  c.mouse.Release({121, 83});
  c.mouse.Move({150, 90});  // no button: nothing moves
  EXPECT_EQ(c.At(0), QPoint(68, 43));
  EXPECT_EQ(c.Model().Instances().size(), 2u);
}

TEST(MapViewTest, SweepingWithTheRightButtonErasesOnePerMove) {
  Canvas c;
  for (int x : {0, 32, 64}) c.mouse.Click({x + 1, 1});
  ASSERT_EQ(c.Model().Instances().size(), 3u);
  const int before = c.modified;
  c.mouse.Press({5, 5}, Qt::RightButton);
  c.mouse.Move({40, 5});
  c.mouse.Move({41, 6});  // nothing left under it
  c.mouse.Move({70, 5});
  c.mouse.Release({70, 5}, Qt::RightButton);
  EXPECT_TRUE(c.Model().Instances().empty());
  EXPECT_EQ(c.modified - before, 3);
  // Released: moving erases nothing more.
  c.mouse.Click({101, 1});
  c.mouse.Move({105, 5});
  EXPECT_EQ(c.Model().Instances().size(), 1u);
}

TEST(MapViewTest, TheWheelScrollsThreeLines) {
  Canvas c;
  c.mouse.Wheel({100, 100}, -120);
  EXPECT_EQ(c.view.Scroll(), QPoint(0, 48));
  c.mouse.Wheel({100, 100}, -120, Qt::ShiftModifier);
  EXPECT_EQ(c.view.Scroll(), QPoint(48, 48));
  c.view.SetMapSize(640, 480);  // lines of 32 from the first size change
  c.mouse.Wheel({100, 100}, 120);
  EXPECT_EQ(c.view.Scroll(), QPoint(48, 0));
  c.mouse.Wheel({100, 100}, -240, Qt::ShiftModifier);
  EXPECT_EQ(c.view.Scroll(), QPoint(240, 0));
}

TEST(MapViewTest, StatusTextFollowsThePointerPlusScroll) {
  Canvas c;
  EXPECT_EQ(c.view.GetStatusText(), "(640, 480) [0, 0]");
  c.view.ScrollBars().Set(20, 10);
  const int before = c.changes;
  c.mouse.Move({30, 20});
  EXPECT_GT(c.changes, before);
  EXPECT_EQ(c.view.GetStatusText(), "(640, 480) [50, 30]");
  c.mouse.Click({30, 20});
  EXPECT_EQ(c.view.GetStatusText(), "(640, 480) [50, 30] Object:rock id:0");
}

// A 100 x 60 map at zoom 1: white inside with grid lines every 16 pixels,
// the black right and bottom edges, grey outside, the selection's 2-pixel
// black outline and, with the focus, the green frame round the view.
TEST(MapViewTest, PaintShowsGridEdgesSelectionAndFocus) {
  Canvas c;
  c.view.SetMapSize(100, 60);
  c.mouse.Click({40, 20});  // a rock at (32, 16), selected; the view takes the focus
  const QImage img = c.Grab();
  EXPECT_EQ(PixelHex(img, 16, 5), "#7f7f7f");    // vertical grid line
  EXPECT_EQ(PixelHex(img, 20, 48), "#7f7f7f");   // horizontal grid line
  EXPECT_EQ(PixelHex(img, 20, 5), "#ffffff");    // the white map
  EXPECT_EQ(PixelHex(img, 100, 30), "#000000");  // right edge, 2 wide
  EXPECT_EQ(PixelHex(img, 101, 30), "#000000");
  EXPECT_EQ(PixelHex(img, 102, 30), "#e6e6e6");  // outside the map
  EXPECT_EQ(PixelHex(img, 50, 61), "#000000");   // bottom edge
  EXPECT_EQ(PixelHex(img, 50, 62), "#e6e6e6");
  EXPECT_EQ(PixelHex(img, 33, 17), "#000000");  // the selection outline
  EXPECT_EQ(PixelHex(img, 35, 20), "#3465a4");  // the rock inside it
  EXPECT_EQ(PixelHex(img, 0, 150), "#1cd400");  // the focus frame
  EXPECT_EQ(PixelHex(img, c.view.GetSize().width() - 1, 150), "#1cd400");
}

// Snap 2 at zoom 1.5 is 3 screen pixels: too fine, no grid is drawn.
TEST(MapViewTest, AGridFinerThanFourPixelsIsNotDrawn) {
  Canvas c;
  c.view.SetZoomLevel(3);
  c.view.SetSnap(2, 16);
  const QImage img = c.Grab();
  for (int x = 1; x < 12; ++x) EXPECT_EQ(PixelHex(img, x, 5), "#ffffff") << x;
  EXPECT_EQ(PixelHex(img, 5, 24), "#7f7f7f");  // 16 * 1.5 = 24: rows still drawn
}

TEST(MapViewTest, RepaintsReuseTheScaledTiles) {
  Canvas c;
  c.view.SetMode(MapMode::Tiles);
  c.mouse.Click({10, 10});
  c.mouse.Click({50, 10});
  c.Grab();
  const int scaled = c.view.ScaleCount();
  EXPECT_EQ(scaled, 1);
  c.Grab();
  c.view.ScrollBars().Set(5, 5);
  c.Grab();
  EXPECT_EQ(c.view.ScaleCount(), scaled);
  c.view.SetZoomLevel(4);
  c.Grab();
  EXPECT_EQ(c.view.ScaleCount(), scaled + 1);
}

// The canvas as a person sees it: a grey map with its grid, tiles,
// instances of every kind (the placeholder among them) and a selection.
TEST(MapViewTest, RenderedCanvas) {
  Canvas c;
  c.view.SetRect(0, 0, 420, 320);
  c.view.SyncLayout();
  c.view.SetMapSize(360, 240);
  c.view.SetBackground(0x00CFD7D3);  // Aluminium 2
  c.view.SetMode(MapMode::Tiles);
  for (QPoint p : {QPoint(0, 200), QPoint(32, 200), QPoint(64, 200), QPoint(96, 200), QPoint(128, 200)}) {
    c.imageRow = kGrass;
    c.mouse.Click(p + QPoint(1, 1));
  }
  c.imageRow = kWater;
  c.mouse.Click({224, 161});
  c.view.SetMode(MapMode::Objects);
  const std::pair<int, QPoint> objects[] = {{kPlayer, {48, 160}}, {kRock, {96, 176}},   {kRock, {112, 176}},
                                            {kGhost, {160, 48}},  {kHollow, {192, 48}}, {kDeep, {64, 168}},
                                            {kPlayer, {240, 96}}};
  for (const auto& [row, p] : objects) {
    c.objectRow = row;
    c.mouse.Click(p + QPoint(1, 1));
  }
  const QImage img = c.Grab();
  EXPECT_EQ(PixelHex(img, 300, 100), "#d3d7cf");  // background
  EXPECT_EQ(PixelHex(img, 365, 100), "#e6e6e6");  // outside
  EXPECT_EQ(PixelHex(img, 250, 170), "#729fcf");  // the water tile
  EXPECT_TRUE(kittest::SavePng(img, "map_canvas.png"));
}

}  // namespace
}  // namespace ORV::LAYER
