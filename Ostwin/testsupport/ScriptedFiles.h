#pragma once
// ORV::testing::ScriptedFiles: the one file chooser of the editor's tests.
// A test answers each dialog by queueing paths: project file dialogs take the
// next of `answers`, image file dialogs the next of `imageAnswers`; an empty
// queue answers "" (the person cancelled). Records every dialog asked, first
// to last, in `asked`: which kind, the name it offered, open or save, and
// whether it would ask before replacing a file.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "seams/FileChooser.h"

namespace ORV::testing {

struct ScriptedFiles final : FileChooser {
  enum class Kind { Project, Image };
  struct Asked {
    Kind kind;
    std::string initial;
    bool open;
    bool overwrite;
  };

  std::string ChooseProjectFile(std::string_view initial, bool open, bool overwrite) override {
    asked.push_back({Kind::Project, std::string(initial), open, overwrite});
    return Next(answers);
  }
  std::string ChooseImageFile(std::string_view initial, bool open, bool overwrite) override {
    asked.push_back({Kind::Image, std::string(initial), open, overwrite});
    return Next(imageAnswers);
  }
  // The project file dialogs asked, each "open" or "save", first to last.
  std::vector<std::string> ProjectDialogs() const {
    std::vector<std::string> dialogs;
    for (const Asked& a : asked)
      if (a.kind == Kind::Project) dialogs.push_back(a.open ? "open" : "save");
    return dialogs;
  }

  std::deque<std::string> answers, imageAnswers;
  std::vector<Asked> asked;

 private:
  static std::string Next(std::deque<std::string>& queue) {
    if (queue.empty()) return {};
    std::string answer = queue.front();
    queue.pop_front();
    return answer;
  }
};

}  // namespace ORV::testing
