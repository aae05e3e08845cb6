// Key scripts of the plain multi-line editor: keys in, text, caret ('|') and
// anchor ('^') out.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "EditorScript.h"
#include "LineEdit.h"

using namespace Upp;
using GUI_EX::LineEdit;
using kittest::KeyCase;
using kittest::LoadScript;
using kittest::RunKeys;
using kittest::ShowScript;

namespace {

// An editor of `rows` text rows, 400 pixels wide.
void SizeRows(LineEdit& e, int rows) {
  // Measures the frame first, at 400 by 400, as the widget height less the view height GetSize
  // gives; then sizes the widget to hold exactly rows cells. With a 4-pixel frame and 16-pixel
  // cells, 10 rows give 164 pixels. SyncLayout after each resize brings the view size up to date.
  e.resize(400, 400);
  e.SyncLayout();
  const int frames = e.height() - e.GetSize().height();
  e.resize(400, frames + rows * e.GetFontSize().height());
  e.SyncLayout();
}

const dword kCtrlY = K_CTRL_('Y'), kCtrlZ = K_CTRL_('Z'), kCtrlL = K_CTRL_('L');

TEST(LineEditKeyTest, ScriptsGiveTextCaretAndSelection) {
  const KeyCase cases[] = {
      {"home goes to the first non-blank", "    abc|", {K_HOME}, "    |abc"},
      {"home again goes to the line start", "    abc|", {K_HOME, K_HOME}, "|    abc"},
      {"home on a blank line goes past the blanks", "  |  ", {K_HOME}, "    |"},
      {"home twice on a blank line", "  |  ", {K_HOME, K_HOME}, "|    "},
      {"down through a short line keeps the goal column",
       "0123456789|ab\nabc\n0123456789ab",
       {K_DOWN},
       "0123456789ab\nabc|\n0123456789ab"},
      {"down again returns to the goal column",
       "0123456789|ab\nabc\n0123456789ab",
       {K_DOWN, K_DOWN},
       "0123456789ab\nabc\n0123456789|ab"},
      {"up keeps the goal column as well", "ab\n0123|\nabcdef", {K_UP, K_DOWN}, "ab\n0123|\nabcdef"},
      {"a tab counts to its stop for the goal column", "\tx|\n12345678", {K_DOWN}, "\tx\n12345|678"},
      {"left and right stop at the ends", "|ab", {K_LEFT, K_RIGHT, K_RIGHT, K_RIGHT}, "ab|"},
      {"shift extends the selection", "a|bcd", {K_SHIFT | K_RIGHT, K_SHIFT | K_RIGHT}, "a^bc|d"},
      {"shift+end selects to the line end", "a|bcd\nxy", {K_SHIFT | K_END}, "a^bcd|\nxy"},
      {"a move without shift drops the selection", "a^bc|d", {K_LEFT}, "ab|cd"},
      {"ctrl+home and ctrl+end", "ab\nc|d\nef", {K_CTRL | K_END, K_SHIFT | K_CTRL | K_HOME}, "|ab\ncd\nef^"},
      {"ctrl+right to the next word", "|one two", {K_CTRL | K_RIGHT}, "one |two"},
      {"ctrl+left to the previous word", "one two|", {K_CTRL | K_LEFT}, "one |two"},
      {"typing inserts at the caret", "a|c", {'b'}, "ab|c"},
      {"typing replaces the selection", "a^bc|d", {'x'}, "ax|d"},
      {"insert: typing replaces the character", "ab|cd", {K_INSERT, 'x'}, "abx|d"},
      {"insert: at the line end typing inserts", "abcd|\nz", {K_INSERT, 'x'}, "abcdx|\nz"},
      {"insert: enter never overwrites", "ab|cd", {K_INSERT, K_ENTER}, "ab\n|cd"},
      {"insert pressed twice types over nothing", "ab|cd", {K_INSERT, K_INSERT, 'x'}, "abx|cd"},
      {"enter splits the line", "ab|cd", {K_ENTER}, "ab\n|cd"},
      {"delete removes the character at the caret", "a|bc", {K_DELETE}, "a|c"},
      {"delete at the end does nothing", "abc|", {K_DELETE}, "abc|"},
      {"delete joins lines", "ab|\ncd", {K_DELETE}, "ab|cd"},
      {"backspace removes the character before", "ab|c", {K_BACKSPACE}, "a|c"},
      {"backspace removes a selection only", "a^bc|d", {K_BACKSPACE}, "a|d"},
      {"backspace at the start does nothing", "|ab", {K_BACKSPACE}, "|ab"},
      {"ctrl+a selects all", "a|b\ncd", {K_CTRL_A}, "^ab\ncd|"},
      {"ctrl+l cuts the line", "one\ntw|o\nthree", {kCtrlL}, "one\n|three"},
      {"ctrl+l with a selection inside a line cuts the line", "one\nt^wo|\nthree", {kCtrlL}, "one\n|three"},
      {"ctrl+l with a selection over two lines cuts the selection",
       "o^ne\ntw|o\nthree",
       {kCtrlL},
       "o|o\nthree"},
      {"ctrl+l on the last line", "one\ntw|o", {kCtrlL}, "one\n|"},
      {"ctrl+z undoes one key", "ab|", {'c', 'd', kCtrlZ}, "abc|"},
      {"ctrl+y redoes", "ab|", {'c', 'd', kCtrlZ, kCtrlZ, kCtrlY}, "abc|"},
      {"ctrl+y does not cut the line", "one\ntw|o", {kCtrlY}, "one\ntw|o"},
      {"shift+tab aligns with the sign above", "abc = 1\nx=|", {K_SHIFT | K_TAB}, "abc = 1\nx   =|"},
      {"shift+tab on the first line does nothing", "x=|", {K_SHIFT | K_TAB}, "x=|"},
      {"shift+tab at column 0 does nothing", "abc = 1\n|x", {K_SHIFT | K_TAB}, "abc = 1\n|x"},
      {"tab is typed", "a|b", {K_TAB}, "a\t|b"},
  };
  // Each case gets a new 10-row editor, so no goal column, overwrite mode or undo history carries
  // over from the case before.
  for (const KeyCase& c : cases) {
    LineEdit e;
    SizeRows(e, 10);
    LoadScript(e, QString::fromUtf8(c.before));
    RunKeys(e, c.keys);
    EXPECT_EQ(ShowScript(e).toStdString(), c.after) << c.name;
  }
}

TEST(LineEditKeyTest, CutLineFillsTheClipboardAndCtrlYLeavesIt) {
  LineEdit e;
  SizeRows(e, 10);
  // The clipboard is preset so the test shows Ctrl+Y leaving it alone, while Ctrl+L replaces it
  // with the cut line and its newline.
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  LoadScript(e, QStringLiteral("one\ntw|o\nthree"));
  e.Key(K_CTRL_('Y'), 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  e.Key(K_CTRL_('L'), 1);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("two\n"));
  // After the cut the caret stands at the start of "three", so pasting puts the line back in place
  // with the caret after it.
  e.Key(K_CTRL_('V'), 1);
  EXPECT_EQ(ShowScript(e), QStringLiteral("one\ntwo\n|three"));
}

TEST(LineEditKeyTest, ReadOnlyRefusesEditingButMoves) {
  LineEdit e;
  SizeRows(e, 10);
  LoadScript(e, QStringLiteral("ab|cd"));
  e.SetReadOnly();
  // Typing, Delete, Backspace and Ctrl+L change nothing; only Right moves the caret, from 2 to 3.
  RunKeys(e, {'x', K_DELETE, K_BACKSPACE, K_CTRL_('L'), K_RIGHT});
  EXPECT_EQ(ShowScript(e), QStringLiteral("abc|d"));
}

QString KeyLines(int n) {
  QStringList l;
  for (int i = 0; i < n; i++) l << QStringLiteral("line %1").arg(i);
  return l.join(QLatin1Char('\n'));
}

TEST(LineEditKeyTest, PageDownMovesTheViewLessTwoLinesAndAtLeastTwo) {
  struct {
    int rows, line;
  } cases[] = {{3, 2}, {4, 2}, {30, 28}};
  for (const auto& c : cases) {
    LineEdit e;
    SizeRows(e, c.rows);
    e.SetText(KeyLines(100));
    e.Key(K_PAGEDOWN, 1);
    EXPECT_EQ(e.GetColumnLine(e.GetCursor()).y(), c.line) << c.rows << " rows";
    EXPECT_EQ(e.GetFirstVisibleLine(), c.line) << c.rows << " rows";
    e.Key(K_PAGEUP, 1);
    EXPECT_EQ(e.GetColumnLine(e.GetCursor()).y(), 0) << c.rows << " rows";
  }
}

TEST(LineEditKeyTest, CtrlUpDownScrollWithoutMovingTheCaret) {
  LineEdit e;
  SizeRows(e, 5);
  e.SetText(KeyLines(20));
  e.PlaceCaret(e.Text().GetPos(2) + 1);
  e.Key(K_CTRL | K_DOWN, 1);
  e.Key(K_CTRL | K_DOWN, 1);
  EXPECT_EQ(e.GetFirstVisibleLine(), 2);
  EXPECT_EQ(e.GetCursor(), e.Text().GetPos(2) + 1);
  e.Key(K_CTRL | K_UP, 1);
  EXPECT_EQ(e.GetFirstVisibleLine(), 1);
  EXPECT_EQ(e.GetCursor(), e.Text().GetPos(2) + 1);
}

TEST(LineEditKeyTest, KeyEventsAndInputMethodTextArriveAsTyping) {
  LineEdit e;
  SizeRows(e, 5);
  e.show();
  e.SetFocus();
  QTest::keyClicks(&e, QStringLiteral("ab"));
  // Shift+Left selects the typed "b", so the committed text replaces it.
  QTest::keyClick(&e, Qt::Key_Left, Qt::ShiftModifier);
  QInputMethodEvent im;
  im.setCommitString(QStringLiteral("\u00e9\u4e2d"));
  // The commit arrives as typing U+00E9 then U+4E2D, leaving "a" and both characters with the
  // caret after them.
  QGuiApplication::sendEvent(&e, &im);
  EXPECT_EQ(ShowScript(e), QStringLiteral("a\u00e9\u4e2d|"));
  // Every key is its own undo step.
  e.Key(K_CTRL_('Z'), 1);
  // Undo takes back only U+4E2D; the replaced "b" stays gone.
  EXPECT_EQ(e.GetText(), QStringLiteral("a\u00e9"));
}

// The menu's accelerators are looked up by building the menu: a key
// release is none, so typing builds no menu; Ctrl+Z still runs Undo.
TEST(LineEditKeyTest, TypingBuildsNoMenu) {
  LineEdit e;
  SizeRows(e, 5);
  int built = 0;
  // Counts each build of the bar while still building the standard one, so its accelerators exist.
  e.WhenBar = [&](GUI_EX::BarEx& bar) {
    built++;
    e.StdBar(bar);
  };
  QTest::keyClicks(&e, QStringLiteral("ab"));
  QTest::keyClick(&e, Qt::Key_Return);
  EXPECT_EQ(e.GetText(), QStringLiteral("ab\n"));
  // Counted before Ctrl+Z: only typing and Return must build no menu.
  EXPECT_EQ(built, 0);
  QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(e.GetText(), QStringLiteral("ab"));
}

// Characters above U+FFFF are two UTF-16 units in the text; keys, input
// method text, moves and deletions take them whole, and the bytes of the
// text outside the edit come back as they were read (invalid ones too).
TEST(LineEditKeyTest, CharactersAboveUffffAreNeverSplit) {
  const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");  // U+1F600
  const QString rare = QString::fromUtf8("\xf0\xb0\x81\x9a");   // U+3005A, whose bits read as Ctrl+Z
  struct Step {
    // Key sends a real key click, Typed a key press with no key code carrying text, InputMethod a
    // committed input method string.
    enum { Key, Typed, InputMethod } kind;
    Qt::Key key;
    QString text;
  };
  auto key = [](Qt::Key k) { return Step{Step::Key, k, {}}; };
  auto typed = [](const QString& t) { return Step{Step::Typed, Qt::Key_unknown, t}; };
  auto im = [](const QString& t) { return Step{Step::InputMethod, Qt::Key_unknown, t}; };
  struct Case {
    const char* name;
    const char* bytes;
    std::vector<Step> steps;
    const char* after;
  };
  // In the last case the first Right passes the leading invalid byte and the second the whole
  // character, so Backspace erases that character alone.
  const Case cases[] = {
      {"Backspace after it",
       "a\xf0\x9f\x98\x80"
       "b",
       {key(Qt::Key_End), key(Qt::Key_Left), key(Qt::Key_Backspace)},
       "ab"},
      {"Delete before it",
       "a\xf0\x9f\x98\x80"
       "b",
       {key(Qt::Key_Right), key(Qt::Key_Delete)},
       "ab"},
      {"Right steps over it",
       "a\xf0\x9f\x98\x80"
       "b",
       {key(Qt::Key_Right), key(Qt::Key_Right), typed("x")},
       "a\xf0\x9f\x98\x80xb"},
      {"Left steps over it",
       "a\xf0\x9f\x98\x80"
       "b",
       {key(Qt::Key_End), key(Qt::Key_Left), key(Qt::Key_Left), typed("x")},
       "ax\xf0\x9f\x98\x80"
       "b"},
      {"typed in one key",
       "ab",
       {key(Qt::Key_Right), typed(emoji)},
       "a\xf0\x9f\x98\x80"
       "b"},
      {"committed by an input method, not taken for Ctrl+Z",
       "a",
       {key(Qt::Key_End), typed("b"), im(rare)},
       "ab\xf0\xb0\x81\x9a"},
      {"invalid bytes around an edit stay",
       "\xff\xf0\x9f\x98\x80\xfe",
       {key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Backspace)},
       "\xff\xfe"},
  };
  for (const Case& c : cases) {
    LineEdit e;
    SizeRows(e, 3);
    e.show();
    // Loads raw bytes, so invalid ones reach the editor unchanged.
    e.Text().SetBytes(c.bytes);
    for (const Step& step : c.steps) {
      if (step.kind == Step::Key) {
        QTest::keyClick(&e, step.key);
      } else if (step.kind == Step::Typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, step.text);
        QGuiApplication::sendEvent(&e, &press);
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(step.text);
        QGuiApplication::sendEvent(&e, &commit);
      }
    }
    // Compared as space-separated hex, so a failure names each byte.
    EXPECT_EQ(QByteArray::fromStdString(e.Text().GetBytes()).toHex(' '), QByteArray(c.after).toHex(' '))
        << c.name;
  }
}

}  // namespace
