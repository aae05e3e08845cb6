/*
 * Keeps the text as a vector of lines without their line breaks; each break counts as one position
 * in whole-text positions. A Fenwick tree over each line's size plus one maps positions to lines.
 * EnsureIndex rebuilds the tree lazily after an edit adds or removes lines, and AddLineDelta
 * updates it in place when an edit stays inside one line. Every edit goes through DoInsert or
 * DoRemove, which call the hooks before and after, mark the syntax state dirty from the changed
 * line, and record the change into the open undo step. CharStart keeps positions off the middle of
 * a surrogate pair.
 */
#include "TextModel.h"

#include <algorithm>

#include "LineSplice.h"

namespace GUI_EX {

// The text always has at least one line, and an empty text is one empty line.
TextModel::TextModel() : lines_(1) {}

// ---- whole text

namespace {

// Whether a text is CR LF text: it has a line feed, and every line feed
// follows a carriage return.
template <typename Char>
bool IsCrLfText(const Char* s, size_t n) {
  bool sawLf = false;
  for (size_t i = 0; i < n; ++i) {
    if (s[i] != Char('\n')) continue;
    // One bare LF makes the whole text LF text, so in mixed text the carriage returns stay inside
    // the lines.
    if (i == 0 || s[i - 1] != Char('\r')) return false;
    sawLf = true;
  }
  // A text with no line feed at all is LF text.
  return sawLf;
}

// Calls line(from, to) for each line of s, without its line break.
template <typename Char, typename Line>
void SplitLines(const Char* s, size_t n, bool crlf, Line line) {
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    if (s[i] != Char('\n')) continue;
    // For CR LF text the CR before each LF is cut; IsCrLfText guarantees that i is above 0 here.
    line(start, crlf ? i - 1 : i);
    start = i + 1;
  }
  // The piece after the last LF is always a line, so `a\n` gives two lines, the second one empty.
  line(start, n);
}

}  // namespace

void TextModel::SetText(const QString& text) {
  const auto* s = reinterpret_cast<const char16_t*>(text.constData());
  const size_t n = static_cast<size_t>(text.size());
  const bool crlf = IsCrLfText(s, n);
  std::vector<QString> lines;
  lines.reserve(size_t(std::count(s, s + n, u'\n')) + 1);
  SplitLines(s, n, crlf, [&](size_t from, size_t to) { lines.push_back(text.mid(from, to - from)); });
  Load(std::move(lines), crlf);
}

void TextModel::SetBytes(std::string_view bytes, Charset charset) {
  charset_ = charset;
  // Line breaks are single bytes that no multi-byte sequence holds, so each
  // line decodes on its own, with no copy of the whole text in between.
  const bool crlf = IsCrLfText(bytes.data(), bytes.size());
  std::vector<QString> lines;
  lines.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  SplitLines(bytes.data(), bytes.size(), crlf, [&](size_t from, size_t to) {
    lines.push_back(DecodeText(bytes.substr(from, to - from), charset));
  });
  Load(std::move(lines), crlf);
}

void TextModel::Load(std::vector<QString> lines, bool crlf) {
  lineEnding_ = crlf ? LineEnding::CrLf : LineEnding::Lf;
  for (QString& line : lines) MakeRoomy(line);
  lines_ = std::move(lines);
  // Each line break counts one, so the length is the sum of the line sizes plus the line count
  // minus 1; lines `ab` and `c` give 4.
  length_ = static_cast<int>(lines_.size()) - 1;
  for (const QString& line : lines_) length_ += static_cast<int>(line.size());
  // The lines were replaced wholesale, so the position index is rebuilt on next use.
  treeValid_ = false;
  // Loading starts a fresh undo history, so no undo goes back across a load.
  ClearUndo();
  cursor_ = 0;
  anchor_ = -1;
  Hooks().DirtyFrom(0);
  Hooks().TextReplaced();
  Hooks().SelectionChanged();
  if (WhenSel) WhenSel();
  Changed();
}

QString TextModel::GetText() const {
  const QString lineBreak = lineEnding_ == LineEnding::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QString out;
  out.reserve(length_ + (lineEnding_ == LineEnding::CrLf ? GetLineCount() : 0));
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) out += lineBreak;
    out += lines_[i];
  }
  return out;
}

std::string TextModel::GetBytes(Charset charset) const {
  std::string out;
  out.reserve(static_cast<size_t>(length_) + lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) out += lineEnding_ == LineEnding::CrLf ? "\r\n" : "\n";
    AppendText(out, lines_[i], charset);
  }
  return out;
}

// ---- positions

void TextModel::EnsureIndex() const {
  if (treeValid_) return;
  const size_t n = lines_.size();
  // For i in 1..n, tree_[i] holds the sizes plus one of the (i & -i) lines ending at line i. It is
  // built in linear time by adding each finished node into its parent.
  tree_.assign(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) {
    // Each line counts its size plus one for its line break; lines `ab` and `c` give 3 and 2.
    tree_[i] += static_cast<int>(lines_[i - 1].size()) + 1;
    // i & (~i + 1) is the lowest set bit of i, so j is the parent node that also covers line i.
    const size_t j = i + (i & (~i + 1));
    if (j <= n) tree_[j] += tree_[i];
  }
  treeValid_ = true;
}

void TextModel::AddLineDelta(int line, int delta) {
  // While the index is invalid nothing is updated, because EnsureIndex will rebuild it from the
  // lines.
  if (!treeValid_) return;
  const size_t n = lines_.size();
  for (size_t i = static_cast<size_t>(line) + 1; i <= n; i += i & (~i + 1)) tree_[i] += delta;
}

int TextModel::GetPos(int line) const {
  line = std::clamp(line, 0, GetLineCount() - 1);
  EnsureIndex();
  int sum = 0;
  for (size_t i = static_cast<size_t>(line); i > 0; i -= i & (~i + 1)) sum += tree_[i];
  return sum;
}

int TextModel::GetLinePos(int pos, int* index) const {
  pos = std::clamp(pos, 0, length_);
  EnsureIndex();
  const size_t n = lines_.size();
  // This is a binary descent over the tree, with step starting at the highest power of two not
  // above the line count.
  size_t step = 1;
  while (step * 2 <= n) step *= 2;
  size_t line = 0;
  int rest = pos;
  for (; step > 0; step /= 2) {
    if (line + step <= n && tree_[line + step] <= rest) {
      line += step;
      rest -= tree_[line];
    }
  }
  if (index) *index = rest;
  return static_cast<int>(line);
}

char16_t TextModel::GetChar(int pos) const {
  if (pos < 0 || pos >= length_) return 0;
  int index;
  const QString& line = GetLine(GetLinePos(pos, &index));
  // An index at the line's end is that line's break and reads as '\n'.
  return index < line.size() ? line[index].unicode() : u'\n';
}

QString TextModel::GetText(int pos, int size) const {
  pos = std::clamp(pos, 0, length_);
  size = std::clamp(size, 0, length_ - pos);
  QString out;
  out.reserve(size);
  int index;
  int line = GetLinePos(pos, &index);
  while (size > 0) {
    const QString& l = GetLine(line);
    // Each step takes the rest of one line, then one '\n' for its break if more is still wanted.
    const int take = std::min(size, static_cast<int>(l.size()) - index);
    out += QStringView(l).mid(index, take);
    size -= take;
    if (size > 0) {
      out += u'\n';
      --size;
    }
    ++line;
    index = 0;
  }
  return out;
}

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The text with every high surrogate that no low one follows replaced.
QString PairedText(const QString& text) {
  QString out = text;  // shared until a replacement is made
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i)
    if (IsHigh(text[i].unicode()) && !(i + 1 < n && IsLow(text[i + 1].unicode())))
      out[i] = QChar(QChar::ReplacementCharacter);
  return out;
}

}  // namespace

int TextModel::CharStart(int pos) const {
  pos = std::clamp(pos, 0, length_);
  // Positions 0 and length_ can never be inside a pair.
  if (pos == 0 || pos == length_) return pos;
  int index;
  const QString& line = GetLine(GetLinePos(pos, &index));
  // Only a position between a high and a low surrogate on the same line moves back one. If a pair
  // sits at 4..5, position 5 gives 4.
  return index > 0 && index < line.size() && IsHigh(line[index - 1].unicode()) && IsLow(line[index].unicode())
             ? pos - 1
             : pos;
}

int TextModel::NextCharPos(int pos) const {
  pos = CharStart(pos);
  if (pos >= length_) return length_;
  // At the start of a pair, pos + 1 falls back to pos, so the next character starts two units
  // ahead.
  return CharStart(pos + 1) == pos ? pos + 2 : pos + 1;
}

// Steps back one unit and then onto that character's start, so a whole pair is skipped.
int TextModel::PrevCharPos(int pos) const { return pos <= 0 ? 0 : CharStart(CharStart(pos) - 1); }

// ---- editing

int TextModel::Insert(int pos, const QString& text) {
  if (text.isEmpty()) return 0;
  // The insertion point is moved to a character start, so the text never lands inside a pair.
  DoInsert(CharStart(pos), PairedText(text));
  Changed();
  return static_cast<int>(text.size());
}

void TextModel::Remove(int pos, int size) {
  pos = std::clamp(pos, 0, length_);
  size = std::clamp(size, 0, length_ - pos);
  if (size == 0) return;
  const int end = pos + size;
  pos = CharStart(pos);
  // Both ends are widened to whole characters: a start inside a pair moves back, and an end inside
  // one moves past its low half. Removing 1 unit at 5 with a pair at 4..5 removes 4..6.
  size = (CharStart(end) == end ? end : end + 1) - pos;
  DoRemove(pos, size);
  Changed();
}

void TextModel::DoInsert(int pos, const QString& text) {
  // The hooks hear of the change before anything moves, with the position already at a character
  // start.
  Hooks().PreInsert(pos, text);
  int index;
  const int line = GetLinePos(pos, &index);
  QString& first = lines_[static_cast<size_t>(line)];
  const qsizetype firstBreak = text.indexOf(u'\n');
  if (firstBreak < 0) {
    // Text without a break stays within one line, so only that line's total in the index changes.
    SpliceIn(first, index, text);
    AddLineDelta(line, static_cast<int>(text.size()));
  } else {
    // The part after the insertion point moves to the end of the last new line. Inserting `x\ny`
    // at index 1 of `ab` gives `ax` and `yb`.
    const QString tail = first.mid(index);
    first.truncate(index);
    first += QStringView(text).left(firstBreak);
    std::vector<QString> added;
    qsizetype start = firstBreak + 1;
    for (qsizetype end; (end = text.indexOf(u'\n', start)) >= 0; start = end + 1)
      added.push_back(text.mid(start, end - start));
    added.push_back(text.mid(start) + tail);
    lines_.insert(lines_.begin() + line + 1, std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
    // Lines were added, so the tree is rebuilt on next use.
    treeValid_ = false;
  }
  length_ += static_cast<int>(text.size());
  // A step opened by this record keeps the cursor and anchor from before the edit, and Undo
  // restores them.
  Record({true, pos, text});
  Hooks().DirtyFrom(line);
  Hooks().PostInsert(pos, text);
}

void TextModel::DoRemove(int pos, int size) {
  Hooks().PreRemove(pos, size);
  // The removed text is copied only while recording with a depth above 0, because Undo needs it to
  // reinsert.
  QString removed = recording_ && undoDepth_ > 0 ? GetText(pos, size) : QString();
  int i1, i2;
  const int l1 = GetLinePos(pos, &i1);
  const int l2 = GetLinePos(pos + size, &i2);
  if (l1 == l2) {
    SpliceOut(lines_[static_cast<size_t>(l1)], i1, size);
    AddLineDelta(l1, -size);
  } else {
    QString& first = lines_[static_cast<size_t>(l1)];
    first.truncate(i1);
    // The tail of the last line joins the first line, and every line after the first up to the
    // last is erased.
    first += QStringView(lines_[static_cast<size_t>(l2)]).mid(i2);
    lines_.erase(lines_.begin() + l1 + 1, lines_.begin() + l2 + 1);
    treeValid_ = false;
  }
  length_ -= size;
  Record({false, pos, std::move(removed)});
  Hooks().DirtyFrom(l1);
  Hooks().PostRemove(pos, size);
  ApplyCursor(cursor_, anchor_);  // both kept within the text
}

void TextModel::Changed() {
  if (WhenChange) WhenChange();
}

// ---- undo

void TextModel::Record(Change change) {
  // Nothing is recorded while Undo or Redo replays changes, or when the depth is 0.
  if (!recording_ || undoDepth_ <= 0) return;
  // Changes join the open step until stepOpen_ is cleared, so several edits undo as one. Opening a
  // step beyond undoDepth_ drops the oldest.
  if (!stepOpen_ || undo_.empty()) {
    undo_.push_back({{}, cursor_, anchor_});
    stepOpen_ = true;
    if (static_cast<int>(undo_.size()) > undoDepth_) undo_.pop_front();
  }
  undo_.back().changes.push_back(std::move(change));
  // Any new change ends the redo history.
  redo_.clear();
}

bool TextModel::Undo() {
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  recording_ = false;
  // Changes are undone last first with the opposite operation, so each position fits the text as
  // it was just after that change.
  for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
    if (it->insert)
      DoRemove(it->pos, static_cast<int>(it->text.size()));
    else
      DoInsert(it->pos, it->text);
  }
  recording_ = true;
  // The next edit opens a new step instead of joining the undone one.
  stepOpen_ = false;
  const int cursor = step.cursor, anchor = step.anchor;
  redo_.push_back(std::move(step));
  // The cursor and selection return to what they were before the step's first change.
  ApplyCursor(cursor, anchor);
  Changed();
  return true;
}

bool TextModel::Redo() {
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  recording_ = false;
  int cursor = cursor_;
  for (const Change& c : step.changes) {
    if (c.insert) {
      DoInsert(c.pos, c.text);
      // The cursor ends after the last redone insertion or at the last removal, with no selection.
      cursor = c.pos + static_cast<int>(c.text.size());
    } else {
      DoRemove(c.pos, static_cast<int>(c.text.size()));
      cursor = c.pos;
    }
  }
  recording_ = true;
  stepOpen_ = false;
  undo_.push_back(std::move(step));
  if (static_cast<int>(undo_.size()) > undoDepth_) undo_.pop_front();
  ApplyCursor(cursor, -1);
  Changed();
  return true;
}

void TextModel::ClearUndo() {
  undo_.clear();
  redo_.clear();
  stepOpen_ = false;
}

void TextModel::SetUndoDepth(int depth) {
  // A negative depth counts as 0, which stops recording and empties both histories; the oldest
  // steps are dropped first.
  undoDepth_ = std::max(depth, 0);
  while (static_cast<int>(undo_.size()) > undoDepth_) undo_.pop_front();
  while (static_cast<int>(redo_.size()) > undoDepth_) redo_.pop_front();
}

// ---- cursor and selection

void TextModel::ApplyCursor(int cursor, int anchor) {
  // Both ends move to character starts, with -1 for the anchor meaning no selection. The hooks
  // fire only when something actually changed.
  cursor = CharStart(cursor);
  if (anchor >= 0) anchor = CharStart(anchor);
  if (cursor == cursor_ && anchor == anchor_) return;
  cursor_ = cursor;
  anchor_ = anchor;
  Hooks().SelectionChanged();
  if (WhenSel) WhenSel();
}

bool TextModel::GetSelection(int& l, int& h) const {
  if (!IsSelection()) {
    // With no selection, both bounds are the cursor.
    l = h = cursor_;
    return false;
  }
  l = std::min(anchor_, cursor_);
  h = std::max(anchor_, cursor_);
  return true;
}

QString TextModel::GetSelectedText() const {
  int l, h;
  return GetSelection(l, h) ? GetText(l, h - l) : QString();
}

void TextModel::SetCursor(int pos, bool extend) {
  // Extending keeps an existing anchor, or anchors at the old cursor, so the selection grows from
  // where it began.
  ApplyCursor(pos, extend ? (anchor_ < 0 ? cursor_ : anchor_) : -1);
}

// The anchor is clamped into the text, so a negative anchor still makes a selection, one starting
// at 0.
void TextModel::SetSelection(int anchor, int cursor) { ApplyCursor(cursor, std::clamp(anchor, 0, length_)); }

void TextModel::ClearSelection() { ApplyCursor(cursor_, -1); }

bool TextModel::RemoveSelection() {
  int l, h;
  if (!GetSelection(l, h)) return false;
  // Remove fires WhenChange before the cursor is set to the selection's start.
  Remove(l, h - l);
  ApplyCursor(l, -1);
  return true;
}

}  // namespace GUI_EX
