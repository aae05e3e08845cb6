/*
 * Turns window messages into queued InputEvents and keeps the frame's input state. Each
 * BuildInputEvent call stamps the event with the host's modifiers and marks the 256-entry key
 * table. For buttons it also handles mouse capture and warping. It then settles the event's
 * position, appends it, and updates the last key, the mouse position or the wheel sum. Bind resets
 * the state from the host's cursor; Clear empties the frame but keeps the mouse position.
 */
#include "Input.h"

#include "base/FloatToInt.h"
#include "platform/sdl/KeyMap.h"

#include <algorithm>

namespace {
Input* g_input = nullptr;
// The largest float below 2^31: a position every reader turns into the same
// whole number of pixels.
constexpr float kMouseMax = 2147483520.0f;
}  // namespace

Input* Input::GetSingleton() {
  if (!g_input) g_input = new Input();
  return g_input;
}

void Input::FreeSingleton() {
  delete g_input;
  g_input = nullptr;
}

void Input::Bind(InputHost* host) {
  host_ = host;
  int x = 0, y = 0;
  if (host_) host_->CursorPosition(x, y);
  mouseX_ = static_cast<float>(x);
  mouseY_ = static_cast<float>(y);
  std::fill(std::begin(keys_), std::end(keys_), 0);
}

void Input::BuildInputEvent(int kind, int key, int flags, float x, float y) {
  const int modifiers = host_ ? host_->ModifierFlags() : 0;
  InputEvent e{kind, key, flags | modifiers, 0, 0, 0, 0};
  switch (kind) {
    case kInputKeyDown:
      // A repeated key-down is queued but does not set the pressed bit again.
      if (!(flags & kInputRepeatFlag)) Mark(key, kPressed);
      e.character = UsCharacter(key, modifiers);
      break;
    case kInputKeyUp:
      Mark(key, kReleased);
      e.character = UsCharacter(key, modifiers);
      break;
    case kInputButtonDown:
      Mark(key, kPressed);
      if (host_) host_->CaptureMouse(true);
      capture_ = true;
      break;
    case kInputButtonUp:
      Mark(key, kReleased);
      if (host_) {
        host_->CaptureMouse(false);
        // The cursor goes back to the last clamped move position, so it does not stay where a
        // captured drag outside the window left it.
        host_->WarpMouse(FloatToInt(mouseX_), FloatToInt(mouseY_));
      }
      // The release happens where the cursor was put back.
      x = static_cast<float>(FloatToInt(mouseX_));
      y = static_cast<float>(FloatToInt(mouseY_));
      capture_ = false;
      break;
    case kInputWheel:
      e.key = 0;
      e.wheel = key;
      break;
    default:
      e.key = 0;
      break;
  }
  // x = -1 is the keyboard sentinel: such events take the stored position unclamped.
  if (x == -1) {
    e.x = mouseX_;
    e.y = mouseY_;
  } else {
    e.x = std::clamp(x, 0.0f, kMouseMax);
    e.y = std::clamp(y, 0.0f, kMouseMax);
  }
  events_.push_back(e);
  // The state is updated only after the event is queued. The mouse position changes only on move
  // events; button events carry a position but leave mouseX_ and mouseY_ as they were.
  switch (kind) {
    case kInputKeyDown:
    case kInputButtonDown:
      lastKey_ = e.key;
      lastCharacter_ = e.character;
      break;
    case kInputMouseMove:
      mouseX_ = e.x;
      mouseY_ = e.y;
      break;
    case kInputWheel:
      // The frame's sum saturates instead of overflowing.
      wheel_ = int(std::clamp<int64_t>(int64_t(wheel_) + e.wheel, INT32_MIN, INT32_MAX));
      break;
    default:
      break;
  }
}

void Input::Clear() {
  std::fill(std::begin(keys_), std::end(keys_), 0);
  events_.clear();
  lastKey_ = 0;
  lastCharacter_ = 0;
  wheel_ = 0;
}
