// Opening items in their editor windows, with fake windows: what a window is
// given, what comes back on result 1 and nothing else, the rows whose
// images are rebuilt, nested sprite windows, and the layer's thumbnail.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ItemOpener.h"
#include "AllocationWatch.h"
#include "PeakResident.h"
#include "MapThumbnail.h"
#include "projectfile/ProjectFile.h"
#include "SavedProject.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;
using Row = std::pair<K, int>;

// What a fake window of a kind does when it runs.
struct Behaviour {
  int result = 1;
  std::function<void(EditorHost&)> during;   // inside the modal run
  std::function<ItemValue(ItemValue)> edit;  // the loaded copy to the stored one
};

// What the fake windows were given, in the order they were opened.
struct Seen {
  K kind;
  std::string name;  // its first 64 bytes
  std::size_t nameBytes = 0;
  ItemValue loaded;
  bool stored = false;
};

class FakeWindow final : public EditorWindow {
 public:
  FakeWindow(K kind, EditorHost& host, const Behaviour& behaviour, std::vector<Seen>& seen)
      : kind_(kind), host_(host), behaviour_(behaviour), seen_(seen) {}
  // Keeps no more of the name than a title shows.
  void SetItemName(const std::string& name) override {
    name_ = name.substr(0, 64);
    nameBytes_ = name.size();
  }
  void Load(ItemValue copy) override {
    seen_.push_back({kind_, name_, nameBytes_, copy});
    index_ = seen_.size() - 1;
    value_ = std::move(copy);
  }
  int Execute() override {
    if (behaviour_.during) behaviour_.during(host_);
    return behaviour_.result;
  }
  ItemValue Store() override {
    seen_[index_].stored = true;
    return behaviour_.edit ? behaviour_.edit(value_) : value_;
  }

 private:
  K kind_;
  EditorHost& host_;
  const Behaviour& behaviour_;
  std::vector<Seen>& seen_;
  std::string name_;
  std::size_t nameBytes_ = 0;
  std::size_t index_ = 0;
  ItemValue value_;
};

// Every kind's window is a fake; the test sets how each behaves.
struct Fixture {
  Fixture() : opener(project, factory, Hooks()) {
    for (int page = 0; page < kKindCount; ++page) {
      const K kind = K(page);
      factory.Register(kind, [this, kind](EditorHost& host) {
        return std::make_unique<FakeWindow>(kind, host, behaviours[kind], seen);
      });
    }
  }
  ItemOpenerHooks Hooks() {
    return {[this](K k, int row) { rebuilt.emplace_back(k, row); },
            [this](K k, int row) { stored.emplace_back(k, row); },
            [this](K k, int row) { selected.emplace_back(k, row); },
            [this](K k, int row) { added.emplace_back(k, row); }};
  }
  ProjectModel project;
  EditorFactory factory;
  std::map<K, Behaviour> behaviours;
  std::vector<Seen> seen;
  std::vector<Row> rebuilt, stored, selected, added;
  ItemOpener opener;
};

// One item of every kind, each field set apart from its default.
void FillProject(ProjectModel& m) {
  auto& image = Append<K::Image>(m, "picture");
  image.picture = Filled(3, 2, Qt::red);
  image.settings = "painter";
  AddSprite(m, "hero", {Filled(2, 2, Qt::green)}, 1, 2);
  Append<K::Animation>(m, "walk").data = "anim";
  Append<K::Particle>(m, "smoke").data = "puff";
  auto& font = Append<K::Font>(m, "serif");
  font.settings = "font";
  Append<K::Sound>(m, "bang").data = "wave";
  AddScript(m, "tick", "ticks = ticks + 1;");
  AddObject(m, "walker", {"a", "b", "c", "d"}, m.SpriteIndexToId(0)).depth = 4;
  auto& layer = AddLayer(m, "level", MapBlob{});
  layer.thumbnail = Filled(4, 4, Qt::blue);
  m.OtherEntry(kOtherColors) = "colours";
}

// The names FillProject gives, page by page.
constexpr const char* kFilledNames[] = {"picture", "hero", "walk",   "smoke", "serif",
                                        "bang",    "tick", "walker", "level"};

// Everything the project holds, the parts the file leaves out included.
std::string Snapshot(const ProjectModel& m) {
  std::string bytes = ORV::testing::SavedBytes(m);
  bytes += m.Other()[kOtherColors];
  for (const auto& f : m.Fonts()) bytes += std::to_string(f.glyphSheet.cacheKey());
  return bytes;
}

// Changes every field of a copy, name and id included: only the fields the
// kind's window edits may reach the project.
ItemValue ChangeAll(ItemValue v) {
  std::visit(
      [](auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, OtherItem>) {
          r.text += "+";
          r.entry = 0;
        } else {
          r.name += "+";
          r.id += 100;
        }
        if constexpr (std::is_same_v<T, ImageRecord>) {
          r.picture = Filled(5, 5, Qt::yellow);
          r.settings += "+";
        } else if constexpr (std::is_same_v<T, SpriteRecord>) {
          r.frames = {Filled(6, 6, Qt::cyan), Filled(6, 6, Qt::cyan)};
          r.originX = -5;
          r.originY = 3;
        } else if constexpr (std::is_same_v<T, DataRecord>) {
          r.data += "+";
        } else if constexpr (std::is_same_v<T, FontRecord>) {
          r.settings += "+";
          r.glyphSheet = Filled(8, 8, Qt::white);
        } else if constexpr (std::is_same_v<T, ScriptRecord>) {
          r.text += "+";
        } else if constexpr (std::is_same_v<T, ObjectRecord>) {
          r.blob += "+";
          r.spriteId = -1;
          r.frame = 7;
          r.depth = 9;
          r.visible = 0;
        } else if constexpr (std::is_same_v<T, LayerRecord>) {
          r.mapBlob = "map";
          r.thumbnail = Filled(512, 256, Qt::magenta);
        }
      },
      v);
  return v;
}

std::string NameOf(const ItemValue& v) {
  return std::visit(
      [](const auto& r) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, OtherItem>)
          return std::to_string(r.entry) + ":" + r.text;
        else
          return r.name;
      },
      v);
}

TEST(ItemOpener, AResultOtherThanOneChangesNothing) {
  for (const int result : {0, 2, -1}) {
    for (int page = 0; page < kKindCount; ++page) {
      const int row = page == PageOf(K::Other) ? kOtherGameSetting : 0;
      SCOPED_TRACE("page " + std::to_string(page) + " result " + std::to_string(result));
      Fixture f;
      FillProject(f.project);
      f.opener.SetManagerRow(3);
      f.behaviours[K(page)] = {result, {}, ChangeAll};
      const std::string before = Snapshot(f.project);
      EXPECT_FALSE(f.opener.Open(K(page), row));
      ASSERT_EQ(f.seen.size(), 1u);
      EXPECT_FALSE(f.seen[0].stored);
      EXPECT_EQ(Snapshot(f.project), before);
      EXPECT_TRUE(f.stored.empty());
      EXPECT_EQ(f.opener.ManagerRow(), 3);
      // An object's row shows its sprite, which a nested window may have
      // changed: it is rebuilt whatever the result.
      const std::vector<Row> rebuilt =
          page == PageOf(K::Object) ? std::vector<Row>{{K::Object, 0}} : std::vector<Row>{};
      EXPECT_EQ(f.rebuilt, rebuilt);
    }
  }
}

TEST(ItemOpener, ResultOneStoresWhatTheKindsWindowEditsAndNeverNameOrId) {
  Fixture f;
  FillProject(f.project);
  for (int page = 0; page < kKindCount; ++page) f.behaviours[K(page)] = {1, {}, ChangeAll};
  const ProjectModel before = f.project;
  for (int page = 0; page < kListKindCount; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    EXPECT_TRUE(f.opener.Open(K(page), 0));
    ASSERT_EQ(f.seen.size(), std::size_t(page + 1));
    EXPECT_EQ(f.seen.back().kind, K(page));
    // The window is given the row's name, and the record as it is but
    // for the name.
    EXPECT_EQ(f.seen.back().name, kFilledNames[std::size_t(page)]);
    EXPECT_EQ(NameOf(f.seen.back().loaded), "");
    EXPECT_EQ(f.stored.back(), Row(K(page), 0));
  }
  const ProjectModel& m = f.project;
  EXPECT_EQ(m.Images()[0].picture, Filled(5, 5, Qt::yellow));
  EXPECT_EQ(m.Images()[0].settings, "painter+");
  EXPECT_EQ(m.Sprites()[0].frames.size(), 2u);
  EXPECT_EQ(std::pair(m.Sprites()[0].originX, m.Sprites()[0].originY), std::pair(-5, 3));
  EXPECT_EQ(m.Animations()[0].data, "anim+");
  EXPECT_EQ(m.Particles()[0].data, "puff+");
  EXPECT_EQ(m.Fonts()[0].settings, "font+");
  EXPECT_EQ(m.Fonts()[0].glyphSheet, Filled(8, 8, Qt::white));
  EXPECT_EQ(m.Sounds()[0].data, "wave+");
  EXPECT_EQ(m.Scripts()[0].text, "ticks = ticks + 1;+");
  const ObjectRecord& o = m.Objects()[0];
  EXPECT_EQ(o.blob, before.Objects()[0].blob + "+");
  EXPECT_EQ(std::tuple(o.spriteId, o.frame, o.depth, o.visible), std::tuple(-1, 7, 9, 0));
  EXPECT_EQ(m.Layers()[0].mapBlob, "map");
  EXPECT_EQ(m.Layers()[0].thumbnail.size(), QSize(256, 128));
  for (int page = 0; page < kListKindCount; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    EXPECT_EQ(NameOf(f.seen[std::size_t(page)].loaded) + "+",
              NameOf(ChangeAll(f.seen[std::size_t(page)].loaded)));
  }
  EXPECT_EQ(m.Images()[0].name, before.Images()[0].name);
  EXPECT_EQ(m.Sprites()[0].id, before.Sprites()[0].id);
  EXPECT_EQ(m.Fonts()[0].name, "serif");
  EXPECT_EQ(m.Objects()[0].name, "walker");
  EXPECT_EQ(m.Layers()[0].id, before.Layers()[0].id);
  EXPECT_EQ(f.rebuilt,
            (std::vector<Row>{{K::Image, 0}, {K::Sprite, 0}, {K::Object, 0}, {K::Object, 0}, {K::Layer, 0}}));
}

// The name of a kind's first item, to set and to read.
template <K Kind>
std::string& FirstName(ProjectModel& m) {
  return m.At<Kind>(0).name;
}
constexpr std::string& (*kFirstName[])(ProjectModel&) = {
    &FirstName<K::Image>,    &FirstName<K::Sprite>, &FirstName<K::Animation>,
    &FirstName<K::Particle>, &FirstName<K::Font>,   &FirstName<K::Sound>,
    &FirstName<K::Script>,   &FirstName<K::Object>, &FirstName<K::Layer>};

// A name of any length costs an opening nothing: the window is given the
// project's name, never a copy of it (a file may hold a name of 90 MiB).
TEST(ItemOpener, ALongNameIsNeverCopiedToOpenItsWindow) {
  constexpr std::size_t kLong = std::size_t{8} << 20;
  for (int page = 0; page < kListKindCount; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    Fixture f;
    FillProject(f.project);
    kFirstName[std::size_t(page)](f.project).assign(kLong, 'a');
    ResetLargestAllocation();
    ORV::testing::ResetPeakResident();
    EXPECT_TRUE(f.opener.Open(K(page), 0));
    // Where the sanitizer watches allocations it also pads them: only
    // without it does residence tell.
    if (kWatchesAllocations)
      EXPECT_LT(LargestAllocation(), kLong / 4);
    else
      EXPECT_LT(ORV::testing::PeakResidentGrowth(), kLong / 2);
    ASSERT_EQ(f.seen.size(), 1u);
    EXPECT_EQ(f.seen[0].nameBytes, kLong);
    EXPECT_EQ(f.seen[0].name, std::string(64, 'a'));
    EXPECT_EQ(NameOf(f.seen[0].loaded), "");
    // The stored result leaves the project's name whole.
    EXPECT_EQ(kFirstName[std::size_t(page)](f.project), std::string(kLong, 'a'));
  }
}

// The Game Setting row opens entry 3 with the remembered manager row and
// stores into entry 3 only; storing resets the manager row.
TEST(ItemOpener, AnOtherEntryIsStoredIntoItsOwnEntryOnly) {
  Fixture f;
  f.opener.SetManagerRow(5);
  f.behaviours[K::Other] = {1, {}, ChangeAll};
  OtherEntries expected = f.project.Other();
  expected[kOtherGameSetting] += "+";
  EXPECT_TRUE(f.opener.Open(K::Other, kOtherGameSetting));
  ASSERT_EQ(f.seen.size(), 1u);
  EXPECT_EQ(f.seen[0].name, "Game Setting");
  const auto* loaded = std::get_if<OtherItem>(&f.seen[0].loaded);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->entry, kOtherGameSetting);
  EXPECT_EQ(loaded->text, DefaultGameSettingEntry());
  EXPECT_EQ(loaded->managerRow, 5);
  EXPECT_EQ(f.project.Other(), expected);
  EXPECT_EQ(f.opener.ManagerRow(), 0);
  EXPECT_EQ(f.stored, (std::vector<Row>{{K::Other, kOtherGameSetting}}));
  EXPECT_TRUE(f.rebuilt.empty());
}

// Storing a sprite rebuilds its row and the row of every object that shows
// it, and no other.
TEST(ItemOpener, StoringASpriteRefreshesEveryObjectRowThatUsesIt) {
  Fixture f;
  ProjectModel& m = f.project;
  AddSprite(m, "a", {Filled(2, 2, Qt::red)});
  AddSprite(m, "b", {Filled(2, 2, Qt::red)});
  m.RemoveRecords(K::Sprite, {0});
  AddSprite(m, "c", {Filled(2, 2, Qt::red)});  // ids and rows differ now
  const int b = m.SpriteIndexToId(0), c = m.SpriteIndexToId(1);
  AddObject(m, "uses c", {}, c);
  AddObject(m, "uses b", {}, b);
  AddObject(m, "none");
  AddObject(m, "uses c too", {}, c);
  f.behaviours[K::Sprite] = {1, {}, ChangeAll};
  EXPECT_TRUE(f.opener.Open(K::Sprite, 1));
  EXPECT_EQ(f.rebuilt, (std::vector<Row>{{K::Sprite, 1}, {K::Object, 0}, {K::Object, 3}}));
  EXPECT_EQ(m.Sprites()[1].frames[0], Filled(6, 6, Qt::cyan));
  EXPECT_EQ(m.Sprites()[0].frames[0], Filled(2, 2, Qt::red));
}

// The object window edits its sprite in a nested window, or makes a new
// sprite and edits that: the sprite stores by its own window's result,
// the object's by the object window's.
TEST(ItemOpener, SpritesEditedFromTheObjectWindowKeepTheirOwnResult) {
  const struct {
    const char* what;
    bool newSprite;
    int spriteResult, objectResult;
  } cases[] = {
      {"edit, sprite stored, object cancelled", false, 1, 0},
      {"edit, sprite cancelled, object stored", false, 0, 1},
      {"new sprite, both cancelled", true, 0, 0},
      {"new sprite stored, object stored", true, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    FillProject(f.project);
    AddSprite(f.project, "other", {Filled(2, 2, Qt::red)});
    const int sprites = f.project.Count(K::Sprite);
    f.behaviours[K::Sprite] = {c.spriteResult, {}, ChangeAll};
    f.behaviours[K::Object] = {c.objectResult,
                               [&](EditorHost& host) {
                                 // The project the window reads is the one being edited.
                                 EXPECT_EQ(&host.project, &f.project);
                                 if (c.newSprite)
                                   host.newSprite();
                                 else
                                   host.editSprite(1);
                               },
                               ChangeAll};
    const std::string object = f.project.Objects()[0].blob;
    EXPECT_EQ(f.opener.Open(K::Object, 0), c.objectResult == 1);
    const int spriteRow = c.newSprite ? sprites : 1;
    EXPECT_EQ(f.project.Count(K::Sprite), sprites + (c.newSprite ? 1 : 0));
    const std::vector<Row> added =
        c.newSprite ? std::vector<Row>{{K::Sprite, spriteRow}} : std::vector<Row>{};
    EXPECT_EQ(f.added, added);
    EXPECT_EQ(f.selected, (std::vector<Row>{{K::Sprite, spriteRow}}));
    ASSERT_EQ(f.seen.size(), 2u);
    EXPECT_EQ(f.seen[1].kind, K::Sprite);
    EXPECT_EQ(f.seen[1].name, f.project.Sprites()[std::size_t(spriteRow)].name);
    EXPECT_EQ(f.project.Sprites()[std::size_t(spriteRow)].originX, c.spriteResult == 1 ? -5 : 0);
    EXPECT_EQ(f.project.Objects()[0].blob, c.objectResult == 1 ? object + "+" : object);
    std::vector<Row> stored;
    if (c.spriteResult == 1) stored.emplace_back(K::Sprite, spriteRow);
    if (c.objectResult == 1) stored.emplace_back(K::Object, 0);
    EXPECT_EQ(f.stored, stored);
    ASSERT_FALSE(f.rebuilt.empty());
    EXPECT_EQ(f.rebuilt.back(), Row(K::Object, 0));
  }
}

TEST(ItemOpener, NothingOpensWithoutAWindowOrARow) {
  Fixture f;
  FillProject(f.project);
  EditorFactory none;
  ItemOpener bare(f.project, none, f.Hooks());
  const std::string before = Snapshot(f.project);
  EXPECT_FALSE(bare.Open(K::Image, 0));
  for (const Row& r :
       {Row{K::Image, 1}, Row{K::Image, -1}, Row{K::Sound, 1}, Row{K::Other, 10}, Row{K::Other, -1}})
    EXPECT_FALSE(f.opener.Open(r.first, r.second));
  EXPECT_TRUE(f.seen.empty());
  EXPECT_EQ(Snapshot(f.project), before);
  EXPECT_TRUE(f.stored.empty() && f.rebuilt.empty());
}

// A window that hands back another kind's value stores nothing.
TEST(ItemOpener, AValueOfAnotherKindIsNotStored) {
  Fixture f;
  FillProject(f.project);
  f.behaviours[K::Script] = {1, {}, [](ItemValue) { return ItemValue(DataRecord{"x", "y", 1}); }};
  const std::string before = Snapshot(f.project);
  EXPECT_FALSE(f.opener.Open(K::Script, 0));
  EXPECT_EQ(Snapshot(f.project), before);
  EXPECT_TRUE(f.stored.empty());
}

TEST(MapThumbnail, FitsTheMapInto256KeepingItsProportions) {
  const struct {
    QSize map, thumbnail;
  } cases[] = {
      {{512, 256}, {256, 128}}, {{256, 512}, {128, 256}}, {{100, 50}, {256, 128}}, {{300, 300}, {256, 256}},
      {{1000, 1}, {256, 1}},    {{3, 1000}, {1, 256}},    {{0, 0}, {0, 0}},        {{0, 10}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.map.width()) + " x " + std::to_string(c.map.height()));
    const QImage map = c.map.isEmpty() ? QImage(c.map, QImage::Format_RGBA8888)
                                       : Filled(c.map.width(), c.map.height(), Qt::red);
    const QImage thumbnail = MapThumbnail(map);
    EXPECT_EQ(thumbnail.size(), c.thumbnail);
    EXPECT_EQ(thumbnail.isNull(), c.map.isEmpty());
  }
  EXPECT_TRUE(MapThumbnail(QImage()).isNull());
}

// The halves of the map stay apart and keep their colours; a transparent
// half stays transparent without darkening its neighbour.
TEST(MapThumbnail, KeepsColoursAndTransparency) {
  QImage map = TransparentImage(512, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) map.setPixelColor(x, y, QColor(200, 40, 10));
  const QImage t = MapThumbnail(map);
  ASSERT_EQ(t.format(), QImage::Format_RGBA8888);
  EXPECT_EQ(t.pixelColor(10, 64), QColor(200, 40, 10));
  EXPECT_EQ(t.pixelColor(126, 64), QColor(200, 40, 10));
  EXPECT_EQ(t.pixelColor(200, 64).alpha(), 0);
}

}  // namespace
}  // namespace ORV
