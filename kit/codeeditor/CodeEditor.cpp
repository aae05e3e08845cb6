#include "CodeEditor.h"

#include "CodeWords.h"
#include "Scheduler.h"

namespace Upp {

using GUI_EX::TextModel;

CodeEditor::CodeEditor() {
  AddFrame(bar_);
  bar_.SetEditor(this);
  Text().SetUndoDepth(TextModel::kDefaultUndoDepth);
  // Liberation Mono has the metrics of Courier New, which Debian lacks.
  QFont f(QStringLiteral("Liberation Mono"));
  f.setPixelSize(13);
  SetFont(f);
  indent_.indentAmount = GetTabSize();
  SyntaxWords::Shared().LoadScriptKeywords();
}

CodeEditor::~CodeEditor() {
  KillTimeCallback(kFlashTimerId);
  Text().SetHooks(nullptr);
}

void CodeEditor::SetHighlight(int h) {
  highlight_ = h;
  Refresh();
}

void CodeEditor::SetBracketMode(int mode) {
  marks_.mode = mode;
  RefreshBrackets();
  UpdateFlashTimer();
}

void CodeEditor::CurrentLineEmphasis(bool b) {
  lineEmphasis_ = b;
  Refresh();
  bar_.Refresh();
}

// --- Colouring ---

// Lines at least this long are never read whole for a key: their colouring
// resumes near the view, and an edit in one is not compared (below).
constexpr int kCodeEditorLongLine = 8192;

void CodeEditor::HighlightLine(int line, std::vector<GUI_EX::HighlightCell>& cells, int pos) {
  if (highlight_ == 0) return;
  const SyntaxState state = cache_.Scan(Text(), line, GetFirstVisibleLine());
  const bool caretLine = lineEmphasis_ && line == Text().GetLinePos(GetCursor());
  const int linePos = Text().GetPos(line);
  const QString& text = Text().GetLine(line);
  // A long line shown past its start resumes its colouring near the view.
  Upp::HighlightLine(text, linePos, state, caretLine, SyntaxWords::Shared(), styles_, marks_, cells,
                     pos - linePos, line, text.size() > kCodeEditorLongLine ? &resume_ : nullptr);
}

void CodeEditor::NewScrollPos() { bar_.Refresh(); }

// Before and after each change the syntax state below the edit is compared
// to decide how much to repaint; while the whole view is to be repainted
// anyway that costs a scan for nothing, and for the thousands of changes of
// a block edit a scan each.
// Whether a line below the edit at pos is on screen: only those can change
// colour when the syntax state after the edited line changes.
bool CodeEditor::LinesBelowShown(int pos) const {
  const int line = Text().GetLinePos(pos);
  return line + 1 < Text().GetLineCount() && line + 1 <= GetFirstVisibleLine() + GetPageLines();
}

// The comparison reads the edited line whole, before the change and after
// it; for a long line the view is repainted instead, and its kept rows
// redraw only what changed: the paint reads the line once.
bool CodeEditor::EditCompared(int pos) {
  const bool below = !IsFullRepaintPending() && LinesBelowShown(pos);
  if (below && Text().GetLineLength(Text().GetLinePos(pos)) >= kCodeEditorLongLine) {
    AfterChange(SyntaxRepaint::All);
    return false;
  }
  return below;
}

void CodeEditor::DropResume(int pos) {
  int index = 0;
  const int line = Text().GetLinePos(pos, &index);
  if (line < resume_.line || (line == resume_.line && index <= resume_.index)) resume_.line = -1;
}

void CodeEditor::PreInsert(int pos, const QString& text) {
  LineEdit::PreInsert(pos, text);
  DropResume(pos);
  tracked_ = EditCompared(pos);
  if (tracked_) change_.BeforeInsert(Text(), cache_, GetFirstVisibleLine(), pos);
}

void CodeEditor::PostInsert(int pos, const QString& text) {
  LineEdit::PostInsert(pos, text);
  if (tracked_) AfterChange(change_.AfterInsert(Text(), cache_, GetFirstVisibleLine(), pos, text));
  if (text.contains(QLatin1Char('\n'))) bar_.Refresh();
}

void CodeEditor::PreRemove(int pos, int size) {
  LineEdit::PreRemove(pos, size);
  const int lines = Text().GetLineCount();
  DropResume(pos);
  tracked_ = EditCompared(pos);
  if (tracked_) change_.BeforeRemove(Text(), cache_, GetFirstVisibleLine(), pos, size);
  if (Text().GetLinePos(pos + size) != Text().GetLinePos(pos) && lines > 0) bar_.Refresh();
}

// A removal may leave the caret where it was (Delete): the bracket pair is
// checked here, once for a block edit (BlockEditDone).
void CodeEditor::PostRemove(int pos, int size) {
  LineEdit::PostRemove(pos, size);
  if (tracked_) AfterChange(change_.AfterRemove(Text(), cache_, GetFirstVisibleLine(), pos));
  if (!IsBlockEdit()) CheckBrackets();
}

void CodeEditor::BlockEditDone() {
  bar_.Refresh();
  CheckBrackets();
}

void CodeEditor::DirtyFrom(int line) { cache_.DirtyFrom(line); }

void CodeEditor::TextReplaced() {
  cache_.Clear();
  resume_.line = -1;
  LineEdit::TextReplaced();
  bar_.Refresh();
  CheckBrackets();
}

void CodeEditor::AfterChange(SyntaxRepaint repaint) {
  if (highlight_ == 0) return;
  if (repaint == SyntaxRepaint::All) {
    RefreshAll();
    bar_.Refresh();
  } else if (repaint == SyntaxRepaint::Brackets) {
    RefreshChars([](char16_t c) { return IsOpeningBracket(c) || IsClosingBracket(c); });
    bar_.Refresh();
  }
}

// The caret line's background and number follow the caret, repainted here
// rather than from inside a paint.
void CodeEditor::SelectionChanged() {
  LineEdit::SelectionChanged();
  find_.SelectionChanged();
  const int line = Text().GetLinePos(GetCursor());
  if (line != caretLine_) {
    if (lineEmphasis_) {
      RefreshLine(caretLine_);
      RefreshLine(line);
    }
    bar_.Refresh();
    caretLine_ = line;
  }
  CheckBrackets();
}

// --- Brackets ---

void CodeEditor::RefreshBrackets() {
  if (marks_.bracket >= 0) RefreshPos(marks_.bracket);
  if (marks_.partner >= 0) RefreshPos(marks_.partner);
}

void CodeEditor::CheckBrackets() {
  int b = -1, p = -1;
  if (!FindBracketPair(Text(), b, p)) b = p = -1;
  if (b != marks_.bracket || p != marks_.partner) {
    RefreshBrackets();
    marks_.bracket = b;
    marks_.partner = p;
    flashStart_ = Scheduler::Current().Now();
    marks_.flashOn = true;
    RefreshBrackets();
    UpdateFlashTimer();
  }
  WhenSelection();
}

void CodeEditor::UpdateFlashTimer() {
  // Only a flashing partner needs the timer: an editor at rest wakes for
  // nothing.
  if (marks_.mode != 2 || marks_.bracket < 0)
    KillTimeCallback(kFlashTimerId);
  else if (!ExistsTimeCallback(kFlashTimerId))
    SetTimeCallback(
        -kFlashPeriodMs, [this] { FlashStep(); }, kFlashTimerId);
}

void CodeEditor::FlashStep() {
  if (marks_.mode != 2 || marks_.bracket < 0) return;
  const bool on = (Scheduler::Current().Now() - flashStart_) / 256 % 2 == 0;
  if (on != marks_.flashOn) {
    marks_.flashOn = on;
    RefreshBrackets();
  }
}

// --- Commands ---

void CodeEditor::MoveNextWord(bool sel) { PlaceCaret(NextIdentBoundary(Text(), GetCursor()), sel); }
void CodeEditor::MovePrevWord(bool sel) { PlaceCaret(PrevIdentBoundary(Text(), GetCursor()), sel); }
void CodeEditor::MoveNextBracket(bool sel) { PlaceCaret(NextBracketPos(Text(), GetCursor()), sel); }
void CodeEditor::MovePrevBracket(bool sel) { PlaceCaret(PrevBracketPos(Text(), GetCursor()), sel); }

void CodeEditor::DeleteWord() {
  if (IsReadOnly() || Text().RemoveSelection()) {
    SyncCaret();
    Action();
    return;
  }
  const int pos = GetCursor();
  Text().Remove(pos, DeleteWordEnd(Text(), pos) - pos);
  SyncCaret();
  Action();
}

void CodeEditor::DeleteWordBack() {
  if (IsReadOnly() || Text().RemoveSelection() || GetCursor() == 0) {
    SyncCaret();
    Action();
    return;
  }
  const int pos = GetCursor();
  const int start = DeleteWordBackStart(Text(), pos);
  Text().Remove(start, pos - start);
  PlaceCaret(start);
  Action();
}

// A change on every selected line: repainted whole, with one scan of the
// syntax from the first changed line at that paint.
void CodeEditor::IndentLines() {
  if (IsReadOnly()) return;
  BeginBlockEdit();
  Upp::IndentLines(Text());
  EndBlockEdit();
  SyncCaret();
  Action();
}

void CodeEditor::UnindentLines() {
  if (IsReadOnly()) return;
  BeginBlockEdit();
  Upp::UnindentLines(Text(), GetTabSize());
  EndBlockEdit();
  SyncCaret();
  Action();
}

void CodeEditor::NewLine(int count) {
  if (IsReadOnly()) return;
  Upp::NewLine(Text(), cache_, GetFirstVisibleLine(), count, indent_);
  SyncCaret();
  Action();
}

void CodeEditor::IndentInsert(char16_t ch) {
  if (IsReadOnly()) return;
  if (InsertBrace(Text(), cache_, GetFirstVisibleLine(), ch)) {
    SyncCaret();
    Action();
    return;
  }
  InsertChar(ch, 1, true);
}

void CodeEditor::Enclose(const QString& open, const QString& close) {
  int l, h;
  if (IsReadOnly() || !Text().GetSelection(l, h)) return;
  Text().Insert(h, close);
  Text().Insert(l, open);
  PlaceCaret(h + int(open.size()) + int(close.size()));
  Action();
}

void CodeEditor::SelectLines(int first, int last) {
  const TextModel& t = Text();
  SetSelection(t.GetPos(first), last + 1 < t.GetLineCount() ? t.GetPos(last + 1) : t.GetLength());
}

bool CodeEditor::CommentLines(int& first, int& last) {
  int l, h;
  if (IsReadOnly() || !Text().GetSelection(l, h)) return false;
  if (Text().GetLinePos(l) == Text().GetLinePos(h)) {
    Enclose(QStringLiteral("/*"), QStringLiteral("*/"));
    return false;
  }
  SelectedLines(Text(), first, last);
  return true;
}

void CodeEditor::ToggleLineComments(bool stars) {
  int first, last;
  if (!CommentLines(first, last)) return;
  TextModel& t = Text();
  auto starts = [&](int i, const char* s) { return t.GetLine(i).startsWith(QLatin1String(s)); };
  if (!stars) {
    bool all = true;
    for (int i = first; i <= last; i++) all = all && starts(i, "//");
    for (int i = first; i <= last; i++)
      if (all)
        t.Remove(t.GetPos(i), 2);
      else
        t.Insert(t.GetPos(i), QStringLiteral("//"));
  } else {
    bool block = last - first >= 1 && starts(first, "/*") && starts(last, " */");
    for (int i = first + 1; i < last; i++) block = block && starts(i, " *");
    if (block) {
      t.Remove(t.GetPos(last) - 1, t.GetLineLength(last) + 1);
      for (int i = first + 1; i < last; i++) t.Remove(t.GetPos(i), starts(i, " * ") ? 3 : 2);
      t.Remove(t.GetPos(first), t.GetLineLength(first) + 1);
      last -= 2;
    } else {
      for (int i = first; i <= last; i++) t.Insert(t.GetPos(i), QStringLiteral(" * "));
      t.Insert(t.GetPos(last) + t.GetLineLength(last), QStringLiteral("\n */"));
      t.Insert(t.GetPos(first), QStringLiteral("/*\n"));
      last += 2;
    }
  }
  SelectLines(first, last);
  Action();
}

void CodeEditor::ToggleStarComments() {
  int first, last;
  if (!CommentLines(first, last)) return;
  TextModel& t = Text();
  if (last > first && t.GetLine(first) == QLatin1String("/*") && t.GetLine(last) == QLatin1String("*/")) {
    t.Remove(t.GetPos(last) - 1, t.GetLineLength(last) + 1);
    t.Remove(t.GetPos(first), t.GetLineLength(first) + 1);
    last -= 2;
  } else {
    t.Insert(t.GetPos(last) + t.GetLineLength(last), QStringLiteral("\n*/"));
    t.Insert(t.GetPos(first), QStringLiteral("/*\n"));
    last += 2;
  }
  SelectLines(first, last);
  Action();
}

// A miss drops the selection, which must leave the screen as well.
bool CodeEditor::FindWord(bool backwards) {
  const int cursor = GetCursor(), anchor = Text().GetAnchor();
  const bool found = FindWordAtCursor(Text(), find_, backwards);
  if (found || cursor != GetCursor() || anchor != Text().GetAnchor()) {
    SyncCaret();
    if (found) CenterCursor();
    Refresh();
  }
  return found;
}

// --- Keyboard ---

bool CodeEditor::Key(dword key, int count) {
  Text().NextUndo();
  const bool sel = (key & K_SHIFT) != 0;
  if (key == K_ENTER) {
    NewLine(count);
    return true;
  }
  switch (key) {
    case K_CTRL | K_BACKSPACE:
      DeleteWordBack();
      return true;
    case K_CTRL | K_DELETE:
      DeleteWord();
      return true;
    case K_F3:
    case K_SHIFT | K_F3:
      return true;
    case K_CTRL | K_F3:
      FindWord(false);
      return true;
    case K_SHIFT_CTRL | K_F3:
      FindWord(true);
      return true;
    default:
      break;
  }
  switch (key & ~K_SHIFT) {
    case K_CTRL | K_RIGHT:
      MoveNextWord(sel);
      return true;
    case K_CTRL | K_LEFT:
      MovePrevWord(sel);
      return true;
    case K_CTRL | (K_DELTA + ']'):
      MoveNextBracket(sel);
      return true;
    case K_CTRL | (K_DELTA + '['):
      MovePrevBracket(sel);
      return true;
    default:
      break;
  }
  if (IsSelection() && key == K_TAB) {
    IndentLines();
    return true;
  }
  if (IsSelection() && key == (K_SHIFT | K_TAB)) {
    UnindentLines();
    return true;
  }
  if (IsSelection() && enclose_) {
    switch (key) {
      case '(':
        Enclose(QStringLiteral("("), QStringLiteral(")"));
        return true;
      case '[':
        Enclose(QStringLiteral("["), QStringLiteral("]"));
        return true;
      case '{':
        Enclose(QStringLiteral("{"), QStringLiteral("}"));
        return true;
      case '"':
        Enclose(QStringLiteral("\""), QStringLiteral("\""));
        return true;
      case '/':
        ToggleLineComments(false);
        return true;
      case K_CTRL | (K_DELTA + '/'):
        ToggleLineComments(true);
        return true;
      case '*':
        ToggleStarComments();
        return true;
      default:
        break;
    }
  }
  if (key >= 32 && key < 128 && count == 1) {
    IndentInsert(char16_t(key));
    return true;
  }
  if (key >= 128 && key < 65536 && !GUI_EX::CharsetHolds(Text().GetCharset(), char16_t(key))) return true;
  return LineEdit::Key(key, count);
}

void CodeEditor::Serialize(Stream& s) {
  // Nothing but the version is stored; a loaded one is read and dropped.
  if (s.IsStoring())
    s.Writer()->PutPacked(1);
  else
    s.Reader()->GetPacked();
}

}  // namespace Upp
