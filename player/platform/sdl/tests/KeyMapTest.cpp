/*
 * Tests the key map: SDL scancodes to the player's virtual-key codes and back, the character a
 * code gives on a US layout under the player's modifier flags, and SDL's modifier state turned
 * into those flags. Parameterized cases print through PrintTo, so a failure names the pair it was
 * checking.
 */
#include "platform/sdl/KeyMap.h"

#include <SDL_keycode.h>

#include <gtest/gtest.h>

// One expected pair: a scancode and its code, 0 where it has none.
struct KeyCase {
  int scancode;
  int virtualKey;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << "scancode " << c.scancode << " -> " << c.virtualKey;
}

class KeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, MapsScancodeToVirtualKey) {
  EXPECT_EQ(VirtualKeyFromScancode(GetParam().scancode), GetParam().virtualKey) << GetParam().scancode;
}

// Left and right Shift, Ctrl and Alt share one code, as do Return and keypad Enter. The map itself
// ignores Num Lock: keypad 0 to 9 give 0x60 to 0x69 here. Scancodes outside the table, -1 and
// SDL_NUM_SCANCODES, give 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    testing::Values(
        KeyCase{SDL_SCANCODE_A, 0x41}, KeyCase{SDL_SCANCODE_Z, 0x5A}, KeyCase{SDL_SCANCODE_0, 0x30},
        KeyCase{SDL_SCANCODE_1, 0x31}, KeyCase{SDL_SCANCODE_9, 0x39}, KeyCase{SDL_SCANCODE_F1, 0x70},
        KeyCase{SDL_SCANCODE_F4, 0x73}, KeyCase{SDL_SCANCODE_F12, 0x7B}, KeyCase{SDL_SCANCODE_LEFT, 0x25},
        KeyCase{SDL_SCANCODE_UP, 0x26}, KeyCase{SDL_SCANCODE_RIGHT, 0x27}, KeyCase{SDL_SCANCODE_DOWN, 0x28},
        KeyCase{SDL_SCANCODE_RETURN, 0x0D}, KeyCase{SDL_SCANCODE_KP_ENTER, 0x0D},
        KeyCase{SDL_SCANCODE_ESCAPE, 0x1B}, KeyCase{SDL_SCANCODE_SPACE, 0x20},
        KeyCase{SDL_SCANCODE_LSHIFT, 0x10}, KeyCase{SDL_SCANCODE_RSHIFT, 0x10},
        KeyCase{SDL_SCANCODE_LCTRL, 0x11}, KeyCase{SDL_SCANCODE_RCTRL, 0x11},
        KeyCase{SDL_SCANCODE_LALT, 0x12}, KeyCase{SDL_SCANCODE_RALT, 0x12}, KeyCase{SDL_SCANCODE_KP_0, 0x60},
        KeyCase{SDL_SCANCODE_KP_9, 0x69}, KeyCase{SDL_SCANCODE_KP_MULTIPLY, 0x6A},
        KeyCase{SDL_SCANCODE_KP_DIVIDE, 0x6F}, KeyCase{SDL_SCANCODE_SEMICOLON, 0xBA},
        KeyCase{SDL_SCANCODE_APOSTROPHE, 0xDE}, KeyCase{SDL_SCANCODE_BACKSPACE, 0x08},
        KeyCase{SDL_SCANCODE_TAB, 0x09}, KeyCase{SDL_SCANCODE_DELETE, 0x2E},
        // keys the scripts have no code for
        KeyCase{SDL_SCANCODE_UNKNOWN, 0}, KeyCase{SDL_SCANCODE_MUTE, 0}, KeyCase{SDL_SCANCODE_AUDIOPLAY, 0},
        KeyCase{-1, 0}, KeyCase{SDL_NUM_SCANCODES, 0}));

// Every code fits in 0 to 255. Going back to a scancode and forward again must give the same code
// even where several scancodes share it, so the way back need only pick one of them. Codes 0 and
// 0xFF have no scancode.
TEST(KeyTable, EveryCodeFitsTheKeyTableAndReplaysToItsKey) {
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const int key = VirtualKeyFromScancode(s);
    ASSERT_GE(key, 0);
    ASSERT_LT(key, 256);
    if (key != 0) {
      EXPECT_EQ(VirtualKeyFromScancode(ScancodeFromVirtualKey(key)), key) << s;
    }
  }
  EXPECT_EQ(ScancodeFromVirtualKey(0), SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(ScancodeFromVirtualKey(0xFF), SDL_SCANCODE_UNKNOWN);
}

struct CharacterCase {
  int virtualKey;
  int modifiers;
  int character;
};

void PrintTo(const CharacterCase& c, std::ostream* os) {
  *os << "key " << c.virtualKey << " mods " << c.modifiers << " -> " << c.character;
}

// Each case is a code and modifier flags with the character expected, 0 where the key gives none.
class UsLayout : public testing::TestWithParam<CharacterCase> {};

TEST_P(UsLayout, TranslatesKeyToCharacter) {
  EXPECT_EQ(UsCharacter(GetParam().virtualKey, GetParam().modifiers), GetParam().character)
      << std::hex << GetParam().virtualKey << " mods " << GetParam().modifiers;
}

// Shift and Caps Lock cancel on letters (0x41 with both gives 'a'), and Caps Lock leaves digits
// alone. Ctrl with a letter gives its control code (C gives 3), Ctrl with Alt gives 0, and Alt
// alone changes nothing. Arrows, F1 and Shift give 0; keypad 5 with Num Lock gives '5'; Return
// gives '\r', Backspace 8 and Escape 0x1B.
INSTANTIATE_TEST_SUITE_P(
    Characters, UsLayout,
    testing::Values(CharacterCase{0x41, 0, 'a'}, CharacterCase{0x41, kModShift, 'A'},
                    CharacterCase{0x41, kModCapsLock, 'A'},
                    CharacterCase{0x41, kModShift | kModCapsLock, 'a'}, CharacterCase{0x41, kModAlt, 'a'},
                    CharacterCase{0x43, kModCtrl, 3}, CharacterCase{0x41, kModCtrl | kModAlt, 0},
                    CharacterCase{0x31, 0, '1'}, CharacterCase{0x31, kModShift, '!'},
                    CharacterCase{0x30, kModShift, ')'}, CharacterCase{0x31, kModCapsLock, '1'},
                    CharacterCase{0xBA, 0, ';'}, CharacterCase{0xBA, kModShift, ':'},
                    CharacterCase{0xDE, kModShift, '"'}, CharacterCase{0xC0, kModShift, '~'},
                    CharacterCase{0x20, 0, ' '}, CharacterCase{0x0D, 0, '\r'}, CharacterCase{0x08, 0, 8},
                    CharacterCase{0x1B, 0, 0x1B}, CharacterCase{0x65, kModNumLock, '5'},
                    CharacterCase{0x6B, 0, '+'}, CharacterCase{0x25, 0, 0}, CharacterCase{0x70, kModShift, 0},
                    CharacterCase{0x10, kModShift, 0}));

// Left and right of a modifier become one flag, and each lock state has a flag of its own.
TEST(Modifiers, SdlStateBecomesPlayerFlags) {
  EXPECT_EQ(ModifierFlagsFromSdl(KMOD_NONE), 0);
  EXPECT_EQ(ModifierFlagsFromSdl(KMOD_RSHIFT), kModShift);
  EXPECT_EQ(ModifierFlagsFromSdl(KMOD_LCTRL | KMOD_RALT), kModCtrl | kModAlt);
  EXPECT_EQ(ModifierFlagsFromSdl(KMOD_CAPS | KMOD_NUM | KMOD_SCROLL),
            kModCapsLock | kModNumLock | kModScrollLock);
}
