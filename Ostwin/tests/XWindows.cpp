#include "XWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace ORV::testing {
namespace {

using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)>;
template <typename T>
using Reply = std::unique_ptr<T, void (*)(void*)>;

Connection Connect() { return Connection(xcb_connect(nullptr, nullptr), xcb_disconnect); }

QString Title(xcb_connection_t* c, xcb_window_t w) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
      std::free);
  if (!reply) return {};
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
}

}  // namespace

std::vector<XWindow> MappedXWindows() {
  std::vector<XWindow> windows;
  const Connection c = Connect();
  if (xcb_connection_has_error(c.get())) return windows;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data;
  const Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(c.get(), xcb_query_tree(c.get(), screen->root), nullptr), std::free);
  if (!tree) return windows;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const xcb_window_t w = children[i];
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c.get(), xcb_get_window_attributes(c.get(), w), nullptr), std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c.get(), xcb_get_geometry(c.get(), w), nullptr), std::free);
    if (!geometry) continue;
    windows.push_back(
        {w, Title(c.get(), w), QRect(geometry->x, geometry->y, geometry->width, geometry->height)});
  }
  return windows;
}

void ClickXWindow(std::uint32_t window, QPoint p) {
  const Connection c = Connect();
  if (xcb_connection_has_error(c.get())) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data;
  // The pointer comes over the window first: a click lands where it is.
  xcb_motion_notify_event_t m;
  std::memset(&m, 0, sizeof m);
  m.response_type = XCB_MOTION_NOTIFY;
  m.root = screen->root;
  m.event = window;
  m.event_x = std::int16_t(p.x());
  m.event_y = std::int16_t(p.y());
  m.same_screen = 1;
  xcb_send_event(c.get(), 0, window, XCB_EVENT_MASK_POINTER_MOTION, reinterpret_cast<const char*>(&m));
  for (const std::uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
    xcb_button_press_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = type;
    e.detail = 1;  // the left button
    e.time = XCB_CURRENT_TIME;
    e.root = screen->root;
    e.event = window;
    e.child = XCB_NONE;
    e.event_x = std::int16_t(p.x());
    e.event_y = std::int16_t(p.y());
    e.same_screen = 1;
    e.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
    xcb_send_event(c.get(), 0, window,
                   type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                   reinterpret_cast<const char*>(&e));
  }
  xcb_flush(c.get());
}

}  // namespace ORV::testing
