/*
 * Reads a frame count out of a file name and builds the name an exported strip is offered under.
 * The count comes from the title's last "_" on, minus an optional "_strip", parsed like a lenient
 * decimal number.
 */
#include "StripName.h"

#include <algorithm>
#include <climits>

#include "model/ImageHelpers.h"

namespace ORV::SPRITE {

std::optional<int> StripCountFromName(const QString& path) {
  const QString title = QString::fromStdString(FileTitle(path.toStdString()));
  const qsizetype underscore = title.lastIndexOf(QLatin1Char('_'));
  if (underscore < 0) return std::nullopt;
  QString text = title.mid(underscore);
  // In "walk_strip 7x" the text becomes " 7x" and reads as 7; in "walk_4" the text stays "_4",
  // whose "_" stops parsing at once, giving 0.
  if (text.startsWith(QLatin1String("_strip"))) text.remove(0, 6);

  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
    negative = text[i++] == QLatin1Char('-');
  long long value = 0;
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
    value = std::min<long long>(value * 10 + (text[i].unicode() - '0'), 1LL + INT_MAX);
  if (negative) value = -value;
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QString StripFileName(const QString& itemName, int count) {
  return itemName + QStringLiteral("_strip") + QString::number(count) + QStringLiteral(".png");
}

}  // namespace ORV::SPRITE
