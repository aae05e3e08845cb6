#pragma once
// Upp::CodeEditor: the kit's source-code editor: the multi-line editor with a
// line-number bar, script colouring through the text model's pure functions,
// bracket matching with its flash, automatic indentation, the editing
// commands and the context menu.
//
// Ownership: the editor owns its bar, its syntax cache and its find state;
// the word sets are shared by all editors (SyntaxWords::Shared). The syntax
// cache follows the model through the DirtyFrom hook.
#include "BracketMatch.h"
#include "CodeEditorTip.h"
#include "EditorBar.h"
#include "Indentation.h"
#include "LineEdit.h"
#include "SyntaxChange.h"
#include "SyntaxHighlight.h"
#include "TextFind.h"

namespace Upp {

class CodeEditor : public GUI_EX::LineEdit {
 public:
  static constexpr int kFlashTimerId = 1;
  static constexpr int kFlashPeriodMs = 20;

  CodeEditor();
  ~CodeEditor() override;

  EditorBar& Bar() { return bar_; }
  void LineNumbers(bool b) { bar_.LineNumbers(b); }
  // 1 colours the text, 0 paints it plain.
  void SetHighlight(int h);
  int GetHighlight() const { return highlight_; }
  // 0 off, 1 both brackets, 2 the partner flashing.
  void SetBracketMode(int mode);
  void IndentWithSpaces(bool b) { indent_.indentWithSpaces = b; }
  void NoBracketAlign(bool b) { indent_.noBracketAlign = b; }
  void SetIndentAmount(int n) { indent_.indentAmount = n; }
  void SetEnclose(bool b) { enclose_ = b; }
  void CurrentLineEmphasis(bool b);
  bool HasCurrentLineEmphasis() const { return lineEmphasis_; }
  SyntaxStyles& Styles() { return styles_; }
  const BracketMarks& Brackets() const { return marks_; }
  const SyntaxCache& Syntax() const { return cache_; }
  static void AddHighlightWord(const QString& word) { SyntaxWords::Shared().AddHighlightWord(word); }

  // Commands.
  void MoveNextWord(bool sel);
  void MovePrevWord(bool sel);
  void MoveNextBracket(bool sel);
  void MovePrevBracket(bool sel);
  void DeleteWord();
  void DeleteWordBack();
  void IndentLines();
  void UnindentLines();
  void NewLine(int count = 1);
  void IndentInsert(char16_t ch);
  void Enclose(const QString& open, const QString& close);
  // With a selection over several lines: "//" before each line (removed
  // when all have it), or a block with " * " lines; within one line both
  // enclose it in "/*" and "*/".
  void ToggleLineComments(bool stars);
  void ToggleStarComments();
  bool FindWord(bool backwards);
  void CodeEditorMenu(GUI_EX::BarEx& bar) { StdBar(bar); }
  // Steps the bracket flash (the 20 ms timer calls it; the timer runs only
  // while a bracket is marked in mode 2).
  void FlashStep();

  // What the owner shows in the tip for the character position `pos`
  // (filled by the editor): the value, its display and the content size.
  struct MouseTip {
    int pos = -1;
    Value value;
    const Display* display = nullptr;
    QSize sz;
  };
  using Tip = CodeEditorTip;
  // Asked as the mouse moves over the text without a selection; true opens
  // the tip 24 pixels below the mouse, false closes it. Empty: no tips.
  std::function<bool(MouseTip&)> WhenTip;
  const Tip& GetTip() const { return tip_; }
  int GetTipPos() const { return tipPos_; }

  Event<> WhenSelection;
  Event<> WhenLeftDown;
  Event<int> WhenCtrlClick;

  // The version number 1, packed: the single byte 0x01.
  void Serialize(Stream& s) override;
  bool Key(dword key, int count) override;
  void LeftDown(QPoint p, dword keyflags) override;
  void MouseMove(QPoint p, dword keyflags) override;
  void MouseLeave() override;
  // Shows the middle-click sign at p until a left or right press or the
  // wheel; while shown, the mouse cursor points from it (SignCursor).
  void MiddleDown(QPoint p, dword keyflags) override;
  void Paint(Draw& w) override;
  std::optional<QPoint> GetMiddleSign() const { return sign_; }
  // The cursor image for the mouse at p with the sign at `sign` in a view of
  // that size: the centre within 14 pixels of it, else the arrow of the view
  // triangle (sign and one side) p is in, tested right, top, bottom, left.
  static QImage SignCursor(QPoint sign, QPoint p, QSize view);
  void LeftDouble(QPoint p, dword keyflags) override;
  void RightDown(QPoint p, dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, dword keyflags) override;
  QCursor CursorImage(QPoint p, dword keyflags) override;

 protected:
  void HighlightLine(int line, std::vector<GUI_EX::HighlightCell>& cells, int pos) override;
  void NewScrollPos() override;
  void PreInsert(int pos, const QString& text) override;
  void PostInsert(int pos, const QString& text) override;
  void PreRemove(int pos, int size) override;
  void PostRemove(int pos, int size) override;
  void DirtyFrom(int line) override;
  void TextReplaced() override;
  void SelectionChanged() override;
  void BlockEditDone() override;

 private:
  void AfterChange(SyntaxRepaint repaint);
  bool LinesBelowShown(int pos) const;
  // Whether the edit at pos is compared by change_ (tracked_); else the
  // repaint it needs is asked for here.
  bool EditCompared(int pos);
  void DropResume(int pos);
  void CheckBrackets();
  void SyncTip(QPoint p);
  QRect SignRect() const;
  // Removes a shown sign: true when there was one.
  bool RemoveSign();
  void CloseTip();
  void RefreshBrackets();
  // Runs the flash timer exactly while the marks flash.
  void UpdateFlashTimer();
  // Selects lines first..last whole, to the start of the line after them.
  void SelectLines(int first, int last);
  // False after enclosing a selection within one line in "/*" "*/".
  bool CommentLines(int& first, int& last);

  EditorBar bar_;
  SyntaxCache cache_;
  SyntaxChange change_;
  bool tracked_ = false;    // the change under way is compared by change_
  HighlightResume resume_;  // where the colouring of a long shown line stood
  BracketMarks marks_;
  std::int64_t flashStart_ = 0;
  IndentOptions indent_;
  bool lineEmphasis_ = true;
  bool enclose_ = false;
  FindState find_;
  int highlight_ = 0;
  SyntaxStyles styles_;
  int caretLine_ = 0;
  Tip tip_;
  int tipPos_ = -1;
  std::optional<QPoint> sign_;  // the middle-click sign, in view pixels
};

}  // namespace Upp
