#pragma once
// The key codes the kit's controls receive in
// `Ctrl::Key` and `Ctrl::HotKey`, the key and mouse flags, and the
// translation from a Qt key event. Plain constants and pure functions: no
// state is held here.
//
// A key that types a character arrives as that character's code (no flags).
// Every other key arrives as its virtual-key number + K_DELTA, with K_CTRL,
// K_SHIFT and K_ALT added for the held modifiers; Tab (9), Enter (13) and
// Space (32) arrive as their character codes plus the modifier flags. Letters
// and digits held with Ctrl or Alt arrive as K_DELTA + the upper-case letter
// or digit plus the flags. The release of a non-character key arrives with
// K_KEYUP added. A character above U+FFFF arrives as its two UTF-16 units,
// the high surrogate first: as one code its bits would read as flags
// (U+3005A as Ctrl+Z).
#include <QString>
#include <Qt>
#include <cstdint>
#include <vector>

namespace Upp {

using dword = std::uint32_t;

enum : dword {
  K_DELTA = 0x010000,
  K_CTRL = 0x020000,
  K_SHIFT = 0x040000,
  K_ALT = 0x080000,
  K_KEYUP = 0x100000,
  K_MOUSEMIDDLE = 0x200000,
  K_MOUSERIGHT = 0x400000,
  K_MOUSELEFT = 0x800000,
  K_MOUSEDOUBLE = 0x1000000,
  K_MOUSETRIPLE = 0x2000000,
  K_SHIFT_CTRL = K_SHIFT | K_CTRL,

  K_TAB = 9,
  K_ENTER = 13,
  K_RETURN = K_ENTER,
  K_SPACE = 32,

  K_BACKSPACE = 0x08 + K_DELTA,
  K_SHIFT_KEY = 0x10 + K_DELTA,
  K_CTRL_KEY = 0x11 + K_DELTA,
  K_ALT_KEY = 0x12 + K_DELTA,
  K_PAUSE = 0x13 + K_DELTA,
  K_CAPSLOCK = 0x14 + K_DELTA,
  K_ESCAPE = 0x1B + K_DELTA,
  K_PAGEUP = 0x21 + K_DELTA,
  K_PAGEDOWN = 0x22 + K_DELTA,
  K_END = 0x23 + K_DELTA,
  K_HOME = 0x24 + K_DELTA,
  K_LEFT = 0x25 + K_DELTA,
  K_UP = 0x26 + K_DELTA,
  K_RIGHT = 0x27 + K_DELTA,
  K_DOWN = 0x28 + K_DELTA,
  K_PRINT = 0x2C + K_DELTA,
  K_INSERT = 0x2D + K_DELTA,
  K_DELETE = 0x2E + K_DELTA,
  K_0 = '0' + K_DELTA,
  K_A = 'A' + K_DELTA,
  K_APPS = 0x5D + K_DELTA,
  K_F1 = 0x70 + K_DELTA,
  K_F2,
  K_F3,
  K_F4,
  K_F5,
  K_F6,
  K_F7,
  K_F8,
  K_F9,
  K_F10,
  K_F11,
  K_F12,
  K_NUMLOCK = 0x90 + K_DELTA,
  K_SCROLLLOCK = 0x91 + K_DELTA,

  K_CTRL_A = K_CTRL | K_A,
  K_ALT_A = K_ALT | K_A,
};

// The code of the letter or digit c (any case) with Ctrl or Alt held.
constexpr dword K_CTRL_(char c) { return K_CTRL | (K_DELTA + dword(c >= 'a' && c <= 'z' ? c - 32 : c)); }
constexpr dword K_ALT_(char c) { return K_ALT | (K_DELTA + dword(c >= 'a' && c <= 'z' ? c - 32 : c)); }

// The codes one Qt key event delivers, in order (several for text of more
// than one character, none for a release of a character key or an unknown
// key).
std::vector<dword> TranslateKey(int qtKey, Qt::KeyboardModifiers mods, const QString& text, bool release);

// The modifier and button flags for a mouse or key event.
dword KeyFlags(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

// Access keys: a letter 'A'..'Z' marked by '&' in a label ("&Yes"). Each
// letter has one bit in a dword of used keys.
dword AccessKeyBit(int accesskey);
// The label without its '&' sign ("&&" stands for one '&'); the access
// letter (upper case) or 0.
int ExtractAccessKey(const QString& label, QString& text);
// The first letter of text whose bit is not in used, or 0.
int ChooseAccessKey(const QString& text, dword used);
// Alt + the access letter.
bool MatchAccessKey(int accesskey, dword key);

}  // namespace Upp
