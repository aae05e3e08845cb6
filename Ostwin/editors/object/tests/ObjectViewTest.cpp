// The object editor window driven as a user drives it: the outlook bar, the
// ribbon's buttons, options, lists and fields, the caption's Undo and Redo,
// the canvas and the point list, with real mouse and key events; the shell's
// sprite callbacks replaced.
#include <gtest/gtest.h>

#include "ObjectViewFixture.h"
#include "PixelProbe.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// A view opened on an empty load, and what it shows and saves before any input arrives.
TEST(ObjectView, ANewObjectOpensEmptyAndSavesTheShortestBlob) {
  Fixture f({}, false);
  EXPECT_TRUE(f.view.Pane(0).IsShown());
  // Only pane 0 is shown, so the loop starts at 1.
  for (int i = 1; i < ObjectView::kPaneCount; ++i) EXPECT_FALSE(f.view.Pane(i).IsShown());
  EXPECT_FALSE(f.view.canvas.IsShown());
  EXPECT_EQ(f.view.spriteList.GetText(), "(null)");
  EXPECT_FALSE(f.view.spriteList.IsEnabled());
  EXPECT_EQ(f.view.frameList.GetText(), "(null)");
  EXPECT_FALSE(f.view.frameList.IsEnabled());
  // The collision page's controls stay disabled until collision is turned on (see the "Enabled
  // collision" case).
  for (Upp::Ctrl* c : std::initializer_list<Upp::Ctrl*>{&f.view.canvas, &f.view.pointGrid, &f.view.shapeList,
                                                        &f.view.moveToGrid, &f.view.showGrid, &f.view.zoom,
                                                        &f.view.snapX, &f.view.snapY})
    EXPECT_FALSE(c->IsEnabled());
  EXPECT_FALSE(f.view.deletePoint.IsEnabled());
  EXPECT_FALSE(f.view.modified);
  EXPECT_EQ(f.view.GetTitle(), "walker");
  // The expected blob is built with an explicit length of 6, because the literal holds zero bytes
  // that a plain C-string constructor would stop at.
  EXPECT_EQ(f.view.GetObjectBlob(), std::string("\x04\x00\x00\x00\x00\x00", 6));
  // -1 is the sprite id whenever no sprite is set, here and after "no sprite" below.
  EXPECT_EQ(f.view.GetSpriteId(), -1);
}

// Each case gets a fresh Fixture from its Load, acts through simulated input, checks the view, and
// then the loop compares view.modified with the case's flag.
TEST(ObjectView, CommandsAsTheUserGivesThem) {
  struct Case {
    const char* name;
    Load load;
    std::function<void(Fixture&)> act;
    std::function<void(Fixture&)> check;
    // The expected value of view.modified after `act`. Page switches and the canvas's view
    // settings expect false.
    bool modified;
  };
  const std::vector<Case> cases = {
      {"typing into Create",
       {},
       [](Fixture& f) { f.Type(f.view.Pane(0).editor, "x = 1;"); },
       [](Fixture& f) {
         // Type sends real key events, so the text arrives one keystroke at a time.
         EXPECT_EQ(f.view.Pane(0).editor.GetText(), "x = 1;");
         // The first change appends "*" to the window's title.
         EXPECT_EQ(f.view.GetTitle(), "walker*");
       },
       true},
      {"the Draw page",
       {},
       [](Fixture& f) { f.Page(2); },
       [](Fixture& f) {
         EXPECT_EQ(f.view.GetPage(), 2);
         EXPECT_TRUE(f.view.Pane(2).IsShown());
         EXPECT_FALSE(f.view.Pane(0).IsShown());
         // The caption's Undo is shown on a script page.
         EXPECT_TRUE(f.view.edit.quickUndo.IsShown());
       },
       false},
      {"the collision page",
       {},
       [](Fixture& f) { f.Page(4); },
       [](Fixture& f) {
         // Page 4 is the collision page: the canvas replaces every script pane.
         EXPECT_TRUE(f.view.canvas.IsShown());
         for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.view.Pane(i).IsShown());
         EXPECT_FALSE(f.view.Pane(4).IsShown()) << "the fifth pane is never shown";
         // The text command groups are disabled while no script pane is shown.
         EXPECT_FALSE(f.view.edit.clipboard.IsEnabled());
         EXPECT_FALSE(f.view.edit.editing.IsEnabled());
         EXPECT_FALSE(f.view.edit.quickUndo.IsShown());
         EXPECT_TRUE(f.view.pointGrid.isVisible());
         // Page 4 puts the ribbon on tab 3.
         EXPECT_EQ(f.view.ribbon.GetTab(), 3);
         // Going back to page 0 undoes the page's effects, so the page switch is reversible.
         f.Page(0);
         EXPECT_FALSE(f.view.pointGrid.isVisible());
         EXPECT_TRUE(f.view.edit.clipboard.IsEnabled());
       },
       false},
      {"a sprite from the list",
       {},
       [](Fixture& f) { f.Wheel(0, f.view.spriteList, -120); },
       [](Fixture& f) {
         // One wheel step of -120 from "(null)" lands on sprite index 0.
         EXPECT_EQ(f.view.GetSpriteId(), f.project.SpriteIndexToId(0));
         // Sprite 0 in the fixture's project has three frames.
         EXPECT_EQ(f.view.frameList.GetCount(), 3);
         EXPECT_TRUE(f.view.frameList.IsEnabled());
         EXPECT_TRUE(f.view.editSprite.IsEnabled());
         EXPECT_TRUE(f.view.clearSprite.IsEnabled());
       },
       true},
      {"a frame from the list",
       {{}, 0, 0},
       [](Fixture& f) { f.Wheel(0, f.view.frameList, -120); },
       [](Fixture& f) {
         // The wheel moves from the loaded frame 0 to frame 1, and the canvas now shows that
         // frame's pixels.
         EXPECT_EQ(f.view.GetFrame(), 1);
         EXPECT_EQ(f.view.canvas.shape.frame.pixelColor(0, 0), QColor(Qt::green));
       },
       true},
      {"a sprite without that frame",
       {{}, 0, 2},
       [](Fixture& f) { f.Wheel(0, f.view.spriteList, -120); },
       [](Fixture& f) {
         // The loaded frame 2 does not exist on sprite 1, so the frame falls back to 0.
         EXPECT_EQ(f.view.GetSpriteId(), f.project.SpriteIndexToId(1));
         EXPECT_EQ(f.view.GetFrame(), 0);
         EXPECT_EQ(f.view.frameList.GetText(), "frame0");
       },
       true},
      {"New",
       {},
       [](Fixture& f) { f.Click(0, f.view.newSprite); },
       [](Fixture& f) {
         // New calls the shell's callback once and selects the sprite it added, at index 2, at
         // frame 0.
         EXPECT_EQ(f.newSprites, 1);
         EXPECT_EQ(f.view.GetSpriteIndex(), 2);
         EXPECT_EQ(f.view.GetSpriteId(), f.project.SpriteIndexToId(2));
         EXPECT_EQ(f.view.GetFrame(), 0);
         EXPECT_EQ(f.view.frameList.GetText(), "frame0");
       },
       true},
      {"Edit",
       {{}, 1, 0},
       [](Fixture& f) { f.Click(0, f.view.editSprite); },
       [](Fixture& f) { EXPECT_EQ(f.editedSprites, std::vector<int>{1}); },
       true},
      {"no sprite",
       {{}, 0, 1},
       [](Fixture& f) { f.Click(0, f.view.clearSprite); },
       [](Fixture& f) {
         // Clearing the sprite resets the id to -1 and the frame to 0, and the canvas is left with
         // no frame image.
         EXPECT_EQ(f.view.GetSpriteId(), -1);
         EXPECT_EQ(f.view.GetFrame(), 0);
         EXPECT_EQ(f.view.spriteList.GetText(), "(null)");
         EXPECT_FALSE(f.view.frameList.IsEnabled());
         EXPECT_FALSE(f.view.editSprite.IsEnabled());
         EXPECT_TRUE(f.view.canvas.shape.frame.isNull());
       },
       true},
      {"depth above the range",
       {},
       [](Fixture& f) { f.TypeField(f.view.depth, "70000"); },
       [](Fixture& f) {
         // A value above the range is clamped to 65535, both in the field's text and in the stored
         // depth.
         EXPECT_EQ(f.view.depth.GetText(), "65535");
         EXPECT_EQ(f.view.GetDepth(), 65535);
       },
       true},
      {"depth below the range",
       {},
       [](Fixture& f) { f.TypeField(f.view.depth, "-5"); },
       [](Fixture& f) { EXPECT_EQ(f.view.GetDepth(), 0); },
       true},
      {"depth that is no number",
       {{}, -1, 0, 7},
       [](Fixture& f) { f.TypeField(f.view.depth, "x"); },
       [](Fixture& f) {
         // Non-numeric text is refused: the depth keeps the load's 7 and the window stays
         // unmodified.
         EXPECT_TRUE(f.view.depth.IsRejected()) << "shown refused";
         EXPECT_EQ(f.view.GetDepth(), 7);
       },
       false},
      {"Visible",
       {},
       [](Fixture& f) { f.Click(0, f.view.visible); },
       [](Fixture& f) { EXPECT_FALSE(f.view.IsVisible()); },
       true},
      {"Enabled collision",
       {},
       [](Fixture& f) { f.Click(3, f.view.collision); },
       [](Fixture& f) {
         // Turning collision on enables the canvas and the snap fields.
         EXPECT_TRUE(f.view.canvas.IsEnabled());
         EXPECT_TRUE(f.view.snapX.IsEnabled());
         // The setting reaches the saved blob: its sixth byte becomes 1.
         EXPECT_EQ(std::uint8_t(f.view.GetObjectBlob()[5]), 1);
       },
       true},
      {"the shape",
       {CollisionBlob()},
       [](Fixture& f) { f.Wheel(3, f.view.shapeList, -120); },
       [](Fixture& f) { EXPECT_EQ(f.Shape().shape, OBJECTVIEW::kShapeRectangle); },
       true},
      {"zoom in",
       {CollisionBlob()},
       [](Fixture& f) { f.mouse.Click(f.Centre(f.view.zoom.zoomin)); },
       [](Fixture& f) { EXPECT_FLOAT_EQ(f.Shape().zoom, 1.5f); },
       false},
      {"Show grid",
       {CollisionBlob()},
       [](Fixture& f) { f.Click(3, f.view.showGrid); },
       [](Fixture& f) { EXPECT_FALSE(f.Shape().showGrid); },
       false},
      {"Move to grid",
       {CollisionBlob()},
       [](Fixture& f) { f.Click(3, f.view.moveToGrid); },
       [](Fixture& f) { EXPECT_FALSE(f.Shape().snap); },
       false},
      {"Snap X",
       {CollisionBlob()},
       [](Fixture& f) { f.TypeField(f.view.snapX, "8"); },
       [](Fixture& f) { EXPECT_EQ(f.Shape().snapX, 8); },
       false},
      {"Snap Y past the range is refused",
       {CollisionBlob()},
       [](Fixture& f) { f.TypeField(f.view.snapY, "3000"); },
       [](Fixture& f) {
         // The digits arrive one at a time, so "3", "30" and "300" are each accepted. Only "3000"
         // goes past the range and is refused.
         EXPECT_TRUE(f.view.snapY.IsRejected());
         EXPECT_EQ(f.Shape().snapY, 300) << "the last accepted value, typed on the way";
       },
       false},
      {"caption Undo and Redo",
       {},
       [](Fixture& f) {
         // On page 1, "ab" is typed and the caption's Undo removes only "b", so each keystroke is
         // its own undo step.
         f.Page(1);
         f.Type(f.view.Pane(1).editor, "ab");
         f.mouse.Click(f.Centre(f.view.edit.quickUndo));
         EXPECT_EQ(f.view.Pane(1).editor.GetText(), "a");
         // Redo becomes available only once a step has been undone.
         EXPECT_TRUE(f.view.edit.quickRedo.IsEnabled());
         f.mouse.Click(f.Centre(f.view.edit.quickRedo));
       },
       [](Fixture& f) { EXPECT_EQ(f.view.Pane(1).editor.GetText(), "ab"); },
       true},
      {"Paste into the page's pane",
       {},
       [](Fixture& f) {
         // The clipboard is set directly, outside the view, before Paste is clicked.
         f.Page(3);
         QGuiApplication::clipboard()->setText("OnEnd");
         f.view.OnAction(ObjectView::kTextButtons);
         f.Click(1, f.view.edit.paste);
       },
       [](Fixture& f) {
         // The paste lands only in page 3's pane; pane 0 stays empty.
         EXPECT_EQ(f.view.Pane(3).editor.GetText(), "OnEnd");
         EXPECT_EQ(f.view.Pane(0).editor.GetText(), "");
       },
       true},
      {"Select All, Cut",
       {},
       [](Fixture& f) {
         // Select All followed by Cut moves the whole text onto the system clipboard.
         f.Type(f.view.Pane(0).editor, "abc");
         f.Click(1, f.view.edit.selectAll);
         f.Click(1, f.view.edit.cut);
       },
       [](Fixture& f) {
         EXPECT_EQ(f.view.Pane(0).editor.GetText(), "");
         EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
       },
       true},
      {"Enabled off makes the panes read-only",
       {},
       [](Fixture& f) {
         // With Enabled unchecked the keystroke is ignored, so the text stays empty and the window
         // unmodified.
         f.Click(4, f.view.edit.enabled);
         f.Type(f.view.Pane(0).editor, "x");
       },
       [](Fixture& f) { EXPECT_EQ(f.view.Pane(0).editor.GetText(), ""); },
       false},
      {"line numbers and colours",
       {},
       [](Fixture& f) {
         // Both options start checked, so one click each turns them off.
         f.Click(4, f.view.edit.lineNumbers);
         f.Click(4, f.view.edit.colorCoding);
       },
       [](Fixture& f) {
         // The setting reaches all four script panes, not only the one on show.
         for (int i = 0; i < 4; ++i) {
           EXPECT_FALSE(f.view.Pane(i).editor.Bar().HasLineNumbers());
           EXPECT_EQ(f.view.Pane(i).editor.GetHighlight(), 0);
         }
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Fixture per case, so no case's state carries into the next.
    Fixture f(c.load);
    c.act(f);
    c.check(f);
    EXPECT_EQ(f.view.modified, c.modified);
  }
}

// A stored zoom of x8 over a 1000-pixel frame: scaled whole it would be
// 8000 x 8000 pixels on every paint. Only the part in the view is scaled and
// drawn, also with the sprite mask over it.
TEST(ObjectView, TheCollisionPageScalesOnlyWhatItShows) {
  // A hand-built blob: collision on, the sprite-mask shape, and stored zoom 7.
  ObjectBlob blob;
  blob.collision = 1;
  blob.shape = OBJECTVIEW::kShapeSpriteMask;
  blob.zoom = 7;  // x8
  Fixture f({}, false);
  // A single 1000 x 1000 red sprite is added, then the blob is loaded onto it.
  ORV::testing::AddSprite(f.project, "wall", {Filled(1000, 1000, Qt::red)});
  f.view.SetObject(WriteObjectBlob(blob), 0, 0, 0, true);
  f.Page(4);
  const QImage shown = kittest::Grab(f.view);
  EXPECT_TRUE(kittest::SavePng(shown, "object_collision_x8.png"));
  // The canvas's centre, mapped into the grabbed window's coordinates.
  const QPoint centre = f.view.canvas.mapTo(&f.view, f.view.canvas.rect().center());
  EXPECT_EQ(kittest::PixelHex(shown, centre.x(), centre.y()), "#4b0000") << "red under the black mask";
  const QSize view = f.view.canvas.GetSize();
  // RecordingDraw captures every call that Paint makes, so the size of each drawn image can be
  // checked against the canvas.
  Upp::RecordingDraw draw;
  f.view.canvas.Paint(draw);
  int images = 0;
  for (const auto& call : draw.Drawn()) {
    if (call.op != Upp::RecordingDraw::Op::Image) continue;
    ++images;
    EXPECT_LE(call.image.width(), view.width());
    EXPECT_LE(call.image.height(), view.height());
  }
  // Three image calls are expected, each no larger than the canvas.
  EXPECT_EQ(images, 3) << "the background, the frame and its mask";
}

TEST(ObjectView, TheCanvasAndThePointListStayInStep) {
  Fixture f({CollisionBlob(), 0, 0});
  f.Page(4);
  // Action runs the zoom's handler as a user's change would.
  f.view.zoom.SetData(4);  // zoom 2
  f.view.zoom.Action();
  EXPECT_FALSE(f.view.modified) << "zoom is a view setting";
  // Snap 16: 50, 70 from the corner is (25, 35), snapped to (16, 32); 3
  // pixels left of the corner is -1, snapped to 0.
  f.CanvasClick({50, 70});
  // At zoom 2, (-3, 100) becomes (-1, 50). Snap 16 takes x to 0 and y to 48.
  f.CanvasClick({-3, 100});
  EXPECT_EQ(f.Shape().points, (std::vector<QPoint>{{0, 48}, {16, 32}})) << "inserted at the current point";
  // The point list mirrors the shape's points, row for row and in the same order.
  EXPECT_EQ(f.view.pointGrid.Rows(), f.Shape().points);
  EXPECT_TRUE(f.view.modified);
  EXPECT_EQ(f.view.status.Label().text, "(32, 24)[0, 48]");
  // A new point becomes the current point, which enables Delete point.
  EXPECT_TRUE(f.view.deletePoint.IsEnabled());
  EXPECT_TRUE(f.view.clearPoints.IsEnabled());

  // Drag point 1 with snapping: it lands on the grid.
  f.mouse.Press(f.At(f.view.canvas, f.Shape().origin + QPoint(32, 64)));
  f.mouse.Move(f.At(f.view.canvas, f.Shape().origin + QPoint(70, 10)));
  f.mouse.Release(f.At(f.view.canvas, f.Shape().origin + QPoint(70, 10)));
  EXPECT_EQ(f.Shape().points[1], QPoint(32, 0));
  EXPECT_EQ(f.view.pointGrid.Rows()[1], QPoint(32, 0));

  // An edit in the list moves the point; a refused one stays open, shown.
  auto& grid = f.view.pointGrid;
  // Double-clicking row 0, column 1 (the y cell) opens the list's editor.
  f.mouse.DoubleClick(grid.mapTo(&f.view, grid.GetView().topLeft() + grid.CellRect(0, 1).center()));
  ASSERT_TRUE(grid.IsEditing());
  QTest::keyClicks(&grid.Editor().Line(), "-7");
  QTest::keyClick(&grid.Editor().Line(), Qt::Key_Return);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(f.Shape().points[0], QPoint(0, -7));
  EXPECT_EQ(grid.Rows()[0], QPoint(0, -7));
  // Row 1, column 0 is point 1's x. 40000 is refused, so the editor stays open.
  grid.StartEdit(1, 0);
  QTest::keyClicks(&grid.Editor().Line(), "40000");
  QTest::keyClick(&grid.Editor().Line(), Qt::Key_Return);
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_TRUE(grid.Editor().IsRejected());
  // Escape throws away the refused value, so point 1 keeps (32, 0).
  QTest::keyClick(&grid.Editor().Line(), Qt::Key_Escape);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_TRUE(f.view.IsOpen()) << "Escape in the list's editor is the editor's";
  EXPECT_EQ(f.Shape().points[1], QPoint(32, 0));

  // A right click deletes the point under it; "Delete point" the current
  // one; "Clear points" the rest.
  f.CanvasClick(f.Shape().Zoomed(f.Shape().points[1]), Qt::RightButton);
  // The right click removes point 1 and leaves no current point, so Delete point is disabled.
  EXPECT_EQ(f.Shape().points, (std::vector<QPoint>{{0, -7}}));
  EXPECT_EQ(grid.Rows(), f.Shape().points);
  EXPECT_FALSE(f.view.deletePoint.IsEnabled());
  // A left click on an existing point makes it current without adding another one, so Delete point
  // then empties the list.
  f.CanvasClick(f.Shape().Zoomed(f.Shape().points[0]));
  f.Click(3, f.view.deletePoint);
  EXPECT_TRUE(f.Shape().points.empty());
  // A click on empty canvas adds one point, which Clear points then removes.
  f.CanvasClick({20, 20});
  f.Click(3, f.view.clearPoints);
  EXPECT_TRUE(f.Shape().points.empty());
  EXPECT_TRUE(grid.Rows().empty());
  // With no points left, Clear points is disabled.
  EXPECT_FALSE(f.view.clearPoints.IsEnabled());
}

// Saves screenshots of a fully loaded object, first on its opening page and then on the collision
// page.
TEST(ObjectView, Rendered) {
  ObjectBlob b = FullBlob();
  b.events[0] = "// Create\nspeed = 4;\nif (speed > 2)\n{\n\tdraw_rect(0, 0, 4, 4, 1);\n}\n";
  b.zoom = 6;
  b.shape = 0;
  b.points = {{2, 2}, {28, 4}, {24, 20}, {4, 18}};
  b.showGrid = 1;
  b.snapX = b.snapY = 4;
  Fixture f({WriteObjectBlob(b), 0, 1});
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(f.view), "ObjectView.png"));
  f.Page(4);
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(f.view), "ObjectViewCollision.png"));
}

}  // namespace
}  // namespace ORV
