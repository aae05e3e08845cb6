/*
 * Turns window settings into a glyph sheet: fixed character groups, a filter dropping from the
 * Other-symbols text what a switched-on group holds, the row list, a hinting-free font, and the
 * render. SheetSize and RenderGlyphSheet both step by per-code-point advances, so the image is as
 * wide as its widest drawn row, up to kMaxSheetWidth.
 */
#include "GlyphSheet.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace ORV::FONT {

const std::array<CharGroup, kGroupCount>& CharGroups() {
  static const std::array<CharGroup, kGroupCount> groups = {{
      {"A-Z", "Upper", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
      {"a-z", "Lower", QStringLiteral("abcdefghijklmnopqrstuvwxyz")},
      {"0-9", "Digits", QStringLiteral("0123456789")},
      {":-|", "Other", QStringLiteral(":;\"'/\\.,<>+-*=_~`!@#$%%^()[]{}|")},
  }};
  return groups;
}

QString FilterOtherSymbols(const QString& text, const std::array<bool, kGroupCount>& groupsOn) {
  QString kept;
  for (const QChar c : text) {
    bool covered = false;
    // Stops at the first switched-on group holding c: 'A' with Upper on is dropped, and kept once
    // Upper is off.
    for (int g = 0; g < kGroupCount && !covered; ++g)
      covered = groupsOn[std::size_t(g)] && CharGroups()[std::size_t(g)].text.contains(c);
    if (!covered) kept += c;
  }
  return kept;
}

std::vector<QString> SheetRows(const std::array<bool, kGroupCount>& groupsOn, const QString& otherSymbols) {
  std::vector<QString> rows;
  for (int g = 0; g < kGroupCount; ++g)
    if (groupsOn[std::size_t(g)]) rows.push_back(CharGroups()[std::size_t(g)].text);
  // Empty symbols add no row, so no groups and no symbols give no rows and a null image.
  if (!otherSymbols.isEmpty()) rows.push_back(otherSymbols);
  return rows;
}

QFont SheetFont(const QString& face, int size, bool bold, bool italic) {
  QFont f(face);
  f.setPixelSize(std::max(size, 1));
  f.setBold(bold);
  f.setItalic(italic);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferOutline);
  return f;
}

int AdvanceWidth(const QFont& font, const QString& text, int limit) {
  const QFontMetrics fm(font);
  int width = 0;
  for (char32_t cp : text.toUcs4()) {
    width += fm.horizontalAdvance(QString::fromUcs4(&cp, 1));
    // Returning early caps the sum and skips measuring the rest of a very long text.
    if (width >= limit) return limit;
  }
  return width;
}

QSize SheetSize(const QFont& font, int size, const std::vector<QString>& rows) {
  int width = 0;
  for (const QString& row : rows) width = std::max(width, AdvanceWidth(font, row));
  return {width, int(rows.size()) * size};
}

QImage RenderGlyphSheet(const QFont& font, int size, const std::vector<QString>& rows) {
  const QSize sz = SheetSize(font, size, rows);
  if (sz.isEmpty()) return {};
  QImage sheet(sz, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  {
    QPainter p(&sheet);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics fm(font);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      // Text is placed by the top of its cell.
      const int baseline = int(k) * size + fm.ascent();
      int x = 0;
      for (char32_t cp : rows[k].toUcs4()) {
        if (x >= sz.width()) break;
        const QString ch = QString::fromUcs4(&cp, 1);
        p.drawText(x, baseline, ch);
        x += fm.horizontalAdvance(ch);
      }
    }
  }
  // The white fill leaves every pixel opaque, so the converted image has alpha 255 throughout.
  return sheet.convertToFormat(QImage::Format_RGBA8888);
}

}  // namespace ORV::FONT
