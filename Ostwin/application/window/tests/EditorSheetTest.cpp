// The main window with a small project (images, a sprite, an object, a
// layer), rendered with the real skin and icons into editor_window.png in
// the build folder, so the look can be judged by eye. Fails when the
// window renders blank or the file cannot be written.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <set>

#include "EditorFixture.h"
#include "MainWindowClicks.h"
#include "MouseInput.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;

TEST(EditorSheet, RendersTheWindowWithASmallProject) {
  EditorFixture f;
  AddSprite(f.project, "hero", {Filled(32, 32, QColor(200, 60, 40)), Filled(32, 32, QColor(220, 90, 40))});
  AddObject(f.project, "player");
  AddScript(f.project, "main");
  AddLayer(f.project, "level 1", MapBlob{});
  Editor& e = *f.editor;
  e.ProjectReplaced();
  e.SetRect(0, 0, 1100, 620);
  e.Open();
  e.SyncLayout();
  for (int i = 0; i < 3; ++i) ClickCreate(e, 0);
  ClickItem(e, 1);
  const QImage shot = e.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(1100, 620));
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 20u) << "the window rendered nearly blank";
  EXPECT_TRUE(shot.save(QStringLiteral(ORV_SHEET_DIR "/editor_window.png")));

  // The "Create" tab on the Sprite page, with the application menu's
  // recent list filled.
  ClickTab(e, e.ribbon, 1);
  ClickPage(e, 1);
  const QImage create = e.grab().toImage();
  EXPECT_NE(create, shot);
  EXPECT_TRUE(create.save(QStringLiteral(ORV_SHEET_DIR "/editor_window_create.png")));

  // Kept beside the pictures for a look at the program itself.
  f.files.answers = {ORV_SHEET_DIR "/sheet_project.orv"};
  ChooseInAppMenu(e, kSaveAsRow);
  EXPECT_EQ(e.GetTitle(), QStringLiteral("Orvane - [sheet_project]"));

  // The application menu with the project in its recent list.
  f.files.answers = {ORV_SHEET_DIR "/sheet_project.orv"};
  ChooseInAppMenu(e, kOpenRow);
  e.ribbon.menu.fadeMs = 0;
  OpenAppMenu(e);
  ASSERT_TRUE(e.ribbon.menu.open);
  EXPECT_EQ(e.recentList.GetCount(), 1);
  EXPECT_TRUE(e.recentList.IsVisible());
  EXPECT_TRUE(e.ribbon.menu.grab().toImage().save(QStringLiteral(ORV_SHEET_DIR "/editor_menu.png")));
  e.ribbon.menu.Cancel();
}

// The tab strip is dark; the "Search" button beside the search field must
// read as a live button there: a light face under dark text, not dark text
// straight on the strip like a disabled control.
TEST(EditorSheet, TheSearchButtonShowsALightFaceOnTheTabStrip) {
  EditorFixture f;
  Editor& e = *f.editor;
  e.ProjectReplaced();
  e.SetRect(0, 0, 800, 500);
  e.Open();
  ASSERT_TRUE(e.searchButton.IsEnabled());
  const QImage shot = e.grab().toImage();
  const QRect button(e.searchButton.mapTo(&e, QPoint(0, 0)), e.searchButton.size());
  ASSERT_GT(button.width(), 20);
  const QColor strip = shot.pixelColor(button.center().x(), button.top() - 1);
  const QColor face = shot.pixelColor(button.left() + 3, button.center().y());
  EXPECT_LT(strip.lightness(), 128) << "the strip around the button is expected dark";
  EXPECT_GT(face.lightness(), 170) << "the button's face reads as the strip itself";
}

// The Tools tab with the calculator console open under the pane and the
// find window over the main window, as a screen would show them, into
// editor_find_console.png.
TEST(EditorSheet, RendersTheConsoleAndTheFindWindow) {
  EditorFixture f;
  AddSprite(f.project, "hero", {Filled(32, 32, QColor(200, 60, 40))});
  AddObject(f.project, "hero_object", {"", "", "", ""}, f.project.SpriteIndexToId(0));
  AddScript(f.project, "hero_moves");
  AddLayer(f.project, "level 1", MapBlob{});
  Editor& e = *f.editor;
  e.ProjectReplaced();
  e.SetRect(0, 0, 1100, 680);
  e.Open();
  e.SyncLayout();
  ClickTab(e, e.ribbon, 2);
  kittest::ClickOn(e, e.calcToggle);
  ASSERT_TRUE(e.calcToggle.pushed);
  e.SyncLayout();
  kittest::ClickOn(e, e.calc);
  for (const char* line : {"1+2", "_*16", "[1, 2, 'three']"}) {
    QTest::keyClicks(&e.calc, QString::fromLatin1(line));
    QTest::keyClick(&e.calc, Qt::Key_Return);
  }
  kittest::ClickOn(e, e.search);
  QTest::keyClicks(&e.search, QStringLiteral("hero"));
  QImage screen;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    FindView& find = dynamic_cast<FindView&>(w);
    find.SetRect(230, 120, 640, 420);
    find.SyncLayout();
    screen = e.grab().toImage();
    QPainter p(&screen);
    p.drawImage(find.pos(), find.grab().toImage());
    kittest::ClickOn(find, find.exit);
  });
  kittest::ClickOn(e, e.searchButton);
  ASSERT_EQ(screen.size(), QSize(1100, 680));
  EXPECT_EQ(e.find->list.GetCount(), 3);
  EXPECT_TRUE(screen.save(QStringLiteral(ORV_SHEET_DIR "/editor_find_console.png")));
}

}  // namespace
}  // namespace ORV
