// Rendering a map: scaled pictures cached per image (and frame) and zoom,
// culling at the four edges, the player's depth order, the unscaled
// placeholder, the map image and thumbnail sizes; what opaque instances
// hide is never drawn; the culled view draws what the whole map draws
// after every kind of edit.
#include <gtest/gtest.h>

#include <QPainter>

#include "MapModel.h"
#include "MapRenderer.h"
#include "MapTestProject.h"
#include "model/ProjectModel.h"

namespace ORV::LAYER {
namespace {

using namespace testing;

void Place(MapModel& m, MapMode mode, int row, QPoint p) {
  m.SetMode(mode);
  ASSERT_EQ(m.Press(p, {0, 0}, false, row), QString());
}

QImage PaintMap(MapRenderer& r, QSize size, float zoom, std::optional<QSize> cull = std::nullopt) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  r.Paint(p, {0, 0}, zoom, cull);
  return img;
}

TEST(MapRenderTest, ScaledPicturesAreCachedPerPictureAndZoom) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  Place(m, MapMode::Tiles, kGrass, {0, 0});
  Place(m, MapMode::Tiles, kGrass, {64, 0});
  Place(m, MapMode::Tiles, kWater, {0, 64});
  Place(m, MapMode::Objects, kRock, {0, 0});
  Place(m, MapMode::Objects, kRock, {32, 32});
  MapRenderer r(m);
  const struct {
    float zoom;
    int scaled;
  } steps[] = {{1.0f, 3}, {1.0f, 3}, {2.0f, 6}, {2.0f, 6}, {1.0f, 9}};
  for (const auto& s : steps) {
    PaintMap(r, {200, 200}, s.zoom, QSize(200, 200));
    EXPECT_EQ(r.ScaleCount(), s.scaled) << s.zoom;
  }
}

struct CullCase {
  MapMode mode;
  QPoint at;
  bool drawn;
};

// A 64 x 32 tile or a 16 x 16 instance against a 100 x 100 view: only an
// element wholly beyond an edge is skipped (never even scaled).
TEST(MapRenderTest, CullingAtTheFourEdges) {
  const CullCase cases[] = {
      {MapMode::Tiles, {-64, 0}, true},    {MapMode::Tiles, {-65, 0}, false},
      {MapMode::Tiles, {100, 0}, true},    {MapMode::Tiles, {101, 0}, false},
      {MapMode::Tiles, {0, -32}, true},    {MapMode::Tiles, {0, -33}, false},
      {MapMode::Tiles, {0, 100}, true},    {MapMode::Tiles, {0, 101}, false},
      {MapMode::Objects, {-16, 0}, true},  {MapMode::Objects, {-17, 0}, false},
      {MapMode::Objects, {0, 101}, false},
  };
  const ProjectModel project = MakeMapProject();
  for (const CullCase& c : cases) {
    MapModel m(project);
    m.SetSnapping(false);
    m.SetMode(c.mode);
    // Placed inside, then dragged to the place under test.
    ASSERT_EQ(m.Press({200, 200}, {0, 0}, false, c.mode == MapMode::Tiles ? int(kWater) : int(kRock)),
              QString());
    m.Drag(c.at);  // anchor and grab are both (200, 200) at zoom 1
    MapRenderer r(m);
    PaintMap(r, {100, 100}, 1.0f, QSize(100, 100));
    EXPECT_EQ(r.ScaleCount(), c.drawn ? 1 : 0) << c.at.x() << "," << c.at.y();
  }
}

std::string Hex(const QImage& img, int x, int y) {
  return img.pixelColor(x, y).name(QColor::HexArgb).toStdString();
}

// Stacked at (0, 0): deep (65535) first in the list, then rock (5), then
// player (0): the player draws deep on top, as must the editor.
TEST(MapRenderTest, InstancesAreDrawnInThePlayersDepthOrder) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  Place(m, MapMode::Objects, kDeep, {0, 0});
  Place(m, MapMode::Objects, kRock, {0, 0});
  Place(m, MapMode::Objects, kPlayer, {0, 0});
  MapRenderer r(m);
  const QImage img = PaintMap(r, {64, 64}, 1.0f);
  EXPECT_EQ(Hex(img, 2, 2), "#ffedd400");    // deep over everything
  EXPECT_EQ(Hex(img, 20, 2), "#ffffffff");   // the player's transparent half over the white map
  EXPECT_EQ(Hex(img, 10, 20), "#ffcc0000");  // only the player reaches below 16
}

TEST(MapRenderTest, ThePlaceholderIsDrawnUnscaled) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  m.SetSnapping(false);
  Place(m, MapMode::Objects, kHollow, {0, 0});
  Place(m, MapMode::Objects, kGhost, {40, 0});
  MapRenderer r(m);
  for (float zoom : {0.5f, 2.0f}) {
    const QImage img = PaintMap(r, {100, 50}, zoom);
    const int gx = Trunc(40 * zoom);
    for (int x : {0, gx}) {
      EXPECT_EQ(Hex(img, x, 0), "#ff555753") << zoom;
      EXPECT_EQ(Hex(img, x + 15, 15), "#ff555753") << zoom;
      EXPECT_EQ(Hex(img, x + 16, 16), "#ffffffff") << zoom;
    }
  }
  EXPECT_EQ(r.ScaleCount(), 0);
}

struct ThumbCase {
  QSize map, thumb;
};

TEST(MapRenderTest, TheThumbnailIsDrawnAtItsOwnSize) {
  const ThumbCase cases[] = {{{512, 256}, {256, 128}},
                             {{32767, 100}, {256, 1}},
                             {{32767, 32767}, {256, 256}},
                             {{100, 200}, {128, 256}}};
  const ProjectModel project = MakeMapProject();
  for (const ThumbCase& c : cases) {
    MapModel m(project);
    m.SetMapSize(c.map.width(), c.map.height());
    Place(m, MapMode::Tiles, kGrass, {0, 0});
    m.SetBackground(0x000000FF);  // red
    const QImage thumb = RenderMapThumbnail(m);
    EXPECT_EQ(thumb.size(), c.thumb) << c.map.width() << "x" << c.map.height();
    EXPECT_EQ(thumb.format(), QImage::Format_RGBA8888);
  }
  MapModel m(project);
  m.SetMapSize(512, 256);
  Place(m, MapMode::Tiles, kGrass, {0, 0});
  const QImage thumb = RenderMapThumbnail(m);
  EXPECT_EQ(Hex(thumb, 1, 1), "#ff73d216");
  EXPECT_EQ(Hex(thumb, 17, 1), "#ffffffff");
  const QImage full = RenderMapImage(m, m.Width(), m.Height());
  EXPECT_EQ(full.size(), QSize(512, 256));
  EXPECT_EQ(Hex(full, 31, 31), "#ff73d216");
  EXPECT_EQ(Hex(full, 32, 31), "#ffffffff");
}

// A 1 x 1 map fitted into 256 x 256 zooms by 256: an 1100-pixel tile would
// be 281600 pixels wide scaled whole. Only the part inside the thumbnail is
// scaled, in the canvas as in the thumbnail.
TEST(MapRenderTest, AHugeZoomScalesOnlyWhatIsShown) {
  ProjectModel project = MakeMapProject();
  project.At<ResourceKind::Image>(kGrass).picture = Solid(1100, 1100, QColor(115, 210, 22));
  MapModel m(project);
  m.SetMapSize(1, 1);
  m.SetSnapping(false);
  Place(m, MapMode::Tiles, kGrass, {0, 0});
  const QImage thumb = RenderMapThumbnail(m);
  ASSERT_EQ(thumb.size(), QSize(256, 256));
  EXPECT_EQ(Hex(thumb, 0, 0), "#ff73d216");
  EXPECT_EQ(Hex(thumb, 255, 255), "#ff73d216");

  MapModel wide(project);
  wide.SetSnapping(false);
  Place(wide, MapMode::Tiles, kGrass, {0, 0});
  MapRenderer r(wide);
  const QImage canvas = PaintMap(r, {300, 200}, 2.0f, QSize(300, 200));
  EXPECT_EQ(Hex(canvas, 0, 0), "#ff73d216");
  EXPECT_EQ(Hex(canvas, 299, 199), "#ff73d216");
  EXPECT_LE(r.ScaledPixels(), 300 * 200);
}

// rock (16 x 16, opaque, depth 5) under deep (16 x 16, opaque, depth
// 65535), or under player raised to depth 10 (32 x 32, its left half
// opaque, its right half transparent). A rock wholly under deep is never
// drawn, so its picture is never scaled; with any pixel of it showing, it
// is; a picture not wholly opaque hides nothing.
TEST(MapRenderTest, WhatOpaqueInstancesHideIsNotDrawn) {
  const struct {
    int top;
    QPoint topAt, probe;
    int scaled;
    const char* color;
  } cases[] = {
      {kDeep, {0, 0}, {0, 0}, 1, "#ffedd400"},
      {kDeep, {1, 1}, {0, 0}, 2, "#ff3465a4"},    // the rock's top row and left column show
      {kDeep, {-1, 0}, {15, 5}, 2, "#ff3465a4"},  // its right column does
      {kPlayer, {0, 0}, {5, 5}, 2, "#ffcc0000"},
  };
  ProjectModel project = MakeMapProject();
  project.At<ResourceKind::Object>(kPlayer).depth = 10;
  for (const auto& c : cases) {
    MapModel m(project);
    m.SetSnapping(false);
    Place(m, MapMode::Objects, kRock, {0, 0});
    Place(m, MapMode::Objects, c.top, {30, 30});
    m.Drag(c.topAt);  // anchor and grab are both (30, 30) at zoom 1
    MapRenderer r(m);
    const QImage img = PaintMap(r, {64, 64}, 1.0f, QSize(64, 64));
    EXPECT_EQ(r.ScaleCount(), c.scaled) << c.top << " at " << c.topAt.x() << "," << c.topAt.y();
    EXPECT_EQ(Hex(img, c.probe.x(), c.probe.y()), c.color)
        << c.top << " at " << c.topAt.x() << "," << c.topAt.y();
  }
}

// A view of a map of many instances and tiles, scrolled into its middle,
// is the same image culled (the instances found near the view, what is
// hidden left out) as drawn whole and clipped, after placing, dragging
// across the map, erasing, reordering, shifting, pasting and loading. (The
// objects all have pictures: the placeholder, drawn unscaled, is culled by
// its zoomed size, so at a zoom below 1 the two may rightly differ.)
TEST(MapRenderTest, TheCulledViewDrawsWhatTheWholeMapDrawsAfterEveryEdit) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  m.SetMapSize(2000, 1500);
  m.SetSnapping(false);
  const int objects[] = {kPlayer, kRock, kDeep};
  for (int i = 0; i < 600; ++i)
    Place(m, i % 4 == 0 ? MapMode::Tiles : MapMode::Objects, i % 4 == 0 ? kGrass : objects[i % 3],
          {(i * 397) % 1980, (i * 151) % 1480});
  m.SetMode(MapMode::Objects);
  const QPoint origin(-700, -500);
  const QSize view(400, 300);
  MapRenderer culled(m), whole(m);
  const auto same = [&](const char* after) {
    for (const float zoom : {0.5f, 1.0f, 2.0f}) {
      QImage expected(view, QImage::Format_ARGB32_Premultiplied);
      expected.fill(Qt::transparent);
      {
        QPainter p(&expected);
        whole.Paint(p, origin, zoom, std::nullopt);
      }
      QImage got(view, QImage::Format_ARGB32_Premultiplied);
      got.fill(Qt::transparent);
      {
        QPainter p(&got);
        culled.Paint(p, origin, zoom, view);
      }
      EXPECT_TRUE(got == expected) << "after " << after << " at zoom " << zoom;
    }
  };
  same("placing");
  // Picked far from the view and dragged into it, then one out of it.
  m.Press({1900, 1400}, {0, 0}, false, kRock);
  m.Drag({800, 600});
  m.Press({805, 605}, {0, 0}, true, kRock);
  ASSERT_GE(m.SelectedInstance(), 0);
  m.Drag({1800, 100});
  same("dragging");
  ASSERT_TRUE(m.EraseAt({1805, 105}, {0, 0}));
  same("erasing");
  m.Press({939, 727}, {0, 0}, true, kRock);
  ASSERT_GE(m.SelectedInstance(), 0);
  m.MoveToBack();
  m.MoveUp();
  same("reordering");
  m.ShiftInstances(-150, 90);
  same("shifting");
  ASSERT_TRUE(m.Copy());
  ASSERT_TRUE(m.Paste());
  same("pasting");
  ASSERT_TRUE(m.SetMap(m.GetMapBlob()));
  same("loading");
}

}  // namespace
}  // namespace ORV::LAYER
