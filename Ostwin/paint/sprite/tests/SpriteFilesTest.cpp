// The sprite editor's files: frames loaded and dropped, strips read by the
// count in their names and written back, the names themselves, and what is
// refused (unreadable files, folders, images past 65535 pixels).
#include <gtest/gtest.h>

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "DragInput.h"
#include "ImageLoader.h"
#include "SpriteTestSupport.h"
#include "StripName.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using A = testing::ModalAnswers;

// Opaque ARGB colours for Solid test images.
constexpr QRgb kFilesRed = 0xffff0000, kFilesGreen = 0xff00ff00, kFilesBlue = 0xff0000ff;

// "walk.png" has no "_" and gives nothing; "/dir_strip3/walk.png" also gives nothing, because only
// the title "walk" is read, not the folder.
TEST(StripNameTest, CountFromTheFileTitle) {
  struct Case {
    const char* path;
    std::optional<int> count;
  } cases[] = {
      {"/a/walk_strip4.png", 4},
      {"C:\\sprites\\hero_strip8.png", 8},
      {"walk_4.png", 0},
      {"walk.png", std::nullopt},
      {"my_walk_strip12", 12},
      {"walk_strip 7x.png", 7},
      {"walk_strip-3.png", -3},
      {"walk_strip+5.png", 5},
      {"walk_strip.png", 0},
      {"walk_strip99999999999999999999.png", INT_MAX},
      {"walk_strip-99999999999999999999.png", INT_MIN},
      {"walk_strip4.tar.png", 4},  // the title walk_strip4.tar reads as 4
      {"/dir_strip3/walk.png", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SPRITE::StripCountFromName(c.path), c.count) << c.path;
  EXPECT_EQ(SPRITE::StripFileName("hero", 8), "hero_strip8.png");
}

// The view fixture plus a temporary folder for the files the tests write and read.
struct Files : ViewFixture {
  using ViewFixture::ViewFixture;
  QTemporaryDir dir;
  // Writes the image as a PNG named `name` in the test's folder.
  std::string Write(const QString& name, const QImage& img) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(WritePngFile(img, path));
    return path.toStdString();
  }
};

// Three distinct 16 x 8 frames with partial alpha.
std::vector<QImage> Distinct() {
  std::vector<QImage> out;
  for (int i = 0; i < 3; ++i) {
    QImage img(16, 8, QImage::Format_RGBA8888);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x)
        img.setPixelColor(x, y, QColor(x * 15, y * 30, i * 100, (x * 16 + y + i * 7) % 256));
    out.push_back(img);
  }
  return out;
}

// Three 16x8 frames make a 48x8 strip, offered as "walk_strip3.png"; reading it back into another
// view takes the count 3 from that name and must give back the same pixels.
TEST(SpriteFilesTest, AStripSavedAndReadBackGivesTheSameFrames) {
  Files f(Distinct(), "walk");
  const std::string path = f.dir.filePath("walk_strip3.png").toStdString();
  f.files.imageAnswers = {path};
  f.Press(f.view.saveStrip);
  ASSERT_EQ(f.files.asked.size(), 1u);
  EXPECT_EQ(f.files.asked[0].initial, "walk_strip3.png");
  EXPECT_FALSE(f.files.asked[0].open);
  EXPECT_TRUE(f.messages.shown.empty());
  const LoadedImage strip = LoadRasterFile(QString::fromStdString(path));
  ASSERT_FALSE(strip.image.isNull());
  EXPECT_EQ(strip.image.size(), QSize(48, 8));

  Files g({Solid(64, 64, kFilesRed)});
  g.files.imageAnswers = {path};
  g.Press(g.view.fromStrip);
  EXPECT_TRUE(g.files.asked[0].open);
  EXPECT_EQ(g.files.asked[0].initial, "");
  EXPECT_TRUE(Consistent(g.view));
  ASSERT_EQ(g.view.frames.Count(), 3);
  EXPECT_EQ(g.view.frames.FrameSize(), QSize(16, 8));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.view.frames.At(i), Distinct()[std::size_t(i)]) << "frame " << i;
  EXPECT_TRUE(g.view.modified);
}

// The strip is 130x40. A count of 4 gives 32x40 cells, so the blue pixel at x 31 lands in frame 0.
// "walk_4" reads as 0, while 131, -4 and the value saturated to INT_MAX are outside 1 to 130; each
// of these is refused and leaves the two 64x64 frames and the modified flag untouched. A count of
// 130 gives 1x40 cells.
TEST(SpriteFilesTest, FromStripTakesItsCountFromTheName) {
  struct Case {
    const char* file;
    int count;
    QSize size;
    bool modified;
  } cases[] = {
      {"walk_strip4.png", 4, {32, 40}, true},    {"walk_4.png", 2, {64, 64}, false},
      {"walk.png", 2, {64, 64}, true},           {"walk_strip131.png", 2, {64, 64}, false},
      {"walk_strip130.png", 130, {1, 40}, true}, {"walk_strip4294967300.png", 2, {64, 64}, false},
      {"walk_strip-4.png", 2, {64, 64}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Files f({Solid(64, 64, kFilesRed), Solid(64, 64, kFilesBlue)});
    QImage strip = Solid(130, 40, kFilesGreen);
    strip.setPixelColor(31, 0, QColor(kFilesBlue));
    f.files.imageAnswers = {f.Write(c.file, strip)};
    f.Press(f.view.fromStrip);
    EXPECT_TRUE(Consistent(f.view));
    EXPECT_EQ(f.view.frames.Count(), c.count);
    EXPECT_EQ(f.view.frames.FrameSize(), c.size);
    EXPECT_EQ(f.view.modified, c.modified);
    if (c.count == 4) {
      EXPECT_EQ(Pixel(f.view.frames.At(0), 31, 0), "#0000ff");
      EXPECT_EQ(f.view.list.GetCursor(), 3);
    }
  }
}

// The same-size file is appended without asking. The 32x32 file asks once, and answer 1 (NewSize)
// makes every frame 32x32. The 65536-wide image, the file that is not an image, and the folder
// each show "Invalid input". Three frames remain, the blue one cut to 32x32.
TEST(SpriteFilesTest, LoadAsksAsPasteDoesAndRefusesWhatItCannotRead) {
  Files f({Solid(64, 64, kFilesRed)});
  QTemporaryDir folder;
  const std::string same = f.Write("same.png", Solid(64, 64, kFilesBlue));
  const std::string small = f.Write("small.png", Solid(32, 32, kFilesGreen));
  const std::string huge = f.Write("huge.png", Solid(65536, 1, kFilesGreen));
  const std::string garbage = f.dir.filePath("garbage.png").toStdString();
  {
    QFile file(QString::fromStdString(garbage));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
  }
  ModalAnswers answers;
  answers.answers = {A::Insert(1)};
  f.files.imageAnswers = {same, small, huge, garbage, folder.path().toStdString()};
  for (int i = 0; i < 5; ++i) f.Press(f.view.load);
  EXPECT_EQ(f.files.asked[0].initial, "*.*");
  EXPECT_EQ(answers.asked, std::vector<std::string>{"Inserting image"})
      << "only the file of another size asks";
  EXPECT_EQ(f.messages.shown, std::vector<std::string>(3, "Invalid input"));
  EXPECT_TRUE(Consistent(f.view));
  EXPECT_EQ(f.view.frames.Count(), 3);
  EXPECT_EQ(f.view.frames.FrameSize(), QSize(32, 32));
  EXPECT_EQ(Pixel(f.view.frames.At(1), 31, 31), "#0000ff");
  EXPECT_EQ(Pixel(f.view.frames.At(2), 31, 31), "#00ff00");
}

// "Use maximal size" grows the frames to the larger of both sizes per side:
// a wide picture and then a tall one would make 65535 x 65535 frames,
// which no project file holds. The second load is refused and says so; the
// frames stay as the first one left them.
TEST(SpriteFilesTest, MaximalSizeNeverGrowsFramesPastWhatAProjectHolds) {
  // With answer 2 (MaxSize), 64x64 and 65535x1 give 65535x64; the tall image would then give
  // 65535x65535, which IsUsableFrameSize refuses.
  Files f({Solid(64, 64, kFilesRed)});
  ModalAnswers answers;
  answers.answers = {A::Insert(2), A::Insert(2)};
  f.files.imageAnswers = {f.Write("wide.png", Solid(65535, 1, kFilesGreen)),
                          f.Write("tall.png", Solid(1, 65535, kFilesBlue))};
  f.Press(f.view.load);
  ASSERT_EQ(f.view.frames.FrameSize(), QSize(65535, 64));
  f.Press(f.view.load);
  EXPECT_EQ(answers.asked, std::vector<std::string>(2, "Inserting image"));
  EXPECT_EQ(f.messages.shown,
            std::vector<std::string>{
                "The frames would be 65535 x 65535 pixels, larger than a project file holds."});
  EXPECT_TRUE(Consistent(f.view));
  EXPECT_EQ(f.view.frames.Count(), 2);
  EXPECT_EQ(f.view.frames.FrameSize(), QSize(65535, 64));
}

// The file chooser offers SVG files: "Load" draws one at the frame size, as
// the painter's import does, and appends it as a frame.
TEST(SpriteFilesTest, LoadDrawsAnSvgFileAtTheFrameSize) {
  // The rectangle covers x 4 to 14 and y 2 to 10 on the 24x16 canvas, so (8, 6) is inside and (20,
  // 14) is outside.
  Files f({Solid(24, 16, kFilesRed)});
  const QString path = f.dir.filePath("badge.svg");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<svg xmlns='http://www.w3.org/2000/svg'>"
        "<rect x='4' y='2' width='10' height='8' style='fill:blue;stroke:blue'/></svg>");
  }
  f.files.imageAnswers = {path.toStdString()};
  f.Press(f.view.load);
  EXPECT_TRUE(f.messages.shown.empty());
  ASSERT_EQ(f.view.frames.Count(), 2);
  EXPECT_EQ(f.view.frames.FrameSize(), QSize(24, 16));
  EXPECT_EQ(Pixel(f.view.frames.At(1), 8, 6), "#0000ff");
  EXPECT_EQ(Pixel(f.view.frames.At(1), 20, 14), "#00000000");  // the canvas is transparent
  EXPECT_EQ(f.view.list.GetCursor(), 1);
}

// a.png (32x32) with answer 0 (KeepSize) is padded to 64x64. The missing file and the folder are
// skipped without a question. b.png is cancelled and not added. c.png (8x80) with answer 2
// (MaxSize) grows the frames to 64x80. That leaves three frames: the original, a and c.
TEST(SpriteFilesTest, DroppedFilesAskOncePerFileInTheirOrder) {
  Files f({Solid(64, 64, kFilesRed)});
  QList<QUrl> urls;
  urls << QUrl::fromLocalFile(QString::fromStdString(f.Write("a.png", Solid(32, 32, kFilesGreen))));
  urls << QUrl::fromLocalFile(f.dir.filePath("missing.png"));
  urls << QUrl::fromLocalFile(QString::fromStdString(f.Write("b.png", Solid(16, 16, kFilesBlue))));
  urls << QUrl::fromLocalFile(f.dir.path());  // a folder is no regular file
  urls << QUrl::fromLocalFile(QString::fromStdString(f.Write("c.png", Solid(8, 80, kFilesRed))));
  QMimeData data;
  data.setUrls(urls);
  ModalAnswers answers;
  answers.answers = {A::Insert(0), A::InsertCancel(), A::Insert(2)};
  // Dropped on the frame list, which hands it to the window.
  kittest::DragInput drag(f.view.list);
  // The drop must be accepted, not ignored.
  EXPECT_NE(drag.Drop(QPoint(50, 50), data, Qt::CopyAction), Qt::IgnoreAction);
  EXPECT_EQ(answers.asked, std::vector<std::string>(3, "Inserting image"));
  EXPECT_TRUE(Consistent(f.view));
  EXPECT_EQ(f.view.frames.Count(), 3);
  EXPECT_EQ(f.view.frames.FrameSize(), QSize(64, 80));
  EXPECT_EQ(Pixel(f.view.frames.At(1), 31, 31), "#00ff00");
  EXPECT_EQ(Pixel(f.view.frames.At(2), 7, 79), "#ff0000");
  EXPECT_TRUE(f.messages.shown.empty()) << "dropped files that cannot be read are skipped silently";
}

// The folder does not exist, so writing fails. The failure is reported, and the modified flag
// stays false because exporting a strip does not change the frames.
TEST(SpriteFilesTest, AFailedSaveIsReported) {
  Files f({Solid(8, 8, kFilesRed)});
  f.files.imageAnswers = {f.dir.filePath("no/such/folder/walk_strip1.png").toStdString()};
  f.Press(f.view.saveStrip);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_NE(f.messages.shown[0].find("could not be saved"), std::string::npos);
  EXPECT_FALSE(f.view.modified);
}

}  // namespace
}  // namespace ORV
