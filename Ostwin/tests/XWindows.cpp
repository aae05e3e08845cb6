/*
 * Lists the root window's mapped children with their titles and screen rectangles. Each call opens
 * its own connection to the server DISPLAY names and closes it on return, so nothing is shared
 * between calls or threads. For each child of the first screen's root, it fetches the attributes,
 * the geometry and the WM_NAME property, and skips the child when any reply fails.
 */
#include "XWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace ORV::testing {
namespace {

using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;
// xcb allocates replies with malloc, so std::free releases them.
template <typename T>
using Reply = std::unique_ptr<T, void (*)(void*)>;

// A null display name makes xcb use DISPLAY.
Connection Connect() { return Connection(xcb_connect(nullptr, nullptr), xcb_disconnect); }

// The window's title: its first kilobyte, and how many bytes it has.
std::pair<QString, std::size_t> Title(xcb_connection_t* c, xcb_window_t w) {
  // The length argument counts 4-byte units, so 256 reads up to 1024 bytes. For a 3000-byte title
  // the value holds 1024 bytes and bytes_after is 1976, giving 3000 in total.
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
      std::free);
  // A failed reply gives an empty title and a byte count of 0.
  if (!reply) return {};
  const int length = xcb_get_property_value_length(reply.get());
  return {QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())), length),
          std::size_t(length) + reply->bytes_after};
}

}  // namespace

std::vector<XWindow> MappedXWindows() {
  std::vector<XWindow> windows;
  const Connection c = Connect();
  // Without a server the list is empty.
  if (xcb_connection_has_error(c.get())) return windows;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data;
  const Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(c.get(), xcb_query_tree(c.get(), screen->root), nullptr), std::free);
  if (!tree) return windows;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  // The children come in stacking order, bottom first, which MappedXWindows keeps.
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const xcb_window_t w = children[i];
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c.get(), xcb_get_window_attributes(c.get(), w), nullptr), std::free);
    // Unmapped windows, and mapped ones under an unmapped parent, are not viewable and are
    // skipped.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c.get(), xcb_get_geometry(c.get(), w), nullptr), std::free);
    if (!geometry) continue;
    const auto [title, titleBytes] = Title(c.get(), w);
    // The geometry is relative to the parent, which is the root here, so the rectangle is in
    // screen coordinates.
    windows.push_back(
        {w, title, titleBytes, QRect(geometry->x, geometry->y, geometry->width, geometry->height)});
  }
  return windows;
}

}  // namespace ORV::testing
