#pragma once
#include "WindowMessage.h"

#include <SDL_video.h>

// The SDL side of the game window: the video system, one fixed-size centred
// window, its message source and the mouse and keyboard state it reads.
// The window itself is owned by whoever created it and destroyed with
// DestroyGameWindow.

// Starts and stops SDL's video and event systems: what the player's log
// calls its window class (a start that fails is logged as a window class
// that cannot be registered).
bool StartVideo();
void StopVideo();

// A shown, focused, non-resizable window of that client size, centred on
// the screen, with text input (and so any input method) off; nullptr on
// failure.
SDL_Window* CreateGameWindow(const char* caption, int clientWidth, int clientHeight);
void DestroyGameWindow(SDL_Window* window);
void SetGameWindowCaption(SDL_Window* window, const char* caption);

// Takes one pending event without waiting; false when none was pending.
// Once SIGINT, SIGTERM or SIGHUP has asked the program to end, every call
// gives a close (QuitSignal.h).
bool PollWindowMessage(WindowMessage& message);

void FocusGameWindow(SDL_Window* window);
void CaptureMouse(bool capture);
// Moves the cursor to client pixels of the window / to screen pixels.
void WarpMouseInWindow(SDL_Window* window, int x, int y);
void WarpMouseOnScreen(int x, int y);
// The cursor in client pixels of the window.
void CursorInWindow(SDL_Window* window, int& x, int& y);
// The player's modifier flags (KeyMap.h) of the keyboard right now.
int CurrentModifierFlags();
