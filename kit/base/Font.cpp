/*
 * Builds the kit's fixed-face font at a pixel size and measures text cells with QFontMetrics,
 * leaving out the leading.
 */
#include "Font.h"

#include <QFontMetrics>

namespace Upp {

QFont StdFont(int height) {
  QFont f(QStringLiteral("Liberation Sans"));
  // Zero or negative heights fall back to 12 pixels.
  f.setPixelSize(height > 0 ? height : 12);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QFont StdFontBold(int height) {
  QFont f = StdFont(height);
  f.setBold(true);
  return f;
}

int GetFontHeight(const QFont& font) {
  QFontMetrics m(font);
  return m.ascent() + m.descent();
}

int GetFontAscent(const QFont& font) { return QFontMetrics(font).ascent(); }

}  // namespace Upp
