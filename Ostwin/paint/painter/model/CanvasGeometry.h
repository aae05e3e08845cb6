#pragma once
// Where things are on the painter's canvas: the three canvas-resize handles
// (hit tests with exclusive bounds, the squares drawn), the mapping from the
// view to the image under the scroll position, the square a stroke hands
// over and the canvas size a handle drag asks for. View points are the
// canvas control's; the image is drawn at minus the scroll position. No
// widgets.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ORV::PAINTVIEW {

enum class CanvasHandle : int { None = 0, Corner = 1, Right = 2, Bottom = 3 };

inline constexpr int kHandleSize = 5;

// The handle under a view point, tested corner, right edge, bottom edge,
// every bound exclusive.
CanvasHandle HandleAt(QPoint p, QSize canvas, QPoint scroll);
// The 5 x 5 square drawn for a handle (view coordinates).
QRect HandleRect(CanvasHandle h, QSize canvas, QPoint scroll);

inline QPoint ViewToImage(QPoint p, QPoint scroll) { return p + scroll; }
// The 5 x 5 square a stroke hands over, centred on the image point.
inline QRect StrokeSquare(QPoint at) { return QRect(at.x() - 2, at.y() - 2, kHandleSize, kHandleSize); }

// The canvas size while a handle is dragged to view point p: the corner
// moves both sides, the right edge the width, the bottom edge the height;
// a side never goes below 0.
QSize DraggedCanvas(CanvasHandle h, QPoint p, QPoint scroll, QSize canvas);

}  // namespace ORV::PAINTVIEW
