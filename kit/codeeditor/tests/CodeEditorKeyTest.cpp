// Key scripts of the code editor: indentation, braces, words, brackets and
// find, keys in, text, caret ('|') and anchor ('^') out; its menu and its
// serialisation.
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "CodeEditor.h"
#include "EditorScript.h"

using namespace Upp;
using kittest::KeyCase;
using kittest::LoadScript;
using kittest::RunKeys;
using kittest::ShowScript;

namespace {

// Each case loads a script in which '|' marks the caret and '^' the anchor, runs its keys, and
// compares the shown script with the expected one.
TEST(CodeEditorKeyTest, ScriptsGiveTextCaretAndSelection) {
  const KeyCase cases[] = {
      {"enter after an opening brace adds a tab", "\tif (a) {|", {K_ENTER}, "\tif (a) {\n\t\t|"},
      {"enter after a brace in space indentation adds spaces",
       "    if (a) {|",
       {K_ENTER},
       "    if (a) {\n        |"},
      {"enter keeps the indentation", "\tx;|", {K_ENTER}, "\tx;\n\t|"},
      {"enter inside an open round bracket aligns after it", "\tcall(a,|", {K_ENTER}, "\tcall(a,\n\t     |"},
      {"enter inside the leading blanks adds nothing", "  |  x", {K_ENTER}, "  \n|  x"},
      {"enter replaces a selection", "a^bc|d", {K_ENTER}, "a\n|d"},
      {"a closing brace on a blank line takes the block's indentation",
       "\tif (a) {\n\t\tx;\n\t\t|",
       {'}'},
       "\tif (a) {\n\t\tx;\n\t}|"},
      {"a closing brace after text is typed as it is", "\tif (a) {\n\t\tx;|", {'}'}, "\tif (a) {\n\t\tx;}|"},
      {"tab indents the selected lines", "^ab\ncd\n|", {K_TAB}, "^\tab\n\tcd\n|"},
      {"shift+tab removes spaces and the tab after them",
       "^  \tab\n  \tcd\n|",
       {K_SHIFT | K_TAB},
       "^ab\ncd\n|"},
      {"shift+tab removes at most a tab size of spaces", "^        ab\n|", {K_SHIFT | K_TAB}, "^    ab\n|"},
      {"ctrl+backspace removes the word at the text start", "word|", {K_CTRL | K_BACKSPACE}, "|"},
      {"ctrl+backspace removes blanks", "ab   |cd", {K_CTRL | K_BACKSPACE}, "ab|cd"},
      {"ctrl+delete removes the identifier", "|abc def", {K_CTRL | K_DELETE}, "| def"},
      {"ctrl+right stops at the end of an identifier", "|ab.cd", {K_CTRL | K_RIGHT}, "ab|.cd"},
      {"ctrl+left stops at the start of an identifier", "ab.cd|", {K_CTRL | K_LEFT}, "ab.|cd"},
      {"ctrl+] jumps past the partner", "|(a(b)c) x", {K_CTRL | (K_DELTA + ']')}, "(a(b)c)| x"},
      {"ctrl+[ jumps back to the partner", "(a(b)c)| x", {K_CTRL | (K_DELTA + '[')}, "|(a(b)c) x"},
      {"shift+ctrl+] extends", "|(a) x", {K_SHIFT | K_CTRL | (K_DELTA + ']')}, "^(a)| x"},
      {"ctrl+f3 selects the word at the caret", "|foo bar foo", {K_CTRL | K_F3}, "^foo| bar foo"},
      {"ctrl+f3 again goes on to the next", "|foo bar foo", {K_CTRL | K_F3, K_CTRL | K_F3}, "foo bar ^foo|"},
      {"ctrl+shift+f3 finds the selection backwards",
       "foo bar ^foo|",
       {K_SHIFT_CTRL | K_F3},
       "^foo| bar foo"},
      {"f3 does nothing", "a|b", {K_F3}, "a|b"},
      {"a bracket replaces the selection without enclose", "^ab|", {'('}, "(|"},
      {"ctrl+y redoes here too", "ab|", {'c', K_CTRL_('Z'), K_CTRL_('Y')}, "abc|"},
      {"ctrl+l cuts the line here too", "one\ntw|o\nthree", {K_CTRL_('L')}, "one\n|three"},
  };
  for (const KeyCase& c : cases) {
    CodeEditor e;
    // The editor gets a size and a finished layout before any key is run.
    e.resize(400, 300);
    e.SyncLayout();
    LoadScript(e, QString::fromUtf8(c.before));
    RunKeys(e, c.keys);
    EXPECT_EQ(ShowScript(e).toStdString(), c.after) << c.name;
  }
}

// With enclose on, a bracket or a quote wraps the selection in its pair and leaves the caret after
// the closing one.
TEST(CodeEditorKeyTest, EncloseWrapsTheSelectionWhenSwitchedOn) {
  const struct {
    dword key;
    const char* after;
  } cases[] = {{'(', "x(ab)|y"}, {'[', "x[ab]|y"}, {'{', "x{ab}|y"}, {'"', "x\"ab\"|y"}};
  for (const auto& c : cases) {
    CodeEditor e;
    e.SetEnclose(true);
    LoadScript(e, QStringLiteral("x^ab|y"));
    e.Key(c.key, 1);
    EXPECT_EQ(ShowScript(e).toStdString(), c.after);
  }
}

// With enclose on, '/', Ctrl+'/' and '*' toggle comments on the selected lines, or enclose a
// selection that lies within one line.
TEST(CodeEditorKeyTest, CommentTogglesWithEncloseSwitchedOn) {
  const KeyCase cases[] = {
      {"slash comments each line", "^ab\ncd\n|x", {'/'}, "^//ab\n//cd\n|x"},
      {"slash again removes them", "^//ab\n//cd\n|x", {'/'}, "^ab\ncd\n|x"},
      {"slash adds where one line lacks them", "^//ab\ncd|", {'/'}, "^////ab\n//cd|"},
      {"within one line both enclose", "a^bc|d", {'/'}, "a/*bc*/|d"},
      {"ctrl+slash makes a star block",
       "^ab\ncd\n|x",
       {K_CTRL | (K_DELTA + '/')},
       "^/*\n * ab\n * cd\n */\n|x"},
      {"ctrl+slash removes the star block",
       "^/*\n * ab\n * cd\n */\n|x",
       {K_CTRL | (K_DELTA + '/')},
       "^ab\ncd\n|x"},
      {"star puts the lines between markers", "^ab\ncd\n|x", {'*'}, "^/*\nab\ncd\n*/\n|x"},
      {"star removes the markers", "^/*\nab\ncd\n*/\n|x", {'*'}, "^ab\ncd\n|x"},
  };
  for (const KeyCase& c : cases) {
    CodeEditor e;
    e.SetEnclose(true);
    LoadScript(e, QString::fromUtf8(c.before));
    RunKeys(e, c.keys);
    EXPECT_EQ(ShowScript(e).toStdString(), c.after) << c.name;
  }
}

// Selection "b" and clipboard "x": Cut, Copy, Erase and Paste are enabled, while Undo and Redo
// have nothing to do yet.
TEST(CodeEditorKeyTest, MenuItemsFollowTheEditorStateWithTheirKeysAndImages) {
  CodeEditor e;
  LoadScript(e, QStringLiteral("a^b|c"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  GUI_EX::BarEx bar;
  e.CodeEditorMenu(bar);
  struct Item {
    std::string text;
    bool enabled;
    std::string hint;
    bool image;
    bool operator==(const Item&) const = default;
  };
  std::vector<Item> items;
  // Separators are skipped so that the items line up with the expected list.
  for (int i = 0; i < int(bar.items.size()); i++)
    if (!bar.items[size_t(i)].separator) {
      const auto& l = bar.items[size_t(i)].label;
      items.push_back({l.text.toStdString(), l.enabled, bar.GetKeyHint(i).toStdString(), l.HasImage()});
    }
  const std::vector<Item> expected = {{"Undo", false, "Ctrl+Z", false},     {"Redo", false, "Ctrl+Y", false},
                                      {"Cut", true, "Ctrl+X", true},        {"Copy", true, "Ctrl+C", true},
                                      {"Paste", true, "Ctrl+V", true},      {"Erase", true, "Del", true},
                                      {"Select all", true, "Ctrl+A", false}};
  // Compares only up to the shorter list so that a count mismatch cannot index past either one;
  // the sizes are checked afterwards.
  for (size_t i = 0; i < std::min(items.size(), expected.size()); i++) {
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].enabled, expected[i].enabled) << expected[i].text;
    EXPECT_EQ(items[i].hint, expected[i].hint) << expected[i].text;
    EXPECT_EQ(items[i].image, expected[i].image) << expected[i].text;
  }
  EXPECT_EQ(items.size(), expected.size());
  // Typing replaces the selection: the text becomes "axc" with no selection, and one undo step
  // exists.
  e.Key('x', 1);
  bar.items.clear();
  e.CodeEditorMenu(bar);
  EXPECT_TRUE(bar.items[0].label.enabled) << "undo after typing";
  // Index 3 is Cut, because the separator after Redo is still among the bar's items.
  EXPECT_FALSE(bar.items[3].label.enabled) << "cut without a selection";
  bar.items[0].action();
  // The undo restores the selection as well as the text.
  EXPECT_EQ(ShowScript(e), QStringLiteral("a^b|c"));
}

TEST(CodeEditorKeyTest, EditingKeysAreTheMenusAccelerators) {
  QGuiApplication::clipboard()->setText(QStringLiteral("P"));
  const struct {
    const char* name;
    const char* before;
    std::vector<dword> keys;
    const char* after;
    const char* clipboard;
  } cases[] = {
      {"ctrl+x cuts", "a^bc|d", {K_CTRL_('X')}, "a|d", "bc"},
      {"shift+delete cuts", "a^bc|d", {K_SHIFT | K_DELETE}, "a|d", "bc"},
      {"ctrl+v pastes over the selection", "a^bc|d", {K_CTRL_('V')}, "aP|d", "P"},
      {"shift+insert pastes", "ab|", {K_SHIFT | K_INSERT}, "abP|", "P"},
      {"ctrl+z undoes, ctrl+y redoes",
       "ab|",
       {'c', 'd', K_CTRL_('Z'), K_CTRL_('Z'), K_CTRL_('Y')},
       "abc|",
       "P"},
      {"ctrl+shift+z redoes", "ab|", {'c', K_CTRL_('Z'), K_SHIFT_CTRL | (K_DELTA + 'Z')}, "abc|", "P"},
  };
  for (const auto& c : cases) {
    // The clipboard is reset before each case, because a cut replaces it.
    QGuiApplication::clipboard()->setText(QStringLiteral("P"));
    CodeEditor e;
    LoadScript(e, QString::fromUtf8(c.before));
    RunKeys(e, c.keys);
    EXPECT_EQ(ShowScript(e).toStdString(), c.after) << c.name;
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard) << c.name;
  }
  // An owner's menu without those items leaves the keys without effect.
  CodeEditor e;
  // This menu has no Cut or Undo item, so Ctrl+X and Ctrl+Z find no accelerator, and Key returns
  // false for both.
  e.WhenBar = [&e](GUI_EX::BarEx& bar) { bar.Add(QStringLiteral("Select all"), [&e] { e.SelectAll(); }); };
  LoadScript(e, QStringLiteral("a^b|c"));
  EXPECT_FALSE(e.Key(K_CTRL_('X'), 1));
  e.Key('x', 1);
  EXPECT_FALSE(e.Key(K_CTRL_('Z'), 1));
  // Typing 'x' replaced the selection, and the unhandled Ctrl+Z left it in place.
  EXPECT_EQ(ShowScript(e), QStringLiteral("ax|c"));
}

// Writing stores a single byte and no text. Each of the two inputs is read without error and
// consumed to its last byte.
TEST(CodeEditorKeyTest, SerialisesTheVersionByteOnly) {
  CodeEditor e;
  e.SetText(QStringLiteral("text is not stored"));
  GUI_EX::ByteWriter w;
  Stream out(w);
  e.Serialize(out);
  EXPECT_EQ(w.Bytes(), std::string("\x01"));
  for (const std::string& bytes : {std::string("\x01"), std::string("\xff\x02\x00\x00\x00", 5)}) {
    GUI_EX::ByteReader r(bytes);
    Stream in(r);
    e.Serialize(in);
    EXPECT_FALSE(in.IsError());
    EXPECT_EQ(r.Remaining(), 0u);
  }
}

}  // namespace
