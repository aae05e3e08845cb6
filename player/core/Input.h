#pragma once
#include <cstdint>
#include <vector>

// What Input needs of the window it is bound to: the keyboard's modifier
// state, the mouse capture and the cursor. The game window provides it;
// tests provide a fake.
class InputHost {
 public:
  virtual ~InputHost() = default;
  // Modifier flags (Shift 0x01, Ctrl 0x02, Alt 0x04, Caps 0x08, Scroll 0x10,
  // Num 0x20) of the keyboard right now.
  virtual int ModifierFlags() = 0;
  virtual void CaptureMouse(bool capture) = 0;
  // Moves the cursor to client pixels of the window.
  virtual void WarpMouse(int x, int y) = 0;
  // The cursor in client pixels of the window.
  virtual void CursorPosition(int& x, int& y) = 0;
};

enum InputEventKind : int {
  kInputKeyDown = 1,
  kInputKeyUp = 2,
  kInputButtonDown = 3,
  kInputButtonUp = 4,
  kInputMouseMove = 5,
  kInputWheel = 6,
};

// The flag of a repeated key-down or a double click.
constexpr int kInputRepeatFlag = 0x40;

struct InputEvent {
  int kind;
  int key;        // virtual-key code, button (1 left, 2 right, 4 middle), 0 otherwise
  int flags;      // kInputRepeatFlag combined with the modifier flags
  int character;  // US-layout character of key events, else 0
  int wheel;      // steps of wheel events
  float x, y;     // client pixels
};

// This frame's input: the queued events, the key table, the last key, the
// wheel and the mouse position. Everything but the mouse position describes
// the frame since the last Clear. Filled by the window's message handling,
// read by the engine functions and the GUI manager.
class Input {
 public:
  // Key-table bits.
  static constexpr uint8_t kPressed = 0x01;
  static constexpr uint8_t kReleased = 0x02;

  // The one Input of the player, created empty on first use, freed by the
  // shut-down.
  static Input* GetSingleton();
  static void FreeSingleton();

  Input() = default;
  virtual ~Input() = default;

  // Binds the window: takes the cursor as the mouse position and empties
  // the key table. `host` stays owned by the caller and must outlive the
  // binding.
  void Bind(InputHost* host);
  void Unbind() { host_ = nullptr; }

  // Queues one event and updates the state. Keyboard events pass x = -1 and
  // take the last mouse position, a button release that position in whole
  // pixels; negative mouse positions (a drag out of the window while
  // captured) are clamped to 0, positions past what an int holds to the
  // largest float below 2^31. Wheel events pass their
  // steps as `key`. Codes outside 0 ... 255 never touch the key table.
  void BuildInputEvent(int kind, int key, int flags, float x, float y);

  // Forgets the frame: key table, events, last key and character, wheel.
  void Clear();

  int LastKey() const { return lastKey_; }
  int LastCharacter() const { return lastCharacter_; }
  int Wheel() const { return wheel_; }
  float MouseX() const { return mouseX_; }
  float MouseY() const { return mouseY_; }
  bool Captured() const { return capture_; }
  uint8_t KeyState(int code) const { return code >= 0 && code < 256 ? keys_[code] : 0; }
  const std::vector<InputEvent>& Events() const { return events_; }

 private:
  void Mark(int code, uint8_t bit) {
    if (code >= 0 && code < 256) keys_[code] |= bit;
  }

  int lastKey_ = 0;
  int lastCharacter_ = 0;
  int wheel_ = 0;
  float mouseX_ = 0, mouseY_ = 0;
  bool capture_ = false;
  uint8_t keys_[256] = {};
  std::vector<InputEvent> events_;
  InputHost* host_ = nullptr;
};
