#pragma once
// Where the core sends a failure that the user must see; the shell shows it
// in a message box, tests collect it.
#include <string_view>

namespace ORV {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(std::string_view text) = 0;
};

}  // namespace ORV
