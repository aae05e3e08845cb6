// The two image lists: every image at its name, index and size, reachable
// by index, by name, by accessor and by list name; the test skin's colours.
#include <gtest/gtest.h>

#include <type_traits>

#include "DEF.h"
#include "GUI_EX_O2010B.h"

namespace {

// One expected entry of a list: its position, its name and its pixel size.
struct Listed {
  int index;
  const char* name;
  int width, height;
};

// The lists as the editor's layout relies on them, written out here on their
// own so that a slip in the lists' table shows.
const Listed skinListed[] = {
    {0, "CaptionB_old", 35, 50},
    {1, "CaptionB", 35, 50},
    {2, "RGBB0", 42, 84},
    {3, "RGBB1", 42, 84},
    {4, "item193", 60, 86},
    {5, "item190", 8, 23},
    {6, "item192", 8, 23},
    {7, "item191", 20, 1},
    {8, "i0", 1, 1},
    {9, "CMIN0", 18, 16},
    {10, "CMIN1", 18, 16},
    {11, "CMIN2", 18, 16},
    {12, "CMAX0", 11, 9},
    {13, "CMAX1", 18, 16},
    {14, "CMAX2", 18, 16},
    {15, "CCLOSE0", 11, 9},
    {16, "CCLOSE1", 18, 16},
    {17, "CCLOSE2", 18, 16},
    {18, "Gripper", 11, 11},
    {19, "STB", 8, 23},
    {20, "ZM0", 16, 16},
    {21, "ZM1", 16, 16},
    {22, "ZM2", 16, 16},
    {23, "ZP0", 16, 16},
    {24, "ZP1", 16, 16},
    {25, "ZP2", 16, 16},
    {26, "SliderSep", 2, 6},
    {27, "SliderB", 10, 2},
    {28, "SliderP0", 9, 13},
    {29, "SliderP1", 9, 13},
    {30, "SliderP2", 9, 13},
    {31, "Button0", 55, 22},
    {32, "Button1", 55, 22},
    {33, "RC", 13, 11},
    {34, "SBB2", 1, 1},
    {35, "SBB", 1, 25},
    {36, "LB0", 91, 22},
    {37, "LB1", 91, 22},
    {38, "LB2", 10, 10},
    {39, "RibbonSeparator", 3, 89},
    {40, "TL0", 133, 33},
    {41, "TL1", 133, 33},
    {42, "TL2", 133, 33},
    {43, "TL3", 133, 33},
    {44, "OUTLOOCK_BAR", 54, 31},
    {45, "OUTLOOCK_SPRITTER", 133, 6},
    {46, "OUTLOCK_Button", 8, 13},
    {47, "spb", 1, 1},
    {48, "BB0", 43, 39},
    {49, "BB1", 43, 39},
    {50, "PopUpBorder", 7, 7},
    {51, "Border2", 7, 7},
    {52, "PopUpSeparator", 100, 8},
    {53, "xx", 16, 16},
    {54, "xx2", 16, 16},
    {55, "Header", 8, 8},
    {56, "SBButton12", 14, 14},
    {57, "SBButton1", 14, 14},
    {58, "SBButton22", 14, 14},
    {59, "SBButton2", 14, 14},
    {60, "SBButton32", 14, 14},
    {61, "SBButton3", 14, 14},
    {62, "SBGripper2", 8, 8},
    {63, "SBGripper", 8, 8},
    {64, "ArrayRight", 16, 16},
    {65, "ArrayLeft", 16, 16},
    {66, "SBBc2", 8, 17},
    {67, "ArrayDown2", 9, 5},
    {68, "ArrayUp2", 9, 5},
    {69, "ArrayUp", 16, 16},
    {70, "ArrayDown", 16, 16},
    {71, "SBBc", 17, 8},
    {72, "PUP", 8, 17},
    {73, "CBHIDE", 3, 3},
    {74, "CBHIG", 3, 3},
    {75, "CBBUTTON0", 14, 22},
    {76, "CBBUTTON1", 14, 22},
    {77, "CBBUTTON2", 14, 22},
    {78, "CBBUTTON3", 14, 22},
    {79, "RBUTTON0", 22, 22},
    {80, "RBUTTON1", 22, 22},
    {81, "RSeparator", 3, 55},
    {82, "BUTTON_NORMAL0", 91, 22},
    {83, "BUTTON_NORMAL1", 91, 22},
    {84, "BUTTON_NORMAL2", 91, 22},
    {85, "BUTTON_NORMAL3", 91, 22},
    {86, "O0", 13, 13},
    {87, "O1", 13, 13},
    {88, "O2", 13, 13},
    {89, "O3", 13, 13},
    {90, "O4", 13, 13},
    {91, "O5", 13, 13},
    {92, "O6", 13, 13},
    {93, "O7", 13, 13},
    {94, "B", 60, 86},
    {95, "RTBHUP", 9, 7},
    {96, "RTBHDOWN", 9, 7},
    {97, "GALLERIES", 4, 4},
    {98, "GLB_UP0", 15, 20},
    {99, "GLB_UP1", 15, 20},
    {100, "GLB_UP2", 15, 20},
    {101, "GLB_UP3", 15, 20},
    {102, "GLB_CENTER0", 15, 20},
    {103, "GLB_CENTER1", 15, 20},
    {104, "GLB_CENTER2", 15, 20},
    {105, "GLB_CENTER3", 15, 20},
    {106, "GLB_DOWN0", 15, 20},
    {107, "GLB_DOWN1", 15, 20},
    {108, "SW0", 13, 13},
    {109, "SW1", 13, 13},
    {110, "SW2", 13, 13},
    {111, "SW3", 13, 13},
    {112, "SW4", 13, 13},
    {113, "dots", 4, 7},
    {114, "HSH", 4, 18},
    {115, "HSV", 18, 4},
};

// The DEF list's twelve entries, three to a row; each index must equal its position in the array.
const Listed defListed[] = {
    {0, "minus", 12, 4},       {1, "plus", 14, 14},          {2, "MMB0", 56, 26},
    {3, "MMB1", 56, 26},       {4, "MMB2", 56, 26},          {5, "question", 37, 37},
    {6, "array_up", 14, 14},   {7, "array_right", 14, 14},   {8, "array_left", 14, 14},
    {9, "array_down", 14, 14}, {10, "array_center", 22, 22}, {11, "array_center2", 24, 24},
};

// Ties a list's lookup name to the list object that name must resolve to and to its expected
// table; count is that table's length, and the list is held by reference.
struct ListCase {
  const char* listName;
  const GUI_EX::ImageList& list;
  const Listed* listed;
  int count;
};

// Builds both cases on every call, so each test that walks the lists covers the same pair in the
// same order.
std::vector<ListCase> Lists() {
  return {{"GUI_EX_O2010B", GUI_EX_O2010B::List(), skinListed, int(std::size(skinListed))},
          {"DEF", DEF::List(), defListed, int(std::size(defListed))}};
}

TEST(ImageListTest, EveryImageAtItsNameIndexAndSize) {
  // The table lengths are pinned, so a dropped or doubled row in the tables fails here instead of
  // quietly shortening the loops below.
  EXPECT_EQ(std::size(skinListed), 116u);
  EXPECT_EQ(std::size(defListed), 12u);
  for (const ListCase& c : Lists()) {
    SCOPED_TRACE(c.listName);
    // The name must resolve to this very object, compared by address rather than by content.
    ASSERT_EQ(GUI_EX::FindImageList(c.listName), &c.list);
    ASSERT_EQ(c.list.Count(), c.count);
    for (int k = 0; k < c.count; ++k) {
      const Listed& e = c.listed[k];
      SCOPED_TRACE(e.name);
      // Checks the handwritten table itself: a skipped or repeated index would make every later
      // lookup compare against the wrong row.
      ASSERT_EQ(e.index, k);
      EXPECT_STREQ(c.list.NameOf(e.index), e.name);
      EXPECT_EQ(c.list.Find(e.name), e.index);
      // The size SizeOf reports and the size of the image Get returns must both match the table.
      EXPECT_EQ(c.list.SizeOf(e.index), QSize(e.width, e.height));
      QImage img = c.list.Get(e.index);
      EXPECT_EQ(img.size(), QSize(e.width, e.height));
      EXPECT_EQ(img.format(), QImage::Format_RGBA8888);
      // Lookup by name must give the same image as lookup by index.
      EXPECT_EQ(c.list.Get(e.name), img);
    }
  }
}

TEST(ImageListTest, AccessorsAndCountsMatchTheLists) {
  // SkinImg is the same type as GUI_EX_O2010B, so accessors reached through either name return the
  // same images.
  static_assert(std::is_same_v<GUI_EX::SkinImg, GUI_EX_O2010B>);
  EXPECT_EQ(GUI_EX_O2010B::Count(), 116);
  EXPECT_EQ(DEF::Count(), 12);
  EXPECT_EQ(GUI_EX_O2010B::CaptionB(), GUI_EX_O2010B::Get(1));
  EXPECT_EQ(GUI_EX_O2010B::SBButton1(), GUI_EX_O2010B::Get("SBButton1"));
  // The I_ constants give each name's index; SBButton1 sits at 57 in skinListed.
  EXPECT_EQ(GUI_EX_O2010B::I_SBButton1, 57);
  EXPECT_EQ(GUI_EX_O2010B::HSV(), GUI_EX_O2010B::Get(115));
  EXPECT_EQ(GUI_EX::SkinImg::O7(), GUI_EX_O2010B::Get(93));
  EXPECT_EQ(DEF::question(), DEF::Get(5));
  EXPECT_EQ(DEF::I_array_center2, 11);
}

TEST(ImageListTest, UnknownIndexesAndNamesGiveNothing) {
  // The namespace's name is not a list name, and the empty name matches no list, so both give
  // nullptr.
  EXPECT_EQ(GUI_EX::FindImageList("GUI_EX"), nullptr);
  EXPECT_EQ(GUI_EX::FindImageList(""), nullptr);
  for (const ListCase& c : Lists()) {
    SCOPED_TRACE(c.listName);
    // Probes below the range (-1), just past the end (count) and far beyond it (1000); each must
    // give a null image, a null name and an empty size.
    for (int index : {-1, c.count, 1000}) {
      EXPECT_TRUE(c.list.Get(index).isNull());
      EXPECT_EQ(c.list.NameOf(index), nullptr);
      EXPECT_TRUE(c.list.SizeOf(index).isEmpty());
    }
    EXPECT_EQ(c.list.Find("captionb"), -1);  // names are case-sensitive
    // The empty name matches no image and gives a null image.
    EXPECT_TRUE(c.list.Get("").isNull());
  }
}

// Every image of the test skin is one solid colour that names its list and
// index, at the artwork's size; switching back restores the artwork.
TEST(ImageListTest, TestSkinCodesEveryImageByItsIndex) {
  // Taken before the test skin is switched on, so the artwork can be compared after the switch
  // back.
  QImage artwork = GUI_EX_O2010B::CaptionB();
  {
    // The test skin holds only while this object lives; leaving the block destroys it, and that is
    // what brings the artwork back.
    GUI_EX::TestSkinScope skin;
    EXPECT_TRUE(GUI_EX::UsingTestSkin());
    for (const ListCase& c : Lists()) {
      SCOPED_TRACE(c.listName);
      for (int i = 0; i < c.count; ++i) {
        QImage img = c.list.Get(i);
        ASSERT_EQ(img.size(), c.list.SizeOf(i));
        QRgb color = c.list.TestColor(i);
        EXPECT_EQ(img.pixel(0, 0), color);
        // Opposite corners are sampled as the sign of a solid fill; the pixels between them are
        // not checked.
        EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), color);
        // Within one list, TestIndexOf turns a TestColor back into its index.
        EXPECT_EQ(c.list.TestIndexOf(color), i);
      }
    }
    // The two lists' colours never pass for each other's.
    EXPECT_EQ(DEF::List().TestIndexOf(GUI_EX_O2010B::TestColor(5)), -1);
    // Index 5's colour from one list is not recognised by the other, so a test colour tells the
    // list apart as well as the index.
    EXPECT_EQ(GUI_EX_O2010B::List().TestIndexOf(DEF::TestColor(5)), -1);
    // A colour that TestColor gave to no image gives -1.
    EXPECT_EQ(GUI_EX_O2010B::List().TestIndexOf(qRgb(5, 0, 0)), -1);
    // While the test skin holds, the accessors return the coded image rather than the artwork.
    EXPECT_NE(GUI_EX_O2010B::CaptionB(), artwork);
  }
  // The scope has ended, so the test skin is off again.
  EXPECT_FALSE(GUI_EX::UsingTestSkin());
  EXPECT_EQ(GUI_EX_O2010B::CaptionB(), artwork);
}

}  // namespace
