/*
 * Wraps the SDL game window: Inicjalize starts video once, Create makes the window, and Destroy
 * undoes both. PumpMessage polls one message at a time and hands it to WindowProc, which turns it
 * into Input events or closes the window. As an InputHost, the window gives Input the modifiers,
 * capture, warping and cursor.
 */
#include "WindowWin.h"

#include "base/Exception.h"
#include "platform/sdl/GameWindow.h"

namespace {
constexpr int kF4 = 0x73;
constexpr int kEnter = 0x0D;
}  // namespace

Window::~Window() { Destroy(); }

void Window::Inicjalize() {
  // The started_ flag keeps video from being started twice, and Destroy uses it to stop video only
  // when it was started.
  if (started_) return;
  if (!StartVideo())
    throw Exception("Can't register window class", "Window::Inicjalize", ".\\Core\\WindowWin", 151);
  started_ = true;
}

void Window::Create() {
  Inicjalize();
  handle = CreateGameWindow("Orvane", width, height);
  if (!handle) throw Exception("Can't create window", "Window::Create", ".\\Core\\WindowWin", 64);
  // A recreated window starts without a pending quit.
  quitPosted_ = false;
}

void Window::SetCaption(const char* caption) { SetGameWindowCaption(handle, caption); }

void Window::Destroy() {
  DestroyGameWindow(handle);
  handle = nullptr;
  if (started_) StopVideo();
  started_ = false;
}

// Closing destroys the window, and a destroyed game window ends the game.
void Window::Close() {
  DestroyGameWindow(handle);
  handle = nullptr;
  quitPosted_ = true;
}

void Window::WindowProc(const WindowMessage& m, Input& input) {
  // A negative value means the message carries no modifiers, so the last known state is kept.
  if (m.modifiers >= 0) keyboardModifiers_ = m.modifiers;
  const float x = static_cast<float>(m.x), y = static_cast<float>(m.y);
  switch (m.kind) {
    case MessageKind::Close:
      Close();
      break;
    case MessageKind::Paint:
      if (paint) paint();
      break;
    case MessageKind::SysKeyDown:
      if (m.key == kF4) {
        Close();
        break;
      }
      if (m.key == kEnter) break;  // Alt+Enter is swallowed
      // Other system keys, such as Alt with a letter, fall through and are queued as ordinary
      // key-downs.
      [[fallthrough]];
    case MessageKind::KeyDown:
      input.BuildInputEvent(kInputKeyDown, m.key, m.repeat ? kInputRepeatFlag : 0, -1, -1);
      break;
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp:
      input.BuildInputEvent(kInputKeyUp, m.key, 0, -1, -1);
      break;
    case MessageKind::MouseMove:
      input.BuildInputEvent(kInputMouseMove, 0, 0, x, y);
      break;
    case MessageKind::ButtonDown:
      // A click focuses the window before its button event is queued.
      FocusGameWindow(handle);
      input.BuildInputEvent(kInputButtonDown, m.key, 0, x, y);
      break;
    case MessageKind::ButtonUp:
      input.BuildInputEvent(kInputButtonUp, m.key, 0, x, y);
      break;
    case MessageKind::ButtonDoubleClick:
      // A double click becomes a second button-down that carries the repeat flag.
      input.BuildInputEvent(kInputButtonDown, m.key, kInputRepeatFlag, x, y);
      break;
    case MessageKind::Wheel:
      input.BuildInputEvent(kInputWheel, m.wheelSteps, 0, x, y);
      break;
    case MessageKind::None:
      break;
  }
}

int Window::PumpMessage(Input& input) {
  // Once quit is posted, no more messages are polled and every later call gives 1.
  if (quitPosted_) return 1;
  WindowMessage message;
  if (!PollWindowMessage(message)) return 0;
  WindowProc(message, input);
  return 2;
}

// Before any key message has set the modifiers, this falls back to the live keyboard state.
int Window::ModifierFlags() { return keyboardModifiers_ >= 0 ? keyboardModifiers_ : CurrentModifierFlags(); }

void Window::CaptureMouse(bool capture) {
  // Capture is requested only while the window exists.
  if (handle) ::CaptureMouse(capture);
}

void Window::WarpMouse(int x, int y) { WarpMouseInWindow(handle, x, y); }

void Window::CursorPosition(int& x, int& y) { CursorInWindow(handle, x, y); }
