#pragma once
// ORV::PAINTVIEW::PaintCanvas: the painter's canvas, the control that fills
// the painter's view: the edited image over a checkerboard with its frame,
// the three canvas-resize handles, the rectangle selection, the line
// preview and the grid; the left button, the pointer, the wheel and the
// cursor there; the ink that Pencil, Paint Brush and Flood Fill paint with
// and the Color Picker takes. Held by value by the painter, which owns the
// scroll bars and tells the canvas their position; the canvas owns the
// edited image.
//
// Invariants: `image` is straight RGBA8888 (or null); outside a handle drag
// the canvas size equals the image's size, and a drag's release makes the
// image follow the canvas (at least 1 x 1). A stroke and the handles work
// only while `resizeHandles` is set; a stroke's steps join the image point
// of the previous step (`strokeAt`) to the current one. A selection drag runs from its press
// to its release (`selecting`); the selection stays shown afterwards, but a
// later release ends a stroke or a handle drag as usual.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <functional>

#include "CanvasGeometry.h"
#include "Ctrl.h"
#include "PaintTool.h"

namespace ORV::PAINTVIEW {

class PaintCanvas : public Upp::Ctrl {
 public:
  static constexpr QRgb kBackground = qRgb(230, 230, 230);
  static constexpr QRgb kCheckLight = qRgb(200, 200, 200);
  static constexpr QRgb kCheckDark = qRgb(100, 100, 100);
  static constexpr QRgb kGrid = qRgb(127, 127, 127);
  static constexpr int kCheckSize = 16;
  static constexpr int kMinGridStep = 4;

  PaintCanvas();

  // The image was changed by a stroke or by a handle drag's release.
  Upp::Event<> WhenImageChanged;
  // The canvas size changed during a handle drag.
  Upp::Event<> WhenCanvasResized;
  // A handle drag was released at a size other than the image's, given:
  // the owner resizes the image to it through its own checks (or leaves
  // it), the canvas having taken the image's size back. Without one the
  // canvas resizes the image itself.
  std::function<void(QSize)> WhenCanvasDropped;
  // The pointer moved, or the Color Picker took the ink (the status shows
  // both).
  Upp::Event<> WhenPointer;
  // After a press or a move: the window lays itself out.
  Upp::Event<> WhenLayout;
  // A wheel turn for the horizontal (true) or the vertical scroll bar.
  std::function<void(int zdelta, bool horizontal)> WhenWheel;

  QImage image;
  QSize canvasSize{64, 64};
  bool resizeHandles = true;
  int tool = 0;
  QPoint scroll;  // the scroll bars' positions
  bool showGrid = false;
  int gridX = 8, gridY = 8;
  // What Pencil, Paint Brush and Flood Fill paint with; `inkPicked` once
  // the Color Picker has taken it from the image.
  QRgb ink = kDefaultInk;
  bool inkPicked = false;

  // Interaction state.
  QPoint pointer;
  CanvasHandle drag = CanvasHandle::None;
  bool stroke = false;
  QPoint strokeAt;  // image point of the stroke's last step
  struct Selection {
    QPoint start, end;
    bool shown = false;
    bool selecting = false;  // between the press and the release
  } selection;
  struct LinePreview {
    QPoint start, end;
    bool active = false;
  } line;

  // Replaces the image; the canvas takes its size.
  void SetImage(const QImage& img);

  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override;

 private:
  // One step of the stroke at a view point; `first` for the press.
  void StrokeAt(QPoint p, bool first);
  void PaintChecks(Upp::Draw& w) const;
  void PaintGrid(Upp::Draw& w) const;
};

}  // namespace ORV::PAINTVIEW
