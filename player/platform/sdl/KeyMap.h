#pragma once
#include <SDL_scancode.h>

// Scripts see Windows virtual-key codes. Keys are mapped by their position
// on the keyboard (SDL scancode), so a key gives the same code whatever the
// layout and the shift state; the characters follow a fixed US layout.

// Modifier flags as the player's input events carry them.
enum ModifierFlag : int {
  kModShift = 0x01,
  kModCtrl = 0x02,
  kModAlt = 0x04,
  kModCapsLock = 0x08,
  kModScrollLock = 0x10,
  kModNumLock = 0x20,
};

// The virtual-key code of a scancode, 1 ... 0xFE; 0 for a key without one.
int VirtualKeyFromScancode(int scancode);

// The key a keypad digit or point gives while Num Lock is off: the
// navigation key printed on it (keypad 8 is Up, 7 Home, 5 Clear, ...). Any
// other key comes back unchanged.
int KeypadKeyWithoutNumLock(int virtualKey);

// The first scancode that gives the virtual-key code, SDL_SCANCODE_UNKNOWN
// when none does (used to replay recorded keys).
SDL_Scancode ScancodeFromVirtualKey(int virtualKey);

// The character a key gives on a US keyboard with the modifiers, 0 for none.
int UsCharacter(int virtualKey, int modifiers);

// Player modifier flags from SDL's modifier state.
int ModifierFlagsFromSdl(int sdlModifiers);
