#pragma once
// ORV::testing::RecordedMessages: the one message sink of the editor's tests.
// Records every text it is shown, first to last, in `shown`; made with
// Unexpected::Fails it also fails the test at each one, naming the text (for
// a test in which no failure may reach the user).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Unexpected.h"
#include "seams/MessageSink.h"

namespace ORV::testing {

struct RecordedMessages final : MessageSink {
  explicit RecordedMessages(Unexpected unexpected = Unexpected::Allowed) : unexpected_(unexpected) {}
  void Show(std::string_view text) override {
    shown.emplace_back(text);
    if (unexpected_ == Unexpected::Fails) ADD_FAILURE() << "unexpected message: " << text;
  }
  std::vector<std::string> shown;

 private:
  Unexpected unexpected_;
};

}  // namespace ORV::testing
