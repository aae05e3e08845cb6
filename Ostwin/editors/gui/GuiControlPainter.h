#pragma once
// How the design canvas shows a control as the player will draw it: the
// kind's skin picture from the editor's image list, stretched or placed as
// the kind wants, its caption, and the selection handles around it. Plain
// functions over a Draw surface; they keep nothing.
#include <QRect>

#include "Draw.h"
#include "GuiRecords.h"

namespace ORV::GUIEDITOR {

// Outline colours of Option, Switch and Input: blue, red when selected.
inline const QColor kGuiOutline(28, 85, 255);
inline const QColor kGuiOutlineSelected(128, 0, 0);

// The control in canvas coordinates: its stored rectangle normalised (an
// inverted rectangle is painted where it is seen) and shifted by the scroll
// positions.
QRect GuiCanvasRect(const GuiEdges& page, QPoint scroll);

// Paints one control of any kind into r (canvas coordinates, never of
// negative size), clipped to r; `selected` picks the selected looks.
void PaintGuiControl(Upp::Draw& w, const GuiControlRecord& c, const QRect& r, bool selected);

// The handle squares at the corners, and at the middles of sides at least
// 15 pixels long.
void PaintGuiHandles(Upp::Draw& w, const QRect& r);

// The kind's icon, shown in the ribbon's gallery and as the cursor while its
// creation is armed; a null image for Input, which has none.
QImage GuiKindIcon(int kind);

}  // namespace ORV::GUIEDITOR
