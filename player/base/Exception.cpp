#include "Exception.h"

#include <utility>

Exception::Exception(std::string error, std::string function, std::string file, int line)
    : function_(std::move(function)), error_(std::move(error)), file_(std::move(file)), line_(line) {}

std::string Exception::Text() const {
  // The apostrophe after the line number and the missing one before it are
  // the box's established look.
  return "File: '" + file_ + "'\n" + "Function: '" + function_ + "'\n" + "Line: " + std::to_string(line_) +
         "'\nError: '" + error_ + "'";
}
