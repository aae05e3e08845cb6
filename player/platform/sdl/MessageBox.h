#pragma once
#include <string>

// A modal message box with one OK button: the system's, else the player's
// own (DrawnMessageBox) when the system's cannot be shown or
// ORV_DRAWN_MESSAGE_BOX is set (non-empty; tests reach that path on any
// display with it). Without a display (the dummy video driver, or neither
// DISPLAY nor WAYLAND_DISPLAY set) the caption and the text go to standard
// error and the call returns at once. A box never takes the game's pending
// events.
void ShowMessageBox(const std::string& text, const std::string& caption, bool error);

// True when no display can show a box.
bool IsHeadless();
