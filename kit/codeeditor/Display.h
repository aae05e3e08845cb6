#pragma once
// Upp::Display: paints a value into a rectangle, for controls that show
// values they do not interpret themselves (the code editor's tip). Displays
// hold no state; callers keep pointers to long-lived ones (StdDisplay).
#include <QColor>
#include <QRect>

#include "Draw.h"
#include "KeyCodes.h"
#include "Value.h"

namespace Upp {

class Display {
 public:
  virtual ~Display() = default;
  // The value's text in the standard font, on the paper, from the left,
  // centred vertically. style 0 is the plain one.
  virtual void Paint(Draw& w, const QRect& r, const Value& v, QColor ink, QColor paper, dword style) const;
  // The text's size in the standard font.
  virtual QSize GetStdSize(const Value& v) const;
};

const Display& StdDisplay();

}  // namespace Upp
