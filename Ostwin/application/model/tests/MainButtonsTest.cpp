// The main window's button states by page, cursor, row count and layers,
// and the "Add" button's look by page.
#include <gtest/gtest.h>

#include "MainButtons.h"

namespace ORV {
namespace {

TEST(MainButtons, StatesByPageCursorRowsAndLayers) {
  // Sets each flag named in on to true on a default MainButtonStates; run is set from its own
  // argument, never from the list.
  auto with = [](std::initializer_list<bool MainButtonStates::*> on, bool run = false) {
    MainButtonStates s;
    for (auto flag : on) s.*flag = true;
    s.run = run;
    return s;
  };
  using S = MainButtonStates;
  // Flags for a chosen row; a row with neighbours also gets left or right, e.g. cursor 0 of 3 adds
  // only right, cursor 2 of 3 only left.
  const auto selected = {&S::add, &S::edit, &S::rename, &S::duplicate, &S::remove, &S::clear};
  const struct {
    const char* what;
    int page, cursor, rows, layers;
    MainButtonStates expected;
  } cases[] = {
      {"an empty page: only Add", 0, -1, 0, 0, with({&S::add})},
      {"rows, none chosen", 3, -1, 4, 0, with({&S::add, &S::clear})},
      {"the only row", 0, 0, 1, 0, with(selected)},
      {"the first of three", 4, 0, 3, 0,
       with({&S::add, &S::edit, &S::rename, &S::duplicate, &S::remove, &S::clear, &S::right})},
      {"the middle of three", 7, 1, 3, 0,
       with({&S::add, &S::edit, &S::rename, &S::duplicate, &S::remove, &S::clear, &S::left, &S::right})},
      {"the last of three", 1, 2, 3, 0,
       with({&S::add, &S::edit, &S::rename, &S::duplicate, &S::remove, &S::clear, &S::left})},
      {"a layer makes Run", 8, 0, 1, 1, with(selected, true)},
      {"the Other page: nothing but Run", 9, 3, 10, 2, with({}, true)},
      {"the Other page without layers", 9, -1, 10, 0, with({})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Page 9 yields only run when layers exist, whatever the cursor and row count.
    const MainButtonStates s = MainButtonStatesFor(c.page, c.cursor, c.rows, c.layers);
    EXPECT_EQ(s, c.expected);
    // Debug and build must be on in every case, whatever the page, cursor, rows or layers.
    EXPECT_TRUE(s.debug && s.build);
  }
}

TEST(MainButtons, TheAddButtonFollowsThePageButNotOntoTheOtherPage) {
  const struct {
    int page;
    const char* image;
    const char* tip;
  } cases[] = {{0, "m_imageplus", "Add new image"},
               {1, "AddSpriteFrame", "Add new sprite"},
               {3, "plus", "Add new particle"},
               {7, "m_objectplus", "Add new object"},
               {8, "plus", "Add new layer"}};
  for (const auto& c : cases) {
    const auto look = AddButtonLookFor(c.page);
    // Stops at the first page without a look, naming that page.
    ASSERT_TRUE(look) << c.page;
    EXPECT_EQ(look->image, c.image);
    EXPECT_EQ(look->tip, c.tip);
  }
  // Page 9 gets no Add look at all, so the result is empty.
  EXPECT_FALSE(AddButtonLookFor(9));
}

}  // namespace
}  // namespace ORV
