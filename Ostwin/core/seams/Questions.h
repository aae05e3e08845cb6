#pragma once
// The question box the shell asks through (Yes, No, Cancel); the window
// layer shows the kit's box, tests answer from a script.
#include <string_view>

namespace ORV {

enum class Answer { Yes, No, Cancel };

class Questions {
 public:
  virtual ~Questions() = default;
  virtual Answer Ask(std::string_view text, std::string_view title) = 0;
};

}  // namespace ORV
