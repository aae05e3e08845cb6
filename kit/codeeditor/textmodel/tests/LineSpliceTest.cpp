// Splices of long lines against QString's own insert and remove, at both
// ends, in the middle and at random places, through copies that share the
// line (which must keep their text); and what they cost: no allocation
// while the room lasts, nothing moved at the ends.
#include <gtest/gtest.h>

#include <random>

#include "LineSplice.h"

namespace {

using namespace GUI_EX;

QString Letters(qsizetype n) {
  QString s(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i) s[i] = QChar(char16_t(u'a' + i % 26));
  return s;
}

TEST(LineSplice, EditsAsQStringDoesKeepingSharedCopies) {
  std::mt19937 random(11);
  QString expected = Letters(kRoomyLine + 5000);
  QString line = expected;
  MakeRoomy(line);
  for (int step = 0; step < 20000; ++step) {
    const qsizetype size = expected.size();
    const int kind = step % 4;
    const qsizetype at = kind == 0 ? 0 : kind == 1 ? size : qsizetype(random() % (size + 1));
    if (random() % 2) {
      const QString text = QString::number(step);
      expected.insert(at, text);
      SpliceIn(line, at, text);
    } else {
      const qsizetype count = std::min<qsizetype>(random() % 6, size - at);
      expected.remove(at, count);
      SpliceOut(line, at, count);
    }
    if (step % 997 == 0) {
      // A copy shares the line; the next splice must leave it as it was.
      const QString copy = line;
      const QString before = expected;
      expected.insert(3, QStringLiteral("zz"));
      SpliceIn(line, 3, QStringLiteral("zz"));
      ASSERT_EQ(copy, before) << step;
    }
    ASSERT_EQ(line.size(), expected.size()) << step;
  }
  EXPECT_EQ(line, expected);
  EXPECT_EQ(line.utf16()[line.size()], 0) << "the line stays terminated";
  // A piece of the line put into the line itself.
  const QString piece = line.mid(100, 40);
  expected.insert(5, piece);
  SpliceIn(line, 5, QStringView(line).mid(100, 40));
  EXPECT_EQ(line, expected);
}

TEST(LineSplice, KeysAtTheEndsMoveNothingAndNoKeyAllocates) {
  QString line = Letters(1 << 20);
  MakeRoomy(line);
  const struct {
    const char* where;
    qsizetype at;  // -1: the end
    long long movedAtMost;
  } places[] = {{"start", 0, 0}, {"end", -1, 0}, {"middle", qsizetype(1) << 19, 2 * 100 * ((1 << 19) + 200)}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.where);
    const SpliceCounts before = LineSpliceCounts();
    for (int k = 0; k < 100; ++k) {
      // A key and its Backspace (or Delete) at the same place: two splices.
      const qsizetype at = p.at < 0 ? line.size() : p.at;
      SpliceIn(line, at, QStringLiteral("x"));
      SpliceOut(line, at, 1);
    }
    EXPECT_EQ(LineSpliceCounts().allocations, before.allocations);
    EXPECT_LE(LineSpliceCounts().moved - before.moved, p.movedAtMost);
  }
  EXPECT_EQ(line, Letters(1 << 20));
}

}  // namespace
