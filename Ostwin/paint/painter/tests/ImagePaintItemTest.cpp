// The painter as the shell uses it: an image item opened through the
// factory and the opener, painted with real events, stored, saved in the
// project file, read back and exported as PNG; import of PNG, SVG and
// files that are neither; the nested painter of sprite frames and skins; a
// rendered picture of the window for judging by eye (painter.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "ImageLoader.h"
#include "ItemRig.h"
#include "ModalImagePainting.h"
#include "PixelProbe.h"
#include "Progress.h"
#include "Scheduler.h"
#include "ShowMessage.h"
#include "TestFiles.h"
#include "projectfile/ProjectFile.h"

namespace ORV::testing {
namespace {

// Opens the item, paints and saves through PaintAndSave, then follows the result from the project
// record into a saved project file, back out of it, and into an exported PNG. Each stage is
// compared with Painted(), so any stage that loses pixels or settings fails here.
TEST(ImagePaintItem, PaintedStoredSavedReopenedAndExported) {
  ProjectRig r;
  QTemporaryDir dir;
  ASSERT_TRUE(r.Open([](ImagePaint& p) {
    EXPECT_EQ(p.GetTitle(), QStringLiteral("image0"));
    PaintAndSave(p);
  }));
  const QImage expected = Painted();
  const ImageRecord& stored = r.project.Images()[0];
  EXPECT_EQ(Rgba(stored.picture), expected);
  // (5, 5) lies on the pencil stroke, which is black before "Value Invert", so it must come out
  // opaque white.
  EXPECT_EQ(stored.picture.pixelColor(5, 5), QColor(255, 255, 255, 255));
  EXPECT_EQ(stored.settings, PAINTVIEW::WritePainterSettings({true, true, 8, 8, 3}));
  EXPECT_EQ(stored.name, "image0");

  const std::string file = dir.filePath("painted.orv").toStdString();
  NoProgress progress;
  // The file round trip must keep both the picture and the settings string byte for byte.
  ASSERT_EQ(SaveProject(file, r.project, progress, r.messages), SaveResult::Ok);
  ProjectModel reread;
  ASSERT_EQ(OpenProject(file, reread, progress, r.messages), OpenResult::Ok);
  ASSERT_EQ(reread.Images().size(), 1u);
  EXPECT_EQ(Rgba(reread.Images()[0].picture), expected);
  EXPECT_EQ(reread.Images()[0].settings, stored.settings);

  // Reopened: the stored grid shows at once; exported; left with "Exit".
  r.project = reread;
  const QString png = dir.filePath("painted.png");
  // The export's file chooser is answered with this path.
  r.files.imageAnswers = {png.toStdString()};
  // Nothing is changed before "Exit" here, so the run does not end with result 1 and Open reports
  // that nothing was stored.
  EXPECT_FALSE(r.Open([](ImagePaint& p) {
    EXPECT_TRUE(p.canvas.showGrid);
    ShowTab(p, 0);
    Click(p, p.exportButton);
    Click(p, p.exit);
  }));
  ASSERT_EQ(r.files.asked.size(), 1u);
  // The export asks once, with a "*.png" pattern, and not as an open chooser.
  EXPECT_EQ(r.files.asked[0].initial, "*.png");
  EXPECT_FALSE(r.files.asked[0].open);
  EXPECT_EQ(LoadRasterFile(png).image, expected);
  EXPECT_TRUE(r.messages.shown.empty());
}

// The rotation makes the window changed, and the close question is answered No. As the close tests
// show, that run ends with 7 rather than 1, so the item keeps the fixture and an empty settings
// string.
TEST(ImagePaintItem, OnlyResultOneStores) {
  ProjectRig r;
  r.dialogs.confirm = true;
  EXPECT_FALSE(r.Open(
      [](ImagePaint& p) {
        ShowTab(p, 1);
        Click(p, p.clockwise);
        ShowTab(p, 0);
        Click(p, p.exit);
      },
      {Upp::IDNO}));
  EXPECT_EQ(r.project.Images()[0].picture, Fixture());
  EXPECT_EQ(r.project.Images()[0].settings, "");
}

TEST(ImagePaintItem, ImportTakesImagesAndDrawingsAndRefusesTheRest) {
  QTemporaryDir dir;
  const QString png = WriteFile(dir, "a.png", Encode(Fixture(7, 5), "png"));
  const QString svg = WriteFile(dir, "a.svg",
                                "<svg xmlns='http://www.w3.org/2000/svg'><rect x='0' y='0' width='10' "
                                "height='10' style='fill:#ff0000'/></svg>");
  const QString text = WriteFile(dir, "a.txt", "just some words");
  const QString broken = WriteFile(dir, "b.svg", "<svg><rect x='0' y='0' width='10' height='10' fill='red'>");
  const struct {
    const char* what;
    std::string path;
    bool changed;
  } cases[] = {
      {"PNG", png.toStdString(), true},
      {"SVG", svg.toStdString(), true},
      {"text", text.toStdString(), false},
      {"broken SVG", broken.toStdString(), false},
      {"missing", dir.filePath("none.png").toStdString(), false},
      {"cancelled", "", false},
  };
  // Each case starts from a fresh painter holding the fixture, with the file chooser answering
  // with that case's path.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PainterRig r;
    r.painter.SetImage(Fixture(), {});
    r.Show();
    r.files.imageAnswers = {c.path};
    r.Click(r.painter.importButton);
    ASSERT_EQ(r.files.asked.size(), 1u);
    EXPECT_EQ(r.files.asked[0].initial, "*.*");
    EXPECT_EQ(r.painter.modified, c.changed);
    // A refusal shows exactly one "Invalid input". An empty path stands for a cancelled chooser
    // and shows nothing.
    const bool refused = !c.changed && !c.path.empty();
    EXPECT_EQ(r.messages.shown,
              refused ? std::vector<std::string>{"Invalid input"} : std::vector<std::string>{});
    if (!c.changed) {
      EXPECT_EQ(r.painter.GetImage(), Fixture());
    }
  }
  // This painter gets no SetImage. The PNG import takes both the image and the canvas to the
  // file's 7 x 5.
  PainterRig r;
  r.Show();
  r.files.imageAnswers = {png.toStdString()};
  r.Click(r.painter.importButton);
  EXPECT_EQ(r.painter.GetImage(), Fixture(7, 5));
  EXPECT_EQ(r.painter.canvas.canvasSize, QSize(7, 5));
  // The SVG is rendered at the canvas widget's size, not at a size of its own. Its 10 x 10 red
  // square covers (5, 5) and leaves (15, 5) transparent.
  r.files.imageAnswers = {svg.toStdString()};
  const QSize view = r.painter.canvas.GetSize();
  r.Click(r.painter.importButton);
  EXPECT_EQ(r.painter.GetImage().size(), view);
  EXPECT_EQ(r.painter.GetImage().pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(r.painter.GetImage().pixelColor(15, 5).alpha(), 0);
}

// Builds an SVG of `count` identical red squares of side `side`, all at the origin. For example,
// Rects(2, 3) holds two 3 x 3 squares.
QByteArray Rects(int count, int side) {
  QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg'>";
  const QByteArray rect = "<rect x='0' y='0' width='" + QByteArray::number(side) + "' height='" +
                          QByteArray::number(side) + "' style='fill:#ff0000;stroke:none'/>";
  for (int i = 0; i < count; ++i) svg += rect;
  return svg + "</svg>";
}

// A drawing whose work passes what its canvas allows stops and says so;
// the image stays as it was.
TEST(ImagePaintItem, ADrawingPastItsBudgetStopsWithAMessage) {
  QTemporaryDir dir;
  // kSvgBudgetPasses + 100 squares of side 100000 are enough to pass the budget, so the import
  // stops with kSvgTooMuchWork and changes nothing.
  const QString svg = WriteFile(dir, "heavy.svg", Rects(kSvgBudgetPasses + 100, 100000));
  PainterRig r;
  r.painter.SetImage(Fixture(), {});
  r.Show();
  r.files.imageAnswers = {svg.toStdString()};
  ShowTab(r.painter, 0);
  r.Click(r.painter.importButton);
  EXPECT_EQ(r.messages.shown, std::vector<std::string>{kSvgTooMuchWork});
  EXPECT_EQ(r.painter.GetImage(), Fixture());
  EXPECT_FALSE(r.painter.modified);
}

// A clock that moves 10 ms whenever it is read, so that the progress box's
// delay passes while a drawing runs.
struct RunningClock : Upp::TestScheduler {
  // Each read advances the clock by 10 ms, so the n-th call returns 10n. The mutable member lets
  // the const Now move it.
  std::int64_t Now() const override { return now += 10; }
  mutable std::int64_t now = 0;
};

// The import of a long drawing shows the progress box; a click on its
// Cancel stops the drawing and leaves the image as it was, without a word.
TEST(ImagePaintItem, ALongDrawingIsCancelledFromItsProgressBox) {
  QTemporaryDir dir;
  // 5000 small squares make a drawing long enough to run while the clock is read many times. That
  // lets the progress box's delay pass.
  const QString svg = WriteFile(dir, "long.svg", Rects(5000, 2));
  PainterRig r;
  r.painter.SetImage(Fixture(), {});
  r.Show();
  r.files.imageAnswers = {svg.toStdString()};
  ShowTab(r.painter, 0);
  RunningClock clock;
  bool cancelled = false;
  // Runs once the box, open, lets events through.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = dynamic_cast<GUI_EX::Progress*>(w); box && box->isVisible()) {
        kittest::ClickOn(*box, box->cancel);
        cancelled = true;
      }
  });
  r.Click(r.painter.importButton);
  // The flag shows that the box was really shown and clicked. A cancel, unlike the budget stop,
  // leaves no message.
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(r.painter.GetImage(), Fixture());
  EXPECT_FALSE(r.painter.modified);
  EXPECT_TRUE(r.messages.shown.empty());
}

TEST(ImagePaintItem, AFailedExportIsReported) {
  PainterRig r;
  r.painter.SetImage(Fixture(), {});
  QTemporaryDir dir;
  // The folder does not exist, so writing the PNG fails and the painter reports it.
  r.files.imageAnswers = {dir.filePath("no/such/folder/a.png").toStdString()};
  r.Show();
  r.Click(r.painter.exportButton);
  ASSERT_EQ(r.messages.shown.size(), 1u);
  EXPECT_NE(r.messages.shown[0].find("could not be written"), std::string::npos);
}

// Paint returns something that tests true only when the nested run ends with "Save". A clockwise
// turn before saving gives 20 x 30 from the 30 x 20 fixture. An "Exit" on the unchanged window
// gives nothing.
TEST(ImagePaintItem, TheNestedPainterHandsBackOnlyAStoredPicture) {
  ScriptedFiles files;
  ORV::testing::RecordedMessages messages;
  ModalImagePainting painting(files, messages);
  const auto run = [&](bool save) {
    kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
      auto& p = dynamic_cast<ImagePaint&>(w);
      p.SyncLayout();
      EXPECT_EQ(p.GetTitle(), QStringLiteral("frame 2"));
      EXPECT_FALSE(p.canvas.resizeHandles);
      // The nested painter starts from the default settings.
      EXPECT_EQ(p.GetSettings(), PAINTVIEW::WritePainterSettings({}));
      if (save) {
        ShowTab(p, 1);
        Click(p, p.clockwise);
        ShowTab(p, 0);
      }
      Click(p, save ? p.save : p.exit);
    });
    return painting.Paint("frame 2", Fixture(), false);
  };
  const auto saved = run(true);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->size(), QSize(20, 30));
  EXPECT_FALSE(run(false));
}

// Draws a 130 x 90 block on a transparent 150 x 110 image. The block's red rises with x (62 to
// 191) and its alpha with y (90 to 179). The painter is then grabbed with rulers, grid and pencil
// into painter.png.
TEST(ImagePaintItem, RendersWithImageToolsRulersAndGrid) {
  PainterRig r;
  QImage img(150, 110, QImage::Format_RGBA8888);
  img.fill(Qt::transparent);
  for (int y = 10; y < 100; ++y)
    for (int x = 10; x < 140; ++x) img.setPixelColor(x, y, QColor(52 + x, 101, 164, 80 + y));
  r.painter.SetImage(img, PAINTVIEW::WritePainterSettings({true, true, 10, 10, 3}));
  r.Show();
  ShowTab(r.painter, 3);
  r.Click(r.painter.showRules);
  ShowTab(r.painter, 0);
  r.Click(r.painter.toolView.buttons[PAINTVIEW::kPencil]);
  const QImage shot = kittest::Grab(r.painter);
  EXPECT_TRUE(kittest::SavePng(shot, "painter.png"));
  // The four ribbon pages one above the other.
  QImage pages(shot.width(), 4 * 150, QImage::Format_ARGB32);
  QPainter p(&pages);
  for (int tab = 0; tab < 4; ++tab) {
    ShowTab(r.painter, tab);
    p.drawImage(QPoint(0, tab * 150), kittest::Grab(r.painter).copy(0, 0, shot.width(), 150));
  }
  p.end();
  EXPECT_TRUE(kittest::SavePng(pages, "painter_ribbon.png"));
  // Switching ribbon tabs leaves the chosen tool as it was.
  EXPECT_EQ(r.painter.canvas.tool, PAINTVIEW::kPencil);
}

}  // namespace
}  // namespace ORV::testing
