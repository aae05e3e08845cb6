/*
 * Thin SDL wrappers for the game's window, mouse and event polling. StartVideo must succeed before
 * a window is created, and StopVideo releases the same subsystems. DestroyGameWindow,
 * SetGameWindowCaption, FocusGameWindow and WarpMouseInWindow do nothing for a null window.
 */
#include "GameWindow.h"

#include "KeyMap.h"
#include "QuitSignal.h"

#include <SDL.h>

// Start and stop name the same subsystems, so SDL's per-subsystem init counts stay balanced.
bool StartVideo() { return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }

void StopVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

SDL_Window* CreateGameWindow(const char* caption, int clientWidth, int clientHeight) {
  SDL_Window* window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                                        clientHeight, SDL_WINDOW_SHOWN);
  if (!window) return nullptr;
  // SDL starts text input with the video system; the game reads key messages
  // only, and no input method may take keys before they reach it.
  SDL_StopTextInput();
  // A new window is raised and given input focus at once.
  FocusGameWindow(window);
  return window;
}

void DestroyGameWindow(SDL_Window* window) {
  if (window) SDL_DestroyWindow(window);
}

void SetGameWindowCaption(SDL_Window* window, const char* caption) {
  if (window) SDL_SetWindowTitle(window, caption);
}

bool PollWindowMessage(WindowMessage& message) {
  // A quit signal is checked before the queue and is reported as Close, with every other field
  // reset.
  if (QuitSignalled()) {
    message = WindowMessage{};
    message.kind = MessageKind::Close;
    return true;
  }
  SDL_Event event;
  // On an empty queue the function returns false and leaves `message` untouched.
  if (!SDL_PollEvent(&event)) return false;
  message = TranslateEvent(event);
  return true;
}

void FocusGameWindow(SDL_Window* window) {
  if (!window) return;
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

void CaptureMouse(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void WarpMouseInWindow(SDL_Window* window, int x, int y) {
  if (window) SDL_WarpMouseInWindow(window, x, y);
}

void WarpMouseOnScreen(int x, int y) { SDL_WarpMouseGlobal(x, y); }

void CursorInWindow(SDL_Window* window, int& x, int& y) {
  int screenX = 0, screenY = 0, windowX = 0, windowY = 0;
  SDL_GetGlobalMouseState(&screenX, &screenY);
  if (window) SDL_GetWindowPosition(window, &windowX, &windowY);
  // Screen position minus window position. Example: a cursor at (500, 300) and a window at (100,
  // 50) give (400, 250). With a null window the result is the screen position.
  x = screenX - windowX;
  y = screenY - windowY;
}

int CurrentModifierFlags() { return ModifierFlagsFromSdl(SDL_GetModState()); }
