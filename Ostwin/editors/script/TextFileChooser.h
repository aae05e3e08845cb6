#pragma once
// ORV::TextFileChooser: the file dialog through which the script editor
// imports and exports plain text files ("All File(*.*)"). The desktop's is
// Qt's file dialog (DesktopTextFileChooser); tests answer with a path of
// their own. Nothing here touches the file itself.
#include <string>
#include <string_view>

namespace ORV {

class TextFileChooser {
 public:
  virtual ~TextFileChooser() = default;
  // Open (an existing file only) or save (asking before replacing an
  // existing file when overwritePrompt is set); "" when cancelled.
  virtual std::string ChooseTextFile(std::string_view initialName, bool open, bool overwritePrompt) = 0;
};

}  // namespace ORV
