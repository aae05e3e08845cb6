/*
 * Tests TextModel, the editor's text store. It covers positions that count each line break as one
 * character, and line lookup kept right through edits. It also covers grouping changes into undo
 * steps, the undo depth limit, the order and content of change hooks, and the cursor and selection
 * rules. RunScript drives a table of edits, undos and redos against one model and checks the text
 * and both step counts after each row. HookLog records every hook with the text the model holds at
 * that call, showing what each hook sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextModel.h"

namespace {

using GUI_EX::TextModel;
using GUI_EX::TextModelHooks;

// Converts to std::string so that failures print readable text.
std::string S(const QString& s) { return s.toStdString(); }

TEST(TextModel, PositionsCountEachLineBreakAsOne) {
  TextModel m;
  m.SetText("ab\n\ncde\n");
  ASSERT_EQ(m.GetLineCount(), 4);
  EXPECT_EQ(m.GetLength(), 8);
  struct Case {
    int pos, line, index;
    char16_t ch;
  };
  const Case cases[] = {{0, 0, 0, u'a'},  {2, 0, 2, u'\n'}, {3, 1, 0, u'\n'}, {4, 2, 0, u'c'},
                        {7, 2, 3, u'\n'}, {8, 3, 0, 0},     {99, 3, 0, 0},    {-5, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    int index = -1;
    EXPECT_EQ(m.GetLinePos(c.pos, &index), c.line);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(m.GetChar(c.pos), c.pos < 0 ? 0 : c.ch);
  }
  const int lineStarts[] = {0, 3, 4, 8};
  for (int line = 0; line < 4; ++line) EXPECT_EQ(m.GetPos(line), lineStarts[line]);
  EXPECT_EQ(m.GetPos(9), 8);  // clamped to the last line
  EXPECT_EQ(S(m.GetText(1, 4)), "b\n\nc");
  // A length past the end is cut at the text's end: from position 6 only 'e' and the final break
  // remain.
  EXPECT_EQ(S(m.GetText(6, 50)), "e\n");
}

TEST(TextModel, PositionsStayRightThroughEditsOfAManyLineText) {
  // Edits inside lines update the position index in place, edits across
  // lines rebuild it: both must agree with a plain count.
  QString text;
  // 300 lines of "line N\n", so the model holds 301 lines, the last one empty.
  for (int i = 0; i < 300; ++i) text += QString("line %1\n").arg(i);
  TextModel m;
  m.SetText(text);
  m.Insert(m.GetPos(150, 2), "xyz");
  m.Insert(m.GetPos(10), "a\nb\nc");
  m.Remove(m.GetPos(200, 1), 12);
  m.Insert(m.GetPos(299), "tail");
  const QString now = m.GetText();
  int pos = 0;
  for (int line = 0; line < m.GetLineCount(); ++line) {
    ASSERT_EQ(m.GetPos(line), pos) << line;
    int index;
    // The position just after a line's last character still belongs to that line, at index equal
    // to its length, since the break takes a position of its own.
    ASSERT_EQ(m.GetLinePos(pos + m.GetLineLength(line), &index), line);
    ASSERT_EQ(index, m.GetLineLength(line));
    pos += m.GetLineLength(line) + 1;
  }
  // The loop adds a break after the last line too, hence pos - 1.
  EXPECT_EQ(pos - 1, m.GetLength());
  EXPECT_EQ(now.size(), m.GetLength());
}

// An editing script: each row is one call, "key" rows begin a new undo step
// first, as the editor does for every key.
struct Row {
  const char* op;  // "key+ins", "ins", "key+del", "del", "undo", "redo"
  int pos;
  const char* arg;  // inserted text, or the removed count as text
  const char* text;
  int undo, redo;
};

void RunScript(const char* start, std::initializer_list<Row> rows) {
  TextModel m;
  m.SetText(start);
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "row " << i++ << " " << r.op);
    const std::string op = r.op;
    // rfind with start 0 tests the prefix, so only rows starting with "key" open a step; "key+ins"
    // both opens a step and inserts.
    if (op.rfind("key", 0) == 0) m.NextUndo();
    if (op.find("ins") != std::string::npos) m.Insert(r.pos, r.arg);
    if (op.find("del") != std::string::npos) m.Remove(r.pos, std::stoi(r.arg));
    if (op == "undo") m.Undo();
    if (op == "redo") m.Redo();
    EXPECT_EQ(S(m.GetText()), r.text);
    EXPECT_EQ(m.GetUndoCount(), r.undo);
    EXPECT_EQ(m.GetRedoCount(), r.redo);
  }
}

TEST(TextModel, EveryKeyIsOneUndoStep) {
  // Undo with no steps left and redo with nothing to redo leave the text and both counts as they
  // were.
  RunScript("", {{"key+ins", 0, "a", "a", 1, 0},
                 {"key+ins", 1, "b", "ab", 2, 0},
                 {"key+ins", 2, "c", "abc", 3, 0},
                 {"undo", 0, "", "ab", 2, 1},
                 {"undo", 0, "", "a", 1, 2},
                 {"redo", 0, "", "ab", 2, 1},
                 {"key+ins", 2, "x", "abx", 3, 0},  // a new change drops the redo steps
                 {"undo", 0, "", "ab", 2, 1},
                 {"undo", 0, "", "a", 1, 2},
                 {"undo", 0, "", "", 0, 3},
                 {"undo", 0, "", "", 0, 3},
                 {"redo", 0, "", "a", 1, 2},
                 {"redo", 0, "", "ab", 2, 1},
                 {"redo", 0, "", "abx", 3, 0},
                 {"redo", 0, "", "abx", 3, 0}});
}

TEST(TextModel, ChangesOfOneKeyUndoTogether) {
  // Removing 5 characters from 1 in "one\ntwo" takes "ne\ntw" and leaves "oo". Rows without "key"
  // join the open step, so the second undo reverts the removal and both inserts at once.
  RunScript("one\ntwo", {{"key+del", 1, "5", "oo", 1, 0},  // across the line break
                         {"ins", 1, "\n\n", "o\n\no", 1, 0},
                         {"ins", 0, "X", "Xo\n\no", 1, 0},
                         {"key+del", 0, "1", "o\n\no", 2, 0},
                         {"undo", 0, "", "Xo\n\no", 1, 1},
                         {"undo", 0, "", "one\ntwo", 0, 2},
                         {"redo", 0, "", "Xo\n\no", 1, 1},
                         {"redo", 0, "", "o\n\no", 2, 0}});
  // Changes before the first NextUndo still make a step of their own.
  RunScript("", {{"ins", 0, "a", "a", 1, 0}, {"ins", 0, "b", "ba", 1, 0}, {"undo", 0, "", "", 0, 1}});
}

TEST(TextModel, UndoRestoresTheSelectionAndRedoPutsTheCursorAfterTheChange) {
  TextModel m;
  m.SetText("abcd");
  m.SetSelection(1, 3);
  m.NextUndo();
  // The removal and the insert share the one step opened by NextUndo.
  ASSERT_TRUE(m.RemoveSelection());
  m.Insert(1, "XY");
  m.SetCursor(3);
  EXPECT_EQ(S(m.GetText()), "aXYd");
  // Undo restores the selection held before the step, anchor 1 and cursor 3. Redo puts the cursor
  // at 3, the end of the inserted "XY", with no selection.
  m.Undo();
  EXPECT_EQ(S(m.GetText()), "abcd");
  EXPECT_EQ(m.GetAnchor(), 1);
  EXPECT_EQ(m.GetCursor(), 3);
  m.Redo();
  EXPECT_EQ(S(m.GetText()), "aXYd");
  EXPECT_EQ(m.GetCursor(), 3);
  EXPECT_FALSE(m.IsSelection());
}

TEST(TextModel, UndoKeepsAtMostItsDepthDroppingTheOldest) {
  TextModel m;
  // Five steps more than the depth, so the five oldest are dropped.
  for (int i = 0; i < TextModel::kDefaultUndoDepth + 5; ++i) {
    m.NextUndo();
    m.Insert(m.GetLength(), "x");
  }
  EXPECT_EQ(m.GetUndoCount(), TextModel::kDefaultUndoDepth);
  m.SetUndoDepth(3);
  m.SetText("");
  for (const char* key : {"a", "b", "c", "d", "e"}) {
    m.NextUndo();
    m.Insert(m.GetLength(), key);
  }
  // Only the last three keys remain undoable, so undoing them all leaves "ab".
  EXPECT_EQ(m.GetUndoCount(), 3);
  while (m.Undo()) {
  }
  EXPECT_EQ(S(m.GetText()), "ab");
  EXPECT_EQ(m.GetRedoCount(), 3);
}

// Records what each hook is told and what the model holds at that moment.
class HookLog : public TextModelHooks {
 public:
  explicit HookLog(const TextModel& m) : m_(m) {}
  std::vector<std::string> log;

  void PreInsert(int pos, const QString& text) override { Add("PreInsert", pos, S(text)); }
  void PostInsert(int pos, const QString& text) override { Add("PostInsert", pos, S(text)); }
  void PreRemove(int pos, int size) override { Add("PreRemove", pos, std::to_string(size)); }
  void PostRemove(int pos, int size) override { Add("PostRemove", pos, std::to_string(size)); }
  void DirtyFrom(int line) override { Add("DirtyFrom", line, ""); }
  void TextReplaced() override { Add("TextReplaced", 0, ""); }
  // Logs the cursor, then the anchor; an anchor of -1 shows there is no selection.
  void SelectionChanged() override { Add("Selection", m_.GetCursor(), std::to_string(m_.GetAnchor())); }

 private:
  void Add(const char* hook, int a, const std::string& b) {
    // Line breaks shown as | keep each log entry on one line.
    std::string text = S(m_.GetText());
    for (char& c : text)
      if (c == '\n') c = '|';
    log.push_back(std::string(hook) + " " + std::to_string(a) + " " + b + " : " + text);
  }
  const TextModel& m_;
};

TEST(TextModel, HooksBeforeAChangeSeeTheOldTextAndAfterItTheNew) {
  TextModel m;
  m.SetText("ab\ncd");
  m.SetCursor(5);
  HookLog hooks(m);
  m.SetHooks(&hooks);
  int changes = 0, selections = 0;
  m.WhenChange = [&] { ++changes; };
  m.WhenSel = [&] { ++selections; };

  m.NextUndo();
  m.Insert(1, "x\ny");  // the cursor stays at 5
  m.SetCursor(8);
  m.NextUndo();
  m.Remove(3, 3);  // "y", "b" and the line break; the cursor is kept in the text
  m.Undo();
  // DirtyFrom comes between the Pre and Post hooks, with the new text already in place, at the
  // first line the edit touches. A Selection entry appears only when the cursor moved: not after
  // the insert that leaves it at 5.
  const std::vector<std::string> expected = {
      "PreInsert 1 x\ny : ab|cd",  "DirtyFrom 0  : ax|yb|cd",  "PostInsert 1 x\ny : ax|yb|cd",
      "Selection 8 -1 : ax|yb|cd", "PreRemove 3 3 : ax|yb|cd", "DirtyFrom 1  : ax|cd",
      "PostRemove 3 3 : ax|cd",
      "Selection 5 -1 : ax|cd",  // the cursor at 8 no longer fits
      "PreInsert 3 yb\n : ax|cd",  "DirtyFrom 1  : ax|yb|cd",  "PostInsert 3 yb\n : ax|yb|cd",
      "Selection 8 -1 : ax|yb|cd",  // back where the undone step began
  };
  EXPECT_EQ(hooks.log, expected);
  // WhenChange fires once for each edit, the undo included, and WhenSel once for each Selection
  // entry.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(selections, 3);

  hooks.log.clear();
  // SetText reports DirtyFrom 0 and TextReplaced instead of insert hooks, moves the cursor to 0
  // and empties the undo history.
  m.SetText("new");
  const std::vector<std::string> replaced = {"DirtyFrom 0  : new", "TextReplaced 0  : new",
                                             "Selection 0 -1 : new"};
  EXPECT_EQ(hooks.log, replaced);
  EXPECT_EQ(m.GetUndoCount(), 0);
}

TEST(TextModel, CursorAndSelection) {
  TextModel m;
  m.SetText("hello world");
  m.SetCursor(3);
  m.SetCursor(5, true);
  m.SetCursor(1, true);  // the anchor stays where the extension began
  int l, h;
  ASSERT_TRUE(m.GetSelection(l, h));
  EXPECT_EQ(l, 1);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(S(m.GetSelectedText()), "el");
  m.SetCursor(8);
  EXPECT_FALSE(m.IsSelection());
  EXPECT_FALSE(m.GetSelection(l, h));
  // Even without a selection, l is set to the cursor, 8.
  EXPECT_EQ(l, 8);
  m.SelectAll();
  EXPECT_EQ(S(m.GetSelectedText()), "hello world");
  // The high end is clamped to the length 11, and the cursor goes there.
  m.SetSelection(6, 99);
  EXPECT_EQ(m.GetCursor(), 11);
  EXPECT_TRUE(m.RemoveSelection());
  EXPECT_EQ(S(m.GetText()), "hello ");
  EXPECT_EQ(m.GetCursor(), 6);
  EXPECT_FALSE(m.RemoveSelection());
  // Removing text under the anchor keeps it inside the text.
  m.SetSelection(5, 2);
  m.Remove(0, 6);
  EXPECT_EQ(m.GetCursor(), 0);
  // The cursor at 2 and the anchor at 5 both lie in the removed span. The cursor ends at 0, and
  // the anchor at 0 or below it if the selection was dropped.
  EXPECT_LE(m.GetAnchor(), 0);
}

}  // namespace
