#include "GuardedApplication.h"

#include <QMouseEvent>
#include <cstdio>

#include "Ctrl.h"

namespace Upp {

namespace {

// A release that failed never reached the end of its handling, where the
// kit ends the capture of the press: ended here, or the next click would go
// to the control that failed.
void GuardedEndCapture(const QEvent* event) {
  const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
  if (!mouse || (mouse->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) return;
  if (Ctrl* c = Ctrl::GetCaptureCtrl()) c->ReleaseCapture();
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (!WhenEscaped) throw;
    GuardedEndCapture(event);
    if (reporting_) {
      std::fputs("An error escaped while another one was reported: ", stderr);
      std::fputs(e.what(), stderr);
      std::fputc('\n', stderr);
      return true;
    }
    reporting_ = true;
    try {
      WhenEscaped(e);
    } catch (const std::exception& failed) {
      std::fputs("An escaped error could not be reported: ", stderr);
      std::fputs(failed.what(), stderr);
      std::fputc('\n', stderr);
    }
    reporting_ = false;
    // The event counts as handled: its action ended, and was reported.
    return true;
  }
}

}  // namespace Upp
