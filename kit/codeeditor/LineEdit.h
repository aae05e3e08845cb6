#pragma once
// GUI_EX::LineEdit: the kit's multi-line plain-text editor, a character-cell
// view over a GUI_EX::TextModel with a caret, a selection, overwrite mode and
// the kit's scroll bars. Subclasses colour lines through HighlightLine.
//
// Ownership: the control owns its text model, its scroll bars frame and its
// context menu; it is the model's only hooks object. Invariants: the
// vertical bar's position is the first visible line, the horizontal one the
// first visible column; the cell size follows the font (SetFont).
#include <QFont>
#include <QPoint>
#include <QRawFont>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "BarEx.h"
#include "ContextMenu.h"
#include "Ctrl.h"
#include "HighlightCell.h"
#include "LineColumnIndex.h"
#include "ScrollBarsEx.h"
#include "TextModel.h"

namespace GUI_EX {

// Qt's raster engine hands a copy taller than about 96 rows to its
// thread pool; the hand-over costs more than the work for an editor's
// screen, and much more on a busy machine. The view buffer is copied out in
// strips this high (the kit's Draw bands its fills and draws itself).
constexpr int kStrip = 64;

// Copies the part `clip` (in the painter's coordinates, device-independent
// pixels) of a buffer that covers the painter's area from its origin, in
// strips of kStrip rows.
void DrawBufferInStrips(QPainter& painter, const QRect& clip, const QImage& buffer);

class LineEdit : public Upp::Ctrl, public TextModelHooks {
 public:
  enum { INK_NORMAL, INK_DISABLED, INK_SELECTED, PAPER_NORMAL, PAPER_READONLY, PAPER_SELECTED, COLOR_COUNT };

  LineEdit();
  ~LineEdit() override;

  TextModel& Text() { return text_; }
  const TextModel& Text() const { return text_; }
  void SetText(const QString& s);
  QString GetText() const { return text_.GetText(); }
  void SetData(const Upp::Value& v) override;
  Upp::Value GetData() const override;

  // Settings.
  void SetFont(const QFont& font);
  const QFont& GetFont() const { return font_; }
  void SetTabSize(int n);
  int GetTabSize() const { return tabSize_; }
  void ShowTabs(bool b = true);
  void NoHorzScrollbar(bool b = true);
  void SetBorderColumn(int column, QColor colour);
  void SetOverwrite(bool b);
  bool IsOverwriteMode() const { return overwrite_; }
  void SetCutLine(bool b) { cutLine_ = b; }
  void SetFilter(std::function<int(int)> filter) { filter_ = std::move(filter); }
  void SetColor(int i, QColor c);
  void AcceptTab(bool b) { acceptTab_ = b; }
  void AcceptEnter(bool b) { acceptEnter_ = b; }
  void NoBackground(bool b) { noBackground_ = b; }

  // Geometry queries.
  QSize GetFontSize() const { return cell_; }
  QPoint GetColumnLine(int pos) const;  // (column, line)
  int GetColumnPos(int line, int column) const;
  int GetMousePos(QPoint p) const;
  QPoint GetScrollPos() const { return sb_.Get(); }  // (first column, first line)
  int GetFirstVisibleLine() const { return sb_.y.Get(); }
  int GetPageLines() const;
  QRect GetCaretRect() const { return caretRect_; }
  QPoint GetCaretPoint() const { return caretRect_.topLeft(); }
  int GetGoalColumn() const { return goal_; }
  ScrollBarsEx& ScrollBars() { return sb_; }

  // Caret and moves; each move's flag extends the selection.
  int GetCursor() const { return text_.GetCursor(); }
  void PlaceCaret(int pos, bool extend = false);
  void SetSelection(int anchor, int cursor);
  void MoveLeft(bool sel);
  void MoveRight(bool sel);
  void MoveUp(bool sel);
  void MoveDown(bool sel);
  void MoveHome(bool sel);
  void MoveEnd(bool sel);
  void MovePage(int dir, bool sel);
  void MoveTextBegin(bool sel);
  void MoveTextEnd(bool sel);
  void ScrollIntoCursor();
  void CenterCursor();
  // After the model's cursor or selection was set directly: the goal column,
  // the scroll position and the caret follow it.
  void SyncCaret();

  // Editing commands.
  bool InsertChar(Upp::dword key, int count = 1, bool canOverwrite = false);
  void DeleteChar();
  void Backspace();
  void DeleteLine();
  void CutLine();
  void AlignWithLineAbove();
  void Undo();
  void Redo();
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();
  void RemoveSelectionCmd();
  bool IsSelection() const { return text_.IsSelection(); }

  // Repaints the visible cells whose character the predicate selects.
  void RefreshChars(const std::function<bool(char16_t)>& predicate);
  // Repaints the full-width row of a line, or the cell of one position.
  void RefreshLine(int line);
  void RefreshPos(int pos);
  // Repaints the whole view. Until that paint, work that only decides what
  // to repaint can be skipped (IsFullRepaintPending).
  void RefreshAll();
  bool IsFullRepaintPending() const { return fullRepaint_; }

  // The menu of the right click (by default the standard editing menu); its
  // commands are also the accelerators of the keys the key table leaves.
  std::function<void(BarEx&)> WhenBar;
  void StdBar(BarEx& bar);
  Upp::Event<> WhenSel;
  // After every insertion or removal, whole-text set, undo and redo.
  Upp::Event<> WhenChange;
  int paintCount = 0;  // paints so far; tests bound repaints with it
  // Rows of the view drawn into its buffer so far (a row whose look did not
  // change since it was last drawn there is not drawn again); tests bound
  // the drawing a key costs with it.
  int rowsDrawn = 0;

  void Paint(Upp::Draw& w) override;
  void Layout() override;
  bool Key(Upp::dword key, int count) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  void LeftTriple(QPoint p, Upp::dword keyflags) override;
  void LeftRepeat(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void RightDown(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override;
  // Dragging the selection moves it (copies it with Ctrl held); a drop onto
  // the own selection copies. Text from elsewhere is inserted and selected.
  void LeftDrag(QPoint p, Upp::dword keyflags) override;
  void DragAndDrop(QPoint p, Upp::PasteClip& d) override;
  void DragRepeat(QPoint p) override;
  void DragLeave() override;
  // (column, line) where a hovering drop would insert, none without one.
  std::optional<QPoint> GetDropCaret() const { return dropCaret_; }
  // The sample a drag of text shows under the mouse: its start in black on
  // a transparent 126 x 106 image.
  static QImage DragSample(const QString& text);
  void GotFocus() override;
  void LostFocus() override;

 protected:
  // Called once for every painted line with one cell per character of its
  // visible part (UTF-16 units), plus the line end when that is visible,
  // pre-filled with the plain colours; pos is the whole-text position of
  // the first cell's character.
  virtual void HighlightLine(int line, std::vector<HighlightCell>& cells, int pos);
  // Called after every scroll.
  virtual void NewScrollPos() {}
  // An edit of many changes (undo or redo of such a step, the subclass's
  // block commands) runs between these two: the view is repainted whole
  // and the totals set once, not for every change. EndBlockEdit calls
  // BlockEditDone for what a subclass settles once.
  void BeginBlockEdit();
  void EndBlockEdit();
  bool IsBlockEdit() const { return blockEdit_; }
  virtual void BlockEditDone() {}
  // Keys the key table leaves: offered to the menu's accelerators.
  bool MenuKey(Upp::dword key);
  void OpenMenu(QPoint p, const std::function<void(BarEx&)>& menu);
  bool IsCaretLine(int line) const { return line == GetColumnLine(GetCursor()).y(); }

  void PreInsert(int pos, const QString& text) override;
  void PostInsert(int pos, const QString& text) override;
  void PreRemove(int pos, int size) override;
  void PostRemove(int pos, int size) override;
  void TextReplaced() override;
  void SelectionChanged() override;

  QColor Colour(int i) const { return colours_[i]; }

 private:
  void MoveCaretVert(int line, bool sel);  // keeps the goal column
  void SetCaretPos(int pos, bool extend, bool keepGoal);
  void UpdateCaretRect();
  void RefreshRange(int fromLine, int toLine);
  void RefreshFrom(int line);
  void SetHorzTotal();
  void SetTotals();
  void OnScroll();
  int LineWidth(int line) const;
  // Columns of a line: long lines through their column index.
  int ColumnOf(int line, int index) const;
  int IndexAt(int line, int column) const;
  const LineColumnIndex* LongLine(int line) const;
  QSize ViewSize() const;
  // What one row of the view shows: the cells of a line's visible part and
  // where they stand. Two rows that compare equal paint the same pixels
  // under the same ViewLook.
  struct PaintedRow {
    bool drawn = false;    // false: the buffer row holds nothing known yet
    int line = -1;         // -1: below the text (paper only)
    int from = 0, to = 0;  // the characters shown, [from, to) of the line
    int column = 0;        // of the cell of `from`
    bool end = false;      // the line end shows (the last cell)
    std::vector<HighlightCell> cells;
    bool operator==(const PaintedRow& o) const;
  };
  // What every row's pixels depend on besides its own PaintedRow.
  struct ViewLook {
    QSize size;
    qreal dpr = 0;
    QFont font;
    QSize cell;
    int firstColumn = 0;
    int tabSize = 0;
    bool showTabs = false;
    int borderColumn = -1;
    QColor borderColour, selectedPaper, paper;
    bool operator==(const ViewLook&) const = default;
  };
  // `rows`: the rows already in the buffer `w` paints on, kept in step (null
  // when painting elsewhere: every row is then drawn over a filled clip).
  // The caret and the drop caret are drawn only without rows: the buffer
  // holds the text alone, and they are drawn over its copy.
  void PaintView(Upp::Draw& w, std::vector<PaintedRow>* rows);
  QColor ViewPaper() const;  // invalid without a background
  void PaintOverlays(Upp::Draw& w);
  // The cells of a line's visible part, coloured, with the selection.
  void BuildRow(PaintedRow& row, int line, int selL, int selH, QColor filled);
  // `filled`: the paper under the row (invalid for none).
  void PaintLine(Upp::Draw& w, const PaintedRow& row, int y, QColor filled);
  // A run of cells drawn as one glyph run, one cell (`step` 2: two) a
  // character; false when the font lacks a glyph (nothing drawn then).
  bool DrawCells(Upp::QPainterDraw& w, int x, int y, QStringView text, const HighlightCell& c, int step);
  QRect DropCaretRect() const;
  void PaintDropCaret(Upp::Draw& w) const;

  TextModel text_;
  ScrollBarsEx sb_;
  ContextMenu menu_;
  QFont font_;
  QSize cell_{8, 16};
  int ascent_ = 12;
  int goal_ = 0;
  int mousePos_ = 0;
  std::function<int(int)> filter_;
  int tabSize_ = 4;
  int borderColumn_ = -1;
  QColor borderColour_;
  bool noHorzBar_ = false;
  bool showTabs_ = false;
  bool cutLine_ = true;
  bool overwrite_ = false;
  bool acceptTab_ = true;
  bool acceptEnter_ = true;
  bool noBackground_ = false;
  bool selClick_ = false;
  std::optional<QPoint> dropCaret_;  // from the first accepted hover to the leave or drop
  bool dragging_ = false;
  bool blockEdit_ = false;    // from BeginBlockEdit to EndBlockEdit
  bool fullRepaint_ = false;  // from RefreshAll to the paint of the whole view
  char16_t pendingHigh_ = 0;  // the first unit of a character typed as two keys
  // Column indexes of the long lines shown, by line; dropped whole when
  // lines are added or removed, kept in step with edits within a line.
  mutable std::unordered_map<int, LineColumnIndex> longLines_;
  struct LineEditInfo {
    int line = -1, index = 0, removed = 0, oldEndColumn = 0;
  } lineEdit_;  // an edit within one indexed line, from its Pre to its Post hook
  QRect caretRect_;
  QPoint scrollerPos_;
  QColor colours_[COLOR_COUNT];
  // The font's glyph tables by bold (1) and italic (2); made on first use
  // after each SetFont. Scratch arrays of DrawCells.
  std::array<QRawFont, 4> rawFonts_;
  QImage buffer_;  // the view painted before it is copied to the screen
  // What each row of buffer_ shows, by view row, under bufferLook_; a row
  // is drawn again only when what it would show differs.
  std::vector<PaintedRow> bufferRows_;
  ViewLook bufferLook_;
  PaintedRow scratchRow_;  // the row being compared: its cells are reused
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
};

}  // namespace GUI_EX
