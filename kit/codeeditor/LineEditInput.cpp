// The multi-line editor's editing commands, clipboard, menu, keyboard and
// mouse.
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <utility>

#include "EditImages.h"
#include "Indentation.h"
#include "LineEdit.h"
#include "TextCharset.h"
#include "TextWords.h"

namespace GUI_EX {

using namespace Upp;

// --- Editing ---

// A character above U+FFFF arrives as two keys, its UTF-16 units: the high
// one waits for the low one, and a unit without its partner is dropped, so
// that no character is ever split.
bool LineEdit::InsertChar(dword key, int count, bool canOverwrite) {
  // The waiting high unit is taken and cleared on every call, so it can pair only with the key
  // that comes straight after it; a refused tab or a read-only editor drops it too.
  const char16_t high = std::exchange(pendingHigh_, 0);
  if (key == K_TAB && !acceptTab_) return false;
  if (IsReadOnly()) return false;
  if (QChar::isHighSurrogate(key)) {
    pendingHigh_ = char16_t(key);
    return true;
  }
  // Codes from 0x10000 on are keys with flags; a character beyond U+FFFF
  // is only ever made of its two units.
  char32_t ch = key;
  // A code with flags, at 65536 or above, is never a character, and neither is a control code
  // below 32.
  bool character = key >= 32 && key < 65536;
  // A low unit with no high unit before it is swallowed: true is returned and nothing is inserted.
  // With its partner it becomes one code point, such as 0xD83D then 0xDE00 giving 0x1F600.
  if (QChar::isLowSurrogate(key)) {
    if (!high) return true;
    ch = QChar::surrogateToUcs4(high, char16_t(key));
  }
  // The filter sees only characters, and its result is checked again on the next line.
  if (filter_ && character) ch = char32_t(filter_(int(ch)));
  // A filter result beyond U+10FFFF or inside the surrogate range stops counting as a character,
  // so the key is refused unless it is one of the special keys below.
  character = character && ch <= 0x10FFFF && !(ch >= 0xD800 && ch < 0xE000);
  const bool enter = ch == K_ENTER || ch == '\n';
  if (!(character || ch == K_TAB || ch == '\n' || (ch == K_ENTER && acceptEnter_) ||
        ch == (K_SHIFT | K_SPACE)))
    return false;
  // A character that the text's charset cannot hold is swallowed rather than refused, so it does
  // not go on to the menu accelerators.
  if (ch >= 128 && !CharsetHolds(text_.GetCharset(), ch)) return true;
  const bool removed = text_.RemoveSelection();
  // Overwrite applies only when no selection was just removed, never to Enter, and only when the
  // caller allows it.
  if (!removed && overwrite_ && !enter && canOverwrite) {
    // Whole characters: a character above U+FFFF is overwritten whole.
    int end = GetCursor();
    // Steps over count whole characters, so a pair of surrogate units counts as one.
    for (int i = 0; i < count; i++) end = text_.NextCharPos(end);
    const int line = text_.GetLinePos(GetCursor());
    // Removes nothing when end would pass the line end: with "ab|c" and count 2, the text is
    // inserted and nothing is overwritten, so the newline is never eaten.
    if (end - text_.GetPos(line) <= text_.GetLineLength(line) && end - GetCursor() >= count)
      text_.Remove(GetCursor(), end - GetCursor());
  }
  // Enter becomes a newline and shift+space a plain space.
  const char32_t c = enter ? U'\n' : ch == (K_SHIFT | K_SPACE) ? U' ' : ch;
  const int pos = GetCursor();
  const int n = text_.Insert(pos, QString::fromUcs4(&c, 1).repeated(count));
  // The caret goes after the number of units that Insert reports, not after the length that was
  // asked for.
  PlaceCaret(pos + n);
  Action();
  return true;
}

void LineEdit::DeleteChar() {
  if (IsReadOnly() || text_.RemoveSelection()) {
    PlaceCaret(GetCursor());
    Action();
    return;
  }
  // At the text end there is nothing after the caret to delete.
  if (GetCursor() >= text_.GetLength()) return;
  text_.Remove(GetCursor(), 1);
  // The caret stays at the same position, so only its rectangle is updated.
  UpdateCaretRect();
  Action();
}

void LineEdit::Backspace() {
  if (IsReadOnly()) return;
  if (text_.RemoveSelection()) {
    PlaceCaret(GetCursor());
    Action();
    return;
  }
  if (GetCursor() == 0) return;
  // Steps back one whole character, then removes it through DeleteChar.
  PlaceCaret(text_.PrevCharPos(GetCursor()));
  DeleteChar();
}

void LineEdit::DeleteLine() {
  int l, h;
  // A selection that spans lines removes only the selection. With no selection, or one inside a
  // single line, the whole caret line goes.
  if (text_.GetSelection(l, h) && text_.GetLinePos(l) != text_.GetLinePos(h)) {
    text_.RemoveSelection();
    PlaceCaret(GetCursor());
    Action();
    return;
  }
  const int line = text_.GetLinePos(GetCursor());
  const int start = text_.GetPos(line);
  // The extra unit takes the line's newline with it.
  text_.Remove(start, text_.GetLineLength(line) + 1);
  PlaceCaret(start);
  Action();
}

void LineEdit::CutLine() {
  if (IsReadOnly()) return;
  int l, h;
  // A selection that spans lines is cut like any selection.
  if (text_.GetSelection(l, h) && text_.GetLinePos(l) != text_.GetLinePos(h)) {
    Cut();
    return;
  }
  const int line = text_.GetLinePos(GetCursor());
  QString s = text_.GetLine(line);
  // The last line has no newline after it, so none is put on the clipboard.
  if (line + 1 < text_.GetLineCount()) s += QLatin1Char('\n');
  // The clipboard is cleared before the text is set.
  QGuiApplication::clipboard()->clear();
  QGuiApplication::clipboard()->setText(s);
  text_.ClearSelection();
  DeleteLine();
}

void LineEdit::AlignWithLineAbove() {
  if (IsReadOnly()) return;
  if (GUI_EX::AlignWithLineAbove(text_, tabSize_)) {
    PlaceCaret(GetCursor());
    Action();
  }
}

// A step of many changes (Tab over a block of lines) is repainted whole, so
// the per-change repaint bookkeeping is skipped.
void LineEdit::Undo() {
  if (IsReadOnly()) return;
  // A step of more than one change is repainted whole, inside the block edit.
  const bool block = text_.GetUndoStepSize() > 1;
  if (block) BeginBlockEdit();
  const bool undone = text_.Undo();
  if (block) EndBlockEdit();
  if (!undone) return;
  // Passing IsSelection keeps a selection that the undo restored, where PlaceCaret would otherwise
  // collapse it.
  PlaceCaret(GetCursor(), IsSelection());
  Action();
}

void LineEdit::Redo() {
  if (IsReadOnly()) return;
  const bool block = text_.GetRedoStepSize() > 1;
  if (block) BeginBlockEdit();
  const bool redone = text_.Redo();
  if (block) EndBlockEdit();
  if (!redone) return;
  PlaceCaret(GetCursor());
  Action();
}

void LineEdit::Copy() {
  if (!IsSelection()) return;
  QGuiApplication::clipboard()->setText(text_.GetSelectedText());
}

void LineEdit::Cut() {
  if (IsReadOnly() || !IsSelection()) return;
  Copy();
  RemoveSelectionCmd();
}

void LineEdit::RemoveSelectionCmd() {
  if (IsReadOnly() || !text_.RemoveSelection()) return;
  PlaceCaret(GetCursor());
  Action();
}

void LineEdit::Paste() {
  if (IsReadOnly()) return;
  QString s = QGuiApplication::clipboard()->text();
  if (s.isEmpty()) return;
  s.remove(QLatin1Char('\r'));
  text_.RemoveSelection();
  const int pos = GetCursor();
  PlaceCaret(pos + text_.Insert(pos, s));
  Action();
}

void LineEdit::SelectAll() { SetSelection(0, text_.GetLength()); }

// The standard editing menu; its keys are the accelerators of the keys that
// the key table leaves (MenuKey).
void LineEdit::StdBar(BarEx& bar) {
  const bool editable = IsEditable();
  // Undo and Redo are enabled only while the editor is editable and the text has steps left; Redo
  // answers to two keys.
  bar.Add(editable && text_.GetUndoCount() > 0, QStringLiteral("Undo"), [this] { Undo(); }).Key(K_CTRL_('Z'));
  bar.Add(editable && text_.GetRedoCount() > 0, QStringLiteral("Redo"), [this] { Redo(); })
      .Key(K_CTRL_('Y'))
      .Key(K_SHIFT_CTRL | (K_DELTA + 'Z'));
  bar.Separator();
  bar.Add(editable && IsSelection(), QStringLiteral("Cut"), EditImage(EditImageKind::Cut), [this] { Cut(); })
      .Key(K_CTRL_('X'))
      .Key(K_SHIFT | K_DELETE);
  bar.Add(IsSelection(), QStringLiteral("Copy"), EditImage(EditImageKind::Copy), [this] { Copy(); })
      .Key(K_CTRL_('C'))
      .Key(K_CTRL | K_INSERT);
  // Paste reads the clipboard each time the menu is built, so it is enabled only while the
  // clipboard holds text.
  bar.Add(editable && !QGuiApplication::clipboard()->text().isEmpty(), QStringLiteral("Paste"),
          EditImage(EditImageKind::Paste), [this] { Paste(); })
      .Key(K_CTRL_('V'))
      .Key(K_SHIFT | K_INSERT);
  bar.Add(editable && IsSelection(), QStringLiteral("Erase"), EditImage(EditImageKind::Erase),
          [this] { RemoveSelectionCmd(); })
      .Key(K_DELETE);
  bar.Separator();
  bar.Add(text_.GetLength() > 0, QStringLiteral("Select all"), [this] { SelectAll(); }).Key(K_CTRL_('A'));
}

// No accelerator is a key release: the menu is not built for one, which
// every typed key would otherwise cost.
bool LineEdit::MenuKey(dword key) {
  // Without an owner's menu no accelerator exists, so the key is reported as unused.
  if (!WhenBar || (key & K_KEYUP)) return false;
  BarEx bar;
  WhenBar(bar);
  // Builds the menu and lets it match the key against its accelerators.
  return bar.RunKey(key);
}

void LineEdit::OpenMenu(QPoint p, const std::function<void(BarEx&)>& menu) {
  if (!menu) return;
  // The popup is made a child on its first opening only.
  if (!menu_.GetParent()) Add(menu_);
  // The point is taken relative to the view's origin before it is mapped to screen coordinates.
  menu_.PopUp(mapToGlobal(p + GetView().topLeft()), menu);
}

// --- Keyboard ---

bool LineEdit::Key(dword key, int count) {
  // Any key other than a low unit drops a waiting high unit, so the two units must arrive one
  // straight after the other.
  if (!QChar::isLowSurrogate(key)) pendingHigh_ = 0;
  text_.NextUndo();
  // Shift extends the selection. Stripping it lets shift+arrow reach the same case as the plain
  // arrow.
  const bool sel = (key & K_SHIFT) != 0;
  const dword plain = key & ~K_SHIFT;
  switch (key) {
    case K_CTRL | K_UP:
      sb_.y.PrevLine();
      return true;
    case K_CTRL | K_DOWN:
      sb_.y.NextLine();
      return true;
    // Insert toggles overwrite and then goes on; it is swallowed further down.
    case K_INSERT:
      SetOverwrite(!overwrite_);
      break;
    default:
      break;
  }
  switch (plain) {
    case K_LEFT:
      MoveLeft(sel);
      return true;
    case K_RIGHT:
      MoveRight(sel);
      return true;
    case K_UP:
      MoveUp(sel);
      return true;
    case K_DOWN:
      MoveDown(sel);
      return true;
    case K_HOME:
      MoveHome(sel);
      return true;
    case K_END:
      MoveEnd(sel);
      return true;
    case K_PAGEUP:
      MovePage(-1, sel);
      return true;
    case K_PAGEDOWN:
      MovePage(1, sel);
      return true;
    // Ctrl+PageUp and Ctrl+Home both go to the text start, and their PageDown and End twins go to
    // the text end.
    case K_CTRL | K_PAGEUP:
    case K_CTRL | K_HOME:
      MoveTextBegin(sel);
      return true;
    case K_CTRL | K_PAGEDOWN:
    case K_CTRL | K_END:
      MoveTextEnd(sel);
      return true;
    case K_CTRL | K_LEFT:
      PlaceCaret(PrevWordPos(text_, GetCursor()), sel);
      return true;
    case K_CTRL | K_RIGHT:
      PlaceCaret(NextWordPos(text_, GetCursor()), sel);
      return true;
    default:
      break;
  }
  // Copy and Select all come before the read-only check, so they work in a read-only editor too.
  if (key == K_CTRL_('C') || key == (K_CTRL | K_INSERT)) {
    Copy();
    return true;
  }
  if (key == K_CTRL_('A')) {
    SelectAll();
    return true;
  }
  // A read-only editor passes every other key to the menu alone.
  if (IsReadOnly()) return MenuKey(key);
  switch (key) {
    case K_DELETE:
      DeleteChar();
      return true;
    case K_BACKSPACE:
    case K_SHIFT | K_BACKSPACE:
      Backspace();
      return true;
    case K_SHIFT | K_TAB:
      AlignWithLineAbove();
      return true;
    // Ctrl+L cuts the line only when that is switched on; otherwise the key goes on to typing and
    // the menu.
    case K_CTRL_('L'):
      if (cutLine_) {
        CutLine();
        return true;
      }
      break;
    default:
      break;
  }
  // Returns here so that the toggle is not also offered as typed text.
  if (key == K_INSERT) return true;
  // Keys that type nothing go to the menu's accelerators. Ctrl+X, for example, reaches Cut this
  // way, and so does Shift+Insert, which the switches above do not catch.
  return InsertChar(key, count, true) || MenuKey(key);
}

// --- Mouse ---

void LineEdit::LeftDown(QPoint p, dword keyflags) {
  mousePos_ = GetMousePos(p);
  int l, h;
  // A press inside the selection without shift leaves the caret and takes no capture: a drag then
  // starts in LeftDrag, or the release places the caret.
  if (text_.GetSelection(l, h) && mousePos_ >= l && mousePos_ < h && !(keyflags & K_SHIFT)) {
    selClick_ = true;
    return;
  }
  PlaceCaret(mousePos_, (keyflags & K_SHIFT) != 0);
  SetFocus();
  SetCapture();
}

void LineEdit::LeftUp(QPoint p, dword keyflags) {
  // A press in the selection that did not become a drag places the caret at release.
  if (!HasCapture() && selClick_) {
    PlaceCaret(GetMousePos(p), (keyflags & K_SHIFT) != 0);
    SetFocus();
  }
  selClick_ = false;
  // The selection by mouse ends with the button: the mouse is free for the
  // other controls again.
  ReleaseCapture();
}

void LineEdit::MouseMove(QPoint p, dword keyflags) {
  // The selection follows the mouse only while a press outside the selection holds the capture.
  if ((keyflags & K_MOUSELEFT) && HasCapture()) {
    const int pos = GetMousePos(p);
    PlaceCaret(pos, true);
  }
}

void LineEdit::LeftRepeat(QPoint p, dword) {
  if (!HasCapture()) return;
  const int pos = GetMousePos(p);
  // mousePos_ keeps the press position, so the repeat changes the selection only once the mouse
  // has left that position.
  if (pos != mousePos_) PlaceCaret(pos, true);
}

void LineEdit::LeftDouble(QPoint, dword) {
  int l, h;
  // Uses the caret that the first click of the double click placed.
  if (GetWordSelection(text_, GetCursor(), l, h)) SetSelection(l, h);
}

void LineEdit::LeftTriple(QPoint, dword) {
  const int line = text_.GetLinePos(GetCursor());
  const bool last = line + 1 >= text_.GetLineCount();
  // Selects the line with its newline. The last line has none, so the selection ends at the text
  // end.
  SetSelection(text_.GetPos(line), last ? text_.GetLength() : text_.GetPos(line + 1));
}

void LineEdit::RightDown(QPoint p, dword) {
  mousePos_ = GetMousePos(p);
  SetFocus();
  int l, h;
  // A right click outside the selection moves the caret; inside it the selection stays, so the
  // menu acts on it.
  if (!(text_.GetSelection(l, h) && mousePos_ >= l && mousePos_ < h)) PlaceCaret(mousePos_);
  OpenMenu(p, WhenBar);
}

// Shift turns the wheel into horizontal scrolling.
void LineEdit::MouseWheel(QPoint, int zdelta, dword keyflags) {
  (keyflags & K_SHIFT ? static_cast<ScrollBarEx&>(sb_.x) : static_cast<ScrollBarEx&>(sb_.y)).Wheel(zdelta, 3);
}

QCursor LineEdit::CursorImage(QPoint, dword) { return QCursor(Qt::IBeamCursor); }

// The caret is painted only while the editor has focus, so each change of focus repaints its
// rectangle.
void LineEdit::GotFocus() { Refresh(caretRect_); }
void LineEdit::LostFocus() { Refresh(caretRect_); }

}  // namespace GUI_EX
