#pragma once
// GUI_EX::EditIntExt: the kit's integer field: a one-line text over our own
// integer conversion, with a minimum, a maximum, a not-empty setting, a
// wheel step and the kit's thin border. Held by value by its window; the
// text line inside is its Qt child, filling its view.
//
// Invariants: the text is the truth. It converts to an integer when it is
// optional white space, an optional sign and decimal digits whose value lies
// within [min, max]; it is empty (Null, accepted unless `notNull`); anything
// else is rejected, shown in the rejected colours and reads as Null.
// `accepted` is the last value the text converted to (Null until one did).
//
// Stored, always, as the five-byte control value 02 + i32: the value, the
// null integer for an empty field, the last accepted value for a rejected
// text. Loading anything else fails the stream, so the rest of that blob is
// not read and the owner keeps its defaults.
#include <QLineEdit>
#include <climits>
#include <optional>

#include "Ctrl.h"

namespace GUI_EX {

class EditIntExt : public Upp::Ctrl {
 public:
  // The Enter key in the field (the action also runs on every edit).
  Upp::Event<> WhenEnter;

  int step = 1;

  EditIntExt();

  EditIntExt& MinMax(int mn, int mx);
  EditIntExt& NotNull(bool b = true);
  int GetMin() const { return min_; }
  int GetMax() const { return max_; }
  int GetAccepted() const { return accepted_; }

  QString GetText() const { return line_.text(); }
  // As if typed: the action runs.
  void Type(const QString& text);
  bool IsRejected() const;
  QLineEdit& Line() { return line_; }

  // The integer a text converts to within [mn, mx], or nothing; Null for an
  // empty text.
  static std::optional<int> Convert(const QString& text, int mn, int mx);

  // Null shows an empty field; a number shows in decimal (rejected when
  // outside the range).
  void SetData(const Upp::Value& v) override;
  // The converted value; Null when empty or rejected.
  Upp::Value GetData() const override;
  void Serialize(Upp::Stream& s) override;
  // Whole notches (120) step the value by `step` within the range.
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void Layout() override;

 protected:
  // The text line's wheel turns come here (Qt hands a synthetic wheel event
  // to its receiver only).
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void TextChanged();
  void ShowState();

  QLineEdit line_;
  int min_ = INT_MIN + 1;
  int max_ = INT_MAX;
  bool notNull_ = false;
  int accepted_ = Upp::INT_NULL;
  int wheel_ = 0;  // wheel delta short of a whole notch
};

}  // namespace GUI_EX
