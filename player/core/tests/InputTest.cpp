/*
 * Drives Input through Window::WindowProc and direct BuildInputEvent calls, then checks the key
 * table, last key and character, wheel sum, mouse position, event queue and quit state. A table of
 * cases feeds messages in order, with a marker message standing for the end of a frame that clears
 * the input. FakeHost supplies the modifiers and a fixed cursor, and records capture and warp
 * calls. Two further tests cover modifier state per event, with the Window as its own host, and
 * mouse capture and cursor warping across a button press and release.
 */
#include "core/WindowWin.h"
#include "core/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window without a display: modifier state from the test, capture and
// cursor moves recorded.
class FakeHost : public InputHost {
 public:
  // Returned by every ModifierFlags call, so all messages of one case see the same modifiers.
  int modifiers = 0;
  // Each CaptureMouse argument in call order; the capture test expects true on a press and false
  // on the release.
  std::vector<bool> captures;
  std::vector<std::pair<int, int>> warps;
  int ModifierFlags() override { return modifiers; }
  void CaptureMouse(bool capture) override { captures.push_back(capture); }
  void WarpMouse(int x, int y) override { warps.emplace_back(x, y); }
  // A fixed cursor: every table case expects 7, 9 as the mouse position until a move message
  // arrives, so binding takes its position from here.
  void CursorPosition(int& x, int& y) override { x = 7, y = 9; }
};

// With repeat set, the key still queues an event each time, but heldKeyPressesOnce expects a
// single kPressed in the table and flags 0x40 on the last event.
WindowMessage Key(MessageKind kind, int key, bool repeat = false) {
  WindowMessage m;
  m.kind = kind;
  m.key = key;
  m.repeat = repeat;
  return m;
}
// The button goes in the key field, so the table's code column indexes the key table by button
// number for the button cases.
WindowMessage Mouse(MessageKind kind, int button, int x, int y) {
  WindowMessage m;
  m.kind = kind;
  m.key = button;
  m.x = x;
  m.y = y;
  return m;
}
// Its position 3, 4 differs from the cursor's, and the wheel cases still expect 7, 9, so a wheel
// message does not move the mouse.
WindowMessage Wheel(int steps) {
  WindowMessage m;
  m.kind = MessageKind::Wheel;
  m.wheelSteps = steps;
  m.x = 3;
  m.y = 4;
  return m;
}
// Ends a frame: the frame loop clears the input.
WindowMessage EndFrame() { return Key(MessageKind::None, -1); }

}  // namespace

// One row of the table: the host's modifiers, the messages in order, then the state expected after
// the last of them.
struct InputCase {
  const char* name;
  int modifiers;
  std::vector<WindowMessage> messages;
  int code;  // key-table entry to check
  int keyState;
  int lastKey;
  int lastCharacter;
  int wheel;
  float mouseX, mouseY;
  size_t events;
  int lastFlags;  // flags of the last queued event, -1 when none
  bool quit;
};

// Lets gtest print a case by its name alone in failure messages.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class InputThroughFrames : public testing::TestWithParam<InputCase> {};

TEST_P(InputThroughFrames, StateAfterTheMessages) {
  const InputCase& c = GetParam();
  FakeHost host;
  host.modifiers = c.modifiers;
  Input input;
  input.Bind(&host);
  Window window;  // no SDL window behind it
  for (const WindowMessage& m : c.messages) {
    // Kind None with key -1 is the EndFrame marker: it never reaches WindowProc, and Clear stands
    // in for the frame loop's end-of-frame reset.
    if (m.kind == MessageKind::None && m.key == -1)
      input.Clear();
    else
      window.WindowProc(m, input);
  }
  // Only the one entry named by code is checked; the rest of the key table goes unexamined.
  EXPECT_EQ(input.KeyState(c.code), c.keyState);
  EXPECT_EQ(input.LastKey(), c.lastKey);
  EXPECT_EQ(input.LastCharacter(), c.lastCharacter);
  EXPECT_EQ(input.Wheel(), c.wheel);
  EXPECT_EQ(input.MouseX(), c.mouseX);
  EXPECT_EQ(input.MouseY(), c.mouseY);
  ASSERT_EQ(input.Events().size(), c.events);
  EXPECT_EQ(input.Events().empty() ? -1 : input.Events().back().flags, c.lastFlags);
  EXPECT_EQ(window.QuitPosted(), c.quit);
  // PumpMessage is expected to give 1 once a quit has been posted, by Alt+F4 or the close button,
  // and 0 otherwise.
  EXPECT_EQ(window.PumpMessage(input), c.quit ? 1 : 0);
}

constexpr int kA = 0x41;
using K = MessageKind;

// Columns follow InputCase: name, modifiers, messages, code, keyState, lastKey, lastCharacter,
// wheel, mouseX, mouseY, events, lastFlags, quit. For wheelSumSaturatesDown, the sum starts at
// INT32_MIN, the -1 holds it there instead of wrapping, and the 5 leaves INT32_MIN + 5.
// farMovesSaturateBelowTwoToThe31 expects 2147483520, the largest float below 2^31, because
// INT32_MAX rounds up to 2^31 as a float. dragOutLeftClampsToZero ends at 0, 0 after moves to -5
// and -4 with the button held.
INSTANTIATE_TEST_SUITE_P(
    Table, InputThroughFrames,
    testing::Values(
        InputCase{"boundTakesCursor", 0, {}, kA, 0, 0, 0, 0, 7, 9, 0, -1, false},
        InputCase{"heldKeyPressesOnce",
                  0,
                  {Key(K::KeyDown, kA), Key(K::KeyDown, kA, true), Key(K::KeyDown, kA, true)},
                  kA,
                  Input::kPressed,
                  kA,
                  'a',
                  0,
                  7,
                  9,
                  3,
                  0x40,
                  false},
        InputCase{"repeatInNextFrameOnlyUpdatesLastKey",
                  0,
                  {Key(K::KeyDown, kA), EndFrame(), Key(K::KeyDown, kA, true)},
                  kA,
                  0,
                  kA,
                  'a',
                  0,
                  7,
                  9,
                  1,
                  0x40,
                  false},
        InputCase{"pressAndReleaseInOneFrame",
                  0,
                  {Key(K::KeyDown, kA), Key(K::KeyUp, kA)},
                  kA,
                  Input::kPressed | Input::kReleased,
                  kA,
                  'a',
                  0,
                  7,
                  9,
                  2,
                  0,
                  false},
        InputCase{"releaseKeepsLastKeyOfTheDown",
                  0,
                  {Key(K::KeyDown, 0x31), Key(K::KeyUp, kA)},
                  kA,
                  Input::kReleased,
                  0x31,
                  '1',
                  0,
                  7,
                  9,
                  2,
                  0,
                  false},
        InputCase{"shiftedCharacterAndModifierFlags",
                  0x01 | 0x20,
                  {Key(K::KeyDown, kA)},
                  kA,
                  Input::kPressed,
                  kA,
                  'A',
                  0,
                  7,
                  9,
                  1,
                  0x21,
                  false},
        InputCase{"clearForgetsTheFrameButNotTheMouse",
                  0,
                  {Mouse(K::MouseMove, 0, 50, 60), Key(K::KeyDown, kA), Wheel(2), EndFrame()},
                  kA,
                  0,
                  0,
                  0,
                  0,
                  50,
                  60,
                  0,
                  -1,
                  false},
        InputCase{"doubleClickIsAFlaggedDown",
                  0,
                  {Mouse(K::ButtonDown, 1, 5, 5), Mouse(K::ButtonUp, 1, 5, 5), EndFrame(),
                   Mouse(K::ButtonDoubleClick, 1, 5, 5)},
                  1,
                  Input::kPressed,
                  1,
                  0,
                  0,
                  7,
                  9,
                  1,
                  0x40,
                  false},
        InputCase{"wheelSumsSteps", 0, {Wheel(1), Wheel(-2)}, 0, 0, 0, 0, -1, 7, 9, 2, 0, false},
        InputCase{"wheelSumSaturatesUp",
                  0,
                  {Wheel(INT32_MAX), Wheel(INT32_MAX)},
                  0,
                  0,
                  0,
                  0,
                  INT32_MAX,
                  7,
                  9,
                  2,
                  0,
                  false},
        InputCase{"wheelSumSaturatesDown",
                  0,
                  {Wheel(INT32_MIN), Wheel(-1), Wheel(5)},
                  0,
                  0,
                  0,
                  0,
                  INT32_MIN + 5,
                  7,
                  9,
                  3,
                  0,
                  false},
        InputCase{"farMovesSaturateBelowTwoToThe31",
                  0,
                  {Mouse(K::MouseMove, 0, INT32_MAX, INT32_MAX)},
                  0,
                  0,
                  0,
                  0,
                  0,
                  2147483520.f,
                  2147483520.f,
                  1,
                  0,
                  false},
        InputCase{"dragOutLeftClampsToZero",
                  0,
                  {Mouse(K::ButtonDown, 2, 10, 10), Mouse(K::MouseMove, 0, -5, 20),
                   Mouse(K::MouseMove, 0, -30, -4)},
                  2,
                  Input::kPressed,
                  2,
                  0,
                  0,
                  0,
                  0,
                  3,
                  0,
                  false},
        InputCase{"keyEventsTakeTheMousePosition",
                  0,
                  {Mouse(K::MouseMove, 0, 12, 13), Key(K::KeyUp, 0x20)},
                  0x20,
                  Input::kReleased,
                  0,
                  0,
                  0,
                  12,
                  13,
                  2,
                  0,
                  false},
        InputCase{
            "altEnterQueuesNothing", 0x04, {Key(K::SysKeyDown, 0x0D)}, 0x0D, 0, 0, 0, 0, 7, 9, 0, -1, false},
        InputCase{"altKeyIsAKeyDown",
                  0x04,
                  {Key(K::SysKeyDown, 0x12), Key(K::SysKeyUp, 0x12)},
                  0x12,
                  Input::kPressed | Input::kReleased,
                  0x12,
                  0,
                  0,
                  7,
                  9,
                  2,
                  0x04,
                  false},
        InputCase{"altF4Closes", 0x04, {Key(K::SysKeyDown, 0x73)}, 0x73, 0, 0, 0, 0, 7, 9, 0, -1, true},
        InputCase{"closeButtonCloses", 0, {Key(K::Close, 0)}, 0, 0, 0, 0, 0, 7, 9, 0, -1, true},
        InputCase{"codesOutsideTheTableAreQueuedButNotMarked",
                  0,
                  {Key(K::KeyDown, 300)},
                  255,
                  0,
                  300,
                  0,
                  0,
                  7,
                  9,
                  1,
                  0,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Shift pressed and released again before the frame takes the queue: the
// key between still gives the shifted character, and the events after it
// the keyboard as the last key left it.
TEST(Input, EventsTakeTheKeyboardOfTheirOwnTime) {
  // The Window itself is the host here, so each event takes its modifiers from its own message's
  // modifiers field, not from one value for the whole run.
  Window window;  // no SDL window behind it
  Input input;
  input.Bind(&window);
  WindowMessage shift = Key(MessageKind::KeyDown, 0x10), a = Key(MessageKind::KeyDown, kA),
                shiftUp = Key(MessageKind::KeyUp, 0x10);
  // Shift stays down through the A key; the release carries no modifiers, and the mouse move after
  // it is expected to have flags 0.
  shift.modifiers = a.modifiers = 0x01;
  shiftUp.modifiers = 0;
  for (const WindowMessage& m : {shift, a, shiftUp, Mouse(MessageKind::MouseMove, 0, 5, 6)})
    window.WindowProc(m, input);
  ASSERT_EQ(input.Events().size(), 4u);
  EXPECT_EQ(input.Events()[1].character, 'A');
  EXPECT_EQ(input.Events()[1].flags, 0x01);
  EXPECT_EQ(input.Events()[3].flags, 0);
  // The last character keeps the shifted 'A' even though Shift is up by the time the queue is
  // read.
  EXPECT_EQ(input.LastCharacter(), 'A');
}

TEST(Input, ButtonsCaptureTheMouseAndReleaseWarpsTheCursorBack) {
  FakeHost host;
  Input input;
  input.Bind(&host);
  // A press at 10, 10 takes the capture, and the host records true.
  input.BuildInputEvent(kInputButtonDown, 1, 0, 10, 10);
  EXPECT_TRUE(input.Captured());
  // A move past the left edge while captured; the release after it warps the cursor to the clamped
  // 0, 30 and queues that position, not -8.
  input.BuildInputEvent(kInputMouseMove, 0, 0, -8, 30);
  input.BuildInputEvent(kInputButtonUp, 1, 0, -8, 30);
  EXPECT_FALSE(input.Captured());
  EXPECT_EQ(host.captures, (std::vector<bool>{true, false}));
  EXPECT_EQ(host.warps, (std::vector<std::pair<int, int>>{{0, 30}}));
  EXPECT_EQ(input.Events().back().x, 0);
  EXPECT_EQ(input.Events().back().y, 30);
  // A release takes the last known position, as whole pixels, not its own.
  input.BuildInputEvent(kInputMouseMove, 0, 0, 12.5f, 14.75f);
  input.BuildInputEvent(kInputButtonDown, 2, 0, 12.5f, 14.75f);
  input.BuildInputEvent(kInputButtonUp, 2, 0, 40, 50);
  // 12.5 and 14.75 come back as 12 and 14, so the fractions are dropped rather than rounded to the
  // nearest pixel.
  EXPECT_EQ(host.warps.back(), std::make_pair(12, 14));
  EXPECT_EQ(input.Events().back().x, 12);
  EXPECT_EQ(input.Events().back().y, 14);
}
