#pragma once
// The top-level windows on the X server that DISPLAY names, as a person
// sees them (mapped, with their titles and places), through a connection
// of this module's own so that any thread may use it (the editor's GUI
// thread is blocked while the player runs).
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ORV::testing {

struct XWindow {
  std::uint32_t id = 0;
  QString title;               // its first kilobyte
  std::size_t titleBytes = 0;  // the whole title's
  QRect rect;                  // on the screen
};

// The mapped children of the root window, bottom first; empty without a server.
std::vector<XWindow> MappedXWindows();

}  // namespace ORV::testing
