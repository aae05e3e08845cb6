#pragma once
// The file dialogs the shell will show; the core and its callers ask through
// this seam so that nothing here needs a display.
#include <string>
#include <string_view>

namespace ORV {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // A project file (*.orv): open (existing files only) or save (asking
  // before replacing when overwritePrompt is set). "" when cancelled.
  virtual std::string ChooseProjectFile(std::string_view initialName, bool open, bool overwritePrompt) = 0;
  // An image file: open any raster format or SVG, save as PNG. "" when
  // cancelled.
  virtual std::string ChooseImageFile(std::string_view initialName, bool open, bool overwritePrompt) = 0;
};

}  // namespace ORV
