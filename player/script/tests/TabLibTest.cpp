// The table library, one table of cases: function, arguments, what it pushes
// ("-": nothing) and what its first argument is afterwards.
#include "ScriptHost.h"

namespace {

using TabLibCase = LibraryCase;

const TabLibCase kTabLibCases[] = {
    // tabsize
    {"tabsize", "[1, 2, 3]", "3", "[1, 2, 3]"},
    {"tabsize", "[]", "0", "[]"},
    {"tabsize", "\"abc\"", "-", "\"abc\""},
    {"tabsize", "", "-", ""},
    // tabresize: in place; cut elements are released (the fixture checks)
    {"tabresize", "[1, \"a\", [2]], 1", "-", "[1]"},
    {"tabresize", "[1], 3", "-", "[1, 0, 0]"},
    {"tabresize", "[1, 2], -4", "-", "[]"},
    {"tabresize", "[1, 2], \"3\"", "-", "[1, 2]"},
    {"tabresize", "[1, 2]", "-", "[1, 2]"},
    // tabsub: range clamping
    {"tabsub", "[1, 2, 3, 4, 5], -2, 4", "[1, 2]", "[1, 2, 3, 4, 5]"},
    {"tabsub", "[1, 2, 3, 4, 5], 7", "[]", "[1, 2, 3, 4, 5]"},
    {"tabsub", "[1, 2, 3, 4, 5], 3", "[4, 5]", "[1, 2, 3, 4, 5]"},
    {"tabsub", "[1, 2, 3, 4, 5], 1, 2", "[2, 3]", "[1, 2, 3, 4, 5]"},
    {"tabsub", "[1, \"a\", [2]]", "[1, \"a\", [2]]", "[1, \"a\", [2]]"},
    {"tabsub", "[1, 2, 3], \"x\", 1", "[1]", "[1, 2, 3]"},
    {"tabsub", "[1, 2, 3], 1, -1", "[]", "[1, 2, 3]"},
    {"tabsub", "5", "-", "5"},
    // tabcut
    {"tabcut", "[1, 2, 3, 4], 1, 2", "[1, 4]", "[1, 2, 3, 4]"},
    {"tabcut", "[1, 2, 3, 4]", "[]", "[1, 2, 3, 4]"},
    {"tabcut", "[1, 2, 3, 4], 2", "[1, 2]", "[1, 2, 3, 4]"},
    {"tabcut", "[1, 2, 3, 4], -1, 2", "[2, 3, 4]", "[1, 2, 3, 4]"},
    {"tabcut", "[1, 2, 3, 4], 9, 2", "[1, 2, 3, 4]", "[1, 2, 3, 4]"},
    {"tabcut", "[1, 2, 3, 4], 1, -3", "[1, 2, 3, 4]", "[1, 2, 3, 4]"},
    {"tabcut", "\"ab\", 1", "-", "\"ab\""},
    // tabadd
    {"tabadd", "[1, \"a\"], [[2]]", "[1, \"a\", [2]]", "[1, \"a\"]"},
    {"tabadd", "[], []", "[]", "[]"},
    {"tabadd", "[1]", "-", "[1]"},
    {"tabadd", "[1], 2", "-", "[1]"},
    // tabins
    {"tabins", "[1, 2], [9], 1", "[1, 9, 2]", "[1, 2]"},
    {"tabins", "[1, 2], [9], 99", "[1, 2, 9]", "[1, 2]"},
    {"tabins", "[1, 2], [9], -3", "[9, 1, 2]", "[1, 2]"},
    {"tabins", "[1, 2], [9]", "[1, 2, 9]", "[1, 2]"},
    {"tabins", "[1, 2], 9, 1", "-", "[1, 2]"},
    // tabrem: by identity of value, not by kind
    {"tabrem", "[1, 2, 3], [2]", "[1, 3]", "[1, 2, 3]"},
    {"tabrem", "[1, \"a\", \"b\", 1], [\"a\", 1]", "[\"b\"]", "[1, \"a\", \"b\", 1]"},
    {"tabrem", "[1, i1, 2], [i1]", "[1, 2]", "[1, i1, 2]"},
    {"tabrem", "[[1], 2], [[1]]", "[[1], 2]", "[[1], 2]"},
    {"tabrem", "[1, 2], []", "[1, 2]", "[1, 2]"},
    {"tabrem", "[1, 2]", "-", "[1, 2]"},
    // tabset: in place over the clamped range
    {"tabset", "[1, 2, 3, 4], 0", "-", "[0, 0, 0, 0]"},
    {"tabset", "[1, 2, 3, 4], \"x\", 1, 2", "-", "[1, \"x\", \"x\", 4]"},
    {"tabset", "[1, 2, 3, 4], [5], -1, 2", "-", "[[5], 2, 3, 4]"},
    {"tabset", "[1, 2, 3, 4], 7, 3, 9", "-", "[1, 2, 3, 7]"},
    {"tabset", "[1, 2, 3, 4], 7, 9", "-", "[1, 2, 3, 4]"},
    {"tabset", "[1, 2]", "-", "[1, 2]"},
    // tabcpy: overlapping ranges in both directions, clamping, refusals
    {"tabcpy", "[1, 2, 3, 4, 5], 0, 1, 4", "-", "[1, 1, 2, 3, 4]"},
    {"tabcpy", "[1, 2, 3, 4, 5], 1, 0, 4", "-", "[2, 3, 4, 5, 5]"},
    {"tabcpy", "[1, 2, 3, 4, 5], 3, 0, 9", "-", "[4, 5, 3, 4, 5]"},
    {"tabcpy", "[1, 2, 3, 4, 5], -1, 3, 3", "-", "[1, 2, 3, 1, 2]"},
    {"tabcpy", "[1, 2, 3, 4, 5], 0, -2, 1", "-", "[1, 2, 3, 4, 5]"},
    {"tabcpy", "[1, 2, 3, 4, 5], 5, 0, 1", "-", "[1, 2, 3, 4, 5]"},
    {"tabcpy", "[1, 2, 3, 4, 5], 0, 5, 1", "-", "[1, 2, 3, 4, 5]"},
    {"tabcpy", "[1, 2, 3, 4, 5], 0, 1, -1", "-", "[1, 2, 3, 4, 5]"},
    {"tabcpy", "[\"a\", [1], 3], 0, 1, 2", "-", "[\"a\", \"a\", [1]]"},
    {"tabcpy", "[1, 2, 3], 0, 1", "-", "[1, 2, 3]"},
    {"tabcpy", "[1, 2, 3], 0, \"1\", 1", "-", "[1, 2, 3]"},
    // tabpush: position only with exactly three arguments
    {"tabpush", "[1, 2], 3", "-", "[1, 2, 3]"},
    {"tabpush", "[1, 2], \"x\", -5", "-", "[\"x\", 1, 2]"},
    {"tabpush", "[1, 2], [3], 1", "-", "[1, [3], 2]"},
    {"tabpush", "[1, 2], 3, 99", "-", "[1, 2, 3]"},
    {"tabpush", "[1, 2], 3, 0, 0", "-", "[1, 2, 3]"},
    {"tabpush", "[1, 2]", "-", "[1, 2]"},
    // tabpop: returns the removed element
    {"tabpop", "[1, \"a\"]", "\"a\"", "[1]"},
    {"tabpop", "[1, 2, 3], 0", "1", "[2, 3]"},
    {"tabpop", "[1, 2, 3], 3", "-", "[1, 2, 3]"},
    {"tabpop", "[1, 2, 3], -1", "-", "[1, 2, 3]"},
    {"tabpop", "[1, 2, 3], 0, 0", "3", "[1, 2]"},
    {"tabpop", "[]", "-", "[]"},
    {"tabpop", "\"ab\"", "-", "\"ab\""},
};

using TabLibTest = SharedHostTest<TabLibCase>;

TEST_P(TabLibTest, MatchesTable) {
  const TabLibCase& c = GetParam();
  const ScriptHost::Outcome outcome = host->call(c.function, c.arguments);
  EXPECT_EQ(outcome.results, c.results) << c.function << "(" << c.arguments << ")";
  EXPECT_EQ(outcome.first, c.first) << c.function << "(" << c.arguments << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, TabLibTest, ::testing::ValuesIn(kTabLibCases));

}  // namespace

namespace {

// tabpush as a script statement, where the machine appends within the
// table's room itself and calls the library past it: the elements, their
// references and the table's are those of the library's call alone.
TEST_F(HostTest, TabPushStatementsKeepElementsAndReferences) {
  ASSERT_EQ(compile("var n, first, last, pushed, result "
                    "main() { t = [] for (i = 0; i < 40; i++) tabpush(t, \"s\" + to_string(i, \"%d\")) "
                    "tabpush([1, 2], \"s\" + \"gone\") tabpush(7, 1) result = tabpush(t, 5) "
                    "n = tabsize(t) first = t[0] == \"s0\" last = t[39] == \"s39\" pushed = t[40] }"),
            0);
  const int strings = heap.stringCount, tables = heap.tableCount;
  ASSERT_EQ(run("main"), 0);
  EXPECT_EQ(number("n"), 41.0f);
  EXPECT_EQ(number("first"), 1.0f);
  EXPECT_EQ(number("last"), 1.0f);
  EXPECT_EQ(number("pushed"), 5.0f);
  EXPECT_EQ(number("result"), 0.0f);
  EXPECT_EQ(heap.stringCount, strings);
  EXPECT_EQ(heap.tableCount, tables);
}

}  // namespace
