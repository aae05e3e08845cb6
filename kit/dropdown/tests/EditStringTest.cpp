// The one-line edit field of the drop-down list's edit mode: typing and
// editing keys against the text and the caret, WhenAction on changes only,
// and the keys it leaves to its owner.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include <vector>

#include "AllocationWatch.h"
#include "EditString.h"
#include "Font.h"
#include "MouseInput.h"
#include "SkinProbe.h"

namespace Upp {
namespace {

TEST(EditStringTest, KeysEditTheTextAtTheCaret) {
  struct Case {
    const char* name;
    std::vector<dword> keys;
    const char* text;
    int cursor;
    int actions;
  };
  const Case cases[] = {
      {"typing appends at the end", {'x', 'y'}, "abcxy", 5, 2},
      {"Backspace at the end", {K_BACKSPACE}, "ab", 2, 1},
      {"Backspace at the start does nothing", {K_HOME, K_BACKSPACE}, "abc", 0, 0},
      {"Delete at the end does nothing", {K_DELETE}, "abc", 3, 0},
      {"Home then Delete", {K_HOME, K_DELETE}, "bc", 0, 1},
      {"Left then type", {K_LEFT, 'Z'}, "abZc", 3, 1},
      {"Left stops at the start", {K_LEFT, K_LEFT, K_LEFT, K_LEFT}, "abc", 0, 0},
      {"Right stops at the end", {K_HOME, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT}, "abc", 3, 0},
      {"End after Home", {K_HOME, K_END, '!'}, "abc!", 4, 1},
      {"a character past Latin-1", {0x20AC}, "abc\xe2\x82\xac", 4, 1},
  };
  for (const Case& c : cases) {
    EditString e;
    e.SetText(QStringLiteral("abc"));
    int actions = 0;
    e.WhenAction = [&] { ++actions; };
    for (dword k : c.keys) EXPECT_TRUE(e.Key(k, 1)) << c.name;
    EXPECT_EQ(e.GetText(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(e.GetCursor(), c.cursor) << c.name;
    EXPECT_EQ(actions, c.actions) << c.name;
    EXPECT_EQ(e.GetData().ToString(), e.GetText()) << c.name;
  }
}

TEST(EditStringTest, LeavesControlKeysAndReadOnlyTypingToItsOwner) {
  EditString e;
  e.SetText(QStringLiteral("abc"));
  for (dword k : {dword(K_ENTER), dword(K_ESCAPE), dword(K_UP), dword(9)}) EXPECT_FALSE(e.Key(k, 1)) << k;
  e.SetReadOnly();
  EXPECT_FALSE(e.Key('x', 1));
  EXPECT_EQ(e.GetText(), QStringLiteral("abc"));
}

// A click puts the caret at the character boundary nearest it, and typing
// goes there, however long the text: the field never scrolls, so a paint
// and a click cost the characters up to the field's width and the click,
// not the whole text (laying out 200,000 characters, or measuring every
// prefix of them, takes minutes). What the paints and the click allocate
// is counted where the sanitizers watch it: as little for 200,000
// characters as for five.
TEST(EditStringTest, AClickPlacesTheCaretWhateverTheTextsLength) {
  // Two pictures of the field and the click's events, beside a few short
  // strings: a layout of the whole text alone would take megabytes.
  constexpr std::size_t kMostAllocated = std::size_t{256} << 10;
  const int advance = QFontMetrics(StdFont()).horizontalAdvance(QStringLiteral("W"));
  for (const int length : {5, 200000}) {
    SCOPED_TRACE(length);
    kittest::Host host(QSize(300, 60));
    EditString e;
    host.Place(e, QRect(10, 10, 200, 22));
    e.SetText(QString(length, QLatin1Char('W')));
    ASSERT_TRUE(host.Activate());
    kittest::MouseInput mouse(host);
    ResetLargestAllocation();
    e.grab();
    // A little right of the boundary after the third character.
    mouse.Click(QPoint(10 + 2 + 3 * advance + advance / 4, 20));
    e.grab();
    EXPECT_LT(AllocatedBytes(), kMostAllocated);
    EXPECT_EQ(e.GetCursor(), 3);
    QTest::keyClick(&e, Qt::Key_X);
    EXPECT_EQ(e.GetText().left(5), QStringLiteral("WWWxW"));
    EXPECT_EQ(e.GetText().size(), length + 1);
  }
}

}  // namespace
}  // namespace Upp
