// The search over the project model: prefixes by exact bytes, the order of
// the results (pages, rows, then screens), the status texts, damaged GUI
// Creator entries, the row images and the check that a result still exists.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "FindFixture.h"

namespace ORV {

void PrintTo(const FindResult& r, std::ostream* os) {
  *os << "{" << r.page << ", " << r.row << ", " << r.screen << ", " << r.name
      << (r.guiScreen ? ", screen}" : "}");
}

namespace {

using testing::Project;

struct SearchCase {
  const char* text;
  std::vector<FindResult> expected;
};

const SearchCase kSearches[] = {
    {"ob",
     {{0, 0, 0, "object1"},
      {4, 0, 0, "obfont"},
      {6, 0, 0, "obscript"},
      {7, 1, 0, "ob"},
      {9, 7, 1, "obscreen", true}}},
    {"Obj", {{1, 0, 0, "Object1"}}},
    {"object1x", {}},
    {"xobject", {{7, 0, 0, "xobject"}}},
    {"GUI ", {{9, 7, 0, "GUI Creator"}, {9, 8, 0, "GUI Theme"}}},
    {"m", {{9, 7, 0, "menu", true}}},
    {"zzz", {}},
};

TEST(FindModel, PrefixSearch) {
  const ProjectModel p = Project();
  for (const SearchCase& c : kSearches) EXPECT_EQ(FindResources(p, c.text), c.expected) << c.text;
}

TEST(FindModel, EmptyTextFindsEverythingScreensLast) {
  const ProjectModel p = Project();
  const std::vector<FindResult> all = FindResources(p, "");
  ASSERT_EQ(all.size(), 7u + 10u + 2u);
  std::vector<std::string> names;
  for (const FindResult& r : all) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"object1", "wall", "Object1", "obfont", "obscript", "xobject",
                                             "ob", "Colors", "Static", "Game Info", "Game Setting", "Version",
                                             "Statistics", "Language", "GUI Creator", "GUI Theme", "Plug-In",
                                             "menu", "obscreen"}));
  EXPECT_EQ(all[17], (FindResult{9, 7, 0, "menu", true}));
  EXPECT_EQ(all[18], (FindResult{9, 7, 1, "obscreen", true}));
}

TEST(FindModel, StatusTexts) {
  EXPECT_EQ(FindStatusText(0), "No items.");
  EXPECT_EQ(FindStatusText(1), "Found an item.");
  EXPECT_EQ(FindStatusText(3), "Found 3 items.");
}

// A damaged entry lists no screens and never reads past its bytes; the
// items are still found.
TEST(FindModel, DamagedGuiCreatorEntry) {
  const std::string good = Project().Other()[kOtherGuiCreator];
  const std::string damaged[] = {
      good.substr(0, good.size() - 3),                      // cut in the last screen
      good.substr(0, 20),                                   // cut in the first control
      std::string("\xff\xff\xff\xff", 4) + good.substr(4),  // a huge screen count
      std::string("\x05\x00\x00\x00", 4) + good.substr(4),  // more screens than there are
      std::string("\x01\x00", 2),                           // a count cut short
  };
  for (const std::string& bytes : damaged) {
    ProjectModel p = Project();
    p.OtherEntry(kOtherGuiCreator) = bytes;
    const std::vector<FindResult> all = FindResources(p, "");
    EXPECT_EQ(all.size(), 17u) << bytes.size();
    EXPECT_EQ(FindResources(p, "ob").size(), 4u);
  }
}

TEST(FindModel, RowImages) {
  const ProjectModel p = Project();
  FindIcons icons;
  for (int i = 0; i < kKindCount; ++i) icons.listIcons[std::size_t(i)] = testing::Solid(QColor(i, 0, 0));
  icons.guiCreator = testing::Solid(Qt::blue);
  auto image = [&](FindResult r) { return FindResultImage(p, r, icons); };
  EXPECT_TRUE(image({0, 0, 0, "object1"}).isNull());                // images show none
  EXPECT_EQ(image({1, 0, 0, "Object1"}), testing::Solid(Qt::red));  // a sprite: frame 0
  EXPECT_EQ(image({4, 0, 0, "obfont"}), icons.listIcons[4]);        // a font: its kind's icon
  EXPECT_EQ(image({6, 0, 0, "obscript"}), icons.listIcons[6]);
  EXPECT_EQ(image({7, 0, 0, "xobject"}), icons.listIcons[7]);    // an object without a sprite
  EXPECT_EQ(image({7, 1, 0, "ob"}), testing::Solid(Qt::green));  // its sprite's frame 1
  EXPECT_EQ(image({9, 7, 1, "obscreen", true}), icons.guiCreator);
  EXPECT_TRUE(image({9, 3, 0, "Game Setting"}).isNull());

  ProjectModel far = Project();
  far.At<ResourceKind::Object>(1).frame = 9;  // past the sprite's frames: frame 0
  EXPECT_EQ(FindResultImage(far, {7, 1, 0, "ob"}, icons), testing::Solid(Qt::red));
}

TEST(FindModel, ResultsThatNoLongerExist) {
  ProjectModel p = Project();
  const std::vector<FindResult> found = FindResources(p, "");
  for (const FindResult& r : found) EXPECT_TRUE(FindResultExists(p, r)) << r.name;

  p.RemoveRecords(ResourceKind::Image, {0});  // wall moves up to row 0
  p.SetItemName(ResourceKind::Script, 0, "renamed");
  GuiCreatorData gui;
  gui.screens = {{"menu", 1, 640, 480, {}}};  // obscreen is gone
  p.OtherEntry(kOtherGuiCreator) = WriteGuiCreator(gui);
  EXPECT_FALSE(FindResultExists(p, {0, 0, 0, "object1"}));
  EXPECT_FALSE(FindResultExists(p, {0, 1, 0, "wall"}));
  EXPECT_TRUE(FindResultExists(p, {0, 0, 0, "wall"}));
  EXPECT_FALSE(FindResultExists(p, {6, 0, 0, "obscript"}));
  EXPECT_FALSE(FindResultExists(p, {9, 7, 1, "obscreen", true}));
  EXPECT_TRUE(FindResultExists(p, {9, 7, 0, "menu", true}));
  EXPECT_TRUE(FindResultExists(p, {9, 7, 0, "GUI Creator"}));
  EXPECT_FALSE(FindResultExists(p, {12, 0, 0, "x"}));
}

}  // namespace
}  // namespace ORV
