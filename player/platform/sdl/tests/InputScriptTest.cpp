/*
 * Tests the parser that turns lines of recorded input, each a frame number, a kind and its words,
 * into frame-stamped SDL events, and checks that replayed keys come back through the window's
 * translation as the codes they were recorded with. Blank lines and lines starting with # add no
 * entry. A bad line fails the whole parse, leaves no entries and gives an error that starts with
 * "line N: ".
 */
#include "platform/sdl/InputScript.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/WindowMessage.h"

#include <gtest/gtest.h>

TEST(InputScript, ParsesEveryKindOfLine) {
  InputScript script;
  std::string error;
  // Ten lines give eight entries. Key codes are read in hex or decimal, so 0x41 and 65 both name
  // A.
  ASSERT_TRUE(
      script.Parse("# recorded\n"
                   "3 motion 120 40\n"
                   "\n"
                   "4 down left\n"
                   "4 up right 2\n"
                   "5 wheel -2\n"
                   "6 key 0x41 down\n"
                   "6 key 0x73 down alt repeat\n"
                   "7 key 65 up shift\n"
                   "9 close\n",
                   error))
      << error;
  const auto& e = script.Entries();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].frame, 3);
  EXPECT_EQ(e[0].event.type, SDL_MOUSEMOTION);
  EXPECT_EQ(e[0].event.motion.x, 120);
  EXPECT_EQ(e[0].event.motion.y, 40);
  // Button lines carry no position, and "down left" names no count, so clicks is 1.
  EXPECT_EQ(e[1].event.type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(e[1].event.button.button, SDL_BUTTON_LEFT);
  EXPECT_EQ(e[1].event.button.clicks, 1);
  EXPECT_EQ(e[1].event.button.x, 120);  // where the recorded mouse went last
  EXPECT_EQ(e[1].event.button.y, 40);
  EXPECT_EQ(e[2].event.type, SDL_MOUSEBUTTONUP);
  EXPECT_EQ(e[2].event.button.button, SDL_BUTTON_RIGHT);
  // The trailing 2 of "up right 2" becomes the click count.
  EXPECT_EQ(e[2].event.button.clicks, 2);
  EXPECT_EQ(e[3].event.wheel.y, -2);
  EXPECT_EQ(e[3].event.wheel.mouseX, 120);
  EXPECT_EQ(e[4].event.type, SDL_KEYDOWN);
  EXPECT_EQ(e[4].event.key.keysym.scancode, SDL_SCANCODE_A);
  // 0x73 is F4; the words "alt" and "repeat" set KMOD_ALT and a repeat of 1.
  EXPECT_EQ(e[5].event.key.keysym.scancode, SDL_SCANCODE_F4);
  EXPECT_TRUE(e[5].event.key.keysym.mod & KMOD_ALT);
  EXPECT_EQ(e[5].event.key.repeat, 1);
  EXPECT_EQ(e[6].event.type, SDL_KEYUP);
  EXPECT_TRUE(e[6].event.key.keysym.mod & KMOD_SHIFT);
  EXPECT_EQ(e[7].frame, 9);
  EXPECT_EQ(e[7].event.type, SDL_QUIT);
}

// Every recorded key code comes back as that code through the window's
// translation, keypad digits (Num Lock on) and the navigation keys alike.
TEST(InputScript, EveryKeyReplaysToItsCode) {
  // Codes the key map has no scancode for are skipped; a line with one of them is rejected, as the
  // "3 key 0xFF down" case shows.
  for (int key = 1; key < 256; ++key) {
    if (ScancodeFromVirtualKey(key) == SDL_SCANCODE_UNKNOWN) continue;
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("1 key " + std::to_string(key) + " down\n", error)) << error;
    EXPECT_EQ(TranslateEvent(script.Entries()[0].event).key, key) << key;
  }
}

class MalformedLine : public testing::TestWithParam<const char*> {};

TEST_P(MalformedLine, IsRejectedWithItsLineNumber) {
  InputScript script;
  std::string error;
  EXPECT_FALSE(script.Parse(std::string("1 motion 1 2\n") + GetParam() + "\n", error));
  EXPECT_TRUE(script.Entries().empty());
  EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
}

// A frame of 0 or not a number, a missing coordinate, an unknown kind, button, direction or
// modifier, a zero count, a code with no key, a key name, a wheel without steps and extra words
// after close.
INSTANTIATE_TEST_SUITE_P(Lines, MalformedLine,
                         testing::Values("0 motion 1 2", "x motion 1 2", "3 motion 1", "3 jump",
                                         "3 down thumb", "3 down left 0", "3 key 0x41 sideways",
                                         "3 key 0xFF down", "3 key A down", "3 key 0x41 down meta", "3 wheel",
                                         "3 close now"));
