/*
 * Turns one SDL event into the player's WindowMessage. Quit and window-close become Close, and
 * exposure becomes Paint. Keys go through the virtual-key map, with the Num Lock and Alt rules
 * applied. Buttons get double clicks from SDL's click count, and wheel steps are given in the
 * unflipped direction. Events not handled here, keys without a code and other buttons leave the
 * message as default-constructed.
 */
#include "WindowMessage.h"

#include "KeyMap.h"

namespace {

int ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kButtonLeft;
    case SDL_BUTTON_RIGHT:
      return kButtonRight;
    case SDL_BUTTON_MIDDLE:
      return kButtonMiddle;
    default:
      return 0;
  }
}

WindowMessage KeyMessage(const SDL_KeyboardEvent& key) {
  WindowMessage m;
  m.key = VirtualKeyFromScancode(key.keysym.scancode);
  // A key with no code returns at once, so no kind is set.
  if (m.key == 0) return m;
  // Without Num Lock, keypad 8 (0x68) becomes 0x26 and is reported as a navigation key.
  if (!(key.keysym.mod & KMOD_NUM)) m.key = KeypadKeyWithoutNumLock(m.key);
  // A system key is one pressed with Alt but without Ctrl: Ctrl+Alt (AltGr)
  // keys are plain keys, so Ctrl+Alt+F4 does not close and Ctrl+Alt+Enter
  // is queued.
  const bool alt = (key.keysym.mod & KMOD_ALT) && !(key.keysym.mod & KMOD_CTRL);
  if (key.type == SDL_KEYDOWN)
    m.kind = alt ? MessageKind::SysKeyDown : MessageKind::KeyDown;
  else
    m.kind = alt ? MessageKind::SysKeyUp : MessageKind::KeyUp;
  m.repeat = key.repeat != 0;
  // The flags still carry Alt when Ctrl is held, even though the kind above treats the key as
  // plain.
  m.modifiers = ModifierFlagsFromSdl(key.keysym.mod);
  return m;
}

WindowMessage ButtonMessage(const SDL_MouseButtonEvent& button) {
  WindowMessage m;
  m.key = ButtonFromSdl(button.button);
  // Buttons other than left, right and middle give 0 and return before a kind is set.
  if (m.key == 0) return m;
  m.x = button.x;
  m.y = button.y;
  // Click counts 2 and 4 give double clicks, while 1 and 3 give plain downs.
  if (button.type == SDL_MOUSEBUTTONUP)
    m.kind = MessageKind::ButtonUp;
  else  // every second click of a run is a double click, as the system counts them
    m.kind = button.clicks >= 2 && button.clicks % 2 == 0 ? MessageKind::ButtonDoubleClick
                                                          : MessageKind::ButtonDown;
  return m;
}

}  // namespace

WindowMessage TranslateEvent(const SDL_Event& event) {
  WindowMessage m;
  switch (event.type) {
    case SDL_QUIT:
      m.kind = MessageKind::Close;
      break;
    case SDL_WINDOWEVENT:
      // Other window events leave the kind at its default.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) m.kind = MessageKind::Close;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) m.kind = MessageKind::Paint;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      m = KeyMessage(event.key);
      break;
    case SDL_MOUSEMOTION:
      m.kind = MessageKind::MouseMove;
      m.x = event.motion.x;
      m.y = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      m = ButtonMessage(event.button);
      break;
    case SDL_MOUSEWHEEL:
      // A purely sideways scroll is dropped, while a diagonal one keeps its vertical part.
      if (event.wheel.y == 0 && event.wheel.x != 0) break;  // sideways: not the wheel message
      m.kind = MessageKind::Wheel;
      // With the flipped direction, SDL's y of 1 becomes -1 step, so the sign always matches
      // unflipped scrolling.
      m.wheelSteps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      m.x = event.wheel.mouseX;
      m.y = event.wheel.mouseY;
      break;
    default:
      break;
  }
  return m;
}
