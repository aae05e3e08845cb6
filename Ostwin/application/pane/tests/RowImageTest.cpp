// The pictures of the pane's rows: their sizes per zoom and per kind, the
// zoom sliders, rows that follow what an editor stored or what was deleted,
// and a rendered pane over a small project (saved beside the test).
#include <gtest/gtest.h>

#include <QPainter>
#include <QThreadPool>

#include <cstdint>

#include "EditorFactory.h"
#include "ItemOpener.h"
#include "KindIcons.h"
#include "PaneFixture.h"
#include "PeakResident.h"
#include "ImageList.h"
#include "PixelProbe.h"
#include "RowImage.h"

namespace ORV::testing {
namespace {

QImage Picture(int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(colour);
  return img;
}

QSize SizeOf(const QImage& img) { return img.size(); }

TEST(RowImageTest, ImageRowSizesPerZoom) {
  struct Case {
    QSize picture;
    int zoom;
    QSize shown;
  };
  const Case cases[] = {
      {{64, 64}, 0, {29, 29}},  {{64, 64}, 1, {45, 45}},  {{64, 64}, 2, {64, 64}},
      {{64, 64}, 3, {64, 64}},  {{64, 64}, 4, {64, 64}},  {{64, 64}, 5, {64, 64}},
      {{100, 50}, 0, {29, 14}}, {{50, 100}, 1, {22, 45}}, {{300, 200}, 5, {253, 168}},
      {{1, 400}, 3, {1, 93}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.picture.width() << "x" << c.picture.height() << " zoom " << c.zoom);
    PaneFixture f;
    f.Fill(0, 1);
    f.project.At<ResourceKind::Image>(0).picture = Picture(c.picture.width(), c.picture.height(), Qt::red);
    f.pane.SetPageZoom(0, c.zoom);
    EXPECT_EQ(f.pane.PageIconSize(0), kIconSizeTable[std::size_t(c.zoom)]);
    EXPECT_EQ(SizeOf(f.pane.GetItemImage(0, 0)), c.shown);
    EXPECT_EQ(f.project.Zoom(ResourceKind::Image), c.zoom);
  }
}

TEST(RowImageTest, RowsOfEveryKindAtAnIconSize) {
  ProjectModel project;
  const int sprite = project.NewItem(ResourceKind::Sprite, -1);
  project.At<ResourceKind::Sprite>(sprite).frames = {Picture(200, 100, Qt::blue)};
  const int bare = project.NewItem(ResourceKind::Sprite, sprite);
  project.At<ResourceKind::Sprite>(bare).frames.clear();
  const int withSprite = project.NewItem(ResourceKind::Object, -1);
  project.At<ResourceKind::Object>(withSprite).spriteId = project.Sprites()[std::size_t(sprite)].id;
  project.At<ResourceKind::Object>(withSprite).frame = 7;  // past the frames: frame 0
  const int noSprite = project.NewItem(ResourceKind::Object, withSprite);
  const int layer = project.NewItem(ResourceKind::Layer, -1);
  project.At<ResourceKind::Layer>(layer).thumbnail = Picture(256, 256, Qt::green);
  const int empty = project.NewItem(ResourceKind::Layer, layer);
  project.NewItem(ResourceKind::Script, -1);
  const int clearSprite = project.NewItem(ResourceKind::Sprite, bare);  // as made: one clear frame
  const int clearImage = project.NewItem(ResourceKind::Image, -1);
  const int dot = project.NewItem(ResourceKind::Image, clearImage);
  project.At<ResourceKind::Image>(dot).picture.setPixelColor(63, 63, QColor(0, 0, 0, 1));

  struct Case {
    const char* what;
    ResourceKind kind;
    int row, size;
    QSize shown;
  };
  const Case cases[] = {
      {"sprite frame 0", ResourceKind::Sprite, sprite, 128, {125, 62}},
      {"sprite without frames: its list icon, enlarged", ResourceKind::Sprite, bare, 96, {93, 90}},
      {"object: its sprite's frame 0", ResourceKind::Object, withSprite, 64, {61, 30}},
      {"object without sprite: its list icon", ResourceKind::Object, noSprite, 32, {17, 29}},
      {"layer thumbnail", ResourceKind::Layer, layer, 96, {93, 93}},
      {"layer without thumbnail: icon never enlarged", ResourceKind::Layer, empty, 256, {22, 22}},
      {"layer without thumbnail, small", ResourceKind::Layer, empty, 32, {22, 22}},
      {"new sprite, a clear frame: its list icon", ResourceKind::Sprite, clearSprite, 96, {93, 90}},
      {"new image, clear: its list icon", ResourceKind::Image, clearImage, 96, {93, 73}},
      {"image with one faint pixel: the picture", ResourceKind::Image, dot, 96, {64, 64}},
      {"script: list icon", ResourceKind::Script, 0, 256, {222, 253}},
      {"Other row: its own icon", ResourceKind::Other, 0, 48, {45, 45}},
      {"row past the end", ResourceKind::Script, 1, 96, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SizeOf(RowImage(project, PageOf(c.kind), c.row, c.size)), c.shown);
  }
  EXPECT_EQ(RowImage(project, PageOf(ResourceKind::Object), withSprite, 256).pixelColor(5, 5),
            QColor(Qt::blue));
  // A page's rows at once, the pictures shrunk on the thread pool, asked
  // for from the last to the first with a row past the end before them:
  // each as RowImage gives it, in the order asked.
  for (int page = 0; page < kKindCount; ++page) {
    for (const int size : {32, 96}) {
      std::vector<int> rows;
      for (int row = project.Count(static_cast<ResourceKind>(page)); row >= 0; --row) rows.push_back(row);
      const std::vector<QImage> all = RowImages(project, page, rows, size);
      ASSERT_EQ(all.size(), rows.size());
      for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(all[i], RowImage(project, page, rows[i], size)) << page << " " << rows[i] << " " << size;
    }
  }
}

// A picture that many rows show (the objects of one sprite, layers whose
// thumbnails were read from one string) is shrunk once: the rows share it.
TEST(RowImageTest, RowsShowingOnePictureShareOneShrunkImage) {
  ProjectModel project;
  const int sprite = project.NewItem(ResourceKind::Sprite, -1);
  project.At<ResourceKind::Sprite>(sprite).frames = {Picture(300, 200, Qt::blue)};
  const QImage thumbnail = Picture(400, 400, Qt::green);
  for (int i = 0; i < 3; ++i) {
    project.At<ResourceKind::Object>(project.NewItem(ResourceKind::Object, -1)).spriteId =
        project.Sprites()[std::size_t(sprite)].id;
    project.At<ResourceKind::Layer>(project.NewItem(ResourceKind::Layer, -1)).thumbnail = thumbnail;
  }
  for (const ResourceKind kind : {ResourceKind::Object, ResourceKind::Layer}) {
    SCOPED_TRACE(PageOf(kind));
    const std::vector<QImage> rows = RowImages(project, PageOf(kind), {0, 1, 2}, 128);
    EXPECT_EQ(rows[0], RowImage(project, PageOf(kind), 0, 128));
    EXPECT_EQ(rows[0].width(), 125);
    EXPECT_EQ(rows[1].cacheKey(), rows[0].cacheKey());
    EXPECT_EQ(rows[2].cacheKey(), rows[0].cacheKey());
  }
}

// However many pictures are shrunk at once, each row shows its own picture
// (a row of a clear picture its kind's icon), in the order the rows were
// asked for, whatever the number of threads.
TEST(RowImageTest, EveryRowShowsItsOwnPictureInTheOrderAsked) {
  ProjectModel project;
  constexpr int kShrunk = 40;
  const auto colour = [](int i) { return QColor(QColor::fromHsv(i * 9, 200, 220).rgb()); };
  for (int i = 0; i < kShrunk; ++i)
    project.At<ResourceKind::Image>(project.NewItem(ResourceKind::Image, i - 1)).picture =
        Picture(300, 300, colour(i));
  const int fits = project.NewItem(ResourceKind::Image, kShrunk - 1);
  project.At<ResourceKind::Image>(fits).picture = Picture(40, 40, Qt::yellow);
  const int clear = project.NewItem(ResourceKind::Image, fits);
  const QImage icon = RowImage(project, 0, clear, 128);
  std::vector<int> rows = {clear, fits};
  for (int i = kShrunk - 1; i >= 0; i -= 2) rows.push_back(i);
  for (int i = 0; i < kShrunk; i += 2) rows.push_back(i);
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  for (const int n : {1, 8}) {
    SCOPED_TRACE(n);
    pool.setMaxThreadCount(n);
    const std::vector<QImage> shown = RowImages(project, 0, rows, 128);
    ASSERT_EQ(shown.size(), rows.size());
    EXPECT_EQ(shown[0], icon);
    EXPECT_EQ(shown[1], project.Images()[std::size_t(fits)].picture);
    for (std::size_t i = 2; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i]);
      EXPECT_EQ(shown[i].size(), QSize(125, 125));
      EXPECT_EQ(shown[i].pixelColor(60, 60), colour(rows[i]));
    }
  }
  pool.setMaxThreadCount(threads);
}

// A picture many times a row's size is shrunk without a copy of it in
// another format: what the shrinking takes stays near the row's size. Its
// transparent pixels lend the row none of their colour.
TEST(RowImageTest, ALargePictureIsShrunkWithoutACopyOfIt) {
  QImage picture(4096, 4096, QImage::Format_RGBA8888);
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
    // Columns in turn: opaque red, transparent green (RGBA8888 bytes in memory order).
    for (int x = 0; x < picture.width(); ++x) row[x] = x % 2 == 0 ? 0xFF0000FFu : 0x0000FF00u;
  }
  ResetPeakResident();
  const QImage shown = ShrinkToFit(picture, 256);
  EXPECT_LT(PeakResidentGrowth(), std::size_t{16} << 20);
  ASSERT_EQ(shown.size(), QSize(253, 253));
  const QColor middle = shown.pixelColor(126, 126);
  EXPECT_GE(middle.red(), 250);
  EXPECT_LE(middle.green(), 2);
  EXPECT_NEAR(middle.alpha(), 128, 16);
}

// The kinds' own icons are scaled once per size and kept: the test skin's
// icons, which come under the same names, are never taken for the
// artwork's, nor the other way round.
TEST(RowImageTest, KeptIconsFollowTheSkin) {
  ProjectModel project;
  const int clearImage = project.NewItem(ResourceKind::Image, -1);
  struct Row {
    const char* what;
    ResourceKind kind;
    int row;
  };
  for (const Row r :
       {Row{"Other row", ResourceKind::Other, 0}, Row{"new image", ResourceKind::Image, clearImage}}) {
    SCOPED_TRACE(r.what);
    const auto shown = [&] { return RowImage(project, PageOf(r.kind), r.row, 48); };
    const QImage art = shown();
    {
      GUI_EX::TestSkinScope skin;
      const QImage test = shown();
      ASSERT_FALSE(test.isNull());
      EXPECT_NE(test, art);
      // The test skin's pictures are one solid colour (inside; the
      // smooth scaling softens the edges).
      EXPECT_EQ(test.pixel(test.width() / 2, test.height() / 2),
                test.pixel(test.width() / 4, test.height() / 4));
    }
    EXPECT_EQ(shown(), art);
  }
}

TEST(RowImageTest, ZoomSlidersSetTheirPageAndReloadFollowsTheProject) {
  PaneFixture f;
  f.Fill(1, 2);
  f.pane.zoom[1].Inc();  // a click on the zoom-in button
  EXPECT_EQ(f.pane.PageIconSize(1), 128);
  EXPECT_EQ(f.project.Zoom(ResourceKind::Sprite), 4);
  EXPECT_EQ(SizeOf(f.pane.GetItemImage(1, 1)), QSize(125, 120));  // a new sprite: its icon
  EXPECT_EQ(f.pane.PageIconSize(0), 96);                          // other pages keep theirs

  ProjectModel other;
  other.NewItem(ResourceKind::Script, -1);
  other.SetZoom(ResourceKind::Script, 0);
  f.project = other;
  f.pane.Reload();
  EXPECT_EQ(f.pane.List(1).GetCount(), 0);
  EXPECT_EQ(f.pane.List(6).GetCount(), 1);
  EXPECT_EQ(f.pane.PageIconSize(6), 32);
  EXPECT_EQ(f.pane.zoom[6].value, 0);
  EXPECT_EQ(f.pane.PageIconSize(1), 96);
  EXPECT_EQ(f.pane.zoom[1].value, 3);
  EXPECT_EQ(f.pane.List(9).GetCount(), 10);
}

// A sprite window that stores a new 40 x 20 red first frame when told to.
class SpriteWindow final : public EditorWindow {
 public:
  explicit SpriteWindow(int result) : result_(result) {}
  void SetItemName(const std::string&) override {}
  void Load(ItemValue copy) override { sprite_ = std::get<SpriteRecord>(std::move(copy)); }
  int Execute() override { return result_; }
  ItemValue Store() override {
    sprite_.frames = {Picture(40, 20, Qt::red)};
    return sprite_;
  }

 private:
  int result_;
  SpriteRecord sprite_;
};

TEST(RowImageTest, StoredSpriteRefreshesItsRowAndTheRowsOfItsObjects) {
  for (const int result : {1, 2}) {
    SCOPED_TRACE(result);
    PaneFixture f;
    f.Fill(1, 1);
    f.project.At<ResourceKind::Sprite>(0).frames = {Picture(64, 64, Qt::green)};
    f.pane.SetPageIconSize(1, 96);
    f.Fill(7, 2);
    f.project.At<ResourceKind::Object>(1).spriteId = f.project.Sprites()[0].id;
    f.pane.SetPageIconSize(7, 96);
    EditorFactory factory;
    factory.Register(ResourceKind::Sprite,
                     [result](EditorHost&) { return std::make_unique<SpriteWindow>(result); });
    ItemOpener opener(f.project, factory, f.pane.OpenerHooks());
    f.pane.WhenOpen = [&](ResourceKind kind, int row) { return opener.Open(kind, row); };
    f.pane.SetPage(1);
    f.mouse.DoubleClick(f.OnIcon(1, 0));
    const bool stored = result == 1;
    EXPECT_EQ(SizeOf(f.pane.GetItemImage(1, 0)), stored ? QSize(40, 20) : QSize(64, 64));
    EXPECT_EQ(SizeOf(f.pane.GetItemImage(7, 1)), stored ? QSize(40, 20) : QSize(64, 64));
    EXPECT_EQ(SizeOf(f.pane.GetItemImage(7, 0)), QSize(57, 93));  // no sprite: the object icon
    EXPECT_EQ(f.pane.List(1).items[0].modified, stored);
    EXPECT_EQ(f.modifies, stored ? 1 : 0);
  }
}

TEST(RowImageTest, DeletingASpriteGivesItsObjectsTheObjectIcon) {
  PaneFixture f;
  f.Fill(1, 1);
  f.project.At<ResourceKind::Sprite>(0).frames = {Picture(64, 64, Qt::green)};
  f.Fill(7, 1);
  f.project.At<ResourceKind::Object>(0).spriteId = f.project.Sprites()[0].id;
  f.pane.SetPageIconSize(7, 96);
  ASSERT_EQ(SizeOf(f.pane.GetItemImage(7, 0)), QSize(64, 64));
  f.pane.SetPage(1);
  f.mouse.Click(f.OnIcon(1, 0));
  QTest::keyClick(&f.pane.List(1), Qt::Key_Delete);
  EXPECT_EQ(f.project.Sprites().size(), 0u);
  EXPECT_EQ(f.project.Objects()[0].spriteId, -1);
  EXPECT_EQ(SizeOf(f.pane.GetItemImage(7, 0)), QSize(57, 93));
}

// A small project on several pages, rendered into PNGs beside the test for
// a person to look at; the probes check that the rows show their pictures.
TEST(RowImageTest, RenderedPaneShowsTheRowsOfItsPages) {
  PaneFixture f;
  f.Fill(0, 3);
  const QColor colours[] = {QColor(220, 60, 50), QColor(60, 140, 220), QColor(240, 190, 40)};
  for (int i = 0; i < 3; ++i) {
    QImage pic = Picture(64, 48, colours[i]);
    QPainter painter(&pic);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(16, 8, 32, 32));
    painter.end();
    f.project.At<ResourceKind::Image>(i).picture = pic;
  }
  f.Fill(1, 2);  // the second sprite stays as made: one clear frame
  f.project.At<ResourceKind::Sprite>(0).frames = {Picture(48, 48, QColor(40, 170, 90))};
  f.Fill(7, 2);
  f.project.At<ResourceKind::Object>(0).spriteId = f.project.Sprites()[0].id;
  f.Fill(6, 2);
  f.Fill(8, 2);  // the second layer was never drawn: no thumbnail
  f.project.At<ResourceKind::Layer>(0).thumbnail = Picture(256, 192, QColor(90, 90, 200));
  f.Fill(4, 1);
  f.Fill(2, 1);
  f.pane.Reload();
  f.pane.SetPageIconSize(0, 96);
  f.pane.SetPage(0);
  f.pane.SetCursor(1);
  f.pane.List(0).SetItemModify(2, true);
  f.pane.SetPageZoom(0, 3);

  const struct {
    int page;
    const char* file;
  } pages[] = {{0, "pane_images.png"}, {7, "pane_objects.png"},   {6, "pane_scripts.png"},
               {8, "pane_layers.png"}, {9, "pane_other.png"},     {1, "pane_sprites.png"},
               {4, "pane_fonts.png"},  {2, "pane_animations.png"}};
  for (const auto& p : pages) {
    f.pane.SetPage(p.page);
    const QImage shot = kittest::Grab(f.pane);
    EXPECT_TRUE(kittest::SavePng(shot, p.file));
    if (p.page == 7) {  // and its context menu
      f.RightClick(f.OnIcon(7, 0));
      EXPECT_TRUE(kittest::SavePng(kittest::Grab(f.pane.List(7).menu), "pane_menu.png"));
      f.pane.List(7).menu.Close();
    }
    if (p.page == 0) {
      const QPoint c = f.OnIcon(0, 0);
      EXPECT_EQ(kittest::PixelHex(shot, c.x() - 20, c.y()), "#dc3c32");  // the red picture's edge
    }
  }
}

}  // namespace
}  // namespace ORV::testing
