/*
 * Builds the object editor's test bench. Fixture makes the project first, then the ObjectView over
 * the project and the catalogue. It wires the two sprite callbacks, loads one Load, and lays the
 * window out at 760 x 520 before a test acts. The helpers reach controls the way a user does: they
 * switch the ribbon tab and sync layout first, then click or type at mapped window coordinates.
 * CollisionBlob and FullBlob supply a minimal ObjectBlob and one with every field set away from
 * its default.
 */
#pragma once
// The object editor window's test fixture: a project with two sprites, the
// window on the screen with the shell's sprite callbacks recorded, and the
// user's ways of reaching its controls with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <functional>

#include "MouseInput.h"
#include "ObjectView.h"
#include "Scheduler.h"
#include "runprojectbuilder.h"

namespace ORV::testing {

using OBJECTVIEW::CollisionShape;
using ORV::testing::Filled;

// A project with two sprites: "hero" (three 32 x 24 frames) and "pad" (one
// 16 x 16 frame).
inline ProjectModel Project(bool withSprites = true) {
  ProjectModel m;
  if (!withSprites) return m;
  const struct {
    const char* name;
    std::vector<QImage> frames;
  } sprites[] = {{"hero", {Filled(32, 24, Qt::red), Filled(32, 24, Qt::green), Filled(32, 24, Qt::blue)}},
                 {"pad", {Filled(16, 16, Qt::yellow)}}};
  for (const auto& s : sprites) ORV::testing::AddSprite(m, s.name, s.frames);
  return m;
}

// Mirrors SetObject's arguments. A default Load is an empty blob, no sprite (-1), frame 0, depth
// 0, visible.
struct Load {
  std::string blob;
  int sprite = -1;
  int frame = 0;
  int depth = 0;
  bool visible = true;
};

struct Fixture {
  // Members are built in declaration order, not initialiser order. So scheduler, catalogue and
  // project exist before view takes them, and mouse, built last, targets the finished view.
  explicit Fixture(const Load& load = {}, bool withSprites = true)
      : project(Project(withSprites)), view(project, catalogue), mouse(view) {
    // A new sprite gets one 8 x 8 white frame and is counted, so tests can check that the shell
    // was asked.
    view.WhenNewSprite = [this] {
      const int row = project.NewItem(ResourceKind::Sprite, project.Count(ResourceKind::Sprite) - 1);
      project.At<ResourceKind::Sprite>(row).frames = {Filled(8, 8, Qt::white)};
      ++newSprites;
    };
    view.WhenEditSprite = [this](int i) { editedSprites.push_back(i); };
    view.SetTitle("walker");
    view.SetObject(load.blob, load.sprite, load.frame, load.depth, load.visible);
    view.SetRect(0, 0, 760, 520);
    view.show();
    view.SyncLayout();
    // An empty clipboard keeps copy and paste tests from seeing earlier text.
    QGuiApplication::clipboard()->clear();
  }
  // Maps a point inside the control's view area, not its outer rect, to window coordinates.
  QPoint At(Upp::Ctrl& c, QPoint inView) { return c.mapTo(&view, c.GetView().topLeft() + inView); }
  QPoint Centre(Upp::Ctrl& c) { return c.mapTo(&view, c.rect().center()); }
  // Controls on other tabs are hidden, so the tab is chosen and laid out before the click.
  void Click(int tab, Upp::Ctrl& c) {
    view.ribbon.SetTab(tab);
    view.SyncLayout();
    ASSERT_TRUE(c.isVisible());
    mouse.Click(Centre(c));
  }
  void Wheel(int tab, Upp::Ctrl& c, int delta) {
    view.ribbon.SetTab(tab);
    view.SyncLayout();
    mouse.Wheel(Centre(c), delta);
  }
  void Page(int p) {
    // Outlook rows are kRowHeight apart, and 16 pixels down lands inside row p.
    mouse.Click(At(view.outlook, QPoint(40, GUI_EX::OutLook::kRowHeight * p + 16)));
    view.SyncLayout();
  }
  void Type(QWidget& w, const QString& s) { QTest::keyClicks(&w, s); }
  void TypeField(GUI_EX::EditIntExt& f, const QString& s) {
    // Selecting all first makes the typed text replace the field's value.
    f.Line().selectAll();
    QTest::keyClicks(&f.Line(), s);
  }
  // A left click on the canvas, `d` from the frame's corner.
  void CanvasClick(QPoint d, Qt::MouseButton b = Qt::LeftButton) {
    // d counts from the frame's corner, shape.origin, inside the canvas view.
    mouse.Click(At(view.canvas, view.canvas.shape.origin + d), b);
  }
  CollisionShape& Shape() { return view.canvas.shape; }

  Upp::TestScheduler scheduler;
  ScriptApiCatalogue catalogue = {{"draw", {{"rect", {"x1", "y1", "x2", "y2", "filled"}}}}};
  ProjectModel project;
  ObjectView view;
  kittest::MouseInput mouse;
  int newSprites = 0;
  std::vector<int> editedSprites;
};

inline std::string CollisionBlob() {
  ObjectBlob b;
  b.collision = 1;
  return WriteObjectBlob(b);
}

inline ObjectBlob FullBlob() {
  ObjectBlob b;
  b.events = {"x = 1;", "x = x + 1;", "draw_rect(0, 0, 4, 4, 1);", "// gone"};
  b.collision = 1;
  b.shape = 2;
  b.points = {{-5, 3}, {40, -300}, {7, 7}};
  b.zoom = 5;
  b.snapX = 8;
  b.snapY = 4;
  b.showGrid = 0;
  b.moveToGrid = 1;
  b.current = 1;
  return b;
}

}  // namespace ORV::testing
