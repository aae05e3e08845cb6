#pragma once
// A message box the player draws itself in a window of its own, for a
// display where the system's box cannot be shown (no dialog helper, no X
// fonts): the caption, the text in the system font, an error sign when
// asked, and an OK button. It is modal: it returns when the person clicks
// OK, presses Enter, Space or Escape, or closes the window, when the window
// system quits while it is up, and when a signal asks the program to end
// (QuitSignal.h; within a quarter of a second). Events of the game's own
// windows that arrive meanwhile are handed back afterwards, and so is a
// quit queued before the box appeared (the game's window closed): the box
// stays up for the person to read.
//
// Layout (what a test clicks): the window is `width` x `height`; the OK
// button is kOkWidth x kOkHeight, centred, kMargin above the bottom edge.
#include <string>

#include "MessageBox.h"

struct DrawnMessageBoxLayout {
  static constexpr int kMargin = 12, kOkWidth = 80, kOkHeight = 26;
  static constexpr int kMinWidth = 240, kMaxWidth = 640, kMaxLines = 24;
};

// NotShown, having shown nothing, when no window or font can be had. The
// caller makes sure that a person would see the window.
BoxEnd ShowDrawnMessageBox(const std::string& text, const std::string& caption, bool error);
