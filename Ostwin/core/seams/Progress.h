#pragma once
// What long operations (saving, loading, writing the game data file) need of
// the progress dialog that the shell shows: a text and a step total, then one
// call per step that answers whether to go on (false: the user pressed
// Cancel). The core never owns the dialog.
#include <string_view>

namespace ORV {

class Progress {
 public:
  virtual ~Progress() = default;
  // A dialog started so goes by itself at its last step.
  virtual void Start(std::string_view text, int total) = 0;
  // For a job that may take more steps than its total and ends with Finish:
  // the dialog stays, its bar full, until then.
  virtual void StartHeld(std::string_view text, int total) { Start(text, total); }
  // Advances one step; false when the user cancelled.
  virtual bool Step() = 0;
  // The job is over, however many steps it took: a dialog still shown goes.
  virtual void Finish() {}
};

// Shows nothing and never cancels.
class NoProgress final : public Progress {
 public:
  void Start(std::string_view, int) override {}
  bool Step() override { return true; }
};

}  // namespace ORV
