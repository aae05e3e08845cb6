/*
 * Tests CList with Tracked elements, whose destructors append their ids to a vector. Each test can
 * then check which elements Add, Clear, Empty and RemoveAt deleted, and in what order. It also
 * checks Count and the nullptr that indexing gives at positions outside the list.
 */
#include "base/CList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records its own deletion so the tests see which elements the list freed.
struct Tracked {
  // Holds the vector by reference, so each test declares it before the list to keep it alive while
  // elements are deleted.
  Tracked(int id, std::vector<int>& deleted) : id(id), deleted(deleted) {}
  ~Tracked() { deleted.push_back(id); }
  int id;
  std::vector<int>& deleted;
};

}  // namespace

TEST(CList, KeepsAtMost2048ElementsInOrder) {
  std::vector<int> deleted;
  auto list = std::make_unique<CList<Tracked>>();
  for (int i = 0; i < 2048; ++i) ASSERT_TRUE(list->Add(new Tracked(i, deleted)));
  auto extra = std::make_unique<Tracked>(2048, deleted);
  // The refused element stays owned by extra. Clear deletes only the 2048 accepted ones, as the
  // size check below shows.
  EXPECT_FALSE(list->Add(extra.get()));
  EXPECT_EQ(list->Count(), 2048);
  EXPECT_EQ((*list)[0]->id, 0);
  EXPECT_EQ((*list)[2047]->id, 2047);
  // Reading at Count() or below zero gives nullptr instead of reading outside the storage.
  EXPECT_EQ((*list)[2048], nullptr);
  EXPECT_EQ((*list)[-1], nullptr);
  list->Clear();
  EXPECT_EQ(deleted.size(), 2048u);
  EXPECT_EQ(list->Count(), 0);
}

TEST(CList, ClearSkipsEmptySlotsAndEmptiesTheList) {
  std::vector<int> deleted;
  CList<Tracked> list;
  list.Add(new Tracked(1, deleted));
  // Adding null is accepted, and Clear deletes only the two real elements, 1 before 3.
  list.Add(nullptr);
  list.Add(new Tracked(3, deleted));
  list.Clear();
  EXPECT_EQ(deleted, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[2], nullptr);
}

// Emptying a slot keeps every position, so handles stay valid.
TEST(CList, EmptyDeletesInPlaceAndKeepsPositions) {
  std::vector<int> deleted;
  CList<Tracked> list;
  for (int id : {10, 11, 12}) list.Add(new Tracked(id, deleted));
  for (int position : {-1, 3, 1, 1}) list.Empty(position);  // outside, outside, q, the empty slot again
  // Only q was deleted: the second Empty at 1 finds its slot already empty and deletes nothing
  // more.
  EXPECT_EQ(deleted, (std::vector<int>{11}));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0]->id, 10);
  EXPECT_EQ(list[1], nullptr);
  EXPECT_EQ(list[2]->id, 12);
  list.Clear();
  // Clear appends 10 then 12, in position order, after the 11 that Empty deleted earlier.
  EXPECT_EQ(deleted, (std::vector<int>{11, 10, 12}));
}

struct RemoveCase {
  int position;
  std::vector<int> deleted;
  std::vector<int> left;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << "RemoveAt(" << c.position << ")"; }

class CListRemoveAt : public testing::TestWithParam<RemoveCase> {};

TEST_P(CListRemoveAt, DeletesAndClosesTheGap) {
  std::vector<int> deleted;
  CList<Tracked> list;
  for (int id : {10, 11, 12}) list.Add(new Tracked(id, deleted));  // p, q, r
  list.RemoveAt(GetParam().position);
  EXPECT_EQ(deleted, GetParam().deleted);
  ASSERT_EQ(list.Count(), static_cast<int>(GetParam().left.size()));
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list[i]->id, GetParam().left[i]);
  // Reading at the new Count() gives nullptr, so the list shrank instead of leaving a hole.
  EXPECT_EQ(list[list.Count()], nullptr);
  list.Clear();
}

// Removing p, q or r deletes that one and shifts the rest down. The outside positions 3 and -1
// delete nothing and keep all three.
INSTANTIATE_TEST_SUITE_P(Positions, CListRemoveAt,
                         testing::Values(RemoveCase{0, {10}, {11, 12}}, RemoveCase{1, {11}, {10, 12}},
                                         RemoveCase{2, {12}, {10, 11}}, RemoveCase{3, {}, {10, 11, 12}},
                                         RemoveCase{-1, {}, {10, 11, 12}}));
