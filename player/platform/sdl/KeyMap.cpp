/*
 * Maps SDL scancodes to the player's virtual-key codes through a table built at compile time. The
 * reverse lookup used for replay searches that same table. The file also turns keypad codes into
 * their navigation keys when Num Lock is off, gives the character a key produces on a fixed US
 * layout, and converts SDL's modifier mask to the player's flags. All of these work on codes, so
 * the window-message translation and the input-script replay share one mapping.
 */
#include "KeyMap.h"

#include <SDL_keycode.h>

#include <array>
#include <utility>

namespace {

// Scancode -> virtual key. Left and right Shift, Ctrl and Alt share the
// generic code, and the keypad Enter is Enter, as the key messages give them.
constexpr std::pair<SDL_Scancode, int> kKeyTable[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_RETURN, 0x0D},
    {SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDL_SCANCODE_LSHIFT, 0x10},
    {SDL_SCANCODE_RSHIFT, 0x10},
    {SDL_SCANCODE_LCTRL, 0x11},
    {SDL_SCANCODE_RCTRL, 0x11},
    {SDL_SCANCODE_LALT, 0x12},
    {SDL_SCANCODE_RALT, 0x12},
    {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, 0x1B},
    {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25},
    {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27},
    {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},
    {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_0, 0x30},
    {SDL_SCANCODE_1, 0x31},
    {SDL_SCANCODE_2, 0x32},
    {SDL_SCANCODE_3, 0x33},
    {SDL_SCANCODE_4, 0x34},
    {SDL_SCANCODE_5, 0x35},
    {SDL_SCANCODE_6, 0x36},
    {SDL_SCANCODE_7, 0x37},
    {SDL_SCANCODE_8, 0x38},
    {SDL_SCANCODE_9, 0x39},
    {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_KP_0, 0x60},
    {SDL_SCANCODE_KP_1, 0x61},
    {SDL_SCANCODE_KP_2, 0x62},
    {SDL_SCANCODE_KP_3, 0x63},
    {SDL_SCANCODE_KP_4, 0x64},
    {SDL_SCANCODE_KP_5, 0x65},
    {SDL_SCANCODE_KP_6, 0x66},
    {SDL_SCANCODE_KP_7, 0x67},
    {SDL_SCANCODE_KP_8, 0x68},
    {SDL_SCANCODE_KP_9, 0x69},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_F1, 0x70},
    {SDL_SCANCODE_F2, 0x71},
    {SDL_SCANCODE_F3, 0x72},
    {SDL_SCANCODE_F4, 0x73},
    {SDL_SCANCODE_F5, 0x74},
    {SDL_SCANCODE_F6, 0x75},
    {SDL_SCANCODE_F7, 0x76},
    {SDL_SCANCODE_F8, 0x77},
    {SDL_SCANCODE_F9, 0x78},
    {SDL_SCANCODE_F10, 0x79},
    {SDL_SCANCODE_F11, 0x7A},
    {SDL_SCANCODE_F12, 0x7B},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

// Starts from all zeros, so any scancode that is neither a letter nor listed in kKeyTable maps to
// 0, meaning no key.
constexpr std::array<int, SDL_NUM_SCANCODES> BuildScancodeTable() {
  std::array<int, SDL_NUM_SCANCODES> table{};
  // SDL numbers the letter scancodes A to Z in a row, so SDL_SCANCODE_C, which is SDL_SCANCODE_A
  // plus 2, gets 0x41 + 2 = 0x43.
  for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_Z; ++s) table[s] = 0x41 + (s - SDL_SCANCODE_A);
  for (const auto& [scancode, key] : kKeyTable) table[scancode] = key;
  return table;
}

constexpr std::array<int, SDL_NUM_SCANCODES> kScancodeToKey = BuildScancodeTable();

// Unshifted and shifted characters of the US punctuation keys.
struct Punctuation {
  int key;
  char plain;
  char shifted;
};
// The 0xE2 entry repeats the backslash pair, so both keys type the same characters.
constexpr Punctuation kPunctuation[] = {
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}, {0xE2, '\\', '|'},
};
// Indexed by digit: key 0x32 with Shift gives kShiftedDigits[2], which is '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// With Ctrl held, letters give 1 to 26 (0x41 gives 0x01, 0x5A gives 0x1A). The bracket and
// backslash keys give 0x1B to 0x1D, Backspace gives 0x7F, Enter gives 0x0A, Escape and Space give
// themselves, and every other key gives 0.
int ControlCharacter(int key) {
  if (key >= 0x41 && key <= 0x5A) return key - 0x40;
  switch (key) {
    case 0xDB:
      return 0x1B;
    case 0xDC:
    case 0xE2:
      return 0x1C;
    case 0xDD:
      return 0x1D;
    case 0x08:
      return 0x7F;
    case 0x0D:
      return 0x0A;
    case 0x1B:
      return 0x1B;
    case 0x20:
      return 0x20;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyFromScancode(int scancode) {
  // Negative or out-of-range scancodes give 0 instead of reading outside the table.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return kScancodeToKey[scancode];
}

int KeypadKeyWithoutNumLock(int virtualKey) {
  // Insert, End, Down, Page Down, Left, Clear, Right, Home, Up, Page Up.
  constexpr int kNavigation[] = {0x2D, 0x23, 0x28, 0x22, 0x25, 0x0C, 0x27, 0x24, 0x26, 0x21};
  // The digit indexes kNavigation. Keypad 8 (0x68) gives kNavigation[8], which is 0x26.
  if (virtualKey >= 0x60 && virtualKey <= 0x69) return kNavigation[virtualKey - 0x60];
  return virtualKey == 0x6E ? 0x2E : virtualKey;  // the point is Delete
}

SDL_Scancode ScancodeFromVirtualKey(int virtualKey) {
  // Codes of 0 and below are refused, because every unmapped scancode holds 0 and would otherwise
  // match. The scan goes upward, so the lowest matching scancode wins: 0x0D replays as Return, not
  // keypad Enter.
  if (virtualKey <= 0) return SDL_SCANCODE_UNKNOWN;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
    if (kScancodeToKey[s] == virtualKey) return static_cast<SDL_Scancode>(s);
  return SDL_SCANCODE_UNKNOWN;
}

int UsCharacter(int key, int modifiers) {
  const bool shift = modifiers & kModShift;
  const bool ctrl = modifiers & kModCtrl;
  const bool alt = modifiers & kModAlt;
  // Ctrl+Alt is checked first. Alt alone changes no character, since the flag is used only in this
  // test.
  if (ctrl && alt) return 0;  // AltGr: a US layout has nothing there
  if (ctrl) return ControlCharacter(key);
  if (key >= 0x41 && key <= 0x5A) {
    // Shift and Caps Lock cancel each other out. With both held, 0x41 gives 0x61.
    const bool upper = shift != static_cast<bool>(modifiers & kModCapsLock);
    return upper ? key : key + 0x20;
  }
  if (key >= 0x30 && key <= 0x39) return shift ? kShiftedDigits[key - 0x30] : key;
  // Keypad digit codes give their digit whatever the Shift state.
  if (key >= 0x60 && key <= 0x69) return '0' + (key - 0x60);
  for (const Punctuation& p : kPunctuation)
    if (p.key == key) return shift ? p.shifted : p.plain;
  switch (key) {
    case 0x08:
    case 0x09:
    case 0x0D:
    case 0x1B:
    case 0x20:
      return key;
    case 0x6A:
      return '*';
    case 0x6B:
      return '+';
    case 0x6D:
      return '-';
    case 0x6E:
      return '.';
    case 0x6F:
      return '/';
    default:
      return 0;
  }
}

// SDL's KMOD_SHIFT, KMOD_CTRL and KMOD_ALT cover both the left and right keys, so either side sets
// the same flag.
int ModifierFlagsFromSdl(int sdlModifiers) {
  int flags = 0;
  if (sdlModifiers & KMOD_SHIFT) flags |= kModShift;
  if (sdlModifiers & KMOD_CTRL) flags |= kModCtrl;
  if (sdlModifiers & KMOD_ALT) flags |= kModAlt;
  if (sdlModifiers & KMOD_CAPS) flags |= kModCapsLock;
  if (sdlModifiers & KMOD_SCROLL) flags |= kModScrollLock;
  if (sdlModifiers & KMOD_NUM) flags |= kModNumLock;
  return flags;
}
