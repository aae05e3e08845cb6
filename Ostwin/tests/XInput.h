#pragma once
// ORV::testing::XInput: mouse and keys as the X server itself produces them,
// injected through its XTEST extension on a connection of its own to the
// server that DISPLAY names. The server delivers them as it would a
// person's: to the window under the pointer, or to the one that grabbed
// it. Points are on the screen. Nothing is injected when the server lacks
// the extension (Works() false).
#include <QPoint>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

struct xcb_connection_t;

namespace ORV::testing {

class XInput {
 public:
  XInput();
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  bool Works() const { return opcode_ != 0; }
  // Button 1 left, 2 middle, 3 right.
  void Click(QPoint screen, int button = 1);
  void DoubleClick(QPoint screen);
  // The X key symbols pressed in order and released in reverse: a chord
  // such as Control_L + F1 (0xffe3, 0xffbe).
  void Chord(std::initializer_list<std::uint32_t> keysyms);
  // Plain text of characters that need no Shift on a US keyboard, and
  // "\n" for Return.
  void Type(const QString& text);

 private:
  void Fake(std::uint8_t type, std::uint8_t detail, QPoint at = {});
  std::uint8_t KeyCode(std::uint32_t keysym) const;

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  std::uint8_t opcode_ = 0;
  std::uint8_t minKey_ = 0;
  int perKey_ = 0;
  std::vector<std::uint32_t> keysyms_;
};

}  // namespace ORV::testing
