#pragma once
#include <string>

// The player's fatal error. Raised where the game cannot go on and caught
// only by the entry point, which shows Text() in a message box and ends the
// program without shutting down. Copied by value when raised and caught.
class Exception {
 public:
  Exception(std::string error, std::string function, std::string file, int line);

  const std::string& Function() const { return function_; }
  const std::string& Error() const { return error_; }
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

  // The four lines of the entry point's message box.
  std::string Text() const;

 private:
  std::string function_;  // "Class::Method"
  std::string error_;
  std::string file_;  // relative source path such as ".\Global\Game"
  int line_;
};
