// The pane's row images in the main window, as a person meets them: a page
// of 2,000 pictures opened from its file shows the pictures of the rows in
// view, rows brought into view by the wheel, the scroll bar, the End key or
// a taller window show theirs, rows far from the view hold none, the zoom
// slider remakes the rows in view at its size, and what the rows' shrunk
// copies take stays within three screenfuls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "EditorFixture.h"
#include "MainWindowClicks.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "projectfile/ProjectFile.h"

namespace ORV {
namespace {

using namespace ORV::testing;

constexpr int kRows = 2000;
constexpr int kImagePage = PageOf(ResourceKind::Image);

// Row i's picture: 64 x 64 of a colour no other row has.
QColor Colour(int i) { return QColor(40 + i % 200, 40 + i / 200 * 20, 200); }

// The project file of kRows images at zoom 0 (32-pixel rows, which shrink
// every picture, and the most rows a screen shows), written once.
std::string ProjectFile() {
  static QTemporaryDir dir;
  static const std::string path = [] {
    ProjectModel project;
    for (int i = 0; i < kRows; ++i) {
      QImage picture(64, 64, QImage::Format_RGBA8888);
      picture.fill(Colour(i));
      project.At<ResourceKind::Image>(project.NewItem(ResourceKind::Image, i - 1)).picture = picture;
    }
    project.SetZoom(ResourceKind::Image, 0);
    const std::string file = dir.filePath(QStringLiteral("rows.orv")).toStdString();
    NoProgress progress;
    RecordedMessages messages;
    EXPECT_EQ(SaveProject(file, project, progress, messages), SaveResult::Ok);
    return file;
  }();
  return path;
}

// The window opened on the project by the application menu's Open, and
// painted as the event loop paints it.
void OpenRows(EditorFixture& f) {
  f.OpenFromMenu(ProjectFile());
  ASSERT_EQ(f.editor->pane.GetCount(), kRows);
}

GUI_EX::ListView& Images(Editor& e) { return e.pane.List(kImagePage); }

// The rows the list's last paint showed, first and last.
std::pair<int, int> InView(GUI_EX::ListView& list) {
  int first = -1, last = -1;
  for (int i = 0; i < list.GetCount(); ++i) {
    const QRect it = list.ItemRect(i);
    if (it.bottom() < 0 || it.y() >= list.GetSize().height()) continue;
    if (first < 0) first = i;
    last = i;
  }
  return {first, last};
}

// Whether the screen shows the colour at p, each channel within 2 (smooth
// scaling may round its arithmetic either way on another processor).
::testing::AssertionResult ShowsAt(const QImage& screen, QPoint p, QColor colour) {
  if (!screen.valid(p)) return ::testing::AssertionFailure() << "outside the screen";
  const QColor seen = screen.pixelColor(p);
  if (std::abs(seen.red() - colour.red()) <= 2 && std::abs(seen.green() - colour.green()) <= 2 &&
      std::abs(seen.blue() - colour.blue()) <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shows " << kittest::Hex(seen) << ", not " << kittest::Hex(colour);
}

// Whether the screen shows the colour at the centre of row's icon (moved
// by offset).
::testing::AssertionResult RowShows(Editor& e, int row, QColor colour, QPoint offset = {}) {
  GUI_EX::ListView& list = Images(e);
  const QRect it = list.ItemRect(row);
  const QPoint centre =
      list.GetView().topLeft() + QPoint(it.x() + it.width() / 2, it.y() + it.width() / 2) + offset;
  if (!list.GetView().contains(centre))
    return ::testing::AssertionFailure() << "row " << row << " not in view";
  return ShowsAt(kittest::GrabShown(e), list.mapTo(&e, centre), colour) << " (row " << row << ")";
}

// The rows holding an image, and the bytes of the distinct images among
// them that are copies (not the project's own pictures).
struct Held {
  std::vector<int> rows;
  std::size_t copiedBytes = 0;
};
Held HeldImages(EditorFixture& f) {
  Held held;
  std::set<qint64> counted;
  GUI_EX::ListView& list = Images(*f.editor);
  for (int i = 0; i < list.GetCount(); ++i) {
    const QImage image = list.GetImage(i);
    if (image.isNull()) continue;
    held.rows.push_back(i);
    if (image.cacheKey() != f.project.Images()[std::size_t(i)].picture.cacheKey() &&
        counted.insert(image.cacheKey()).second)
      held.copiedBytes += std::size_t(image.sizeInBytes());
  }
  return held;
}

// What is held stays near the view: every row in view, none more than a
// screenful from it, at most three screenfuls of copies of the row's size.
void ExpectHeldNearTheView(EditorFixture& f, int rowSide) {
  const auto [first, last] = InView(Images(*f.editor));
  const int screen = last - first + 1;
  const Held held = HeldImages(f);
  ASSERT_FALSE(held.rows.empty());
  for (int row = first; row <= last; ++row)
    EXPECT_TRUE(std::binary_search(held.rows.begin(), held.rows.end(), row)) << row;
  EXPECT_GE(held.rows.front(), first - screen);
  EXPECT_LE(held.rows.back(), last + screen);
  EXPECT_GT(held.copiedBytes, 0u);
  EXPECT_LE(held.copiedBytes, std::size_t(3 * screen) * std::size_t(rowSide * rowSide * 4));
  EXPECT_LT(held.rows.size(), std::size_t(kRows) / 2);
}

TEST(MainWindowRowImages, RowsComingIntoViewShowTheirPicturesAndFarRowsHoldNone) {
  enum class Way { Wheel, ScrollBar, EndKey, TallerWindow };
  struct Case {
    const char* what;
    Way way;
  };
  const Case cases[] = {
      {"the wheel down to the end", Way::Wheel},
      {"the scroll bar's thumb dragged to the bottom", Way::ScrollBar},
      {"End pressed on the list", Way::EndKey},
      {"the window made taller", Way::TallerWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture f;
    OpenRows(f);
    Editor& e = *f.editor;
    GUI_EX::ListView& list = Images(e);
    const auto [first, last] = InView(list);
    ASSERT_EQ(first, 0);
    ASSERT_LT(last, kRows / 4);
    // The rows in view show their pictures; the last row holds none.
    EXPECT_TRUE(RowShows(e, 0, Colour(0)));
    EXPECT_TRUE(RowShows(e, last / 2, Colour(last / 2)));
    EXPECT_TRUE(list.GetImage(kRows - 1).isNull());
    ExpectHeldNearTheView(f, 29);

    // The row to bring into view: the last one, or the first below the view.
    int target = kRows - 1;
    kittest::MouseInput mouse(e);
    const QPoint middle = list.mapTo(&e, list.GetView().center());
    switch (c.way) {
      case Way::Wheel:
        for (int notch = 0;
             notch < 1000 && list.scroll.Get() + list.scroll.GetPage() < list.scroll.GetTotal(); ++notch) {
          mouse.Wheel(middle, -120);
          QApplication::processEvents();
        }
        break;
      case Way::ScrollBar: {
        const QRect thumb = list.scroll.GetPartRect(2);
        const QPoint grip = list.scroll.mapTo(&e, list.scroll.GetView().topLeft() + thumb.center());
        mouse.Press(grip);
        mouse.Move(grip + QPoint(0, list.scroll.TrackLength()));
        QApplication::processEvents();
        mouse.Release(grip + QPoint(0, list.scroll.TrackLength()));
        break;
      }
      case Way::EndKey:
        ClickItem(e, 0);
        PressKey(e, Qt::Key_End);
        break;
      case Way::TallerWindow:
        target = last + 1;
        e.SetRect(0, 0, 1000, 1000);
        break;
    }
    QApplication::processEvents();
    const auto [firstAfter, lastAfter] = InView(list);
    ASSERT_LE(firstAfter, target);
    ASSERT_GE(lastAfter, target);
    EXPECT_TRUE(RowShows(e, target, Colour(target)));
    if (c.way != Way::TallerWindow) {
      EXPECT_TRUE(list.GetImage(0).isNull()) << "the first row, far above";
    }
    ExpectHeldNearTheView(f, 29);
  }
}

// The zoom slider's zoom-in button remakes the rows in view at the new
// size (48: pictures of 45 x 45); no row keeps one of the old size. Another
// page shown drops the page's images; shown again, it has them back.
TEST(MainWindowRowImages, ZoomAndPagesRemakeTheRowsInView) {
  EditorFixture f;
  OpenRows(f);
  Editor& e = *f.editor;
  GUI_EX::ListView& list = Images(e);
  // 18 pixels right of the centre: beyond a 29-pixel picture, inside a
  // 45-pixel one.
  const QPoint beside(18, 0);
  ASSERT_FALSE(RowShows(e, 3, Colour(3), beside));

  kittest::ClickOn(e, e.pane.zoom[kImagePage].zoomin);
  QApplication::processEvents();
  EXPECT_EQ(e.pane.PageIconSize(kImagePage), 48);
  EXPECT_TRUE(RowShows(e, 3, Colour(3), beside));
  const auto [first, last] = InView(list);
  EXPECT_TRUE(RowShows(e, last / 2, Colour(last / 2)));
  for (const int row : HeldImages(f).rows) ASSERT_EQ(list.GetImage(row).size(), QSize(45, 45)) << row;
  ExpectHeldNearTheView(f, 45);

  ClickPage(e, PageOf(ResourceKind::Sprite));
  QApplication::processEvents();
  EXPECT_TRUE(HeldImages(f).rows.empty());
  ClickPage(e, kImagePage);
  QApplication::processEvents();
  EXPECT_TRUE(RowShows(e, first, Colour(first)));
  ExpectHeldNearTheView(f, 45);
}

// A page of 600 drawn pictures of 128 x 128 at the default zoom, scrolled
// halfway down with the wheel, rendered as the screen shows it into
// editor_rows_scrolled.png in the build folder for a person to look at.
// Fails when the rows in view show nothing of their pictures.
TEST(MainWindowRowImages, RendersAPageScrolledHalfway) {
  constexpr int kPictures = 600;
  ProjectModel pictures;
  for (int i = 0; i < kPictures; ++i) {
    QImage picture(128, 128, QImage::Format_RGBA8888);
    QPainter painter(&picture);
    QLinearGradient ground(0, 0, 128, 128);
    ground.setColorAt(0, QColor::fromHsv(i * 37 % 360, 160, 240));
    ground.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 120));
    painter.fillRect(picture.rect(), ground);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QRect(20 + i % 5 * 6, 20 + i % 7 * 5, 60, 60));
    painter.fillRect(QRect(8 + i % 11 * 9, 96, 24, 24), QColor(30, 30, 40));
    painter.end();
    pictures.At<ResourceKind::Image>(pictures.NewItem(ResourceKind::Image, i - 1)).picture = picture;
  }
  EditorFixture f;
  const std::string file = f.Path("pictures.orv");
  {
    NoProgress progress;
    RecordedMessages messages;
    ASSERT_EQ(SaveProject(file, pictures, progress, messages), SaveResult::Ok);
  }
  Editor& e = *f.editor;
  ShowEditor(e);
  f.files.answers = {file};
  ChooseInAppMenu(e, kOpenRow);
  ASSERT_EQ(e.pane.GetCount(), kPictures);
  QApplication::processEvents();
  GUI_EX::ListView& list = Images(e);
  const QPoint middle = list.mapTo(&e, list.GetView().center());
  kittest::MouseInput mouse(e);
  while (list.scroll.Get() < (list.scroll.GetTotal() - list.scroll.GetPage()) / 2) {
    mouse.Wheel(middle, -120);
    QApplication::processEvents();
  }
  const auto [first, last] = InView(list);
  ASSERT_GT(first, kPictures / 3);
  const QImage screen = kittest::GrabShown(e);
  EXPECT_TRUE(kittest::SavePng(screen, ORV_SHEET_DIR "/editor_rows_scrolled.png"));
  // Each row in view shows its own picture: its dark square where the
  // picture has it (its 24-pixel square shrunk by 93/128).
  for (int row = first; row <= last; ++row) {
    const QRect it = list.ItemRect(row);
    const QImage& shown = list.GetImage(row);
    ASSERT_EQ(shown.size(), QSize(93, 93)) << row;
    const QPoint square = QPoint((8 + row % 11 * 9 + 12) * 93 / 128, (96 + 12) * 93 / 128);
    const QPoint at =
        list.mapTo(&e, list.GetView().topLeft() +
                           QPoint(it.x() + it.width() / 2 - 46, it.y() + it.width() / 2 - 46) + square);
    if (!list.GetView().contains(list.mapFrom(&e, at))) continue;
    EXPECT_TRUE(ShowsAt(screen, at, QColor(30, 30, 40))) << "row " << row;
  }
}

}  // namespace
}  // namespace ORV
