#pragma once
// The message box of the shell's tests: it keeps every text it was shown.
#include <string>
#include <string_view>
#include <vector>

#include "messagesink.h"

namespace ORV::testing {

struct RecordedMessages final : MessageSink {
  void Show(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

}  // namespace ORV::testing
