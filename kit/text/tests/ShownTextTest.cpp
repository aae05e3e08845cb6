// The one rule of a single line: the first pixels + 1 characters of a text,
// never half a character; from UTF-8 the same as from the decoded text,
// reading no more of the bytes than that prefix needs.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <string>
#include <string_view>

#include "ShownText.h"

namespace {

using GUI_EX::ShownText;

struct Case {
  const char* what;
  std::string utf8;
  int pixels;
  QString shown;
};

QString Repeat(const QString& s, int n) { return s.repeated(n); }

TEST(ShownTextTest, KeepsThePixelsPlusOneFirstCharactersWhole) {
  const QString euro = QString::fromUtf8("\xe2\x82\xac");
  const QString clef = QString::fromUtf8("\xf0\x9d\x84\x9e");  // two UTF-16 units
  const Case cases[] = {
      {"shorter than the line", "name", 10, "name"},
      {"as long as the line holds", "abcdef", 5, "abcdef"},
      {"cut after pixels + 1", "abcdefgh", 5, "abcdef"},
      {"no pixels: one character", "abc", 0, "a"},
      {"less than none: one character", "abc", -7, "a"},
      {"empty", "", 100, ""},
      {"three-byte characters", Repeat(euro, 50).toStdString(), 9, Repeat(euro, 10)},
      {"a pair is not split", "abc\xf0\x9d\x84\x9e", 3, "abc"},
      {"a pair that fits whole",
       "ab\xf0\x9d\x84\x9e"
       "c",
       3, "ab" + clef},
      {"pairs only", Repeat(clef, 20).toStdString(), 4, Repeat(clef, 2)},
      // The bytes taken from UTF-8 end inside a character: it lies past
      // the cut.
      {"mixed widths", "a" + Repeat(euro, 40).toStdString(), 6, "a" + Repeat(euro, 6)},
      {"damaged bytes decode as the whole would",
       "ab\xff\xfe"
       "cdef",
       4,
       QString::fromUtf8("ab\xff\xfe"
                         "c")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShownText(std::string_view(c.utf8), c.pixels), c.shown);
    EXPECT_EQ(ShownText(QString::fromUtf8(c.utf8.data(), qsizetype(c.utf8.size())), c.pixels), c.shown);
  }
}

TEST(ShownTextTest, AWholeLineByDefault) {
  const std::string name(std::size_t{1} << 20, 'n');
  EXPECT_EQ(ShownText(std::string_view(name)).size(), GUI_EX::kWidestLine + 1);
  EXPECT_EQ(ShownText(QString::fromStdString(name)).size(), GUI_EX::kWidestLine + 1);
}

// A name of a gigabyte whose bytes past the first 64 KiB cannot be read:
// the rule reads only the start (a read beyond it ends the test).
TEST(ShownTextTest, ReadsOnlyTheStartOfAHugeText) {
  constexpr std::size_t kClaimed = std::size_t{1} << 30, kReadable = std::size_t{1} << 16;
  void* area = mmap(nullptr, kClaimed, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(area, MAP_FAILED);
  ASSERT_EQ(mprotect(area, kReadable, PROT_READ | PROT_WRITE), 0);
  char* bytes = static_cast<char*>(area);
  for (std::size_t i = 0; i < kReadable; ++i) bytes[i] = char('a' + i % 26);
  const QString shown = ShownText(std::string_view(bytes, kClaimed), 2000);
  EXPECT_EQ(shown.size(), 2001);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("abcdefghijklmnopqrstuvwxyzab")));
  munmap(area, kClaimed);
}

}  // namespace
