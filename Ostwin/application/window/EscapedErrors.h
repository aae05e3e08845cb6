#pragma once
// What the editor does with an error that nothing in an action caught, above
// all memory running out: the action stops where it failed, a message says
// so, and the editor goes on with the project as the action left it.
//
// EscapedErrorReport routes every such error of the application to the
// message sink while it lives. It refers to both, which must outlive it.
#include <exception>
#include <string>

#include "GuardedApplication.h"
#include "seams/MessageSink.h"

namespace ORV {

// The message for what escaped: for memory running out (or a size past
// what memory can hold) a plain sentence, for any other error its own words.
std::string EscapedErrorMessage(const std::exception& error);

class EscapedErrorReport {
 public:
  EscapedErrorReport(Upp::GuardedApplication& app, MessageSink& messages);
  ~EscapedErrorReport();
  EscapedErrorReport(const EscapedErrorReport&) = delete;
  EscapedErrorReport& operator=(const EscapedErrorReport&) = delete;

 private:
  Upp::GuardedApplication& app_;
};

}  // namespace ORV
