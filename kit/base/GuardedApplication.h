#pragma once
// Upp::GuardedApplication: the QApplication of the editor and of the kit's
// tests. An exception derived from std::exception that escapes the handling
// of one event (a mouse or key handler, a slot, a timed callback, a paint)
// ends the handling of that event only: once it has unwound, a mouse release
// ends the capture of its press as a handled one would, WhenEscaped is told
// what escaped, and the event loop goes on with the next event. Without
// WhenEscaped the exception goes on to whoever sent the event, as from a
// plain QApplication.
//
// What escapes while WhenEscaped runs (a failed report, or an event of the
// message box it shows failing the same way) is written to stderr and
// dropped, so that one fault never stacks reports on each other.
// Exceptions of other types are left alone.
//
// Qt's widget modules are built without exception support: the destructors
// in their frames between this and the handler that failed do not run, so a
// failed event leaves the little they held (a few hundred bytes) unfreed.
// Nothing else of theirs is left half done; a leak that small is the price
// of an editor that keeps the person's work when memory runs out.
#include <QApplication>
#include <exception>
#include <functional>

namespace Upp {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  std::function<void(const std::exception&)> WhenEscaped;

 private:
  bool reporting_ = false;
};

}  // namespace Upp
