#pragma once
// Upp::CodeEditorTip (the code editor's Tip): the pop-up that shows a value
// next to the mouse when the editor's owner supplies one through WhenTip. A
// member of its editor, popped up owned by it without taking activation;
// the display it paints with is not owned (null paints only the background).
#include "Ctrl.h"
#include "Display.h"

namespace Upp {

class CodeEditorTip : public Ctrl {
 public:
  CodeEditorTip();
  void Set(const Value& v, const Display* d) {
    value_ = v;
    display_ = d;
  }
  const Value& GetValue() const { return value_; }
  const Display* GetDisplay() const { return display_; }
  void Paint(Draw& w) override;

 private:
  Value value_;
  const Display* display_ = nullptr;
};

}  // namespace Upp
