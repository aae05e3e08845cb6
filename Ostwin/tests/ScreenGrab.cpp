/*
 * Takes the whole X screen as one 32-bit picture by asking the server for the root window's pixels
 * on a connection that is opened and closed within the call; any failure along the way gives a
 * null picture.
 */
#include "ScreenGrab.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace ORV::testing {

QImage GrabXScreen() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closer(connection, xcb_disconnect);
  if (xcb_connection_has_error(connection)) return {};
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen || screen->root_depth != 24) return {};
  const int w = screen->width_in_pixels, h = screen->height_in_pixels;
  const xcb_get_image_cookie_t cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0,
                                                      0, std::uint16_t(w), std::uint16_t(h), ~0u);
  const std::unique_ptr<xcb_get_image_reply_t, void (*)(void*)> reply(
      xcb_get_image_reply(connection, cookie, nullptr), std::free);
  // The reply must hold exactly four bytes per pixel, so 1920 x 1080 must give 8,294,400 bytes;
  // the picture is then copied because it only wraps the reply's bytes, which are freed on return.
  if (!reply || xcb_get_image_data_length(reply.get()) != w * h * 4) return {};
  // Little-endian 32-bit pixels of depth 24: blue, green, red, unused.
  return QImage(xcb_get_image_data(reply.get()), w, h, w * 4, QImage::Format_RGB32).copy();
}

}  // namespace ORV::testing
