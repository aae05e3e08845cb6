#pragma once
// GUI_EX::HighlightCell: how one character cell of a painted line looks. The
// editor builds one per character plus one for the line end, pre-filled with
// its plain colours, and lets the colouring change them before it paints.
// Two cells look alike when paper, ink and font flags are equal; the
// character is not compared.
#include <QColor>

namespace GUI_EX {

struct HighlightCell {
  QColor paper;  // invalid: no background is painted
  QColor ink;
  bool bold = false, italic = false, underline = false;
  char16_t chr = 0;  // 0 for the line-end cell

  bool LooksLike(const HighlightCell& o) const {
    return paper == o.paper && ink == o.ink && bold == o.bold && italic == o.italic &&
           underline == o.underline;
  }
};

}  // namespace GUI_EX
