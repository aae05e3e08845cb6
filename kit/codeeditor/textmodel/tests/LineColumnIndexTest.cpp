// The long-line column index against the plain walk of TextColumns, over
// lines of tabs, wide characters and characters above U+FFFF, and through
// edits at the start, middle and end that shift columns by whole tab stops
// or not.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "LineColumnIndex.h"
#include "TextColumns.h"

namespace {

using GUI_EX::LineColumnIndex;

void ExpectLikeTheWalk(const LineColumnIndex& index, const QString& line, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(index.Width(), GUI_EX::ColumnOfIndex(line, int(line.size()), 4));
  for (int i = 0; i <= line.size(); i += 97)
    ASSERT_EQ(index.Column(line, i), GUI_EX::ColumnOfIndex(line, i, 4)) << i;
  for (int c = 0; c <= index.Width() + 2; c += 89)
    ASSERT_EQ(index.Index(line, c), GUI_EX::IndexAtColumn(line, c, 4)) << c;
}

// A line of random pieces (and a tab at one in `tabEvery` of them, if not
// 0) through 60 random edits, each checked against the walk.
void FollowEdits(const std::vector<QString>& pieces, int tabEvery) {
  std::mt19937 random(7);
  auto text = [&](int n) {
    QString s;
    while (s.size() < n)
      s += tabEvery > 0 && random() % tabEvery == 0 ? QStringLiteral("\t") : pieces[random() % pieces.size()];
    return s;
  };
  QString line = text(20000);
  LineColumnIndex index(line, 4);
  ExpectLikeTheWalk(index, line, "built");
  for (int step = 0; step < 60; step++) {
    // Edits start and end between characters, as the text model's do.
    auto boundary = [&](int i) { return i > 0 && i < line.size() && line[i].isLowSurrogate() ? i - 1 : i; };
    const int at = boundary(step % 3 == 0   ? 0
                            : step % 3 == 1 ? int(line.size())
                                            : int(random() % line.size()));
    const int removed = boundary(std::min<int>(at + int(random() % 40), int(line.size()))) - at;
    const QString inserted = text(int(random() % 30));
    const int oldEnd = GUI_EX::ColumnOfIndex(line, at + std::max(removed, 0), 4);
    line.replace(at, std::max(removed, 0), inserted);
    index.Edit(line, at, std::max(removed, 0), int(inserted.size()), oldEnd);
    ExpectLikeTheWalk(index, line, "edited");
  }
}

TEST(LineColumnIndex, FollowsEditsAsTheWalkWould) {
  FollowEdits({QStringLiteral("abc"), QStringLiteral("\t"), QString::fromUtf16(u"\x4E2D"),
               QString::fromUtf16(u"\xD83D\xDE00"), QStringLiteral("x")},
              0);
}

// The first tab behind an edit some marks further on, and none at all.
TEST(LineColumnIndex, FollowsEditsWithTabsFarApartOrNone) {
  const std::vector<QString> pieces{QStringLiteral("abc"), QString::fromUtf16(u"\x4E2D"),
                                    QString::fromUtf16(u"\xD83D\xDE00"), QStringLiteral("x")};
  for (const int tabEvery : {3000, 0}) {
    SCOPED_TRACE(tabEvery);
    FollowEdits(pieces, tabEvery);
  }
}

}  // namespace
