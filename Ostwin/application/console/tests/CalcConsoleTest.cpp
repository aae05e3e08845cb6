// The console's rules as one table over a text buffer: each case runs its
// steps (type on the input line and press Enter, Enter on an earlier line,
// Enter over a selection) and compares the whole buffer afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <ostream>
#include <QStringList>
#include <string>
#include <vector>

#include "CalcConsole.h"

namespace ORV {
namespace {

constexpr int kBudgetMs = 200;

struct Step {
  QString type;            // appended to the input line first
  int line = -1;           // >= 0: the cursor goes to this line's start
  int from = -1, to = -1;  // >= 0: this range is selected
  int columns = 80;
};
Step Enter(const QString& s, int columns = 80) { return {s, -1, -1, -1, columns}; }
Step EnterOnLine(int line) { return {QString(), line}; }
Step EnterOnSelection(int from, int to) { return {QString(), -1, from, to}; }

struct Case {
  const char* name;
  QString start;
  std::vector<Step> steps;
  // The buffer's lines; a line ending in "*" matches any line it begins.
  QStringList expected;
};

bool LineMatches(const QString& line, const QString& pattern) {
  if (pattern.endsWith(u'*')) return line.startsWith(pattern.chopped(1));
  return line == pattern;
}

const QString kLong79 = QString(79, u'7');
const QString kLong80 = QString(80, u'8');
const QString kWide40 = QString(40, QChar(0xE9));  // 40 characters, 80 bytes in UTF-8

const std::vector<Case> kCases = {
    {"result then the last result", "", {Enter("1+2"), Enter("_*2")}, {"$1+2", "3 0x3", "$_*2", "6 0x6", ""}},
    {"variables persist", "", {Enter("a=5"), Enter("a*2")}, {"$a=5", "5 0x5", "$a*2", "10 0xa", ""}},
    {"syntax error keeps the last result",
     "",
     {Enter("1+2"), Enter("1+"), Enter("_")},
     {"$1+2", "3 0x3", "$1+", "ERROR: *", "$_", "3 0x3", ""}},
    {"run error shows the message without its kind",
     "",
     {Enter("nothere")},
     {"$nothere", "ERROR: nothere is not defined", ""}},
    {"thrown value is an error", "", {Enter("throw 'stop'")}, {"$throw 'stop'", "ERROR: stop", ""}},
    {"endless loop ends with an error",
     "",
     {Enter("while(true){}"), Enter("1")},
     {"$while(true){}", "ERROR: Interrupted*", "$1", "1 0x1", ""}},
    {"empty input line changes nothing", "", {Enter("")}, {""}},
    {"empty input line after results", "", {Enter("1+2"), Enter("")}, {"$1+2", "3 0x3", ""}},
    {"earlier $ line is copied, not evaluated", "", {Enter("1+2"), EnterOnLine(0)}, {"$1+2", "3 0x3", "1+2"}},
    {"copied line evaluates on the next Enter",
     "",
     {Enter("2*4"), EnterOnLine(0), Enter("")},
     {"$2*4", "8 0x8", "$2*4", "8 0x8", ""}},
    {"earlier result line is copied as it is",
     "",
     {Enter("16"), EnterOnLine(1)},
     {"$16", "16 0x10", "16 0x10"}},
    {"selection is copied with line feeds as spaces",
     "",
     {Enter("1+2"), EnterOnSelection(1, 6)},
     {"$1+2", "3 0x3", "1+2 3"}},
    {"selection of 79 bytes is copied", kLong79 + "\n", {EnterOnSelection(0, 79)}, {kLong79, kLong79}},
    {"selection of 80 bytes is ignored", kLong80 + "\n", {EnterOnSelection(0, 80)}, {kLong80, ""}},
    {"selection of 40 characters in 80 bytes is ignored",
     kWide40 + "\n",
     {EnterOnSelection(0, 40)},
     {kWide40, ""}},
    {"result lines are cut to the width", "", {Enter("'abcdefghij'", 6)}, {"$'abcdefghij'", "\"abcde", ""}},
    {"a width below 1 counts as 1", "", {Enter("12", 0)}, {"$12", "1", ""}},
    {"wide values take one element a line",
     "",
     {Enter("[10,20]", 8)},
     {"$[10,20]", "[", "    10 0", "    20 0", "]", ""}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CalcConsoleTable : public ::testing::TestWithParam<Case> {};

TEST_P(CalcConsoleTable, Buffer) {
  const Case& c = GetParam();
  GUI_EX::TextModel text;
  text.SetText(c.start);
  CalcConsole console(text, kBudgetMs);
  QElapsedTimer clock;
  clock.start();
  for (const Step& s : c.steps) {
    text.ClearSelection();
    text.Insert(text.GetLength(), s.type);
    text.SetCursor(text.GetLength());
    if (s.line >= 0) text.SetCursor(text.GetPos(s.line));
    if (s.from >= 0) text.SetSelection(s.from, s.to);
    console.Execute(s.columns);
  }
  // Every case, the endless loop included, ends well within a few budgets,
  // besides the start of its process (slow on a loaded machine, and bounded
  // by the console on its own).
  EXPECT_LT(clock.elapsed(), CalcProcess::kStartMs + 10 * kBudgetMs);
  const QStringList lines = text.GetText().split(u'\n');
  ASSERT_EQ(lines.size(), c.expected.size()) << text.GetText().toStdString();
  for (qsizetype i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(LineMatches(lines[i], c.expected[i]))
        << "line " << i << ": " << lines[i].toStdString() << " vs " << c.expected[i].toStdString();
  // After a change the cursor waits at the end of the input line.
  if (text.GetText() == c.start) return;
  EXPECT_EQ(text.GetCursor(), text.GetLength());
  EXPECT_FALSE(text.IsSelection());
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcConsoleTable, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

}  // namespace
}  // namespace ORV

namespace ORV {
namespace {

// Lines that once froze or ended the editor: a single built-in call that
// the engine cannot interrupt and that needs gigabytes, an allocation past
// the memory limit, an endless loop. Each ends as an error within the
// budget and the grace, says what happened, and the console goes on.
TEST(CalcConsole, RunawayLinesEndAsErrorsAndTheConsoleGoesOn) {
  struct Runaway {
    const char* line;
    std::vector<const char*> errors;  // how the result line may begin
  };
  // The string of 30 million nulls needs gigabytes: which of the budget and
  // the memory limit it reaches first follows the machine's speed.
  const Runaway cases[] = {
      {"JSON.stringify(new Array(3e7))",
       {"ERROR: Stopped after 1200 ms; variables cleared", "ERROR: Out of memory; variables cleared"}},
      {"new Array(1e8).fill(1)", {"ERROR: "}},
      {"for(;;){}", {"ERROR: Interrupted"}},
  };
  for (const Runaway& c : cases) {
    SCOPED_TRACE(c.line);
    GUI_EX::TextModel text;
    CalcConsole console(text, kBudgetMs);
    for (const QString& line : {QStringLiteral("a=7"), QString::fromUtf8(c.line), QStringLiteral("1+1")}) {
      text.Insert(text.GetLength(), line);
      text.SetCursor(text.GetLength());
      QElapsedTimer clock;
      clock.start();
      console.Execute(80);
      EXPECT_LT(clock.elapsed(), CalcProcess::kStartMs + kBudgetMs + CalcProcess::kGraceMs);
    }
    const QStringList lines = text.GetText().split(u'\n');
    ASSERT_EQ(lines.size(), 7) << text.GetText().toStdString();
    EXPECT_TRUE(std::any_of(c.errors.begin(), c.errors.end(), [&](const char* error) {
      return lines[3].startsWith(QString::fromUtf8(error));
    })) << lines[3].toStdString();
    EXPECT_EQ(lines[5], "2 0x2");
  }
}

}  // namespace
}  // namespace ORV

namespace ORV {
namespace {

// An evaluator program that cannot be started: the result line names it by
// its path and says why in a person's words, and every line says so again
// (the console goes on, nothing is left running).
TEST(CalcConsole, AnEvaluatorThatCannotStartIsNamedWithTheReason) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/folder");
  const QString plain = dir.path() + QStringLiteral("/plain");
  ASSERT_TRUE(QDir().mkdir(folder));
  QFile file(plain);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("1");
  file.close();
  const struct {
    const char* what;
    QString program;
    const char* why;
  } cases[] = {
      {"missing", dir.path() + QStringLiteral("/orvcalceval"), "there is no such file"},
      {"a folder", folder, "it is a folder, not a program"},
      {"not executable", plain, "the file may not be run (it is not executable)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GUI_EX::TextModel text;
    CalcConsole console(text, kBudgetMs, c.program);
    for (const char* line : {"1+2", "3"}) {
      text.Insert(text.GetLength(), QString::fromUtf8(line));
      text.SetCursor(text.GetLength());
      console.Execute(80);
    }
    const QString error =
        QStringLiteral("ERROR: The calculator's evaluator program %1 could not be started: %2.")
            .arg(c.program, QString::fromUtf8(c.why));
    EXPECT_EQ(text.GetText().toStdString(), ("$1+2\n" + error + "\n$3\n" + error + "\n").toStdString());
  }
}

}  // namespace
}  // namespace ORV
