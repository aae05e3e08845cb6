/*
 * Tests of ProjectModel that build small models through its public members. They check positions,
 * ids, names, detached references, counters, limit messages and revision steps. Each test builds
 * its own model, and the Ids helper reads the ids of one list in row order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "savedformats/GameSettings.h"
#include "model/ProjectModel.h"

namespace {

using namespace ORV;
using K = ResourceKind;

std::vector<int> Ids(const ProjectModel& m, K kind) {
  std::vector<int> ids;
  auto collect = [&](const auto& list) {
    for (const auto& r : list) ids.push_back(r.id);
  };
  // Only the kinds the tests inspect are collected; any other kind gives an empty vector.
  if (kind == K::Object) collect(m.Objects());
  if (kind == K::Sprite) collect(m.Sprites());
  if (kind == K::Script) collect(m.Scripts());
  return ids;
}

TEST(ProjectModel, NewItemsGoAfterTheCursorWithTheNextId) {
  ProjectModel m;
  EXPECT_EQ(m.NewItem(K::Script, -1), 0);  // empty page: position 0, id 0
  EXPECT_EQ(m.NewItem(K::Script, -1), 1);  // no cursor: appended
  EXPECT_EQ(m.NewItem(K::Script, 7), 2);   // a cursor past the end counts as none
  m.NewItem(K::Script, 2);
  m.NewItem(K::Script, 3);
  ASSERT_EQ(m.Count(K::Script), 5);
  // Trace: the calls above put ids 0..4 in rows 0..4, so cursor 0 inserts id 5 at row 1.
  EXPECT_EQ(m.NewItem(K::Script, 0), 1);  // row 0 of five selected
  EXPECT_EQ(Ids(m, K::Script), (std::vector<int>{0, 5, 1, 2, 3, 4}));
  EXPECT_EQ(m.Scripts()[1].name, "script5");
  EXPECT_EQ(m.NextId(K::Script), 6);
  EXPECT_EQ(m.NextId(K::Object), 0);  // counters are per kind
}

TEST(ProjectModel, DeletedIdsAreNotHandedOutAgain) {
  ProjectModel m;
  for (int i = 0; i < 3; ++i) m.NewItem(K::Object, -1);
  // Ids 0, 1, 2 become 1, 2; the counter stays at 3, so the new item takes id 3 at the end.
  m.RemoveRecords(K::Object, {0});
  int pos = m.NewItem(K::Object, -1);
  EXPECT_EQ(m.Objects()[static_cast<std::size_t>(pos)].name, "object3");
  EXPECT_EQ(m.Objects()[static_cast<std::size_t>(pos)].id, 3);
  EXPECT_EQ(Ids(m, K::Object), (std::vector<int>{1, 2, 3}));
}

TEST(ProjectModel, NewItemsHoldTheirKindsInitialContents) {
  ProjectModel m;
  m.NewItem(K::Image, -1);
  m.NewItem(K::Sprite, -1);
  m.NewItem(K::Object, -1);
  m.NewItem(K::Layer, -1);
  const QImage& pic = m.Images()[0].picture;
  EXPECT_EQ(pic.size(), QSize(64, 64));
  EXPECT_EQ(pic.format(), QImage::Format_RGBA8888);
  // pixel() returns 0 only when all four channels are 0.
  EXPECT_EQ(pic.pixel(10, 10), 0u);  // every channel 0
  ASSERT_EQ(m.Sprites()[0].frames.size(), 1u);
  EXPECT_EQ(m.Sprites()[0].frames[0].size(), QSize(64, 64));
  const ObjectRecord& o = m.Objects()[0];
  EXPECT_EQ(o.spriteId, -1);
  EXPECT_EQ(o.visible, 1);
  EXPECT_EQ(o.depth, 0);
  EXPECT_TRUE(o.blob.empty());
  EXPECT_TRUE(m.Layers()[0].thumbnail.isNull());
  EXPECT_EQ(m.NewItem(K::Other, -1), -1);
}

TEST(ProjectModel, NamesAreSanitisedOnBytes) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"3d ship.png", "_3d_ship"},
      {"my-item", "my_item"},
      {"D:\\art\\hero.bmp", "hero"},
      {"a/b", "b"},
      {"h\xC3\xA9ros", "h__ros"},  // one "_" per byte of a two-byte character
      {"9", "_9"},
      {"", ""},
  };
  ProjectModel m;
  m.NewItem(K::Sprite, -1);
  for (const Case& c : cases) {
    // Each text goes through SanitizeName and through SetItemName on row 0, and both must agree.
    EXPECT_EQ(SanitizeName(c.text), c.name) << c.text;
    m.SetItemName(K::Sprite, 0, c.text);
    EXPECT_EQ(m.Sprites()[0].name, c.name);
  }
  m.SetItemName(K::Sprite, 5, "ignored");  // no such row: nothing happens
}

// A message names an item by at most 64 bytes of its name, cut before a
// character rather than inside it, whatever name a file holds.
TEST(ProjectModel, AMessageNamesAnItemByABoundedPrefix) {
  const std::string a63(63, 'a');
  const struct {
    std::string name, shown;
  } cases[] = {
      {"hero", "hero"},
      {std::string(64, 'a'), std::string(64, 'a')},
      {std::string(65, 'a'), std::string(64, 'a') + "..."},
      {a63 + "\xC3\xA9" + "b", a63 + "..."},  // the 64th byte begins a character
      {a63 + "b\xC3\xA9", a63 + "b..."},      // a character just past the 64th byte
      {std::string(17 << 20, 'n'), std::string(64, 'n') + "..."},
  };
  // The cases cover the exact limit, one byte over, a cut that would split a two-byte character
  // and a name of many megabytes. A failure message shows at most 70 bytes of the name.
  for (const auto& c : cases) EXPECT_EQ(NameInMessage(c.name), c.shown) << c.name.substr(0, 70);
  ProjectModel m;
  m.NewItem(K::Sprite, -1);
  // At hands out the record to edit, and the huge name must still shorten to 64 bytes in the limit
  // message.
  m.At<K::Sprite>(0).name = std::string(17 << 20, 'n');
  // 65536 frames, one more than kMaxItemsPerKind.
  m.At<K::Sprite>(0).frames.resize(65536);
  EXPECT_EQ(m.CheckLimits(),
            "Too many frames in the sprite " + std::string(64, 'n') + "...: 65536 (at most 65535).");
}

TEST(ProjectModel, DuplicateCopiesContentButNotNameOrId) {
  ProjectModel m;
  // Seven sprites get ids 0..6 and names sprite0..sprite6, so the copy takes id 7.
  for (int i = 0; i < 7; ++i) m.NewItem(K::Sprite, -1);
  SpriteRecord& src = m.At<K::Sprite>(2);
  src.originX = -4;
  src.originY = 9;
  // The new sprite already holds one 64 x 64 frame, so the copy must show two.
  src.frames.push_back(QImage(3, 3, QImage::Format_RGBA8888));
  int pos = m.Duplicate(K::Sprite, 2);
  ASSERT_EQ(pos, 3);
  const SpriteRecord& copy = m.Sprites()[3];
  EXPECT_EQ(copy.name, "sprite7");
  EXPECT_EQ(copy.id, 7);
  EXPECT_EQ(copy.originX, -4);
  EXPECT_EQ(copy.originY, 9);
  EXPECT_EQ(copy.frames.size(), 2u);
  EXPECT_EQ(m.Sprites()[2].name, "sprite2");
  EXPECT_EQ(m.Duplicate(K::Sprite, 99), -1);
  EXPECT_EQ(m.Duplicate(K::Other, 0), -1);
}

TEST(ProjectModel, MoveSwapsRecordsWithClampedPositions) {
  ProjectModel m;
  for (int i = 0; i < 3; ++i) m.NewItem(K::Script, -1);
  // Trace from ids {0, 1, 2}: swap rows 0 and 2. Then -3 clamps to 0 and swaps with row 1. Then 40
  // clamps to 2 and swaps with row 1.
  m.MoveItem(K::Script, 0, 2);
  EXPECT_EQ(Ids(m, K::Script), (std::vector<int>{2, 1, 0}));
  m.MoveItem(K::Script, -3, 1);
  EXPECT_EQ(Ids(m, K::Script), (std::vector<int>{1, 2, 0}));
  m.MoveItem(K::Script, 1, 40);
  EXPECT_EQ(Ids(m, K::Script), (std::vector<int>{1, 0, 2}));
  ProjectModel empty;
  empty.MoveItem(K::Script, 0, 1);  // nothing to move
}

TEST(ProjectModel, DeletingASpriteDetachesItsObjectsFirst) {
  ProjectModel m;
  for (int i = 0; i < 3; ++i) m.NewItem(K::Sprite, -1);
  for (int i = 0; i < 3; ++i) m.NewItem(K::Object, -1);
  // Aggregate order is blob, name, spriteId, depth, visible, frame, id. Objects 0 and 1 use sprite
  // id 1 with frames 5 and 2; object 2 uses sprite id 2 with frame 3.
  m.At<K::Object>(0) = {"", "object0", 1, 0, 1, 5, 0};
  m.At<K::Object>(1) = {"", "object1", 1, 0, 1, 2, 1};
  m.At<K::Object>(2) = {"", "object2", 2, 0, 1, 3, 2};
  // The duplicate 1 and the out-of-range 17 are ignored, so only sprite row 1, with id 1, goes.
  m.RemoveRecords(K::Sprite, {1, 1, 17});
  EXPECT_EQ(Ids(m, K::Sprite), (std::vector<int>{0, 2}));
  for (int i : {0, 1}) {
    EXPECT_EQ(m.Objects()[static_cast<std::size_t>(i)].spriteId, -1);
    EXPECT_EQ(m.Objects()[static_cast<std::size_t>(i)].frame, 0);
  }
  EXPECT_EQ(m.Objects()[2].spriteId, 2);
  EXPECT_EQ(m.Objects()[2].frame, 3);

  m.DeleteAll(K::Sprite);
  EXPECT_EQ(m.Count(K::Sprite), 0);
  // DeleteAll detaches the remaining object, which pointed at sprite id 2.
  EXPECT_EQ(m.Objects()[2].spriteId, -1);
  EXPECT_EQ(m.Objects()[2].frame, 0);
  EXPECT_EQ(m.NextId(K::Sprite), 3);  // delete all keeps the counter
}

TEST(ProjectModel, ClearGivesTheNewProjectState) {
  ProjectModel m;
  m.NewItem(K::Layer, -1);
  m.NewItem(K::Image, -1);
  m.SetZoom(K::Image, 5);
  m.OtherEntry(kOtherStatic) = "x";
  m.Clear();
  for (int page = 0; page < kListKindCount; ++page) {
    EXPECT_EQ(m.Count(static_cast<K>(page)), 0) << page;
    EXPECT_EQ(m.NextId(static_cast<K>(page)), 0) << page;
    EXPECT_EQ(m.Zoom(static_cast<K>(page)), 3) << page;
  }
  for (int e = 0; e < kOtherEntryCount; ++e) {
    if (e != kOtherGameSetting) {
      EXPECT_TRUE(m.Other()[static_cast<std::size_t>(e)].empty()) << e;
    }
  }
  // The Game Setting entry is parsed back to check its default values.
  auto gs = ReadGameSettings(m.Other()[kOtherGameSetting]);
  ASSERT_TRUE(gs.has_value());
  EXPECT_EQ(gs->title, "Orvane");
  EXPECT_EQ(gs->width, 640);
  EXPECT_EQ(gs->height, 480);
  EXPECT_EQ(gs->maxFps, 30);
}

TEST(ProjectModel, LookupsAnswerMinusOneForNone) {
  ProjectModel m;
  for (int i = 0; i < 2; ++i) m.NewItem(K::Sprite, -1);
  for (int i = 0; i < 2; ++i) m.NewItem(K::Object, -1);
  // Object 1 points at sprite id 1, frame 4; object 0 keeps no sprite, so its lookup gives (-1,
  // 0).
  m.At<K::Object>(1).spriteId = 1;
  m.At<K::Object>(1).frame = 4;
  EXPECT_EQ(m.ObjectIndexToId(-1), -1);
  EXPECT_EQ(m.ObjectIndexToId(2), -1);
  EXPECT_EQ(m.ObjectIndexToId(1), 1);
  EXPECT_EQ(m.SpriteIndexToId(2), -1);
  EXPECT_EQ(m.SpriteIdToIndex(1), 1);
  EXPECT_EQ(m.SpriteIdToIndex(9), -1);
  EXPECT_EQ(m.ObjectIdToIndex(9), -1);
  EXPECT_EQ(m.ObjectNameById(1), "object1");
  EXPECT_EQ(m.ObjectNameById(9), "");
  // Id 1 gives object row 1, whose sprite id 1 is sprite row 1.
  EXPECT_EQ(m.ObjectSpriteFrameById(1), std::make_pair(1, 4));
  EXPECT_EQ(m.ObjectSpriteFrameById(0), std::make_pair(-1, 0));
  EXPECT_EQ(m.ObjectSpriteFrameById(9), std::make_pair(-1, 0));
  EXPECT_EQ(m.ObjectSpriteFrameByIndex(2), std::make_pair(-1, 0));
}

TEST(ProjectModel, ZoomIsClamped) {
  ProjectModel m;
  // 9 clamps to kZoomMax, 5; -2 clamps to kZoomMin, 0.
  m.SetZoom(K::Font, 9);
  m.SetZoom(K::Sound, -2);
  EXPECT_EQ(m.Zoom(K::Font), 5);
  EXPECT_EQ(m.Zoom(K::Sound), 0);
}

TEST(ProjectModel, CountsBeyondSixteenBitsAreRefused) {
  ProjectModel m;
  EXPECT_EQ(m.CheckLimits(), "");
  m.NewItem(K::Sprite, -1);
  // One frame over the 16-bit limit, then exactly at it.
  m.At<K::Sprite>(0).frames.resize(65536);
  EXPECT_NE(m.CheckLimits().find("frames"), std::string::npos);
  m.At<K::Sprite>(0).frames.resize(65535);
  EXPECT_EQ(m.CheckLimits(), "");
  // AppendStored leaves the counter alone and adds scripts directly, so 65536 can be put in; the
  // message names the kind by its display name.
  for (int i = 0; i < 65536; ++i) m.AppendStored<K::Script>(ScriptRecord{"", "s", i});
  EXPECT_NE(m.CheckLimits().find("Script"), std::string::npos);
}

TEST(ProjectModel, RestoredCountersStayAboveEveryId) {
  ProjectModel m;
  m.AppendStored<K::Font>(FontRecord{"f", "", {}, 8});
  // Stored id 8 lifts the counter to 9, above every id.
  m.RestoreNextId(K::Font, 2);  // a damaged file's counter would hand out 8 again
  EXPECT_EQ(m.NextId(K::Font), 9);
  m.RestoreNextId(K::Font, 20);
  // 20 is already above id 8, so it is kept.
  EXPECT_EQ(m.NextId(K::Font), 20);
  m.RestoreNextId(K::Sound, -7);  // -1 would read as "no item"
  EXPECT_EQ(m.NextId(K::Sound), 0);

  // A counter at the largest int hands out nothing instead of overflowing.
  m.RestoreNextId(K::Sprite, std::numeric_limits<int>::max());
  EXPECT_EQ(m.NewItem(K::Sprite, -1), -1);
  EXPECT_EQ(m.Count(K::Sprite), 0);
  m.AppendStored<K::Script>(ScriptRecord{"", "s", std::numeric_limits<int>::max()});
  // The stored id at the largest int lifts counter 0 to the exhausted value, so Duplicate's
  // NewItem creates nothing and Duplicate returns -1.
  m.RestoreNextId(K::Script, 0);
  EXPECT_EQ(m.Duplicate(K::Script, 0), -1);
  EXPECT_EQ(m.Count(K::Script), 1);
}

// The revision steps with every change and only then: a project is modified
// exactly while its revision differs from the saved one.
TEST(ProjectModel, TheRevisionStepsOnEveryChangeAndOnlyThen) {
  struct Case {
    const char* name;
    std::function<void(ProjectModel&)> act;
    bool changes;
  };
  // Each case runs on a fresh model with two objects and one sprite, then checks whether the
  // revision moved.
  const Case cases[] = {
      {"new item", [](ProjectModel& m) { m.NewItem(K::Script, -1); }, true},
      {"new item of the Other kind", [](ProjectModel& m) { m.NewItem(K::Other, -1); }, false},
      {"rename", [](ProjectModel& m) { m.SetItemName(K::Object, 0, "hero"); }, true},
      {"rename of a row that is not there", [](ProjectModel& m) { m.SetItemName(K::Object, 5, "hero"); },
       false},
      {"duplicate", [](ProjectModel& m) { m.Duplicate(K::Object, 1); }, true},
      {"move", [](ProjectModel& m) { m.MoveItem(K::Object, 0, 1); }, true},
      {"move onto itself (clamped)", [](ProjectModel& m) { m.MoveItem(K::Object, 1, 9); }, false},
      {"remove", [](ProjectModel& m) { m.RemoveRecords(K::Object, {1}); }, true},
      {"remove nothing there", [](ProjectModel& m) { m.RemoveRecords(K::Object, {7}); }, false},
      {"delete all", [](ProjectModel& m) { m.DeleteAll(K::Object); }, true},
      {"delete all of an empty kind", [](ProjectModel& m) { m.DeleteAll(K::Font); }, false},
      {"delete all sprites detaches objects", [](ProjectModel& m) { m.DeleteAll(K::Sprite); }, true},
      {"a record handed out to edit", [](ProjectModel& m) { m.At<K::Object>(0).frame = 0; }, true},
      {"an Other entry handed out to edit", [](ProjectModel& m) { m.OtherEntry(kOtherStatic) = "x"; }, true},
      {"clear", [](ProjectModel& m) { m.Clear(); }, true},
      {"a whole model assigned", [](ProjectModel& m) { m = ProjectModel(); }, true},
      {"zoom, a view setting", [](ProjectModel& m) { m.SetZoom(K::Object, 1); }, false},
      {"reads", [](ProjectModel& m) { EXPECT_EQ(m.Count(K::Object) + int(m.ObjectNameById(9).size()), 2); },
       false},
  };
  for (const Case& c : cases) {
    ProjectModel m;
    m.NewItem(K::Object, -1);
    m.NewItem(K::Object, -1);
    // Object 0 shows sprite 0.
    m.At<K::Object>(0).spriteId = m.SpriteIndexToId(m.NewItem(K::Sprite, -1));
    // Taken after setup, so only the case's action is measured.
    const std::uint64_t before = m.Revision();
    c.act(m);
    // In "move onto itself", 9 clamps to 1, equal to i, so nothing steps. "A whole model assigned"
    // steps because RevisionCounter has no move assignment. Its copy assignment steps the target's
    // counter instead of taking the source's value.
    EXPECT_EQ(m.Revision() != before, c.changes) << c.name;
    // The revision only grows, whatever the case.
    EXPECT_GE(m.Revision(), before) << c.name << ": never back";
  }
}

}  // namespace
