/*
 * Writes a box-glyph BDF font and its fonts.dir into a folder, then points the X server named by
 * `display` at that folder plus its built-ins and checks that the pattern SDL's message box asks
 * for now matches. The constructor does the work in a fixed order: files first, then a connection,
 * the font path, and a font listing. Any failure returns early and leaves `offered_` false. The
 * connection stays open until the destructor so that the server keeps the new path.
 */
#include "XTestFont.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ORV::testing {
namespace {

// What SDL's X11 message box asks the server for.
constexpr char kSdlBoxFont[] = "-*-*-medium-r-normal--*-120-*-*-*-*-*-*";

// QSaveFile writes to a temporary file and renames it only in commit(), so a failed write leaves
// no half-written font, and commit() returns false if any write failed.
bool WriteFile(const QString& path, const std::string& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.data(), qint64(text.size()));
  return file.commit();
}

// One BDF font of the printable ASCII characters, each a hollow box, so that
// text shows where it is drawn.
std::string Bdf(const std::string& name) {
  // The 12-pixel cell is 10 pixels of ascent and 2 of descent, matching FONTBOUNDINGBOX's -2
  // offset. CHARS 95 is the count of the loop's codes 32 to 126.
  std::string bdf = "STARTFONT 2.1\nFONT " + name +
                    "\nSIZE 12 75 75\nFONTBOUNDINGBOX 6 12 0 -2\n"
                    "STARTPROPERTIES 2\nFONT_ASCENT 10\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS 95\n";
  for (int c = 32; c < 127; ++c) {
    bdf += "STARTCHAR c" + std::to_string(c) + "\nENCODING " + std::to_string(c) +
           "\nSWIDTH 500 0\nDWIDTH 6 0\nBBX 6 12 0 -2\nBITMAP\n";
    for (int row = 0; row < 12; ++row) {
      // Rows 2 and 9 draw the box's top and bottom, rows 3 to 8 its two sides, and the other rows
      // stay blank. The space character is blank in every row.
      const bool edge = row == 2 || row == 9, inside = row > 2 && row < 9;
      bdf += c == ' ' || !(edge || inside) ? "00\n" : edge ? "78\n" : "48\n";
    }
    bdf += "ENDCHAR\n";
  }
  return bdf + "ENDFONT\n";
}

// fonts.dir starts with its number of entries, then one "file name" line each. Here that is "2"
// followed by the two charsets' lines.
bool WriteFont(const QString& folder) {
  std::string dir;
  int count = 0;
  for (const char* charset : {"iso8859-1", "iso10646-1"}) {
    const std::string file = std::string("orvtest-") + charset + ".bdf";
    // The XLFD's weight, slant, width and 120 point-size field are those that kSdlBoxFont's
    // wildcards require. Only the charset differs between the two files.
    const std::string name = std::string("-orv-test-medium-r-normal--12-120-75-75-p-60-") + charset;
    if (!WriteFile(folder + QLatin1Char('/') + QString::fromStdString(file), Bdf(name))) return false;
    dir += file + " " + name + "\n";
    ++count;
  }
  return WriteFile(folder + QStringLiteral("/fonts.dir"), std::to_string(count) + "\n" + dir);
}

}  // namespace

TestXFont::TestXFont(const QString& display, const QString& folder) {
  // On any failure here `connection_` stays null, so the destructor skips the disconnect.
  if (!QDir().mkpath(folder) || !WriteFont(folder)) return;
  // xcb_connect returns a connection object even when it fails, so the destructor still has one to
  // release after this early return.
  connection_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
  if (xcb_connection_has_error(connection_)) return;
  // The path is a list of length-prefixed strings.
  std::string path;
  const QStringList elements = {QDir(folder).absolutePath(), QStringLiteral("built-ins")};
  for (const QString& element : elements) {
    const QByteArray bytes = element.toLocal8Bit();
    // Each element's length goes into a single prefix byte, so a folder path over 255 bytes cannot
    // be sent, and the font is then not offered.
    if (bytes.size() > 255) return;
    path += char(bytes.size());
    path += bytes.toStdString();
  }
  // The checked request with xcb_request_check gives the server's error, or null when it accepted
  // the path. The malloc'd error is freed with std::free.
  const std::unique_ptr<xcb_generic_error_t, void (*)(void*)> refused(
      xcb_request_check(connection_,
                        xcb_set_font_path_checked(connection_, std::uint16_t(elements.size()),
                                                  reinterpret_cast<const xcb_str_t*>(path.data()))),
      std::free);
  if (refused) return;
  // The listing asks for at most one name, and the pattern's length leaves out its terminating
  // NUL. A null reply (connection error) leaves `offered_` false.
  const std::unique_ptr<xcb_list_fonts_reply_t, void (*)(void*)> fonts(
      xcb_list_fonts_reply(connection_, xcb_list_fonts(connection_, 1, sizeof kSdlBoxFont - 1, kSdlBoxFont),
                           nullptr),
      std::free);
  offered_ = fonts && fonts->names_len > 0;
}

TestXFont::~TestXFont() {
  if (connection_) xcb_disconnect(connection_);
}

}  // namespace ORV::testing
