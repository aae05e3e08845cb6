#pragma once
// The painter's own image list "PaintImg": 30 images in a fixed order, each
// with its name and size in pixels. The order is the list's index order;
// the artwork generator and the list class both expand this table.
#define ORV_PAINT_IMAGES(X) \
  X(Save, 32, 32)           \
  X(Grid, 16, 16)           \
  X(ResizeCanvas, 32, 32)   \
  X(ResizeImage, 32, 32)    \
  X(ImageCrop, 32, 32)      \
  X(Cancel, 32, 32)         \
  X(DrawFreeForm, 16, 16)   \
  X(DrawCurve, 16, 16)      \
  X(DrawEllipse, 16, 16)    \
  X(DrawLine, 16, 16)       \
  X(Fill, 16, 16)           \
  X(DrawRect, 16, 16)       \
  X(DrawRoundRect, 16, 16)  \
  X(DrawText, 16, 16)       \
  X(SelectRect, 16, 16)     \
  X(SelectCircle, 16, 16)   \
  X(Eraser, 16, 16)         \
  X(MagicWand, 16, 16)      \
  X(SelectLasso, 16, 16)    \
  X(Cursor, 16, 16)         \
  X(cursor_hand3, 16, 16)   \
  X(PaintBrush, 16, 16)     \
  X(Pencil, 16, 16)         \
  X(Colorpicker, 16, 16)    \
  X(Rotate, 16, 16)         \
  X(Rotatec, 16, 16)        \
  X(Rotateac, 16, 16)       \
  X(Scale, 32, 32)          \
  X(Skew, 32, 32)           \
  X(icon16x16, 16, 16)
