/*
 * Tests for the saved blob formats (object, map, static variables, game settings, GUI creator)
 * against golden bytes. Each test writes a blob, reads it back, and checks that rewriting gives
 * identical bytes. It then cuts or corrupts the bytes to check which readers refuse damage and
 * which keep what is whole. Expected bytes are built with `Bytes` and compared with `WriteX`
 * output.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "savedformats/GameSettings.h"
#include "savedformats/GuiCreator.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "savedformats/StaticVariables.h"

namespace {

using namespace ORV;

// Each listed value becomes one byte, so the golden layouts can be written out as byte lists.
std::string Bytes(std::initializer_list<unsigned> list) {
  std::string s;
  for (unsigned b : list) s.push_back(static_cast<char>(b));
  return s;
}

// Every strict prefix of a well-formed blob must fail to read, never crash.
template <class Read>
void EveryPrefixFails(const std::string& bytes, Read read, std::size_t from = 1) {
  // The full length is excluded, and `from` defaults to 1 because most formats read an empty entry
  // as a new item. Game settings passes 0, so its empty prefix must also fail.
  for (std::size_t n = from; n < bytes.size(); ++n) {
    EXPECT_FALSE(read(std::string_view(bytes).substr(0, n)).has_value()) << "prefix " << n;
  }
}

TEST(ObjectBlob, NewObjectGoldenBytes) {
  // A new object is a text count of 4, four zero-length texts, and a zero collision flag: 6 bytes.
  EXPECT_EQ(WriteObjectBlob(ObjectBlob{}), Bytes({4, 0, 0, 0, 0, 0}));
  // Fewer or more texts than the four panes are written as four.
  ObjectBlob odd;
  odd.events = {"a"};
  EXPECT_EQ(WriteObjectBlob(odd), Bytes({4, 1, 'a', 0, 0, 0, 0}));
}

ObjectBlob ShapedBlob() {
  ObjectBlob blob;
  blob.events = {"x = 1;", "", "draw();", "end"};
  blob.collision = 1;
  blob.shape = 2;
  // The -32768 coordinate covers the 16-bit minimum, which the golden bytes show as 0x00 0x80,
  // little-endian.
  blob.points = {{-3, 5}, {300, -32768}};
  blob.zoom = 4;
  blob.snapX = 8;
  blob.snapY = 0;
  blob.showGrid = 0;
  blob.moveToGrid = 1;
  blob.current = 1;
  return blob;
}

TEST(ObjectBlob, CollisionGoldenBytesAndRoundTrip) {
  const ObjectBlob blob = ShapedBlob();
  const std::string bytes = WriteObjectBlob(blob);
  // Text lengths take one byte here, and an empty pane is a single 0. Each snap value is a type
  // byte 2 followed by a 4-byte integer.
  EXPECT_EQ(bytes, Bytes({4, 6}) + "x = 1;" + Bytes({0, 7}) + "draw();" + Bytes({3}) + "end" +
                       Bytes({1,    2,                                   // flag, shape
                              2,    0,    0, 0,                          // point count
                              0xFD, 0xFF, 5, 0, 0x2C, 1, 0, 0x80,        // (-3, 5) (300, -32768)
                              4,    0,                                   // zoom slider
                              2,    8,    0, 0, 0,    2, 0, 0,    0, 0,  // snap x, snap y as int values
                              0,    1,                                   // show grid, move to grid
                              1,    0,    0, 0}));                       // current point
  auto back = ReadObjectBlob(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, blob);
  // Rewriting what was read must reproduce the input byte for byte, not just an equal struct.
  EXPECT_EQ(WriteObjectBlob(*back), bytes);
  EveryPrefixFails(bytes, ReadObjectBlob);
}

TEST(ObjectBlob, DamagedBlobsFailCleanly) {
  const std::string good = WriteObjectBlob(ShapedBlob());
  // The flag, shape and low count bytes locate the collision page; adding 2 skips the flag and
  // shape, leaving countAt at the 4-byte point count.
  const std::size_t countAt = good.find(Bytes({1, 2, 2, 0, 0, 0})) + 2;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string hugePoints = good;
  hugePoints.replace(countAt, 4, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  std::string onePointTooMany = good;
  // With a count of 3, the reader takes the zoom and snap bytes as a third point, and the fields
  // after it misalign.
  onePointTooMany[countAt] = 3;  // the third point eats the settings, which then misread
  std::string stringSnap = good;
  // The offset skips the 4-byte count, two 4-byte points and the 2-byte zoom to reach snap x's
  // type byte, which is changed from 2 to 9.
  stringSnap[countAt + 4 + 8 + 2] = 9;  // snap x stored as a wide string: not a number field
  std::string hugeText = Bytes({4, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  const Case cases[] = {{"huge point count", hugePoints},
                        {"point count past the points", onePointTooMany},
                        {"snap not an integer", stringSnap},
                        {"huge text length", hugeText},
                        {"collision flag without shape", Bytes({0, 1})}};
  for (const Case& c : cases) EXPECT_FALSE(ReadObjectBlob(c.bytes).has_value()) << c.what;
}

TEST(ObjectBlob, TextsPastTheFourPanesAreReadAndDropped) {
  // Six texts, then a collision page: the page must still be found.
  std::string bytes = Bytes({6, 1, 'a', 1, 'b', 1, 'c', 1, 'd', 1, 'e', 1, 'f'});
  const std::string shaped = WriteObjectBlob(ShapedBlob());
  const std::size_t flagAt = shaped.find(Bytes({1, 2, 2, 0, 0, 0}));
  // The six texts are followed by the original collision page, starting at its flag byte.
  bytes += shaped.substr(flagAt);
  auto back = ReadObjectBlob(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->events, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(back->points, ShapedBlob().points);
  EXPECT_EQ(back->current, 1u);
  EXPECT_EQ(back->events.size(), std::size_t(kObjectEventCount));
}

TEST(ObjectBlob, WithoutCollisionEndsAfterTheFlag) {
  ObjectBlob blob;
  blob.events = {"a", "b", "c", "d"};
  std::string bytes = WriteObjectBlob(blob);
  // Without collision the last byte written is the 0 flag.
  EXPECT_EQ(bytes.back(), '\0');
  auto back = ReadObjectBlob(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->collision, 0);
  EXPECT_EQ(back->Event(kEventDraw), "c");
  // An empty blob reads as a new object whose panes are all empty.
  auto empty = ReadObjectBlob("");  // a new object
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->Event(kEventEnd), "");
  // One text and then the flag: the panes not written read as empty strings.
  auto fewer = ReadObjectBlob(Bytes({1, 1, 'q', 0}));
  ASSERT_TRUE(fewer.has_value());
  EXPECT_EQ(fewer->Event(kEventCreate), "q");
  EXPECT_EQ(fewer->Event(kEventRun), "");
}

TEST(MapBlob, LayoutAndRoundTrip) {
  MapBlob map;
  map.nextInstanceId = 3;
  map.instances = {{1, 7, 0x80, -5, 300}, {2, 0xFFFF, 0, 0, -1}};
  map.background = 0x000080FF;  // red 255, green 128, blue 0
  map.nextTileId = 0x102;
  map.tiles = {{9, 0x1234, 1, -2, 3, 0, 1, 64, -1}};
  map.view = {800, 600, false, true, 1, 2048, 4};
  std::string bytes = WriteMapBlob(map);
  // The head holds the 4-byte next instance id and instance count, then 9 bytes per instance (two
  // 16-bit values, one byte, and 16-bit x and y). The 4-byte background colour follows, with red
  // in the low byte.
  const std::string head = Bytes({3,    0,    0, 0, 2,    0,    0, 0, 1, 0,    7,    0,    0x80, 0xFB, 0xFF,
                                  0x2C, 0x01, 2, 0, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x80, 0,    0});
  // The 4-byte next tile id 0x102 and tile count 1, then one 17-byte tile of 16-bit fields with a
  // single byte third.
  const std::string tiles = Bytes(
      {0x02, 0x01, 0, 0, 1, 0, 0, 0, 9, 0, 0x34, 0x12, 1, 0xFE, 0xFF, 3, 0, 0, 0, 1, 0, 64, 0, 0xFF, 0xFF});
  // Width and height as type 2 plus 4-byte ints (800 and 600), two flag bytes, two more typed
  // ints, then a 2-byte zoom: 24 bytes.
  const std::string view =
      Bytes({2, 0x20, 3, 0, 0, 2, 0x58, 2, 0, 0, 0, 1, 2, 1, 0, 0, 0, 2, 0, 8, 0, 0, 4, 0});
  EXPECT_EQ(bytes, head + tiles + view);
  auto back = ReadMapBlob(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->instances[0].x, -5);
  EXPECT_EQ(back->instances[1].y, -1);
  EXPECT_EQ(back->Red(), 255);
  EXPECT_EQ(back->Green(), 128);
  EXPECT_EQ(back->Blue(), 0);
  EXPECT_EQ(back->tiles.at(0).imageId, 0x1234);
  EXPECT_EQ(back->tiles.at(0).sourceHeight, -1);
  EXPECT_EQ(back->view.snapY, 2048);
  EXPECT_EQ(WriteMapBlob(*back), bytes);
  // Only the head must be whole; later damage is tolerated, as the next test shows, so only
  // prefixes of the head must fail.
  EveryPrefixFails(head, ReadMapBlob);

  // A background of all 0xFF bytes means no background, and each colour component then reads as 0.
  auto none = ReadMapBlob(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->HasBackground());
  EXPECT_EQ(none->Red() + none->Green() + none->Blue(), 0);
  EXPECT_TRUE(ReadMapBlob("").has_value());
  // A count of 2^31 instances over a few bytes is refused before allocating.
  EXPECT_FALSE(ReadMapBlob(Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 1, 2, 3})).has_value());
}

// A new map as the map editor writes it: no instances, white, no tiles and
// the view controls' start states, 44 bytes.
TEST(MapBlob, NewMapIsFortyFourBytes) {
  MapBlob map;
  map.background = kWhiteBackground;
  // 12 head bytes, 8 tile bytes and the 24-byte default view: 640 by 480, both flags set, snaps of
  // 16 and zoom 2.
  EXPECT_EQ(WriteMapBlob(map),
            Bytes({0, 0, 0, 0, 0,    0, 0, 0, 0xFF, 0xFF, 0xFF, 0,  0, 0, 0, 0, 0,  0, 0, 0, 2, 0x80,
                   2, 0, 0, 2, 0xE0, 1, 0, 0, 1,    1,    2,    16, 0, 0, 0, 2, 16, 0, 0, 0, 2, 0}));
}

// Past the background colour a damaged map keeps what is whole: the tiles
// only with their whole list, each view field up to the first short or
// unknown one; the rest keep a new map's values.
TEST(MapBlob, DamagedTailKeepsWhatIsWhole) {
  MapBlob map;
  map.nextTileId = 7;
  map.tiles = {{1, 2, 0, 3, 4, 0, 0, 8, 8}};
  map.view = {100, 200, false, false, 4, 5, 1};
  const std::string bytes = WriteMapBlob(map);
  // The head is 4+4+4 bytes for a map with no instances, and tilesEnd adds the tile id, count and
  // one 17-byte tile.
  const std::size_t headSize = 12, tilesEnd = headSize + 8 + 17;
  // Every cut past the background must still read; only how much of the tail survives changes.
  for (std::size_t n = headSize; n < bytes.size(); ++n) {
    auto back = ReadMapBlob(std::string_view(bytes).substr(0, n));
    ASSERT_TRUE(back.has_value()) << n;
    EXPECT_EQ(back->tiles.size(), n >= tilesEnd ? 1u : 0u) << n;
    EXPECT_EQ(back->nextTileId, n >= tilesEnd ? 7 : 0) << n;  // the tile counter goes with its list
    // Width is whole once its type byte and 4-byte value (5 bytes) are present; before that it
    // keeps the new map's 640.
    EXPECT_EQ(back->view.width, n >= tilesEnd + 5 ? 100 : 640) << n;
    EXPECT_EQ(back->view.zoom, 2) << n;  // the last field is never whole here
  }
  // A tile count past the bytes left, or a width that is not an integer value.
  std::string huge = bytes;
  // The tile count's high byte becomes 0x7F, a count far beyond the remaining bytes, so the whole
  // tile list is dropped.
  huge[headSize + 7] = char(0x7F);
  EXPECT_TRUE(ReadMapBlob(huge)->tiles.empty());
  std::string text = bytes;
  // Width's type byte becomes 9, so width and every view field after it keep the new-map defaults.
  text[tilesEnd] = 9;
  EXPECT_EQ(ReadMapBlob(text)->view.width, 640);
  EXPECT_EQ(ReadMapBlob(text)->view.snapX, 16);
}

TEST(StaticVariables, LayoutAndRoundTrip) {
  std::vector<ScriptVariable> vars = {{"speed", "4"}, {"name", "\"hero\""}};
  std::string bytes = WriteStaticVariables(vars);
  // A 4-byte count 2, then each string as a one-byte length followed by its characters.
  EXPECT_EQ(bytes, Bytes({2, 0, 0, 0, 5}) + "speed" + Bytes({1}) + "4" + Bytes({4}) + "name" + Bytes({6}) +
                       "\"hero\"");
  auto back = ReadStaticVariables(bytes);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].value, "\"hero\"");
  EveryPrefixFails(bytes, ReadStaticVariables);
  EXPECT_TRUE(ReadStaticVariables("")->empty());
  // A count of 0xFFFFFFFF followed by two bytes must be refused.
  EXPECT_FALSE(ReadStaticVariables(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})).has_value());
}

TEST(GameSettings, DefaultEntryBytes) {
  std::string bytes = WriteGameSettings(GameSettings{});
  // Title length and text, then 640, 480 and 30 as 4-byte little-endian ints.
  EXPECT_EQ(bytes, Bytes({6}) + "Orvane" + Bytes({0x80, 2, 0, 0, 0xE0, 1, 0, 0, 30, 0, 0, 0}));
  auto back = ReadGameSettings(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->title, "Orvane");
  EveryPrefixFails(bytes, ReadGameSettings, 0);
}

// A cut entry still gives what stands whole before the cut.
TEST(StaticVariables, ACutEntryGivesThePairsBeforeTheCut) {
  const std::string bytes = WriteStaticVariables({{"speed", "4"}, {"name", "\"hero\""}});
  // Layout lengths: 4 count bytes, 1+5 for "speed", 1+1 for "4" (pair one ends at 12), then 1+4
  // and 1+6 (pair two ends at 24). Cuts 3 and 11 fall before the first pair is whole, and 23 falls
  // one byte short of the second.
  const std::tuple<std::size_t, std::size_t, bool> cases[] = {{0, 0, true},   {3, 0, false},  {11, 0, false},
                                                              {12, 1, false}, {23, 1, false}, {24, 2, true}};
  for (auto [cut, pairs, whole] : cases) {
    // Starting from the opposite of the expected value proves the reader writes `whole` in every
    // case.
    bool wasWhole = !whole;
    EXPECT_EQ(ReadStaticVariablesReadable(bytes.substr(0, cut), wasWhole).size(), pairs) << cut;
    EXPECT_EQ(wasWhole, whole) << cut;
  }
}

TEST(GameSettings, ACutEntryKeepsTheFieldsBeforeTheCutAndDefaultsTheRest) {
  const std::string bytes = WriteGameSettings({"Quest", 320, 240, 60});
  // Title 1+5 bytes ends at 6, width at 10, height at 14, rate at 18. A cut at 13 therefore keeps
  // only the width, and a cut at 17 keeps width and height.
  const std::pair<std::size_t, GameSettings> cases[] = {{5, {}},
                                                        {6, {"Quest"}},
                                                        {13, {"Quest", 320}},
                                                        {17, {"Quest", 320, 240}},
                                                        {18, {"Quest", 320, 240, 60}}};
  for (const auto& [cut, read] : cases) {
    bool whole = false;
    // Settings are compared through their written bytes.
    EXPECT_EQ(WriteGameSettings(ReadGameSettingsReadable(bytes.substr(0, cut), whole)),
              WriteGameSettings(read))
        << cut;
    EXPECT_EQ(whole, cut == bytes.size()) << cut;
  }
}

TEST(GuiCreator, LayoutAndRoundTrip) {
  GuiCreatorData data;
  data.screens = {{"menu", 1, 640, 480, {{0, 10, -2, 4, 100, 22, 1, "Play"}, {3, 11, 0, 0, 5, 5, 0, ""}}},
                  {"empty", 2, 10, 10, {}}};
  // Bytes after the screens are kept as a raw tail and written back unchanged.
  data.tail = Bytes({5, 6});
  std::string bytes = WriteGuiCreator(data);
  auto back = ReadGuiCreator(bytes);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->screens.size(), 2u);
  EXPECT_EQ(back->screens[0].controls[0].text, "Play");
  EXPECT_EQ(back->screens[0].controls[0].x, -2);
  EXPECT_EQ(back->tail, data.tail);
  EXPECT_FALSE(GuiCreatorNextId(back->tail).has_value());  // shorter than the counter
  // A counter written by GuiCreatorTail at the front of the tail is what GuiCreatorNextId reads
  // back.
  EXPECT_EQ(GuiCreatorNextId(GuiCreatorTail(-2) + data.tail), -2);
  EXPECT_EQ(WriteGuiCreator(*back), bytes);
  // The last two bytes are the raw tail, so only cuts inside the screens are required to fail.
  EveryPrefixFails(bytes.substr(0, bytes.size() - 2), ReadGuiCreator);
  // A screen count of 0xFFFF over three bytes must be refused.
  EXPECT_FALSE(ReadGuiCreator(Bytes({0xFF, 0xFF, 0, 0, 1})).has_value());
}

}  // namespace
