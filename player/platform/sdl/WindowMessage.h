#pragma once
#include <SDL_events.h>

// One SDL event put the way the game window's procedure expects its
// messages: the SDL window system underneath, Windows-style messages above.
enum class MessageKind {
  None,   // nothing the window handles (still one pumped event)
  Close,  // the window's close button, SDL_QUIT, SIGINT, SIGTERM
  Paint,  // the window needs drawing again
  KeyDown,
  SysKeyDown,  // a key pressed while Alt is held
  KeyUp,
  SysKeyUp,
  MouseMove,
  ButtonDown,
  ButtonUp,
  ButtonDoubleClick,
  Wheel,
};

// Mouse buttons as the player numbers them.
enum MouseButton : int { kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4 };

struct WindowMessage {
  MessageKind kind = MessageKind::None;
  int key = 0;          // virtual-key code of key messages, button of button messages
  bool repeat = false;  // a key-down of a key that is already down
  int x = 0, y = 0;     // client pixels of mouse messages, may be negative while captured
  int wheelSteps = 0;   // whole notches, up positive
  // Modifier flags of key messages as the keyboard was at that key, not as
  // it is when the message is taken; -1 for other messages.
  int modifiers = -1;
};

// Translates one SDL event. Keys without a virtual-key code become None, so
// they are never queued.
WindowMessage TranslateEvent(const SDL_Event& event);
