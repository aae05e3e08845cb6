#pragma once
// ORV::TextField: a one-line text field with the kit's thin border, as the
// settings pages use it: the table's text cells while they are edited and
// the "Function" dialog's name. The text line inside is its Qt child,
// filling its view; the field is held by value by its owner.
//
// Enter runs WhenEnter, Escape runs WhenEscape, losing the focus runs
// WhenFocusOut; every edit by the user runs the action.
//
// Also ORV::LineWatch, which turns those three happenings of any text line
// (the kit's integer field's too) into calls.
#include <QLineEdit>
#include <functional>

#include "Ctrl.h"

namespace ORV {

// Installed on a line as an event filter; the line's owner keeps both.
class LineWatch : public QObject {
 public:
  std::function<void()> enter, escape, focusOut;
  void Watch(QLineEdit& line) { line.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override;
};

class TextField : public Upp::Ctrl {
 public:
  TextField();

  Upp::Event<> WhenEnter, WhenEscape, WhenFocusOut;

  QString GetText() const { return line_.text(); }
  // Replaces the text without running the action.
  void SetText(const QString& text) { line_.setText(text); }
  // At most n characters can be typed or set; 0 lifts the limit.
  TextField& MaxChars(int n);
  // The grey text shown while the field is empty.
  TextField& Placeholder(const QString& text);
  QLineEdit& Line() { return line_; }

  void SetData(const Upp::Value& v) override { SetText(v.ToString()); }
  Upp::Value GetData() const override { return Upp::Value(GetText()); }
  void Layout() override;

 private:
  QLineEdit line_;
  LineWatch watch_;
};

}  // namespace ORV
