#pragma once
// The controls' process-wide mouse state, private to the control base:
// the capture, the control under the mouse, the open popup, the last mouse
// position and buttons. Plain pointers, never owning: a dying control clears
// itself out (Forget).
#include <QPoint>
#include <Qt>

namespace Upp {

class Ctrl;

struct CtrlGlobals {
  static inline Ctrl* capture = nullptr;
  static inline Ctrl* mouse_ctrl = nullptr;
  static inline Ctrl* popup = nullptr;
  static inline Ctrl* repeat_ctrl = nullptr;  // the control that got the left press
  static inline QPoint mouse_pos;             // screen
  static inline Qt::MouseButtons buttons;
  static inline Qt::KeyboardModifiers modifiers;

  static void Forget(const Ctrl* c) {
    if (capture == c) capture = nullptr;
    if (mouse_ctrl == c) mouse_ctrl = nullptr;
    if (popup == c) popup = nullptr;
    if (repeat_ctrl == c) repeat_ctrl = nullptr;
  }
};

}  // namespace Upp
