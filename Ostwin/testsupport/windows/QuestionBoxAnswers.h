#pragma once
// ORV::testing::QuestionBoxAnswers: the one way the editor's tests answer a
// modal question, as a person does: in the kit's real question box
// (GUI_EX::CShowMessage), shown and laid out, the button of the next answer
// is clicked with the mouse (Upp::IDYES "Yes", IDNO "No", IDCANCEL
// "Cancel"). Records each box, its text and title, first to last, in `asked`.
// A box beyond the answers is cancelled the same way; made with
// Unexpected::Fails, it also fails the test.
//
// While alive it is the modal driver: a box goes to it, every other modal
// window to the driver installed before it (the test's script of an item
// window), so a test makes it after its window driver. Restores that driver
// when it ends. Uses kittestsupport's mouse input: its tests link it.
#include <gtest/gtest.h>

#include <QString>

#include <deque>
#include <utility>
#include <vector>

#include "Ctrl.h"
#include "MouseInput.h"
#include "ShowMessage.h"
#include "Unexpected.h"

namespace ORV::testing {

class QuestionBoxAnswers {
 public:
  struct Asked {
    QString text, title;
    bool operator==(const Asked&) const = default;
  };

  explicit QuestionBoxAnswers(std::deque<int> answers = {}, Unexpected unexpected = Unexpected::Fails)
      : answers(std::move(answers)), unexpected_(unexpected) {
    previous_ = Upp::Ctrl::SetModalDriver([this](Upp::Ctrl& w) { Drive(w); });
  }
  ~QuestionBoxAnswers() { Upp::Ctrl::SetModalDriver(std::move(previous_)); }
  QuestionBoxAnswers(const QuestionBoxAnswers&) = delete;
  QuestionBoxAnswers& operator=(const QuestionBoxAnswers&) = delete;

  // The answers still to give, first to last.
  std::deque<int> answers;
  std::vector<Asked> asked;

 private:
  void Drive(Upp::Ctrl& w) {
    auto* box = dynamic_cast<GUI_EX::CShowMessage*>(&w);
    if (!box) {
      if (previous_) return previous_(w);
      ADD_FAILURE() << "a modal window ran that no test script plays";
      return;
    }
    asked.push_back({box->message, box->GetTitle()});
    int answer = Upp::IDCANCEL;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    } else if (unexpected_ == Unexpected::Fails) {
      ADD_FAILURE() << "unexpected question: " << box->message.toStdString();
    }
    box->SyncLayout();
    GUI_EX::ButtonEx& button = answer == Upp::IDYES ? box->yes : answer == Upp::IDNO ? box->no : box->cancel;
    kittest::ClickOn(*box, button);
  }

  Unexpected unexpected_;
  Upp::Ctrl::ModalDriver previous_;
};

}  // namespace ORV::testing
