// The calculator's evaluator: the text forms of values (one table), the
// watchdog's periods, and budgets that stop scripts which never end, in the
// evaluation or in the writing of its result.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <ostream>
#include <thread>

#include "CalcEvaluator.h"
#include "CalcFormat.h"
#include "CalcWatchdog.h"

namespace ORV {
namespace {

struct FormatCase {
  const char* expression;
  int columns;
  const char* text;
};

const FormatCase kFormats[] = {
    {"255", 80, "255 0xff"},
    {"-16", 80, "-16 -0x10"},
    {"0", 80, "0 0x0"},
    {"0.5", 80, "0.5"},
    {"1e300", 80, "1e+300"},
    {"2**53", 80, "9007199254740992 0x20000000000000"},
    {"2**53*2", 80, "18014398509481984"},
    {"1/0", 80, "Infinity"},
    {"0/0", 80, "NaN"},
    {"'a\"b\\\\\\n'", 80, "\"a\\\"b\\\\\\n\""},
    {"true", 80, "true"},
    {"null", 80, "null"},
    {"undefined", 80, "undefined"},
    {"(function(){})", 80, "function"},
    {"[]", 80, "[]"},
    {"({})", 80, "{}"},
    {"[1,'x',false,null]", 80, "[1 0x1, \"x\", false, null]"},
    {"({a:5, 'b c':[1]})", 80, "{a: 5 0x5, \"b c\": [1 0x1]}"},
    {"({a:[1,2,3]})", 20, "{\n    a: [\n        1 0x1,\n        2 0x2,\n        3 0x3\n    ]\n}"},
    {"var c=[1]; c.push(c); c", 80, "[1 0x1, ...]"},
    {"var d={}; d.self=d; d", 8, "{\n    self\n}"},
    {"'x'.repeat(1e6)", 10, "\"xxxxxxxxx"},
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.expression; }

class CalcFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CalcFormatTable, Text) {
  const FormatCase& c = GetParam();
  CalcEvaluator eval;
  const CalcEvaluator::Result r = eval.Evaluate(QString::fromUtf8(c.expression), c.columns);
  ASSERT_TRUE(r.ok) << r.text.toStdString();
  EXPECT_EQ(r.text.toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, CalcFormatTable, ::testing::ValuesIn(kFormats));

// A huge value costs no more than what is shown: of 100,000 elements, the
// writing reads a few lines' worth, counted as it reads them (the elements
// are holes, which a getter on the array's prototype answers). The budget
// is a minute: this is the writing's cost, not the budget's.
TEST(CalcFormat, HugeValueStopsAtTheLineLimit) {
  CalcEvaluator eval(60000);
  ASSERT_TRUE(eval.Evaluate(QStringLiteral("var read = 0; var huge = new Array(1e5);"
                                           "Object.setPrototypeOf(huge, new Proxy([], {get(t, k, r) {"
                                           "  if (typeof k !== 'string' || !/^[0-9]+$/.test(k))"
                                           "    return Reflect.get(t, k, r);"
                                           "  ++read; return 7; }})); 0"),
                            80)
                  .ok);
  const CalcEvaluator::Result r = eval.Evaluate(QStringLiteral("huge"), 10);
  ASSERT_TRUE(r.ok) << r.text.toStdString();
  const QStringList lines = r.text.split(u'\n');
  EXPECT_EQ(lines.size(), kMaxCalcResultLines);
  EXPECT_EQ(lines.front(), "[");
  EXPECT_EQ(lines[1], "    7 0x7,");
  EXPECT_EQ(lines.back(), "...");
  EXPECT_LE(eval.Variable(QStringLiteral("read")).toInt(), 2 * kMaxCalcResultLines);
}

// Waits for the watchdog's thread as long as a loaded machine may take to
// run it, not a fixed while; a period of a minute disarmed at once cannot
// run out first, and one that may has run out exactly when Disarm says so
// (the callback runs under its lock), whatever pauses the machine makes.
TEST(CalcWatchdog, FiresOnceAndNeverAfterDisarm) {
  std::atomic<int> fired{0};
  CalcWatchdog dog([&] { ++fired; });
  dog.Arm(60000);
  EXPECT_FALSE(dog.Disarm());
  dog.Arm(20);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (fired.load() == 0 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(fired.load(), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(fired.load(), 1) << "a period fires once";
  EXPECT_TRUE(dog.Disarm());
  dog.Arm(100);
  const bool ranOut = dog.Disarm();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(fired.load(), ranOut ? 2 : 1) << "a disarmed period never fires";
}

// A script that never ends, wherever it runs, ends as an error within the
// budget, keeps "_" and leaves the engine ready for the next line.
TEST(CalcEvaluator, EndlessScriptsEndWithinTheBudget) {
  const char* endless[] = {
      "for(;;){}",
      "(function f(){ while(1){} })()",
      "({get x(){ for(;;){} }})",  // runs while the result is written
      "new Proxy({}, {ownKeys(){ for(;;){} }})",
  };
  constexpr int kBudgetMs = 150;
  CalcEvaluator eval(kBudgetMs);
  ASSERT_TRUE(eval.Evaluate(QStringLiteral("41+1"), 80).ok);
  for (const char* e : endless) {
    QElapsedTimer clock;
    clock.start();
    const CalcEvaluator::Result r = eval.Evaluate(QString::fromUtf8(e), 80);
    EXPECT_LT(clock.elapsed(), 10 * kBudgetMs) << e;
    EXPECT_FALSE(r.ok) << e;
    EXPECT_TRUE(r.text.startsWith("Interrupted")) << e << ": " << r.text.toStdString();
    EXPECT_EQ(eval.Variable(QStringLiteral("_")).toInt(), 42) << e;
    const CalcEvaluator::Result next = eval.Evaluate(QStringLiteral("_+1"), 80);
    EXPECT_EQ(next.text.toStdString(), "43 0x2b") << e;
    ASSERT_TRUE(eval.Evaluate(QStringLiteral("42"), 80).ok);
  }
}

// No host objects are installed: the console offers the language's own
// built-ins and the variables it was given, nothing of the editor.
TEST(CalcEvaluator, NoExtensions) {
  CalcEvaluator eval;
  for (const char* name : {"print", "console", "qsTr", "Qt"})
    EXPECT_FALSE(eval.Evaluate(QString::fromUtf8(name), 80).ok) << name;
  EXPECT_EQ(eval.Evaluate(QStringLiteral("Math.max(2,3)"), 80).text.toStdString(), "3 0x3");
}

}  // namespace
}  // namespace ORV
