#pragma once
// ORV::testing::ScriptedQuestions: the one fake of the shell's question seam
// (`Questions`) in the editor's tests. Every question is answered with
// `answer` (Cancel unless the test sets another) and recorded, text and
// title, first to last, in `asked`; made with Unexpected::Fails it also fails
// the test at each question. The kit's own question box is not answered here
// but clicked in the real box (QuestionBoxAnswers).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "seams/Questions.h"
#include "Unexpected.h"

namespace ORV::testing {

struct ScriptedQuestions final : Questions {
  struct Asked {
    std::string text, title;
    bool operator==(const Asked&) const = default;
  };

  explicit ScriptedQuestions(Unexpected unexpected = Unexpected::Allowed) : unexpected_(unexpected) {}
  Answer Ask(std::string_view text, std::string_view title) override {
    asked.push_back({std::string(text), std::string(title)});
    if (unexpected_ == Unexpected::Fails) ADD_FAILURE() << "unexpected question: " << text;
    return answer;
  }

  Answer answer = Answer::Cancel;
  std::vector<Asked> asked;

 private:
  Unexpected unexpected_;
};

}  // namespace ORV::testing
