#pragma once
// GUI_EX::TextModel: the text of the multi-line editor, without any widget.
//
// Holds the text as lines of 16-bit characters, the cursor and the anchor,
// and the undo and redo steps. A long line is edited from the shorter side
// of the edit (LineSplice.h), so a key at either end of it costs no copy. Positions count characters of the
// whole text, each line break counting one. The editor control owns its model; the model reports to one
// TextModelHooks object it does not own (the control), and to the two callbacks WhenChange and WhenSel.
//
// Invariants: there is always at least one line; 0 <= cursor <= length;
// anchor is -1 (no selection) or 0..length; no line holds '\n'. A line may
// hold '\r': a text is kept with its own line ending (see SetText).
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TextCharset.h"

namespace GUI_EX {

// What the model's owner is told about every change. Pre... hooks run while
// the model still holds the text before the change; DirtyFrom and Post...
// run after it. Undo and redo report their changes through the same hooks.
class TextModelHooks {
 public:
  virtual ~TextModelHooks() = default;
  virtual void PreInsert(int /*pos*/, const QString& /*text*/) {}
  virtual void PostInsert(int /*pos*/, const QString& /*text*/) {}
  virtual void PreRemove(int /*pos*/, int /*size*/) {}
  virtual void PostRemove(int /*pos*/, int /*size*/) {}
  // Lines from this one on may hold changed text.
  virtual void DirtyFrom(int /*line*/) {}
  // The whole text was replaced (SetText); no Pre/Post hooks run for it.
  virtual void TextReplaced() {}
  // The cursor or the selection changed.
  virtual void SelectionChanged() {}
};

// How a text set as a whole ends its lines: it is written back the same way.
enum class LineEnding { Lf, CrLf };

class TextModel {
 public:
  static constexpr int kDefaultUndoDepth = 10000;

  TextModel();
  TextModel(const TextModel&) = delete;
  TextModel& operator=(const TextModel&) = delete;

  void SetHooks(TextModelHooks* hooks) { hooks_ = hooks; }

  // Fire after every Insert, Remove, SetText, Undo and Redo call (once a call),
  // and after every change of the cursor or the selection.
  std::function<void()> WhenChange;
  std::function<void()> WhenSel;

  // Whole text. SetText splits at '\n'; when every '\n' of the text follows a
  // '\r' (and there is one), the text is taken as CR LF text: the '\r' before
  // each '\n' is dropped and GetText puts it back. Any other '\r' stays a
  // character of its line. SetText clears the undo steps and the selection
  // and puts the cursor at 0.
  void SetText(const QString& text);
  QString GetText() const;
  void SetBytes(std::string_view bytes, Charset charset = Charset::Utf8);
  std::string GetBytes(Charset charset = Charset::Utf8) const;
  LineEnding GetLineEnding() const { return lineEnding_; }
  // A character set for typed text (Utf8 holds every character).
  void SetCharset(Charset charset) { charset_ = charset; }
  Charset GetCharset() const { return charset_; }

  // Lines and positions.
  int GetLength() const { return length_; }
  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  const QString& GetLine(int line) const { return lines_[static_cast<size_t>(line)]; }
  int GetLineLength(int line) const { return static_cast<int>(GetLine(line).size()); }
  // Position of a line's first character (line clamped to the line count).
  int GetPos(int line) const;
  int GetPos(int line, int index) const { return GetPos(line) + index; }
  // Line of a position (clamped to 0..length), and its index in that line.
  int GetLinePos(int pos, int* index = nullptr) const;
  // The character at a position: '\n' at a line break, 0 at the text's end.
  char16_t GetChar(int pos) const;
  // A range of the text, lines joined by '\n'.
  QString GetText(int pos, int size) const;
  // A character above U+FFFF is two positions (its UTF-16 units) that are
  // never split: Insert, Remove and the cursor calls move a position
  // between the two to the character's start (Remove's end to its end).
  // The start of the character holding a position, and the positions after
  // and before the character at (before) a position.
  int CharStart(int pos) const;
  int NextCharPos(int pos) const;
  int PrevCharPos(int pos) const;

  // Editing. Both clamp to the text, report through the hooks, record undo
  // in the current step and clear the redo steps. A high surrogate that the
  // inserted text does not pair itself is stored as U+FFFD, so that no
  // insertion joins with the text around it into another character. Neither moves the cursor
  // or the anchor, except that they are kept within the text.
  int Insert(int pos, const QString& text);  // gives the inserted length
  void Remove(int pos, int size);

  // Undo. Changes go into the current step until NextUndo starts a new one
  // (the editor calls it before handling each key); a step is made only when
  // a change arrives. At most the undo depth of steps is kept, the oldest
  // dropped first. Undo restores the cursor and selection from before the
  // step; redo puts the cursor after its last change.
  void NextUndo() { stepOpen_ = false; }
  bool Undo();
  bool Redo();
  int GetUndoCount() const { return static_cast<int>(undo_.size()); }
  // The number of changes the next Undo (Redo) replays.
  int GetUndoStepSize() const { return undo_.empty() ? 0 : static_cast<int>(undo_.back().changes.size()); }
  int GetRedoStepSize() const { return redo_.empty() ? 0 : static_cast<int>(redo_.back().changes.size()); }
  int GetRedoCount() const { return static_cast<int>(redo_.size()); }
  void ClearUndo();
  void SetUndoDepth(int depth);

  // Cursor and selection.
  int GetCursor() const { return cursor_; }
  int GetAnchor() const { return anchor_; }
  bool IsSelection() const { return anchor_ >= 0 && anchor_ != cursor_; }
  // The selection as [l, h); false (and l = h = cursor) without one.
  bool GetSelection(int& l, int& h) const;
  QString GetSelectedText() const;
  // Moves the cursor. With extend the anchor stays (or becomes the old
  // cursor when there was no selection); without it the selection is dropped.
  void SetCursor(int pos, bool extend = false);
  // Anchor at anchor, cursor at cursor; both clamped.
  void SetSelection(int anchor, int cursor);
  void ClearSelection();
  void SelectAll() { SetSelection(0, length_); }
  // Removes the selected text, the cursor going to its start; false (and
  // nothing changed) without a selection.
  bool RemoveSelection();

 private:
  struct Change {
    bool insert;
    int pos;
    QString text;
  };
  struct Step {
    std::vector<Change> changes;
    int cursor, anchor;  // before the step
  };

  void Load(std::vector<QString> lines, bool crlf);
  void DoInsert(int pos, const QString& text);
  void DoRemove(int pos, int size);
  void Record(Change change);
  void ApplyCursor(int cursor, int anchor);
  void EnsureIndex() const;
  void AddLineDelta(int line, int delta);
  void Changed();
  TextModelHooks& Hooks() { return hooks_ ? *hooks_ : noHooks_; }

  std::vector<QString> lines_;
  int length_ = 0;
  LineEnding lineEnding_ = LineEnding::Lf;
  Charset charset_ = Charset::Utf8;
  int cursor_ = 0;
  int anchor_ = -1;

  // A Fenwick tree over (line length + 1), so that typing costs O(log lines)
  // for positions; rebuilt lazily after lines are added or removed.
  mutable std::vector<int> tree_;
  mutable bool treeValid_ = false;

  std::deque<Step> undo_, redo_;
  int undoDepth_ = kDefaultUndoDepth;
  bool stepOpen_ = false;
  bool recording_ = true;

  TextModelHooks* hooks_ = nullptr;
  TextModelHooks noHooks_;
};

}  // namespace GUI_EX
