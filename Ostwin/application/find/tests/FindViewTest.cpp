// The find window: a search fills its list and status, Enter in its own
// field searches again inside the same modal loop, choosing a result asks
// the opener (a screen: the GUI designer on that screen), a result that no
// longer exists is not opened, "Exit" ends the loop; and a rendering into
// find_window.png in the build folder to judge by eye.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <vector>

#include "FindFixture.h"
#include "FindView.h"
#include "MouseInput.h"
#include "PeakResident.h"
#include "PixelProbe.h"

namespace ORV {
namespace {

struct RecordingOpener : FindOpener {
  void OpenResult(const FindResult& r) override { opened.push_back(r); }
  std::vector<FindResult> opened;
};

std::vector<std::string> Rows(const FindView& v) {
  std::vector<std::string> rows;
  for (int i = 0; i < v.list.GetCount(); ++i) rows.push_back(v.list.Row(i).text.toStdString());
  return rows;
}

struct Fixture {
  ProjectModel project = testing::Project();
  RecordingOpener opener;
  FindView view{project, opener};
};

TEST(FindView, StatusFollowsTheRows) {
  Fixture f;
  struct Case {
    const char* text;
    std::vector<std::string> rows;
    const char* status;
  } cases[] = {
      {"ob", {"object1", "obfont", "obscript", "ob", "obscreen"}, "Found 5 items."},
      {"GUI", {"GUI Creator", "GUI Theme"}, "Found 2 items."},
      {"obs", {"obscript", "obscreen"}, "Found 2 items."},
      {"Obj", {"Object1"}, "Found an item."},
      {"o", {"object1", "obfont", "obscript", "ob", "obscreen"}, "Found 5 items."},
      {"x", {"xobject"}, "Found an item."},
      {"nothing", {}, "No items."},
  };
  for (const Case& c : cases) {
    f.view.Search(c.text);
    EXPECT_EQ(Rows(f.view), c.rows) << c.text;
    EXPECT_EQ(f.view.results.size(), c.rows.size());
    EXPECT_EQ(f.view.status.text.toStdString(), c.status) << c.text;
    EXPECT_EQ(f.view.field.GetText().toStdString(), c.text);
  }
  f.view.Search("");
  EXPECT_EQ(f.view.list.GetCount(), 19);
  EXPECT_EQ(f.view.status.text.toStdString(), "Found 19 items.");
}

// Three results: "Found 3 items." (the fixture has no three-result prefix
// on its own pages, so one more script makes one).
// A search that finds many long names costs what is shown: the window keeps
// no copy of the names and no label per result (the old window's rows held
// each name again, twice its bytes, and a label each), and each row shows
// the start of its name, no longer than the row is wide.
TEST(FindView, ManyLongNamesCostWhatTheRowsShow) {
  constexpr int kItems = 20000;
  constexpr std::size_t kNameBytes = 2048;
  ProjectModel project;
  std::vector<std::string> names;
  for (int i = 0; i < kItems; ++i) {
    std::string name = "script" + std::to_string(i) + "_";
    name.resize(kNameBytes, 'x');
    testing::AddItem(project, ResourceKind::Script, name);
    names.push_back(std::move(name));
  }
  // What one copy of the names costs here, with the allocator's own share
  // (a sanitizer's is larger): the yardstick.
  testing::ResetPeakResident();
  std::size_t copyCost = 0;
  {
    const std::vector<std::string> copy = names;
    copyCost = testing::PeakResidentGrowth();
  }
  names.clear();
  RecordingOpener opener;
  FindView view{project, opener};
  view.SetRect(0, 0, 640, 480);
  view.SyncLayout();
  testing::ResetPeakResident();
  view.Search(QStringLiteral("script"));
  const QImage shown = kittest::Grab(view);
  const std::size_t grown = testing::PeakResidentGrowth();
  ASSERT_EQ(view.list.GetCount(), kItems);
  EXPECT_EQ(view.status.text.toStdString(), "Found 20000 items.");
  // The search's results hold the names once (the model's search copies
  // them); the window adds far less than a second copy.
  ASSERT_GE(copyCost, std::size_t(kItems) * kNameBytes);
  EXPECT_LT(grown, copyCost * 3 / 2);
  for (const int row : {0, 1, kItems - 1}) {
    const QString text = view.list.Row(row).text;
    EXPECT_TRUE(QString::fromStdString(view.results[std::size_t(row)].name).startsWith(text)) << row;
    EXPECT_TRUE(text.startsWith(QStringLiteral("script%1_x").arg(row))) << row;
    EXPECT_LE(text.size(), view.list.GetSize().width() + 1) << row;
  }
  EXPECT_FALSE(shown.isNull());
}

TEST(FindView, ThreeResults) {
  Fixture f;
  testing::AddItem(f.project, ResourceKind::Script, "obstacle");
  f.view.Search("obs");
  EXPECT_EQ(Rows(f.view), (std::vector<std::string>{"obscript", "obstacle", "obscreen"}));
  EXPECT_EQ(f.view.status.text.toStdString(), "Found 3 items.");
}

TEST(FindView, FieldSearchesAgainInTheSameLoopAndResultsOpen) {
  Fixture f;
  int loops = 0;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    ++loops;
    ASSERT_EQ(&w, &f.view);
    EXPECT_EQ(f.view.list.GetCount(), 5);
    // Enter in the window's own field, clicked into, with real keys.
    kittest::MouseInput mouse(f.view);
    kittest::ClickOn(f.view, f.view.field);
    QTest::keyClick(&f.view.field, Qt::Key_End);
    for (int i = 0; i < 2; ++i) QTest::keyClick(&f.view.field, Qt::Key_Backspace);
    QTest::keyClicks(&f.view.field, "obs");
    QTest::keyClick(&f.view.field, Qt::Key_Return);
    EXPECT_EQ(Rows(f.view), (std::vector<std::string>{"obscript", "obscreen"}));
    auto row = [&f](int r) { return f.view.list.mapTo(&f.view, QPoint(40, r * FindView::kRowHeight + 30)); };
    // No row: a double click below the rows opens nothing.
    mouse.DoubleClick(row(3));
    // Choosing the screen asks for the GUI designer on that screen.
    mouse.DoubleClick(row(1));
    // A row deleted meanwhile (by an editor opened from the window): not opened.
    f.project.RemoveRecords(ResourceKind::Script, {0});
    mouse.DoubleClick(row(0));
    EXPECT_EQ(f.view.status.text.toStdString(), "The item obscript no longer exists.");
    kittest::ClickOn(f.view, f.view.exit);
  });
  f.view.Find("ob");
  EXPECT_EQ(loops, 1);
  EXPECT_FALSE(f.view.InLoop());
  EXPECT_EQ(f.opener.opened, (std::vector<FindResult>{{9, 7, 1, "obscreen", true}}));
}

TEST(FindView, DoubleClickOpensTheRowUnderTheMouse) {
  Fixture f;
  f.view.Search("o");
  f.view.show();
  f.view.SyncLayout();
  kittest::MouseInput mouse(f.view);
  const QPoint row3 = f.view.list.mapTo(&f.view, QPoint(40, 3 * FindView::kRowHeight + 30));
  mouse.DoubleClick(row3);
  EXPECT_EQ(f.opener.opened, (std::vector<FindResult>{{7, 1, 0, "ob"}}));
}

QImage Icon(QColor c) {
  QImage img(32, 32, QImage::Format_RGBA8888);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(c);
  p.setPen(c.darker());
  p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
  return img;
}

TEST(FindView, Renders) {
  ProjectModel project = testing::Project();
  project.At<ResourceKind::Sprite>(0).frames = {Icon(QColor(220, 90, 60))};
  RecordingOpener opener;
  FindViewImages images;
  for (int i = 0; i < kKindCount; ++i)
    images.icons.listIcons[std::size_t(i)] = Icon(QColor::fromHsv(i * 36, 160, 210));
  images.icons.guiCreator = Icon(QColor(90, 120, 220));
  images.windowIcon = Icon(QColor(70, 130, 200)).scaled(16, 16);
  QImage exit(32, 32, QImage::Format_RGBA8888);
  exit.fill(Qt::transparent);
  {
    QPainter p(&exit);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(7, 7, 25, 25);
    p.drawLine(25, 7, 7, 25);
  }
  images.exit = exit;
  FindView view(project, opener, images);
  view.Search("ob");
  view.show();
  view.SyncLayout();
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(view), "find_window.png"));
}

}  // namespace
}  // namespace ORV
