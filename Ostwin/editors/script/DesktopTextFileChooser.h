#pragma once
// ORV::DesktopTextFileChooser: the text file chooser on the desktop, Qt's
// file dialog titled "Open.." or "Save as" with the one filter
// "All File(*.*)" and no default extension. Main owns one for the editor's
// run; `owner` (may be null) is the window the dialog stays above.
#include <QPointer>
#include <QWidget>

#include "TextFileChooser.h"

namespace ORV {

class DesktopTextFileChooser final : public TextFileChooser {
 public:
  std::string ChooseTextFile(std::string_view initialName, bool open, bool overwritePrompt) override;
  QPointer<QWidget> owner;
};

}  // namespace ORV
