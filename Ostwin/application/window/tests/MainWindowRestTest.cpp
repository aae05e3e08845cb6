// The main window at rest: a project of more rows on every page than a page
// shows, opened by the application menu; a person picks each page on the
// outlook bar, takes its zoom to either end with the slider's buttons,
// scrolls it with the wheel and stops: the window gets no paint while the
// event loop idles. Nor does the find window, scrolled through more results
// than it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "EditorFixture.h"
#include "MainWindowClicks.h"
#include "MouseInput.h"
#include "PaintCount.h"
#include "projectfile/ProjectFile.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// More rows than the largest page shows at the smallest zoom.
constexpr int kRows = 300;

// The project file of kRows records of every kind with one-pixel pictures,
// written once by Save.
std::string ProjectFile() {
  static QTemporaryDir dir;
  static const std::string path = [] {
    ProjectModel project;
    QImage pixel(1, 1, QImage::Format_RGBA8888);
    pixel.fill(Qt::darkCyan);
    for (int k = 0; k < kListKindCount; ++k) {
      const auto kind = static_cast<ResourceKind>(k);
      for (int i = 0; i < kRows; ++i) {
        const int row = project.NewItem(kind, i - 1);
        if (kind == ResourceKind::Image) project.At<ResourceKind::Image>(row).picture = pixel;
        if (kind == ResourceKind::Sprite) project.At<ResourceKind::Sprite>(row).frames = {pixel};
      }
    }
    const std::string file = dir.filePath(QStringLiteral("rows.orv")).toStdString();
    NoProgress progress;
    RecordedMessages messages;
    EXPECT_EQ(SaveProject(file, project, progress, messages), SaveResult::Ok);
    return file;
  }();
  return path;
}

void Open(EditorFixture& f) {
  f.OpenFromMenu(ProjectFile());
  ASSERT_EQ(f.editor->pane.GetCount(), kRows);
}

TEST(MainWindowRest, EveryPageAtEitherZoomEndGetsNoPaintWhileTheLoopIdles) {
  EditorFixture f;
  Open(f);
  Editor& e = *f.editor;
  kittest::MouseInput mouse(e);
  for (const bool largest : {false, true}) {
    for (int page = 0; page < kKindCount; ++page) {
      SCOPED_TRACE(::testing::Message()
                   << "page " << page << (largest ? ", largest" : ", smallest") << " zoom");
      ClickPage(e, page);
      ASSERT_EQ(e.pane.GetPage(), page);
      // The Other page's ten rows have no zoom slider.
      const bool kindPage = page < kListKindCount;
      if (kindPage) {
        GUI_EX::SliderZoom& zoom = e.pane.zoom[std::size_t(page)];
        for (int click = 0; click < kZoomMax - kZoomMin; ++click) {
          if (largest)
            kittest::ClickOn(e, zoom.zoomin);
          else
            kittest::ClickOn(e, zoom.zoomout);
          QApplication::processEvents();
        }
        ASSERT_EQ(e.pane.PageIconSize(page), IconSizeOfZoom(largest ? kZoomMax : kZoomMin));
      }
      GUI_EX::ListView& list = e.pane.List(page);
      const QPoint middle = list.mapTo(&e, list.GetView().center());
      for (int notch = 0; notch < 2; ++notch) mouse.Wheel(middle, -120);
      if (kindPage) {
        EXPECT_GT(list.scroll.Get(), 0) << "the page holds more rows than it shows";
      }
      EXPECT_EQ(kittest::PaintsAtRest(e), 0);
    }
  }
}

TEST(MainWindowRest, TheFindWindowScrolledThroughItsResultsGetsNoPaintWhileTheLoopIdles) {
  EditorFixture f;
  Open(f);
  Editor& e = *f.editor;
  int paints = -1;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    ASSERT_EQ(&w, e.find.get());
    FindView& find = *e.find;
    find.SyncLayout();
    ASSERT_GT(find.list.GetCount() * FindView::kRowHeight, find.list.GetSize().height());
    kittest::MouseInput(find).Wheel(find.list.mapTo(&find, find.list.GetView().center()), -120);
    EXPECT_GT(find.list.scroll.Get(), 0);
    paints = kittest::PaintsAtRest(find);
    kittest::ClickOn(find, find.exit);
  });
  kittest::ClickOn(e, e.search);
  QTest::keyClicks(&e.search, QStringLiteral("image"));
  QTest::keyClick(&e.search, Qt::Key_Return);
  EXPECT_EQ(paints, 0);
}

}  // namespace
}  // namespace ORV
