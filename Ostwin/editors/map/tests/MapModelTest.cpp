// The map model without widgets: view-to-map geometry, strict hit tests,
// placing (bounds, 16-bit identifiers), picking in the player's depth order
// and by opaque pixel, dragging, erasing, reordering, the stored map and its
// load rules, clamps, the status text and the clipboard.
#include <gtest/gtest.h>

#include "MapModel.h"
#include "MapTestProject.h"
#include "savedformats/MapBlob.h"
#include "model/ProjectModel.h"

namespace ORV::LAYER {
namespace {

using namespace testing;

constexpr QPoint kNoScroll(0, 0);

std::vector<int> Ids(const MapModel& m) {
  std::vector<int> ids;
  for (const MapInstance& in : m.Instances()) ids.push_back(in.id);
  return ids;
}

std::vector<int> IdsInOrder(const MapModel& m, const std::vector<int>& order) {
  std::vector<int> ids;
  for (int i : order) ids.push_back(m.Instances()[std::size_t(i)].id);
  return ids;
}

void Place(MapModel& m, int row, QPoint p, QPoint scroll = kNoScroll) {
  EXPECT_EQ(m.Press(p, scroll, false, row), QString());
}

struct ScreenCase {
  int zoomLevel;
  bool snapping;
  QPoint scroll, p, want;
};

TEST(MapModelTest, ScreenToMapTruncatesAndSnapsTowardZero) {
  const ScreenCase cases[] = {
      {2, false, {0, 0}, {37, 21}, {37, 21}}, {2, true, {0, 0}, {37, 21}, {32, 16}},
      {4, true, {0, 0}, {70, 40}, {32, 16}},  {4, false, {10, 6}, {70, 40}, {40, 23}},
      {3, false, {0, 0}, {10, 10}, {6, 6}},   {0, true, {100, 0}, {3, 50}, {400, 192}},
      {2, true, {0, 0}, {-5, -20}, {0, -16}}, {3, false, {0, 0}, {-10, 10}, {-6, 6}},
  };
  const ProjectModel project = MakeMapProject();
  for (const ScreenCase& c : cases) {
    MapModel m(project);
    m.SetZoomLevel(c.zoomLevel);
    m.SetSnapping(c.snapping);
    EXPECT_EQ(m.ScreenToMap(c.p, c.scroll), c.want) << c.zoomLevel << " " << c.p.x() << "," << c.p.y();
  }
}

struct HitCase {
  int zoomLevel;
  QPoint scroll, p;
  bool instance, tile;
};

// A 16 x 16 instance at (32, 16) and a 32 x 32 tile at (0, 0): the edges
// themselves never hit.
TEST(MapModelTest, HitTestsAreStrict) {
  const HitCase cases[] = {
      {2, {0, 0}, {32, 20}, false, false}, {2, {0, 0}, {33, 17}, true, false},
      {2, {0, 0}, {47, 31}, true, false},  {2, {0, 0}, {48, 20}, false, false},
      {2, {0, 0}, {40, 16}, false, false}, {2, {0, 0}, {40, 32}, false, false},
      {4, {0, 0}, {65, 33}, true, false},  {4, {0, 0}, {95, 63}, true, false},
      {4, {0, 0}, {96, 40}, false, false}, {4, {10, 0}, {55, 33}, true, false},
      {2, {0, 0}, {1, 1}, false, true},    {2, {0, 0}, {31, 31}, false, true},
      {2, {0, 0}, {32, 5}, false, false},  {2, {0, 0}, {0, 5}, false, false},
      {4, {0, 0}, {63, 63}, false, true},
  };
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  Place(m, kRock, {32, 16});
  m.SetMode(MapMode::Tiles);
  Place(m, kGrass, {0, 0});
  for (const HitCase& c : cases) {
    m.SetZoomLevel(c.zoomLevel);
    EXPECT_EQ(m.HitInstance(c.p, c.scroll, 0), c.instance) << c.zoomLevel << " " << c.p.x() << "," << c.p.y();
    EXPECT_EQ(m.HitTile(c.p, c.scroll, 0), c.tile) << c.zoomLevel << " " << c.p.x() << "," << c.p.y();
  }
}

struct PlaceCase {
  bool snapping;
  int row;
  QPoint p;
  bool placed;
  QPoint at;
};

TEST(MapModelTest, PlacingStaysOnTheMapAndNeedsARow) {
  const PlaceCase cases[] = {
      {false, kRock, {641, 10}, false, {}},     {false, kRock, {640, 10}, true, {640, 10}},
      {true, kRock, {650, 10}, true, {640, 0}}, {false, kRock, {10, 481}, false, {}},
      {false, -1, {10, 10}, false, {}},         {false, kObjectCount, {10, 10}, false, {}},
  };
  const ProjectModel project = MakeMapProject();
  for (const PlaceCase& c : cases) {
    MapModel m(project);
    m.SetSnapping(c.snapping);
    Place(m, c.row, c.p);
    ASSERT_EQ(m.Instances().size(), c.placed ? 1u : 0u) << c.p.x() << "," << c.p.y();
    if (!c.placed) continue;
    const MapInstance& in = m.Instances()[0];
    EXPECT_EQ(QPoint(in.x, in.y), c.at);
    EXPECT_EQ(m.SelectedInstance(), 0);
    EXPECT_EQ(in.objectIndex, c.row);
  }
}

// Identifiers are stored in 16 bits: an item whose identifier does not fit
// is refused with a message instead of being bound to another item later.
TEST(MapModelTest, IdentifiersThatDoNotFitSixteenBitsAreRefused) {
  ProjectModel project = MakeMapProject();
  project.RestoreNextId(ResourceKind::Object, 0xFFFF);
  const int fits = project.NewItem(ResourceKind::Object, -1);
  const int tooBig = project.NewItem(ResourceKind::Object, -1);
  project.SetItemName(ResourceKind::Object, tooBig, "huge");
  project.RestoreNextId(ResourceKind::Image, 0x10000);
  const int bigImage = project.NewItem(ResourceKind::Image, -1);
  project.At<ResourceKind::Image>(bigImage).picture = Solid(8, 8, Qt::red);

  MapModel m(project);
  EXPECT_EQ(m.Press({5, 5}, kNoScroll, false, fits), QString());
  EXPECT_EQ(m.Press({40, 5}, kNoScroll, false, tooBig),
            QString("The object \"huge\" cannot be placed: its identifier 65536 does not fit in 16 bits."));
  EXPECT_EQ(m.Instances().size(), 1u);
  m.SetMode(MapMode::Tiles);
  EXPECT_TRUE(m.Press({5, 5}, kNoScroll, false, bigImage).contains("does not fit in 16 bits"));
  EXPECT_TRUE(m.Tiles().empty());
  // What was placed is stored and found again by its identifier.
  MapModel back(project);
  ASSERT_TRUE(back.SetMap(m.GetMapBlob()));
  ASSERT_EQ(back.Instances().size(), 1u);
  EXPECT_EQ(back.Instances()[0].objectIndex, fits);
}

// A damaged map whose next ids are below ids in use, or that holds an id
// twice: after the load, and after placing more, every instance and every
// tile has an id of its own.
TEST(MapModelTest, IdsAreUniqueAfterLoadingADamagedMap) {
  const ProjectModel project = MakeMapProject();
  const auto rock = std::uint16_t(project.ObjectIndexToId(kRock));
  const auto grass = std::uint16_t(project.Images()[kGrass].id);
  struct Case {
    const char* name;
    std::int32_t next;
    std::vector<std::uint16_t> ids;
  };
  const Case cases[] = {
      {"next below the ids", 1, {4, 2, 9}},
      {"an id twice", 10, {3, 3, 7}},
      {"both, with the largest id", 0, {0xFFFF, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapBlob blob;
    blob.nextInstanceId = blob.nextTileId = c.next;
    for (const std::uint16_t id : c.ids) {
      blob.instances.push_back({id, rock, 0, 10, 10});
      blob.tiles.push_back({id, grass, 0, 10, 10, 0, 0, 32, 32});
    }
    MapModel m(project);
    ASSERT_TRUE(m.SetMap(WriteMapBlob(blob)));
    Place(m, kRock, {100, 100});
    m.SetMode(MapMode::Tiles);
    Place(m, kGrass, {200, 200});
    std::vector<int> ids = Ids(m), tileIds;
    for (const MapTile& t : m.Tiles()) tileIds.push_back(t.id);
    ASSERT_EQ(ids.size(), c.ids.size() + 1);
    ASSERT_EQ(tileIds.size(), c.ids.size() + 1);
    for (std::vector<int>* list : {&ids, &tileIds}) {
      std::sort(list->begin(), list->end());
      EXPECT_EQ(std::adjacent_find(list->begin(), list->end()), list->end()) << "an id is used twice";
    }
  }
}

// Depths 5, -1 (65535), 5, 0: stored by signed depth (the stored order is
// unchanged), drawn by unsigned depth as the player draws them.
TEST(MapModelTest, StoredOrderIsSignedDrawingOrderIsThePlayers) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  Place(m, kRock, {0, 0});
  Place(m, kDeep, {32, 0});
  Place(m, kRock, {64, 0});
  Place(m, kPlayer, {96, 0});
  EXPECT_EQ(IdsInOrder(m, m.DrawOrder()), (std::vector<int>{3, 0, 2, 1}));
  const std::optional<MapBlob> stored = ReadMapBlob(m.GetMapBlob());
  ASSERT_TRUE(stored.has_value());
  std::vector<int> storedIds;
  for (const ORV::MapInstance& in : stored->instances) storedIds.push_back(in.id);
  EXPECT_EQ(storedIds, (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(Ids(m), storedIds);        // the sort reorders the model's own list
  EXPECT_EQ(m.SelectedInstance(), 1);  // and the selection follows its instance
  EXPECT_EQ(IdsInOrder(m, m.DrawOrder()), (std::vector<int>{3, 0, 2, 1}));
}

struct PickCase {
  bool opaque;
  QPoint p;
  int want;  // instance id, -1 none
};

// ghost (no sprite, depth 0) at (16, 0), then player (half transparent,
// depth 0) at (0, 0) on top of it, and rock (depth 5) at (64, 0) placed
// before deep (depth 65535) at (64, 0) and player at (72, 0).
TEST(MapModelTest, PickingTakesTheTopmostDrawnAndOpaquePixels) {
  const PickCase cases[] = {
      {true, {20, 5}, 0},  {false, {20, 5}, 1},  {true, {5, 5}, 1},   {true, {40, 5}, -1},
      {true, {70, 5}, 3},  {false, {70, 5}, 3},  {true, {90, 5}, -1}, {false, {90, 5}, 4},
      {true, {78, 20}, 4}, {true, {31, 31}, -1},
  };
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  m.SetSnapping(false);
  Place(m, kGhost, {16, 0});
  Place(m, kPlayer, {0, 0});
  Place(m, kRock, {64, 0});
  Place(m, kDeep, {64, 0});
  Place(m, kPlayer, {72, 0});
  for (const PickCase& c : cases) {
    m.SetOpaquePicking(c.opaque);
    m.Press(c.p, kNoScroll, true, kPlayer);
    const int sel = m.SelectedInstance();
    EXPECT_EQ(sel < 0 ? -1 : m.Instances()[std::size_t(sel)].id, c.want)
        << c.opaque << " " << c.p.x() << "," << c.p.y();
  }
}

// An object whose sprite has no frames, or that has no sprite, is the
// 16 x 16 placeholder; it is picked by that rectangle at every zoom.
TEST(MapModelTest, ObjectsWithoutPicturesAreTheSixteenPixelPlaceholder) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  m.SetSnapping(false);
  Place(m, kHollow, {0, 0});
  Place(m, kGhost, {100, 0});
  for (const MapInstance& in : m.Instances()) {
    EXPECT_EQ(QSize(in.w, in.h), QSize(kPlaceholderSize, kPlaceholderSize));
    EXPECT_EQ(m.Picture(in), nullptr);
  }
  m.SetZoomLevel(4);
  m.Press({30, 30}, kNoScroll, true, kPlayer);
  EXPECT_EQ(m.SelectedInstance(), 0);
  m.Press({33, 5}, kNoScroll, true, kPlayer);
  EXPECT_EQ(m.SelectedInstance(), -1);
}

struct DragCase {
  int zoomLevel;
  bool snapping;
  QPoint scroll, press, move, want;
};

TEST(MapModelTest, DraggingFollowsThePointersDisplacementOverTheZoom) {
  const DragCase cases[] = {
      {2, false, {0, 0}, {40, 40}, {47, 45}, {47, 45}},   {4, false, {100, 50}, {10, 10}, {30, 31}, {65, 40}},
      {4, true, {100, 50}, {10, 10}, {50, 45}, {64, 32}}, {1, false, {0, 0}, {10, 10}, {3, 2}, {6, 4}},
      {2, true, {0, 0}, {5, 5}, {-20, 3}, {-16, 0}},      {3, false, {30, 0}, {10, 10}, {13, 14}, {28, 8}},
  };
  const ProjectModel project = MakeMapProject();
  for (const DragCase& c : cases) {
    for (MapMode mode : {MapMode::Objects, MapMode::Tiles}) {
      MapModel m(project);
      m.SetZoomLevel(c.zoomLevel);
      m.SetSnapping(c.snapping);
      m.SetMode(mode);
      Place(m, mode == MapMode::Objects ? int(kRock) : int(kGrass), c.press, c.scroll);
      m.Drag(c.move);
      const QPoint at = mode == MapMode::Objects ? QPoint(m.Instances()[0].x, m.Instances()[0].y)
                                                 : QPoint(m.Tiles()[0].x, m.Tiles()[0].y);
      EXPECT_EQ(at, c.want) << c.zoomLevel << " " << c.move.x() << "," << c.move.y();
    }
  }
}

TEST(MapModelTest, ErasingTakesTheTopmostAndKeepsTheSelectionOnItsElement) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  Place(m, kRock, {0, 0});
  Place(m, kRock, {32, 0});
  Place(m, kRock, {64, 0});
  m.Press({40, 5}, kNoScroll, true, kRock);
  ASSERT_EQ(m.SelectedInstance(), 1);
  EXPECT_TRUE(m.EraseAt({5, 5}, kNoScroll));
  EXPECT_EQ(m.SelectedInstance(), 0);
  EXPECT_FALSE(m.EraseAt({20, 5}, kNoScroll));
  EXPECT_TRUE(m.EraseAt({40, 5}, kNoScroll));
  EXPECT_EQ(m.SelectedInstance(), -1);
  EXPECT_EQ(Ids(m), (std::vector<int>{2}));
  // Overlapping: the one drawn on top goes first (depth over list order).
  Place(m, kDeep, {64, 0});
  Place(m, kRock, {64, 0});
  EXPECT_TRUE(m.EraseAt({70, 5}, kNoScroll));
  EXPECT_EQ(Ids(m), (std::vector<int>{2, 4}));
  // Tiles: the last in the list is on top.
  m.SetMode(MapMode::Tiles);
  Place(m, kGrass, {0, 0});
  Place(m, kWater, {0, 0});
  EXPECT_TRUE(m.EraseAt({5, 5}, kNoScroll));
  ASSERT_EQ(m.Tiles().size(), 1u);
  EXPECT_EQ(m.Tiles()[0].imageIndex, kGrass);
  EXPECT_EQ(m.SelectedTile(), -1);
}

// rock (depth 5), player and ghost (depth 0): the list order decides only
// among equal depths.
TEST(MapModelTest, ReorderingMovesTheSelectionWithItsInstance) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  EXPECT_FALSE(m.MoveUp());
  Place(m, kRock, {0, 0});
  Place(m, kPlayer, {0, 0});
  Place(m, kGhost, {0, 0});
  struct Step {
    bool (MapModel::*op)();
    std::vector<int> ids;
    int selected;
  };
  const Step steps[] = {
      {&MapModel::MoveDown, {0, 2, 1}, 1}, {&MapModel::MoveToBack, {2, 0, 1}, 0},
      {&MapModel::MoveDown, {2, 0, 1}, 0}, {&MapModel::MoveToFront, {0, 1, 2}, 2},
      {&MapModel::MoveUp, {0, 1, 2}, 2},   {&MapModel::MoveToBack, {2, 0, 1}, 0},
      {&MapModel::MoveUp, {0, 2, 1}, 1},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE((m.*s.op)());
    EXPECT_EQ(Ids(m), s.ids);
    EXPECT_EQ(m.SelectedInstance(), s.selected);
  }
  // The depth-5 rock stays on top whatever its place in the list.
  EXPECT_EQ(IdsInOrder(m, m.DrawOrder()), (std::vector<int>{2, 1, 0}));
}

TEST(MapModelTest, ShiftWrapsInstancesInSixteenBitsAndLeavesTiles) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  Place(m, kRock, {16, 32});
  m.SetMode(MapMode::Tiles);
  Place(m, kGrass, {16, 32});
  m.ShiftInstances(32767 - 16 + 1, -32 - 32768);
  EXPECT_EQ(m.Instances()[0].x, -32768);
  EXPECT_EQ(m.Instances()[0].y, -32768);
  EXPECT_EQ(QPoint(m.Tiles()[0].x, m.Tiles()[0].y), QPoint(16, 32));
}

TEST(MapModelTest, SizeAndSnapAreClamped) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  const std::pair<QSize, QSize> sizes[] = {{{0, -5}, {1, 1}},
                                           {{32767, 32768}, {32767, 32767}},
                                           {{100000, 7}, {32767, 7}},
                                           {{640, 480}, {640, 480}}};
  for (const auto& [in, want] : sizes) {
    EXPECT_EQ(m.SetMapSize(in.width(), in.height()), want);
    EXPECT_EQ(QSize(m.Width(), m.Height()), want);
  }
  EXPECT_EQ(m.SetSnap(0, 5000), QSize(1, 2048));
  m.SetZoomLevel(9);
  EXPECT_EQ(m.Zoom(), 2.0f);
  m.SetZoomLevel(-1);
  EXPECT_EQ(m.Zoom(), 0.25f);
}

TEST(MapModelTest, NewMapIsTheFortyFourByteBlob) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  EXPECT_TRUE(m.SetMap(""));
  MapBlob fresh;
  fresh.background = kWhiteBackground;
  const std::string blob = m.GetMapBlob();
  EXPECT_EQ(blob.size(), 44u);
  EXPECT_EQ(blob, WriteMapBlob(fresh));
  EXPECT_EQ(QSize(m.Width(), m.Height()), QSize(640, 480));
  EXPECT_TRUE(m.Snapping());
  EXPECT_TRUE(m.ShowGrid());
  EXPECT_EQ(QSize(m.SnapX(), m.SnapY()), QSize(16, 16));
  EXPECT_EQ(m.Zoom(), 1.0f);
}

// A populated map: every placed element and every view setting.
std::string PopulatedBlob(const ProjectModel& project) {
  MapModel m(project);
  Place(m, kRock, {0, 0});
  Place(m, kPlayer, {32, 16});
  Place(m, kHollow, {64, 64});
  m.SetMode(MapMode::Tiles);
  Place(m, kGrass, {0, 0});
  Place(m, kWater, {100, 50});
  m.SetBackground(0x00CF9F72);
  m.SetMapSize(800, 600);
  m.SetSnap(8, 4);
  m.SetZoomLevel(4);
  m.SetShowGrid(false);
  m.SetSnapping(false);
  return m.GetMapBlob();
}

TEST(MapModelTest, TheStoredMapRoundTrips) {
  const ProjectModel project = MakeMapProject();
  const std::string blob = PopulatedBlob(project);
  MapModel back(project);
  ASSERT_TRUE(back.SetMap(blob));
  EXPECT_EQ(back.Instances().size(), 3u);
  EXPECT_EQ(back.Tiles().size(), 2u);
  EXPECT_EQ(back.Background(), 0x00CF9F72u);
  EXPECT_EQ(back.Zoom(), 2.0f);
  EXPECT_FALSE(back.ShowGrid());
  EXPECT_EQ(back.Instances()[0].w, 32);  // player, first by depth
  EXPECT_EQ(back.Tiles()[1].sourceWidth, 64);
  EXPECT_EQ(back.GetMapBlob(), blob);
}

// Elements whose object or image is gone vanish; a tile whose source begins
// beyond both edges of its (shrunk) image vanishes, one beyond only one edge
// stays as stored; view settings out of range are brought into it.
TEST(MapModelTest, LoadingDropsWhatNoLongerExistsAndClampsTheView) {
  const ProjectModel project = MakeMapProject();
  MapBlob map;
  const int rockId = project.Objects()[kRock].id, grassId = project.Images()[kGrass].id;
  map.instances = {{0, std::uint16_t(rockId), 7, 1, 2}, {1, 999, 0, 3, 4}};
  map.background = 0x123456;
  map.tiles = {{0, std::uint16_t(grassId), 0, 0, 0, 33, 33, 8, 8},
               {1, std::uint16_t(grassId), 3, 0, 0, 40, 0, 8, 8},
               {2, 999, 0, 0, 0, 0, 0, 8, 8}};
  map.view = {0, 40000, true, true, 0, 5000, 9};
  MapModel m(project);
  ASSERT_TRUE(m.SetMap(WriteMapBlob(map)));
  ASSERT_EQ(m.Instances().size(), 1u);
  EXPECT_EQ(m.Instances()[0].flag, 1);
  EXPECT_EQ(m.Instances()[0].depth, 5);
  ASSERT_EQ(m.Tiles().size(), 1u);
  EXPECT_EQ(m.Tiles()[0].id, 1);
  EXPECT_EQ(m.Tiles()[0].flag, 3);
  EXPECT_EQ(m.Tiles()[0].sourceX, 40);
  EXPECT_EQ(QSize(m.Width(), m.Height()), QSize(1, 32767));
  EXPECT_EQ(QSize(m.SnapX(), m.SnapY()), QSize(1, 2048));
  EXPECT_EQ(m.Zoom(), 2.0f);
}

// Every prefix of a full map loads or fails cleanly (run under ASan);
// damage before the background colour gives a new map.
TEST(MapModelTest, DamagedMapsLoadOrFailCleanly) {
  const ProjectModel project = MakeMapProject();
  const std::string blob = PopulatedBlob(project);
  const std::size_t headEnd = 8 + 3 * 9 + 4;
  for (std::size_t n = 1; n < blob.size(); ++n) {
    MapModel m(project);
    Place(m, kRock, {0, 0});
    EXPECT_EQ(m.SetMap(std::string_view(blob).substr(0, n)), n >= headEnd) << n;
    if (n < headEnd) {
      EXPECT_TRUE(m.Instances().empty()) << n;
    }
    m.GetMapBlob();
  }
}

TEST(MapModelTest, StatusTextShowsSizePointerAndSelection) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  EXPECT_EQ(m.StatusText({0, 0}), "(640, 480) [0, 0]");
  Place(m, kRock, {0, 0});
  Place(m, kRock, {32, 0});
  EXPECT_EQ(m.StatusText({96, 32}), "(640, 480) [96, 32] Object:rock id:1");
}

TEST(MapModelTest, ClipboardPastesACopyOneSnapStepAway) {
  const ProjectModel project = MakeMapProject();
  MapModel m(project);
  EXPECT_FALSE(m.Copy());
  EXPECT_FALSE(m.Paste());
  Place(m, kRock, {32, 16});
  EXPECT_TRUE(m.Copy());
  EXPECT_TRUE(m.Paste());
  ASSERT_EQ(m.Instances().size(), 2u);
  EXPECT_EQ(m.Instances()[1].id, 1);
  EXPECT_EQ(QPoint(m.Instances()[1].x, m.Instances()[1].y), QPoint(48, 32));
  EXPECT_EQ(m.SelectedInstance(), 1);
  m.SetMode(MapMode::Tiles);
  Place(m, kWater, {0, 0});
  EXPECT_TRUE(m.Copy());
  EXPECT_TRUE(m.Paste());
  ASSERT_EQ(m.Tiles().size(), 2u);
  EXPECT_EQ(m.Tiles()[1].imageIndex, kWater);
  EXPECT_EQ(QPoint(m.Tiles()[1].x, m.Tiles()[1].y), QPoint(16, 16));
  EXPECT_EQ(m.Instances().size(), 2u);
}

// A load finds each instance's object and each tile's image through a table
// by id, not by a search of the list an element: 100,000 of each, every
// other one on the first of 40,000 rows (the search runs from the last),
// would look at billions of rows that way; through the tables the model's
// searches look at none.
TEST(MapModelTest, ALoadOfManyElementsOverManyRowsDoesNotSearchTheRows) {
  constexpr int kRows = 40000, kElements = 100000;
  ProjectModel project;
  for (int i = 0; i < kRows; ++i) {
    project.NewItem(ResourceKind::Object, project.Count(ResourceKind::Object) - 1);
    project.NewItem(ResourceKind::Image, project.Count(ResourceKind::Image) - 1);
  }
  MapBlob map;
  const auto row = [](int i) { return std::size_t(i % 2 == 0 ? 0 : i % kRows); };
  for (int i = 0; i < kElements; ++i) {
    map.instances.push_back({std::uint16_t(i), std::uint16_t(project.Objects()[row(i)].id), 0, 1, 2});
    map.tiles.push_back({std::uint16_t(i), std::uint16_t(project.Images()[row(i)].id), 0, 3, 4, 0, 0, 1, 1});
  }
  const std::string blob = WriteMapBlob(map);
  MapModel m(project);
  const std::uint64_t searched = ProjectModel::RowsSearched();
  ASSERT_TRUE(m.SetMap(blob));
  EXPECT_LT(ProjectModel::RowsSearched() - searched, std::uint64_t{kRows});
  ASSERT_EQ(m.Instances().size(), std::size_t(kElements));
  ASSERT_EQ(m.Tiles().size(), std::size_t(kElements));
  // Every element found its own row.
  for (int i : {0, 7, kRows - 1, kElements - 1}) {
    EXPECT_EQ(m.Instances()[std::size_t(i)].objectIndex, int(row(i))) << i;
    EXPECT_EQ(m.Tiles()[std::size_t(i)].imageIndex, int(row(i))) << i;
  }
}

}  // namespace
}  // namespace ORV::LAYER
