#pragma once
// Where the core sends a failure that the user must see; the shell shows it
// in a message box, tests collect it.
#include <cstdio>
#include <string_view>

namespace ORV {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(std::string_view text) = 0;
};

// Each message one line on stderr: the sink of a program without windows
// (the tools, a headless run).
class StderrMessages final : public MessageSink {
 public:
  void Show(std::string_view text) override {
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    std::fflush(stderr);
  }
};

}  // namespace ORV
