#pragma once
// Upp::EditorBar: the code editor's left margin, 44 pixels wide, showing line
// numbers and passing mouse actions to the text. A member of its editor,
// which it points to (not owned; null paints only the background).
//
// It never asks for a repaint while painting: the editor refreshes it after
// scrolls, caret moves and line changes.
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
  CodeEditor* editor_ = nullptr;
  bool lineNumbers_ = false;
};

}  // namespace Upp
