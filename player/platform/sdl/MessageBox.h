#pragma once
#include <string>

// How a message box ended.
enum class BoxEnd {
  Closed,    // shown, and closed by the person (or the window system)
  NotShown,  // no display a person sees could show it
  Quit,      // shown, and closed because a signal asked the program to end (QuitSignal.h)
};

// A modal message box with one OK button: the system's, else the player's
// own (DrawnMessageBox) when the system's cannot be shown or
// ORV_DRAWN_MESSAGE_BOX is set (non-empty; tests reach that path on any
// display with it). A box is shown only where SDL reaches a desktop's
// display (X11 or Wayland): without a display (the dummy video driver,
// neither DISPLAY nor WAYLAND_DISPLAY set, or one that names no running
// server, where SDL would fall back to drawing off screen) the caption and
// the text go to standard error and the call returns at once. A box never
// takes the game's pending events. A signal while the system's box is up
// ends the program at once, and the copy of the program that SDL draws
// that box in goes with it (QuitSignal.h).
BoxEnd ShowMessageBox(const std::string& text, const std::string& caption, bool error);
