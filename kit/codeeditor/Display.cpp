/*
 * Paints a value's text in the standard font over a filled rectangle, and measures that text.
 * StdDisplay hands out one shared, stateless instance that lives for the process.
 */
#include "Display.h"

#include <QFontMetrics>

#include "Font.h"
#include "ShownText.h"

namespace Upp {

void Display::Paint(Draw& w, const QRect& r, const Value& v, QColor ink, QColor paper, dword) const {
  w.DrawRect(r, paper);
  const QFont f = StdFont();
  // Centres the font height in r: with r 20 high and a font 14 high, the text's top is 3 below r's
  // top.
  w.DrawText(r.x(), r.y() + (r.height() - GetFontHeight(f)) / 2, GUI_EX::ShownText(v.ToString(), r.width()),
             f, ink);
}

QSize Display::GetStdSize(const Value& v) const {
  const QFont f = StdFont();
  return QSize(QFontMetrics(f).horizontalAdvance(GUI_EX::ShownText(v.ToString())), GetFontHeight(f));
}

const Display& StdDisplay() {
  static const Display display;
  return display;
}

}  // namespace Upp
