#pragma once
// ORV::ShownText: the part of a one-line text that a view `pixels` wide can
// show, so that painting a stored text costs what is shown, not what is
// stored. A character that shows takes at least a pixel, so the first
// `pixels` characters reach past the view's edge; a text cut there looks
// the same (characters that show nothing, such as joiners, are counted as
// if they took a pixel: a text of millions of them shows less of what
// follows them).
#include <QString>

#include <algorithm>

namespace ORV {

inline QString ShownText(const QString& text, int pixels) {
  const qsizetype most = std::max(pixels, 0) + 1;
  return text.size() <= most ? text : text.left(most);
}

}  // namespace ORV
