#pragma once
// Opening one item of a project through the shell's ItemOpener, as the
// resource pane does, with the window's modal run replaced by a script that
// drives it with real mouse and key events; the close question is answered
// from a list, by clicking the button in the real question box. Shared by the tests of the font, sound,
// particle and animation windows. Holds the project, the factory and the opener.
#include <gtest/gtest.h>

#include <QString>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "Ctrl.h"
#include "EditorFactory.h"
#include "ItemOpener.h"
#include "MouseInput.h"
#include "QuestionBoxAnswers.h"

namespace ORV::testing {

struct EditorOpening {
  ProjectModel project;
  EditorFactory factory;
  // The rows the opener stored (and so marked modified), in order.
  std::vector<std::pair<ResourceKind, int>> stored;
  ItemOpener opener{
      project, factory, {{}, [this](ResourceKind k, int row) { stored.emplace_back(k, row); }, {}, {}}};
  // The texts of the close questions asked, and the answers given (6 Yes,
  // 7 No, 2 Cancel), first to last; a question beyond them fails the test.
  std::vector<QString> asked;
  std::deque<int> answers;

  // Opens the row; `script` runs on the window inside its modal run.
  template <class Window>
  bool Open(ResourceKind kind, int row, const std::function<void(Window&)>& script) {
    kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
      auto* window = dynamic_cast<Window*>(&w);
      ASSERT_NE(window, nullptr);
      script(*window);
    });
    QuestionBoxAnswers box(std::move(answers));
    const bool stored = opener.Open(kind, row);
    for (const QuestionBoxAnswers::Asked& a : box.asked) asked.push_back(a.text);
    answers = std::move(box.answers);
    return stored;
  }
};

using kittest::ClickOn;

}  // namespace ORV::testing
