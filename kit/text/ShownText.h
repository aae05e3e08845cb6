#pragma once
// GUI_EX::ShownText: the one rule by which a single line of text is cut to
// what can show of it, whatever its length: a window title, a caption, a
// label, a row, a status line, a message. Every character that shows is at
// least a pixel wide, so a line `pixels` wide shows no more than the first
// pixels + 1 characters of a text; what lies beyond them never shows, and a
// text cut there looks the same. Measuring, laying out, painting or handing
// the line to the window system then costs what can show, not what is stored
// (a name of millions of characters from a file). Characters that show
// nothing (joiners, combining marks) count as if they took a pixel: a text of
// millions of them shows less of what follows them.
//
// Free functions over values; nothing is kept.
#include <QString>

#include <string_view>

namespace GUI_EX {

// The widest any single line is shown, in pixels: wider than a screen (and
// so than any window, caption, row or field on it).
inline constexpr int kWidestLine = 8192;

// The first pixels + 1 UTF-16 units of the text, or all of it when shorter;
// never half of a surrogate pair at the end.
QString ShownText(const QString& text, int pixels = kWidestLine);
// The same of a UTF-8 text, decoding no more of it than that needs.
QString ShownText(std::string_view utf8, int pixels = kWidestLine);

}  // namespace GUI_EX
