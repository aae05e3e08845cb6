#pragma once
// The shell's providers on the desktop: the question box (the kit's, so a
// process-wide question hook scripts it in tests), message boxes, Qt's own
// file dialog in place of the system's, and the kit's progress window behind
// the core's Progress. Main owns one of each for the editor's whole run;
// tests put fakes in their place.
#include <QPointer>
#include <memory>

#include "Ctrl.h"
#include "seams/FileChooser.h"
#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "seams/Questions.h"

namespace GUI_EX {
class Progress;
}

namespace ORV {

// Yes, No or Cancel through GUI_EX::ShowMessage.
class KitQuestions final : public Questions {
 public:
  Answer Ask(std::string_view text, std::string_view title) override;
};

// A modal message box with an OK button, over the main window when one is open.
class BoxMessages final : public MessageSink {
 public:
  void Show(std::string_view text) override;
};

// QFileDialog for project (*.orv) and image files; `owner` (may be null)
// is the window the dialog stays above.
class QtFileChooser final : public FileChooser {
 public:
  std::string ChooseProjectFile(std::string_view initialName, bool open, bool overwritePrompt) override;
  std::string ChooseImageFile(std::string_view initialName, bool open, bool overwritePrompt) override;
  QPointer<Upp::Ctrl> owner;
};

// The kit's progress window, one per job: Start opens a fresh one (the
// window shows itself only when the job takes long enough).
class KitProgress final : public Progress {
 public:
  KitProgress();
  ~KitProgress() override;
  void Start(std::string_view text, int total) override;
  void StartHeld(std::string_view text, int total) override;
  bool Step() override;
  void Finish() override;

 private:
  std::unique_ptr<GUI_EX::Progress> window_;
  bool held_ = false;  // the job ends the window with Finish
};

}  // namespace ORV
