#include "ShownText.h"

#include <algorithm>

namespace GUI_EX {

QString ShownText(const QString& text, int pixels) {
  qsizetype most = qsizetype(std::max(pixels, 0)) + 1;
  if (text.size() <= most) return text;
  if (text.at(most - 1).isHighSurrogate()) --most;
  return text.left(most);
}

QString ShownText(std::string_view utf8, int pixels) {
  // Every UTF-16 unit takes at most 3 bytes (4 bytes make 2 units): the
  // first 4 bytes a unit shown decode at least the units shown, and a
  // sequence cut at the end of them decodes past those.
  const std::size_t bytes = std::min(utf8.size(), (std::size_t(std::max(pixels, 0)) + 1) * 4);
  return ShownText(QString::fromUtf8(utf8.data(), qsizetype(bytes)), pixels);
}

}  // namespace GUI_EX
