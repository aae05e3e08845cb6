/*
 * Tests TranslateEvent for the kind each SDL event becomes and the virtual-key or button code it
 * carries, along with the repeat flag, modifiers, positions and wheel steps. Small helpers build
 * zeroed events with just the tested fields set. A table of named cases covers kinds and keys, and
 * separate tests cover modifiers, positions and the wheel.
 */
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/WindowMessage.h"

#include <gtest/gtest.h>

namespace {

// The zeroed event leaves the window id at 0 and the remaining fields as SDL's zero values.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// clicks is SDL's count of quick presses, which decides between ButtonDown and ButtonDoubleClick.
SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

}  // namespace

// The expected kind, key (0 where none) and repeat flag of one named event.
struct MessageCase {
  const char* name;
  SDL_Event event;
  MessageKind kind;
  int key;
  bool repeat;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class Translation : public testing::TestWithParam<MessageCase> {};

TEST_P(Translation, GivesTheWindowMessage) {
  const WindowMessage m = TranslateEvent(GetParam().event);
  EXPECT_EQ(m.kind, GetParam().kind);
  EXPECT_EQ(m.key, GetParam().key);
  EXPECT_EQ(m.repeat, GetParam().repeat);
}

// The flags come from the event's own keysym.mod, so a key-up with none held gives 0, not -1; only
// other messages give -1.
TEST(Translation, KeysCarryTheModifiersOfTheirTime) {
  EXPECT_EQ(TranslateEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS)).modifiers,
            kModShift | kModCapsLock);
  EXPECT_EQ(TranslateEvent(Key(SDL_KEYUP, SDL_SCANCODE_A)).modifiers, 0);
  EXPECT_EQ(TranslateEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 3, 4)).modifiers, -1);
}

// Alt with F4 or Return is SysKeyDown, but Alt together with Ctrl, as AltGr gives it, is a plain
// KeyDown. A press of 2 clicks is ButtonDoubleClick, while 3 clicks is a plain ButtonDown, and a
// release is ButtonUp whatever its count. Without Num Lock, keypad 8 is Up (0x26) and keypad point
// is Delete, while with it keypad 8 is 0x68; keypad plus always keeps 0x6B. Mute, side button X1
// and a moved window give None.
INSTANTIATE_TEST_SUITE_P(
    Events, Translation,
    testing::Values(
        MessageCase{"quit",
                    [] {
                      // SDL_QUIT and the window's close event both become Close.
                      SDL_Event e{};
                      e.type = SDL_QUIT;
                      return e;
                    }(),
                    MessageKind::Close, 0, false},
        MessageCase{"close", Window(SDL_WINDOWEVENT_CLOSE), MessageKind::Close, 0, false},
        MessageCase{"exposed", Window(SDL_WINDOWEVENT_EXPOSED), MessageKind::Paint, 0, false},
        MessageCase{"moved", Window(SDL_WINDOWEVENT_MOVED), MessageKind::None, 0, false},
        MessageCase{"keyA", Key(SDL_KEYDOWN, SDL_SCANCODE_A), MessageKind::KeyDown, 0x41, false},
        MessageCase{"shiftA", Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT), MessageKind::KeyDown, 0x41,
                    false},
        MessageCase{"repeatA", Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, 1), MessageKind::KeyDown, 0x41,
                    true},
        MessageCase{"upA", Key(SDL_KEYUP, SDL_SCANCODE_A), MessageKind::KeyUp, 0x41, false},
        MessageCase{"altF4", Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT), MessageKind::SysKeyDown, 0x73,
                    false},
        MessageCase{"ctrlAltF4IsAPlainKey", Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT | KMOD_RCTRL),
                    MessageKind::KeyDown, 0x73, false},
        MessageCase{"altGrEnterIsAPlainKey", Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT | KMOD_LCTRL),
                    MessageKind::KeyDown, 0x0D, false},
        MessageCase{"altEnter", Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT), MessageKind::SysKeyDown,
                    0x0D, false},
        MessageCase{"altUp", Key(SDL_KEYUP, SDL_SCANCODE_X, KMOD_LALT), MessageKind::SysKeyUp, 0x58, false},
        MessageCase{"keypad8NumLock", Key(SDL_KEYDOWN, SDL_SCANCODE_KP_8, KMOD_NUM), MessageKind::KeyDown,
                    0x68, false},
        MessageCase{"keypad8IsUpWithoutNumLock", Key(SDL_KEYDOWN, SDL_SCANCODE_KP_8), MessageKind::KeyDown,
                    0x26, false},
        MessageCase{"keypadPointIsDeleteWithoutNumLock", Key(SDL_KEYUP, SDL_SCANCODE_KP_PERIOD),
                    MessageKind::KeyUp, 0x2E, false},
        MessageCase{"keypadPlusKeepsItsCode", Key(SDL_KEYDOWN, SDL_SCANCODE_KP_PLUS), MessageKind::KeyDown,
                    0x6B, false},
        MessageCase{"unmapped", Key(SDL_KEYDOWN, SDL_SCANCODE_MUTE), MessageKind::None, 0, false},
        MessageCase{"left", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 3, 4), MessageKind::ButtonDown,
                    kButtonLeft, false},
        MessageCase{"rightDouble", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 3, 4),
                    MessageKind::ButtonDoubleClick, kButtonRight, false},
        MessageCase{"middleTriple", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 3, 4),
                    MessageKind::ButtonDown, kButtonMiddle, false},
        MessageCase{"leftUp", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 3, 4), MessageKind::ButtonUp,
                    kButtonLeft, false},
        MessageCase{"sideButton", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 3, 4), MessageKind::None, 0,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// Negative coordinates pass through without clamping, as a captured mouse reports them outside the
// window.
TEST(Translation, MousePositionsStayInClientPixelsEvenOutside) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = -7;
  e.motion.y = 12;
  WindowMessage m = TranslateEvent(e);
  EXPECT_EQ(m.kind, MessageKind::MouseMove);
  EXPECT_EQ(m.x, -7);
  EXPECT_EQ(m.y, 12);

  m = TranslateEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 30, -2));
  EXPECT_EQ(m.x, 30);
  EXPECT_EQ(m.y, -2);
}

// The position comes from mouseX and mouseY. SDL_MOUSEWHEEL_FLIPPED negates the count, so -2
// flipped gives 2 steps.
TEST(Translation, WheelGivesWholeStepsUpPositive) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  e.wheel.mouseX = 5;
  e.wheel.mouseY = 6;
  WindowMessage m = TranslateEvent(e);
  EXPECT_EQ(m.kind, MessageKind::Wheel);
  EXPECT_EQ(m.wheelSteps, -2);
  EXPECT_EQ(m.x, 5);
  EXPECT_EQ(m.y, 6);
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(TranslateEvent(e).wheelSteps, 2);
  // A sideways wheel is another message, which the window leaves alone.
  e.wheel.y = 0;
  e.wheel.x = 3;
  EXPECT_EQ(TranslateEvent(e).kind, MessageKind::None);
}
