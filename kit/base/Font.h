#pragma once
// The kit's standard font: one fixed face (Liberation Sans, from Debian's
// fonts-liberation2) so that text widths are the same on every machine and
// in tests. Heights are pixel sizes of the em square. Returns values;
// nothing is held.
#include <QFont>

namespace Upp {

// 12 pixels unless given.
QFont StdFont(int height = 12);
QFont StdFontBold(int height = 12);
// The cell height the kit lays text out by: ascent + descent.
int GetFontHeight(const QFont& font);
int GetFontAscent(const QFont& font);

}  // namespace Upp
