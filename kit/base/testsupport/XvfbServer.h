#pragma once
// kittest::XvfbServer: a private X server for one test (Xvfb, without a
// window manager), started on construction and ended with the object.
#include <QProcess>
#include <QString>

namespace kittest {

class XvfbServer {
 public:
  explicit XvfbServer(const QString& screen = QStringLiteral("1024x700x24"));
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // False when Xvfb is not on the path (the test then skips).
  bool Installed() const { return installed_; }
  // The value for DISPLAY (":N"); empty when the server did not start.
  const QString& Display() const { return display_; }

 private:
  QProcess server_;
  bool installed_ = false;
  QString display_;
};

}  // namespace kittest
