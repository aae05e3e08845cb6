/*
 * Sends fake mouse and key events to the X server through the XTEST extension, on a connection of
 * its own opened at construction. The constructor looks up the extension's major opcode and copies
 * the server's keyboard map. KeyCode looks a keysym up in that copy, and Fake builds a FakeInput
 * request by hand and sends it. Click, DoubleClick, Chord and Type are made only of Fake calls,
 * each followed by a pause.
 */
#include "XInput.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace ORV::testing {
namespace {

// The XTEST FakeInput request (minor opcode 2), 36 bytes.
struct FakeInputRequest {
  std::uint8_t major;
  std::uint8_t minor;
  std::uint16_t length;
  std::uint8_t type;
  std::uint8_t detail;
  std::uint16_t pad0;
  std::uint32_t time;
  std::uint32_t root;
  std::uint8_t pad1[8];
  std::int16_t rootX;
  std::int16_t rootY;
  std::uint8_t pad2[7];
  std::uint8_t deviceId;
};
// The struct is sent byte for byte as the request, so its size must match exactly, with no padding
// added.
static_assert(sizeof(FakeInputRequest) == 36);

constexpr std::uint8_t kKeyPress = 2, kKeyRelease = 3, kButtonPress = 4, kButtonRelease = 5, kMotion = 6;
constexpr std::uint32_t kReturn = 0xff0d;

template <class T>
using Reply = std::unique_ptr<T, void (*)(void*)>;

// The server takes its time to pass an event on; a person is no faster.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

}  // namespace

XInput::XInput() {
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_)) return;
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  root_ = xcb_setup_roots_iterator(setup).data->root;
  const char name[] = "XTEST";
  Reply<xcb_query_extension_reply_t> ext(
      xcb_query_extension_reply(connection_, xcb_query_extension(connection_, sizeof name - 1, name),
                                nullptr),
      std::free);
  if (!ext || !ext->present) return;
  // The map covers every key from min to max: with keys 8 to 255 that is 248 keys, each holding
  // perKey_ symbols.
  minKey_ = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> map(
      xcb_get_keyboard_mapping_reply(
          connection_, xcb_get_keyboard_mapping(connection_, minKey_, std::uint8_t(count)), nullptr),
      std::free);
  if (!map) return;
  perKey_ = map->keysyms_per_keycode;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
  // opcode_ is set last, only once both the extension and the keyboard map were obtained.
  opcode_ = ext->major_opcode;
}

XInput::~XInput() {
  if (connection_) xcb_disconnect(connection_);
}

// Walks the copied map one key at a time; with perKey_ 2 and minKey_ 8, a match at index 6 gives
// key 8 + 3 = 11. Gives 0 when no key has the symbol first.
std::uint8_t XInput::KeyCode(std::uint32_t keysym) const {
  // The key whose first (unshifted) symbol it is.
  for (std::size_t i = 0; perKey_ > 0 && i < keysyms_.size(); i += std::size_t(perKey_))
    if (keysyms_[i] == keysym) return std::uint8_t(minKey_ + i / std::size_t(perKey_));
  return 0;
}

void XInput::Fake(std::uint8_t type, std::uint8_t detail, QPoint at) {
  if (!Works()) return;
  FakeInputRequest r{};
  r.major = opcode_;
  r.minor = 2;
  r.type = type;
  r.detail = detail;
  // Only motion carries the root window; the coordinates are cut to 16 bits.
  r.root = type == kMotion ? root_ : 0;
  r.rootX = std::int16_t(at.x());
  r.rootY = std::int16_t(at.y());
  // As xcb's own requests are sent: two vectors of its own before the
  // request's, the request (whose first byte xcb sets to `opcode`, and its
  // length), then its padding.
  iovec parts[4] = {};
  parts[2].iov_base = &r;
  parts[2].iov_len = sizeof r;
  // One vector, no extension record so opcode_ is used as given, and marked void since FakeInput
  // has no reply.
  xcb_protocol_request_t request{1, nullptr, opcode_, 1};
  xcb_send_request(connection_, 0, parts + 2, &request);
  xcb_flush(connection_);
  Pause();
}

void XInput::Click(QPoint screen, int button) {
  Fake(kMotion, 0, screen);
  Fake(kButtonPress, std::uint8_t(button));
  Fake(kButtonRelease, std::uint8_t(button));
}

void XInput::DoubleClick(QPoint screen) {
  Fake(kMotion, 0, screen);
  for (int i = 0; i < 2; ++i) {
    Fake(kButtonPress, 1);
    Fake(kButtonRelease, 1);
  }
}

// Keys are released in the reverse order of their presses: for {Ctrl, A} that is press Ctrl, press
// A, release A, release Ctrl.
void XInput::Chord(std::initializer_list<std::uint32_t> keysyms) {
  for (std::uint32_t k : keysyms) Fake(kKeyPress, KeyCode(k));
  for (auto it = std::rbegin(keysyms); it != std::rend(keysyms); ++it) Fake(kKeyRelease, KeyCode(*it));
}

void XInput::Type(const QString& text) {
  // Each character becomes its own chord, its code taken as the keysym; a newline is sent as
  // kReturn.
  for (QChar c : text) Chord({c == QLatin1Char('\n') ? kReturn : std::uint32_t(c.unicode())});
}

}  // namespace ORV::testing
