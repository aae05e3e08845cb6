#pragma once
// Start-up timing: once a window's first paint has been drawn and put on the
// screen, writes "painted" on stdout and ends the event loop. Installed on
// the editor when ORV_EXIT_AFTER_FIRST_PAINT is set, and on the bare Qt
// window bench_shell compares the editor's start-up with, so that both say
// the same thing at the same moment. With an action of its own, runs that
// instead (the editor's tests start their timed close there, so that a
// loaded machine, slow to show the window, has shown it before the close).
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

namespace ORV {

// Owned by the caller, alive until the event loop ends; watches one window.
class FirstPaintExit final : public QObject {
 public:
  FirstPaintExit() = default;
  explicit FirstPaintExit(std::function<void()> then) : then_(std::move(then)) {}

  static bool Wanted() { return !qEnvironmentVariableIsEmpty("ORV_EXIT_AFTER_FIRST_PAINT"); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued: it runs once the paint event, the rest of the window's
      // painting and the flush to the screen are done.
      QTimer::singleShot(0, this, [this] {
        if (then_) return then_();
        std::printf("painted\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> then_;
  bool seen_ = false;
};

}  // namespace ORV
