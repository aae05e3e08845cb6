#pragma once
// Upp::EditorBar: the code editor's left margin, 44 pixels wide, showing line
// numbers and passing mouse actions to the text. A member of its editor,
// which it points to (not owned; null paints only the background).
//
// It never asks for a repaint while painting: the editor refreshes it after
// scrolls, caret moves and line changes. On a painter it paints into an
// image it keeps, drawn again only when the numbers or their look change.
#include <QFont>
#include <QImage>

#include "FrameCtrl.h"

namespace Upp {

class CodeEditor;

class EditorBar : public FrameLeft<Ctrl> {
 public:
  static constexpr int kWidth = 44;

  EditorBar();
  void SetEditor(CodeEditor* editor) { editor_ = editor; }
  void LineNumbers(bool b);
  bool HasLineNumbers() const { return lineNumbers_; }

  void Paint(Draw& w) override;
  void MouseMove(QPoint p, dword keyflags) override;
  void LeftDown(QPoint p, dword keyflags) override;
  void LeftDouble(QPoint p, dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, dword keyflags) override;

 private:
  // Everything the bar's pixels depend on.
  struct Look {
    QSize size;
    qreal dpr = 0;
    int cy = 0, first = 0, numbered = 0, caretY = 0;
    bool emphasis = false;
    QFont font{};
    bool operator==(const Look&) const = default;
  };
  Look CurrentLook(qreal dpr) const;
  void PaintBar(Draw& w);

  CodeEditor* editor_ = nullptr;
  bool lineNumbers_ = false;
  QImage image_;  // the bar as last painted, for imageLook_
  Look imageLook_;
};

}  // namespace Upp
