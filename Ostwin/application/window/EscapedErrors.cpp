/*
 * Turns an error that escaped an action into one line for the message sink, and hooks that into
 * the application's WhenEscaped for as long as the report lives.
 */
#include "EscapedErrors.h"

#include <new>
#include <stdexcept>

namespace ORV {

std::string EscapedErrorMessage(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error))
    return "There is not enough memory for this action; it was stopped.";
  return std::string("This action failed and was stopped: ") + error.what();
}

EscapedErrorReport::EscapedErrorReport(Upp::GuardedApplication& app, MessageSink& messages) : app_(app) {
  app_.WhenEscaped = [&messages](const std::exception& error) { messages.Show(EscapedErrorMessage(error)); };
}

// Emptied so the application no longer calls a handler that refers to a sink which may be gone.
EscapedErrorReport::~EscapedErrorReport() { app_.WhenEscaped = {}; }

}  // namespace ORV
