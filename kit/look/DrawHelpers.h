#pragma once
// The kit's drawing helpers on a Upp::Draw: text width as the kit measures
// it, outlines, the dotted focus rectangle and nine-slice image drawing.
// Stateless; they draw through the surface given and keep nothing.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include "Draw.h"

namespace GUI_EX {

// The sum of the font's advances of the text's characters, one per code
// point (a surrogate pair counts once), without kerning; 0 for empty text.
int GetTextWidth(const QFont& font, const QString& text);

// An outline `width` thick as four filled rectangles: top (x, y, cx - width,
// width), left (x, y, width, cy - width), right (x + cx - width, y, width, cy)
// and bottom (x, y + cy - width, cx, width).
void DrawRectFrame(Upp::Draw& w, int x, int y, int cx, int cy, QColor color, int width);

// The focus rectangle: single pixels alternating between the two focus
// colours along rows y and y + cy and columns x and x + cx (both ends
// included), pairs starting at even offsets from x and y.
void DrawDottedRect(Upp::Draw& w, int x, int y, int cx, int cy);

// Draws `img` over (x, y, cx, cy) in nine slices with margin n: the n x n
// corners unscaled at the rectangle's corners, the edges stretched along
// them, the middle stretched over the rest; n = 0 stretches the whole image.
// A rectangle narrower or lower than 2n gets overlapping corners and no
// edges or middle in that direction.
void DrawImageMargins(Upp::Draw& w, int x, int y, int cx, int cy, const QImage& img, int margin);

}  // namespace GUI_EX
