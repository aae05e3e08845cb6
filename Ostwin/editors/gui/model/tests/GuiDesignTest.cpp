/*
 * Tests GuiDesign: its stored byte format and its agreement with the core ORV::ReadGuiCreator
 * reader, range limits on loading and editing, the id counter, and the editing commands (reorder,
 * lock, delete, label, nudge, duplicate, copy, paste, cut) with their effects on selection and
 * undo. Each GuiDesignEdit test starts from one manager holding a button, a slider and a tab bar.
 * Case tables copy that design, so no case affects another.
 */
#include <gtest/gtest.h>

#include "GuiClipboard.h"
#include "GuiDesign.h"
#include "savedformats/GuiCreator.h"

namespace {

using namespace ORV::GUIEDITOR;

constexpr int kButton = static_cast<int>(GuiKind::Button);
constexpr int kSlider = static_cast<int>(GuiKind::Slider);
constexpr int kTabBar = static_cast<int>(GuiKind::TabBar);

// Same byte helper as in the clipboard test: the low byte of each value.
std::string DesignBytes(std::initializer_list<unsigned> list) {
  std::string s;
  for (unsigned b : list) s.push_back(static_cast<char>(b));
  return s;
}

// Control ids in drawing order, used to see where records moved.
std::vector<std::int32_t> Ids(const GuiDesign& d) {
  std::vector<std::int32_t> ids;
  for (const GuiControlRecord& c : d.Controls()) ids.push_back(c.id);
  return ids;
}

// A manager (id 0) with three controls A, B, C (ids 1, 2, 3) side by side.
struct GuiDesignEdit : ::testing::Test {
  GuiDesign d;
  void SetUp() override {
    d.AddManager();
    d.CreateControl(0, 0, kButton);
    d.CreateControl(200, 0, kSlider);
    d.CreateControl(400, 0, kTabBar);
  }
};

TEST(GuiDesignStore, EmptyDesignIsEightBytes) {
  GuiDesign d;
  // Eight zero bytes for no managers. Loading an empty string is accepted as an empty design with
  // the counter at 0.
  EXPECT_EQ(d.Store(), DesignBytes({0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(d.Load(""));
  EXPECT_TRUE(d.Managers().empty());
  EXPECT_EQ(d.NextId(), 0);
}

TEST(GuiDesignStore, GoldenBytesAndRoundTripThroughTheCoreReader) {
  GuiDesign d;
  EXPECT_EQ(d.AddManager(), 0);
  EXPECT_EQ(d.CreateControl(32, 48, kButton), 0);
  EXPECT_EQ(d.CreateControl(0, 0, kSlider), 1);
  const std::string bytes = d.Store();
  EXPECT_EQ(bytes, DesignBytes({1, 0, 0, 0, 8}) + "gui_mng0" +
                       DesignBytes({0, 0, 0, 0, 0x80, 2, 0, 0, 0xE0, 1, 0, 0, 2, 0, 0, 0}) +
                       DesignBytes({0, 0, 0, 0, 1, 0, 0, 0, 32, 0, 48, 0, 132, 0, 70, 0, 0, 0}) +
                       DesignBytes({4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 100, 0, 22, 0, 0, 0}) +
                       DesignBytes({3, 0, 0, 0}));
  auto core = ORV::ReadGuiCreator(bytes);
  ASSERT_TRUE(core.has_value());
  EXPECT_EQ(core->screens[0].name, "gui_mng0");
  // Manager 0 and controls 1 and 2 used ids 0 to 2, so the stored counter is 3.
  EXPECT_EQ(ORV::GuiCreatorNextId(core->tail), 3);
  GuiDesign back;
  ASSERT_TRUE(back.Load(bytes));
  // Loading leaves no manager current, yet storing again gives back the same bytes.
  EXPECT_EQ(back.Current(), -1);
  EXPECT_EQ(back.Store(), bytes);
}

TEST(GuiDesignStore, PositionsAndSizesStayInTheirStoredRange) {
  GuiDesign d;
  d.AddManager();
  d.CreateControl(0, 0, kButton);
  // Edges past both ends of the 16-bit range, with left and right inverted.
  d.SetRect(0, {70000, -20, -70000, 5});
  struct Case {
    int asked, kept;
  };
  // SetPageSize clamps to 0..32767: -5 gives 0 and 70000 gives 32767.
  for (Case c : {Case{-5, 0}, {640, 640}, {32767, 32767}, {70000, 32767}}) {
    d.SetPageSize(c.asked, c.asked);
    EXPECT_EQ(d.CurrentManager()->width, c.kept) << c.asked;
    EXPECT_EQ(d.CurrentManager()->height, c.kept) << c.asked;
  }
  auto core = ORV::ReadGuiCreator(d.Store());
  ASSERT_TRUE(core.has_value());
  // The core record's width and height hold the right and bottom edges: height is 5, the bottom,
  // not 25, the span from -20.
  const ORV::GuiControl& c = core->screens[0].controls[0];
  EXPECT_EQ(c.x, 32767);  // never the low 16 bits 4464
  EXPECT_EQ(c.y, -20);
  EXPECT_EQ(c.width, -32768);
  EXPECT_EQ(c.height, 5);
}

TEST(GuiDesignStore, LoadingKeepsTheCounterAboveEveryIdAndRefusesDamage) {
  // Two loaded managers, one already called "gui_mng0", a counter of 1 that
  // lies below the ids present.
  ORV::GuiCreatorData data;
  // A locked control with id 9, a width over the limit and a negative height.
  data.screens = {{"gui_mng0", 4, 100000, -3, {{0, 9, 1, 2, 3, 4, 1, "Go"}}}, {"title", 0, 10, 10, {}}};
  data.tail = ORV::GuiCreatorTail(1);
  const std::string bytes = ORV::WriteGuiCreator(data);
  GuiDesign d;
  ASSERT_TRUE(d.Load(bytes));
  ASSERT_EQ(d.Managers().size(), 2u);
  EXPECT_EQ(d.Managers()[0].width, 32767);
  EXPECT_EQ(d.Managers()[0].height, 0);
  EXPECT_TRUE(d.Managers()[0].controls[0].lock);
  // The counter rises above the highest id present, 9, instead of keeping the stored 1.
  EXPECT_EQ(d.NextId(), 10);
  EXPECT_EQ(d.AddManager(), 2);
  // The new manager gets a name that a loaded manager already has.
  EXPECT_EQ(d.Managers()[2].name, "gui_mng0");
  EXPECT_EQ(d.Managers()[2].id, 10);
  const std::string before = d.Store();
  // Starts at 1 because the empty string loads as an empty design. Each cut must fail and, as
  // checked after the loop, leave the loaded design untouched.
  for (std::size_t n = 1; n + 4 < bytes.size(); ++n) {
    EXPECT_FALSE(d.Load(std::string_view(bytes).substr(0, n))) << "cut at " << n;
  }
  EXPECT_EQ(d.Store(), before);
}

// The counter only goes up: deleted controls and managers never give their
// ids back.
TEST(GuiDesignIds, NeverReusedAfterDelete) {
  GuiDesign d;
  struct Step {
    const char* what;
    void (*run)(GuiDesign&);
    std::int32_t nextAfter;
  };
  const Step steps[] = {
      {"add", [](GuiDesign& g) { g.AddManager(); }, 1},
      {"create", [](GuiDesign& g) { g.CreateControl(0, 0, kButton); }, 2},
      {"delete it", [](GuiDesign& g) { g.SetSelected(0), g.DeleteSelection(); }, 2},
      {"create again", [](GuiDesign& g) { g.CreateControl(0, 0, kButton); }, 3},
      {"delete manager", [](GuiDesign& g) { g.DeleteCurrentManager(); }, 3},
      {"add again", [](GuiDesign& g) { g.AddManager(); }, 4},
      {"delete all", [](GuiDesign& g) { g.DeleteAllManagers(); }, 4},
      {"add after all", [](GuiDesign& g) { g.AddManager(); }, 5},
  };
  for (const Step& s : steps) {
    s.run(d);
    EXPECT_EQ(d.NextId(), s.nextAfter) << s.what;
  }
  // Id 4 comes from the counter; the suffix 2 in the name does not follow the id.
  EXPECT_EQ(d.Managers()[0].id, 4);
  EXPECT_EQ(d.Managers()[0].name, "gui_mng2");
  // Kind 7 is one past the last kind: no control is created and no id is spent.
  EXPECT_EQ(d.CreateControl(0, 0, 7), -1);
  EXPECT_EQ(d.NextId(), 5);
}

TEST_F(GuiDesignEdit, Ordering) {
  struct Case {
    GuiOrder order;
    int selected;
    std::vector<std::int32_t> ids;
    int selectedAfter;
  };
  // Up and Down swap with the next or previous control, and ToFront and ToBack swap with the last
  // or first one, so ToFront from 0 gives 3, 2, 1. At the end of the order the call still succeeds
  // and takes a snapshot, though nothing moves.
  const Case cases[] = {
      {GuiOrder::Up, 0, {2, 1, 3}, 1},      {GuiOrder::Up, 2, {1, 2, 3}, 2},
      {GuiOrder::Down, 2, {1, 3, 2}, 1},    {GuiOrder::Down, 0, {1, 2, 3}, 0},
      {GuiOrder::ToFront, 0, {3, 2, 1}, 2}, {GuiOrder::ToBack, 2, {3, 2, 1}, 0},
      {GuiOrder::ToBack, 1, {2, 1, 3}, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a copy, so each one starts from 1, 2, 3.
    GuiDesign g = d;
    g.SetSelected(c.selected);
    ASSERT_TRUE(g.Reorder(c.order));
    EXPECT_EQ(Ids(g), c.ids) << static_cast<int>(c.order) << " from " << c.selected;
    EXPECT_EQ(g.Selected(), c.selectedAfter);
    EXPECT_EQ(g.UndoDepth(), 1u);
  }
  d.SetSelected(-1);
  // Without a selection nothing is reordered and no snapshot is taken.
  EXPECT_FALSE(d.Reorder(GuiOrder::Up));
  EXPECT_EQ(d.UndoDepth(), 0u);
}

TEST_F(GuiDesignEdit, MultipleSelectionFollowsReorderedControls) {
  d.ToggleMulti(0);
  d.SetSelected(0);
  d.Reorder(GuiOrder::ToFront);
  // Member index 0 follows its control to index 2 after the swap, so the delete removes id 1.
  EXPECT_EQ(d.Multi(), std::vector<int>{2});
  ASSERT_TRUE(d.DeleteSelection());
  EXPECT_EQ(Ids(d), (std::vector<std::int32_t>{3, 2}));
}

TEST_F(GuiDesignEdit, LockingAndDeleting) {
  d.SetSelected(1);
  ASSERT_TRUE(d.ToggleLock());
  // Locking clears the selection.
  EXPECT_EQ(d.Selected(), -1);
  EXPECT_TRUE(d.Controls()[1].lock);
  EXPECT_EQ(d.HitTest(250, 10, false), -1);
  EXPECT_EQ(d.HitTest(250, 10, true), 1);
  // The multiple selection goes whole, whatever its order; the Delete key
  // leaves it alone.
  d.ToggleMulti(2);
  d.ToggleMulti(0);
  d.SetSelected(1);
  // While members exist, DeleteSelected refuses. DeleteSelection removes the members, ids 3 and 1,
  // and leaves the singly selected id 2.
  EXPECT_FALSE(d.DeleteSelected());
  ASSERT_TRUE(d.DeleteSelection());
  EXPECT_EQ(Ids(d), std::vector<std::int32_t>{2});
  EXPECT_TRUE(d.Multi().empty());
  EXPECT_EQ(d.Selected(), -1);
}

TEST_F(GuiDesignEdit, LabelsOnlyForCaptionedKinds) {
  d.SetSelected(0);
  EXPECT_TRUE(d.SetLabel("Play"));
  EXPECT_EQ(d.Controls()[0].text, "Play");
  d.SetSelected(1);
  // A slider has no caption: the call fails and the text stays empty.
  EXPECT_FALSE(d.SetLabel("Volume"));
  EXPECT_EQ(d.Controls()[1].text, "");
}

TEST_F(GuiDesignEdit, NudgeMovesMembersElseTheSelected) {
  d.SetSelected(1);
  ASSERT_TRUE(d.Nudge(-5, 0));
  // The slider is 100 by 22 and was created at 200, 0.
  EXPECT_EQ(d.Controls()[1].rect, (GuiEdges{195, 0, 295, 22}));
  d.ToggleMulti(0);
  d.ToggleMulti(2);
  // With members present, only they move; the singly selected slider stays at top 0.
  ASSERT_TRUE(d.Nudge(0, 24));
  EXPECT_EQ(d.Controls()[0].rect.top, 24);
  EXPECT_EQ(d.Controls()[1].rect.top, 0);
  EXPECT_EQ(d.Controls()[2].rect.top, 24);
}

TEST_F(GuiDesignEdit, DuplicateThenCopyGivesTwoRecordsWithOneId) {
  d.SetSelected(0);
  ASSERT_TRUE(d.Duplicate());
  // The copy is appended at the end with the same id, and the original stays selected.
  EXPECT_EQ(Ids(d), (std::vector<std::int32_t>{1, 2, 3, 1}));
  EXPECT_EQ(d.Selected(), 0);
  d.SelectAll();
  // SelectAll drops the single selection, and Copy then takes all four controls.
  EXPECT_EQ(d.Selected(), -1);
  auto records = ReadGuiClipboard(*d.Copy());
  ASSERT_EQ(records->size(), 4u);
  // The original and the duplicate are equal in every field.
  EXPECT_EQ((*records)[0], (*records)[3]);
}

TEST_F(GuiDesignEdit, PasteLandsOnTheCopiedPlace) {
  d.SetSelected(1);
  const std::string one = *d.Copy();
  ASSERT_TRUE(d.Paste(one));
  // Paste appends a record at the copied rectangle with the copied id and selects it.
  EXPECT_EQ(d.Controls()[3], d.Controls()[1]);
  EXPECT_EQ(d.Selected(), 3);
  EXPECT_TRUE(d.Multi().empty());
  // Several join the multiple selection, the last one singly selected.
  d.ToggleMulti(2);
  d.ToggleMulti(0);
  // With members present, Copy takes them and not the selected control. The pasted ids 3, 1 follow
  // the order in which the members were toggled.
  const std::string two = *d.Copy();
  ASSERT_TRUE(d.Paste(two));
  EXPECT_EQ(Ids(d), (std::vector<std::int32_t>{1, 2, 3, 2, 3, 1}));
  EXPECT_EQ(d.Multi(), (std::vector<int>{4, 5}));
  EXPECT_EQ(d.Selected(), 5);
  // One snapshot per paste.
  EXPECT_EQ(d.UndoDepth(), 2u);
}

TEST_F(GuiDesignEdit, DamagedOrForeignPastes) {
  const std::size_t undo = d.UndoDepth();
  const std::string good = *WriteGuiClipboard({{40, kButton, false, {1, 2, 3, 4}, "far"}});
  // Every strict prefix fails and, as checked below, adds no control and no snapshot.
  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(d.Paste(std::string_view(good).substr(0, n))) << "cut at " << n;
  }
  EXPECT_EQ(d.Controls().size(), 3u);
  EXPECT_EQ(d.UndoDepth(), undo);
  // Ids from another design lift the counter above them.
  ASSERT_TRUE(d.Paste(good));
  EXPECT_EQ(d.NextId(), 41);
  GuiDesign none;
  // With no manager there is nowhere to paste.
  EXPECT_FALSE(none.Paste(good));
}

TEST_F(GuiDesignEdit, CutRemovesWhatItCopies) {
  d.SetSelected(1);
  auto bytes = d.Cut();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(Ids(d), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(d.Selected(), -1);
  EXPECT_EQ((*ReadGuiClipboard(*bytes))[0].id, 2);
  // Nothing is selected, so there are no bytes and no further snapshot.
  EXPECT_FALSE(d.Cut().has_value());
  EXPECT_EQ(d.UndoDepth(), 1u);
}

}  // namespace
