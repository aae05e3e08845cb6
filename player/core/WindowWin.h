#pragma once
#include "Input.h"
#include "platform/sdl/WindowMessage.h"

struct SDL_Window;

// The game window: fixed size, centred, not resizable. Owned by the engine;
// the SDL window inside it exists from Create until Destroy. Its messages
// become Input events; closing it (close button, Alt+F4, SDL_QUIT, SIGINT,
// SIGTERM) destroys it and posts the quit message that ends the frame loop.
class Window : public InputHost {
 public:
  SDL_Window* handle = nullptr;
  int width = 0;  // client size, set before Create
  int height = 0;
  void (*paint)() = nullptr;  // draws one frame when the window must be redrawn

  ~Window() override;

  // Starts the window system; raises Exception when it cannot.
  void Inicjalize();
  // Inicjalize, then creates, shows and focuses the window titled "Orvane";
  // raises Exception when it cannot.
  void Create();
  void SetCaption(const char* caption);
  // Destroys the window if it exists and stops the window system.
  void Destroy();

  // Handles one message as the window procedure does.
  void WindowProc(const WindowMessage& message, Input& input);

  // Takes one pending message without waiting: 0 when there was none, 1
  // when the quit message was posted, otherwise handles it and gives 2.
  int PumpMessage(Input& input);

  bool QuitPosted() const { return quitPosted_; }

  // InputHost
  int ModifierFlags() override;
  void CaptureMouse(bool capture) override;
  void WarpMouse(int x, int y) override;
  void CursorPosition(int& x, int& y) override;

 private:
  void Close();

  bool started_ = false;
  bool quitPosted_ = false;
  // The keyboard as the last key message handled left it; -1 before the
  // first, when the live state is all there is. Events are built with the
  // keyboard of their own time, even when several wait in the queue.
  int keyboardModifiers_ = -1;
};
