#pragma once
// GUI_EX::DisabledWindows: what a modal job window takes from the rest of
// the application while it is open: every other visible top-level window is
// disabled, and the focus it had is remembered. Restore (or the destructor,
// whatever way the job ends, an exception included) enables exactly the
// windows it disabled (those still alive) and gives the focus back when its
// widget still exists. Held by its window; holds only guarded pointers.
#include <QPointer>
#include <QWidget>
#include <vector>

namespace GUI_EX {

class DisabledWindows {
 public:
  DisabledWindows() = default;
  ~DisabledWindows() { Restore(); }
  DisabledWindows(const DisabledWindows&) = delete;
  DisabledWindows& operator=(const DisabledWindows&) = delete;

  // Disables every visible, enabled top-level window but `keep`.
  void Take(const QWidget& keep);
  void Restore();
  bool Holds() const { return !windows_.empty() || focus_; }

 private:
  std::vector<QPointer<QWidget>> windows_;
  QPointer<QWidget> focus_;
};

}  // namespace GUI_EX
