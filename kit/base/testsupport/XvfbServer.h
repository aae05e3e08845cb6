#pragma once
// kittest::XvfbServer: a private X server for one test (Xvfb, without a
// window manager), started on construction and ended with the object.
//
// A loaded machine may take long to start a server: it is waited for as
// long as it lives and makes progress (it, or a program it started, uses
// processor time or waits for it), within an overall limit; a server that
// ends before it names its display, or stops making progress, is started
// again. When none starts, Failure() says why, in the servers' own words.
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#include <chrono>

namespace kittest {

class XvfbServer {
 public:
  struct Options {
    QString screen = QStringLiteral("1024x700x24");
    QString program;  // empty: Xvfb as the path finds it
    int attempts = 3;
    std::chrono::milliseconds stall{30000};     // no progress for this long: stuck
    std::chrono::milliseconds overall{180000};  // all attempts together
  };

  explicit XvfbServer(const QString& screen = QStringLiteral("1024x700x24"));
  explicit XvfbServer(Options options);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // False when Xvfb is not on the path (the test then skips).
  bool Installed() const { return installed_; }
  // The value for DISPLAY (":N"); empty when the server did not start.
  const QString& Display() const { return display_; }
  // Why no server started: each attempt's end and what the server wrote on
  // its error output. Empty once one started, or when none is installed.
  const QString& Failure() const { return failure_; }

 private:
  // One start; the display's number, or nothing with the attempt's end
  // added to the failure. `retry` tells whether another start may help.
  QString Attempt(const Options& options, const QString& program, int attempt,
                  std::chrono::steady_clock::time_point deadline, bool& retry);
  void Stop();

  QProcess server_;
  QTemporaryFile errors_;
  bool installed_ = false;
  QString display_;
  QString failure_;
};

}  // namespace kittest
