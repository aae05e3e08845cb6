#pragma once
// The font window's glyph sheet without widgets: the four character groups,
// the "Other symbols" filter, and the sheet itself: one row of text per
// included group (Upper, Lower, Digits, Other, in this order) and then the
// "Other symbols" row, each row `size` pixels high, drawn in black on white
// from x 0 with every character at the sum of the advances before it. The
// sheet is as wide as its widest row. Plain functions over values.
#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

#include "FontSettings.h"

namespace ORV::FONT {

struct CharGroup {
  const char* label;  // the ribbon toggle's text
  const char* name;   // "Upper" ...: the toggle's tip is "Use " name, a line break, the text
  QString text;       // the characters of the row
  QString Tip() const { return QStringLiteral("Use %1\n").arg(QLatin1String(name)) + text; }
};

// Upper, Lower, Digits, Other. The Other text holds the percent sign twice,
// so that row shows it twice: 31 characters.
const std::array<CharGroup, kGroupCount>& CharGroups();

// The text without the characters that a group switched on already covers.
QString FilterOtherSymbols(const QString& text, const std::array<bool, kGroupCount>& groupsOn);

// The rows the sheet draws, top to bottom.
std::vector<QString> SheetRows(const std::array<bool, kGroupCount>& groupsOn, const QString& otherSymbols);

// The face as named (a name the system lacks is handed on as it is), the
// pixel size, bold and italic; no kerning, no hinting, so advances are the
// same on every run.
QFont SheetFont(const QString& face, int size, bool bold, bool italic);

// The widest sheet: the editor's images keep their sides in 16 bits, and a
// long "Other symbols" text from a damaged project must not ask for more.
inline constexpr int kMaxSheetWidth = 32767;

// The sum of the advances of the text's characters (one per code point),
// at most `limit`.
int AdvanceWidth(const QFont& font, const QString& text, int limit = kMaxSheetWidth);

// Width: the widest row (0 without rows), at most kMaxSheetWidth; height:
// rows x size. Characters past the width are not drawn.
QSize SheetSize(const QFont& font, int size, const std::vector<QString>& rows);

// The sheet (a null image when either side is 0), straight RGBA8888, opaque.
QImage RenderGlyphSheet(const QFont& font, int size, const std::vector<QString>& rows);

}  // namespace ORV::FONT
