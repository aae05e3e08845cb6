// Callbacks left unset do nothing: calling an empty Event is a no-op, an
// empty Gate answers false; appended callbacks run in order.
#include <gtest/gtest.h>

#include "Ctrl.h"
#include "Event.h"

namespace {

TEST(Event, EmptyCallbacksDoNothing) {
  Upp::Event<> e0;
  Upp::Event<int, const QString&> e2;
  Upp::Gate<int> g;
  EXPECT_FALSE(e0);
  EXPECT_NO_THROW(e0());
  EXPECT_NO_THROW(e2(1, "x"));
  EXPECT_FALSE(g(5));
  Upp::Ctrl ctrl;
  EXPECT_NO_THROW(ctrl.Action()) << "a control's WhenAction left unset";
}

TEST(Event, BoundAppendedAndCleared) {
  std::vector<int> got;
  Upp::Event<int> e = [&](int v) { got.push_back(v); };
  e << [&](int v) { got.push_back(10 * v); };
  e(3);
  EXPECT_EQ(got, (std::vector<int>{3, 30}));
  Upp::Event<int> copy = e;
  e.Clear();
  e(4);
  copy(5);
  EXPECT_EQ(got, (std::vector<int>{3, 30, 5, 50}));
  Upp::Gate<int> positive = [](int v) { return v > 0; };
  EXPECT_TRUE(positive(1));
  EXPECT_FALSE(positive(-1));
  Upp::Event<> appendedToEmpty;
  int n = 0;
  appendedToEmpty << [&] { ++n; };
  appendedToEmpty();
  EXPECT_EQ(n, 1);
}

}  // namespace
