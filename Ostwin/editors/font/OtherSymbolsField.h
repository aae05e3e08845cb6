#pragma once
// ORV::FONT::OtherSymbolsField: the font window's "Other symbols" field: the
// kit's one-line field with a grey hint while empty, which drops the
// characters that the window's switched-on character groups already draw
// whenever it is reformatted: when the user leaves it and when a value is
// set. What the user types is kept as typed until then. Held by value by
// the font window, which gives it the filter.
#include <QColor>
#include <QString>
#include <functional>

#include "EditString.h"

namespace ORV::FONT {

class OtherSymbolsField : public Upp::EditString {
 public:
  QString hint;
  QColor hintInk{128, 128, 128};
  // The text as it is shown after reformatting; empty: unchanged.
  std::function<QString(const QString&)> format;
  // Runs after leaving the field changed its text.
  Upp::Event<> WhenReformat;

  // Sets the text through the filter.
  void SetValue(const QString& text);

  void Paint(Upp::Draw& w) override;
  void LostFocus() override;

 private:
  QString Formatted(const QString& text) const { return format ? format(text) : text; }
};

}  // namespace ORV::FONT
