#pragma once
// Upp::EditString: a one-line text field without a frame of its own, the
// edit field that a drop-down list lays over its text in edit mode. Held by
// value by its owner and placed in the owner's child list.
//
// Invariant: 0 <= cursor <= text length. Typing, Backspace, Delete, Left,
// Right, Home and End edit and move; each change of the text runs
// WhenAction. The field ignores the wheel (it has nothing to scroll) and does
// not pass it on: its owner sees it once, through ChildMouseEvent.
#include <QString>

#include <vector>

#include "Ctrl.h"

namespace Upp {

class EditString : public Ctrl {
 public:
  EditString();

  void SetText(const QString& text);
  const QString& GetText() const { return text_; }
  int GetCursor() const { return cursor_; }

  void SetData(const Value& v) override { SetText(v.ToString()); }
  Value GetData() const override { return Value(text_); }
  void Paint(Draw& w) override;
  void LeftDown(QPoint p, dword keyflags) override;
  void MouseWheel(QPoint, int, dword) override {}
  bool Key(dword key, int count) override;
  void GotFocus() override { Refresh(); }
  void LostFocus() override { Refresh(); }

 private:
  // A caret position: before UTF-16 unit `at`, at x.
  struct Boundary {
    int at, x;
  };
  // The caret positions from the start up to the first one past x.
  std::vector<Boundary> BoundariesTo(int x) const;

  QString text_;
  int cursor_ = 0;
};

}  // namespace Upp
