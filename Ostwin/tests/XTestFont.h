#pragma once
// The X core fonts a test's private X server offers, made the same on every
// machine: the server's font path is set to one bitmap font that the test
// writes (plain boxes for glyphs, 12 pixels high, in the two encodings a
// UTF-8 or Latin-1 locale asks for) and the server's built-in "fixed" and
// "cursor". Whatever X fonts the machine has installed (gsfonts,
// xfonts-base) are then out of the server's reach, and SDL's own message
// box, which needs a medium upright 12-point font, can always be shown.
#include <QString>

struct xcb_connection_t;

namespace ORV::testing {

// While it lives, the X server `display` (":N") offers only the test font,
// written into `folder`, and its built-ins. It holds a connection to the
// server for as long: a server whose last client leaves starts afresh, with
// its own font path again.
class TestXFont {
 public:
  TestXFont(const QString& display, const QString& folder);
  ~TestXFont();
  TestXFont(const TestXFont&) = delete;
  TestXFont& operator=(const TestXFont&) = delete;

  // False when the server cannot be reached, refuses the path, or then
  // lists no font that SDL's box asks for.
  bool Offered() const { return offered_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  bool offered_ = false;
};

}  // namespace ORV::testing
