/*
 * Draws the edited image over a checkerboard clipped to the canvas, then its frame, the resize
 * handles, the selection outline, the line preview and the grid, and turns the left button into
 * strokes, colour picks, selections, line previews and handle drags. A press sets the interaction
 * state and takes the capture, moves act on that state only while captured, and the release clears
 * it. Strokes use image points from ViewToImage and the scroll position; selection and line points
 * stay in view coordinates.
 */
#include "PaintCanvas.h"

#include <QPixmap>
#include <algorithm>

#include "DrawHelpers.h"
#include "PaintImg.h"
#include "PaintTool.h"
#include "ImageGeometry.h"

namespace ORV::PAINTVIEW {

PaintCanvas::PaintCanvas() { NoWantFocus(); }

void PaintCanvas::SetImage(const QImage& img) {
  // Converting here keeps every later pixel write in one format; a null image stays null and the
  // canvas size becomes 0 x 0.
  image = img.isNull() ? img : img.convertToFormat(QImage::Format_RGBA8888);
  canvasSize = image.size();
  Refresh();
}

void PaintCanvas::PaintChecks(Upp::Draw& w) const {
  // The squares do not scroll: they start at the view's origin.
  for (int y = 0; y < canvasSize.height(); y += kCheckSize)
    for (int x = 0; x < canvasSize.width(); x += kCheckSize)
      w.DrawRect(x, y, kCheckSize, kCheckSize, QColor(((x ^ y) & kCheckSize) ? kCheckLight : kCheckDark));
}

void PaintCanvas::PaintGrid(Upp::Draw& w) const {
  const int cw = canvasSize.width(), ch = canvasSize.height();
  // Steps under kMinGridStep draw no lines, including the 0 that Snap allows; a step of 0 would
  // never advance the loop.
  if (gridX >= kMinGridStep)
    for (int x = 0; x < cw; x += gridX) w.DrawRect(x - scroll.x(), -scroll.y(), 1, ch, QColor(kGrid));
  if (gridY >= kMinGridStep)
    for (int y = 0; y < ch; y += gridY) w.DrawRect(-scroll.x(), y - scroll.y(), cw, 1, QColor(kGrid));
}

void PaintCanvas::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  const int cw = canvasSize.width(), ch = canvasSize.height(), sx = scroll.x(), sy = scroll.y();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(kBackground));

  // Only the canvas right of and below the scroll position shows: with cw 100 and sx 30 the clip
  // is 70 wide, and the image drawn at -30 shows columns 30 to 99.
  w.Clip(QRect(0, 0, cw - sx, ch - sy));
  PaintChecks(w);
  if (!image.isNull()) w.DrawImage(-sx, -sy, image);
  w.End();

  // The frame runs around the canvas, one pixel outside it on every side,
  // so that no pixel of the image is hidden under it.
  GUI_EX::DrawRectFrame(w, -sx - 1, -sy - 1, cw + 2, ch + 2, Qt::black, 1);

  if (resizeHandles)
    for (CanvasHandle h : {CanvasHandle::Right, CanvasHandle::Corner, CanvasHandle::Bottom})
      w.DrawRect(HandleRect(h, canvasSize, scroll), Qt::black);

  if (selection.shown) {
    // Both corners lie on the outline, whichever way it was dragged.
    const QPoint a = selection.start, b = selection.end;
    const QRect r(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    GUI_EX::DrawRectFrame(w, r.x(), r.y(), r.width(), r.height(), Qt::black, 1);
  }

  if (line.active && tool == kLine)
    w.DrawLine(line.start.x(), line.start.y(), line.end.x(), line.end.y(), 1, Qt::black);

  // Last, over everything and unclipped.
  if (showGrid) PaintGrid(w);
}

void PaintCanvas::StrokeAt(QPoint p, bool first) {
  const QPoint at = ViewToImage(p, scroll);
  // The press joins its point to itself, so a click alone paints one step.
  const QPoint from = first ? at : strokeAt;
  strokeAt = at;
  if (tool == kColorPicker) {
    if (!image.valid(at)) return;
    ink = image.pixel(at);
    inkPicked = true;
    WhenPointer();
    return;
  }
  // A fill takes the pressed pixel's region once; moving on adds nothing.
  const bool changed =
      tool == kFloodFill ? first && FloodFill(image, at, ink) : ApplyStroke(image, tool, from, at, ink);
  if (changed) {
    Refresh();
    WhenImageChanged();
  }
}

void PaintCanvas::LeftDown(QPoint p, Upp::dword) {
  // The selection press returns early, so it never starts a stroke or a handle drag.
  if (tool == kRectangleSelect) {
    // Only the start moves to the press: the outline runs to the last end
    // point until the pointer moves.
    selection.start = p;
    selection.shown = true;
    selection.selecting = true;
    SetCapture();
    Refresh();
    return;
  }
  if (tool == kLine) {
    line.start = line.end = p;
    line.active = true;
    SetCapture();
    Refresh();
  }
  if (resizeHandles) {
    const QPoint at = ViewToImage(p, scroll);
    // A stroke starts only on a pixel of the image; the handle test below runs whether or not one
    // started.
    if (!image.isNull() && image.rect().contains(at)) {
      stroke = true;
      SetCapture();
      StrokeAt(p, true);
    }
    const CanvasHandle h = HandleAt(p, canvasSize, scroll);
    if (h != CanvasHandle::None) {
      SetCapture();
      drag = h;
    }
  }
  WhenLayout();
  Refresh();
}

void PaintCanvas::MouseMove(QPoint p, Upp::dword) {
  // Line, selection, stroke and handle updates need the capture a press took; the pointer and
  // layout events fire on every move.
  if (HasCapture()) {
    if (line.active) {
      line.end = p;
      Refresh();
    }
    if (selection.selecting) {
      selection.end = p;
      Refresh();
    }
    if (stroke) StrokeAt(p, false);
    if (drag != CanvasHandle::None) {
      canvasSize = DraggedCanvas(drag, p, scroll, canvasSize);
      WhenCanvasResized();
      Refresh();
    }
  }
  pointer = p;
  WhenPointer();
  WhenLayout();
}

void PaintCanvas::LeftUp(QPoint p, Upp::dword) {
  line.end = p;
  line.active = false;
  if (selection.selecting) {
    selection.end = p;
    selection.selecting = false;
    ReleaseCapture();
    Refresh();
    return;
  }
  ReleaseCapture();
  stroke = false;
  if (drag != CanvasHandle::None) {
    drag = CanvasHandle::None;
    // The image follows the canvas; it is never emptied, so a side dragged
    // to 0 keeps one pixel.
    canvasSize = canvasSize.expandedTo(QSize(1, 1));
    if (canvasSize != image.size() && WhenCanvasDropped) {
      const QSize dropped = canvasSize;
      // The canvas takes the image's size back before the owner is called, so the size invariant
      // holds while the owner checks or refuses the new size.
      canvasSize = image.size();
      WhenCanvasDropped(dropped);
    } else if (canvasSize != image.size()) {
      image = CanvasSize(image, canvasSize.width(), canvasSize.height());
      canvasSize = image.size();
      WhenImageChanged();
    }
    WhenCanvasResized();
  }
  WhenLayout();
  Refresh();
}

void PaintCanvas::MouseWheel(QPoint, int zdelta, Upp::dword keyflags) {
  // Shift sends the turn to the horizontal scroll bar; without WhenWheel the turn is ignored.
  if (WhenWheel) WhenWheel(zdelta, (keyflags & Upp::K_SHIFT) != 0);
}

QCursor PaintCanvas::CursorImage(QPoint p, Upp::dword) {
  switch (CursorFor(tool, HandleAt(p, canvasSize, scroll))) {
    case CanvasCursor::ColorPicker: {
      const QImage img = PaintImg::Colorpicker();
      // The hot spot is the picker image's bottom-left pixel.
      return QCursor(QPixmap::fromImage(img), 0, img.height() - 1);
    }
    case CanvasCursor::Hand:
      return QCursor(QPixmap::fromImage(PaintImg::cursor_hand3()));
    case CanvasCursor::SizeDiagonal:
      return QCursor(Qt::SizeFDiagCursor);
    case CanvasCursor::SizeHorizontal:
      return QCursor(Qt::SizeHorCursor);
    case CanvasCursor::SizeVertical:
      return QCursor(Qt::SizeVerCursor);
    case CanvasCursor::Arrow:
      break;
  }
  return QCursor(Qt::ArrowCursor);
}

}  // namespace ORV::PAINTVIEW
