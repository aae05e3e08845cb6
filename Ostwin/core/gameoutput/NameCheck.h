#pragma once
// The check before Run: every name the main script would declare, tested
// against everything that would make the script fail to compile or bind a
// name to something else. The shell shows the list and does not start the
// player while it is not empty.
#include <string>
#include <vector>

#include "model/ProjectModel.h"

namespace ORV {

struct NameProblem {
  enum class Reason {
    NotAnIdentifier,  // empty, a leading digit, or a byte the scanner splits on
    TooLong,          // 256 bytes or more as declared (g_ included)
    Keyword,          // a keyword of the script language
    Reserved,         // title, width, height, max_fps, pi or GLOBAL
    EngineName,       // an engine or library function the player registers
    Intrinsic,        // compiled to an operator wherever it is called
    Duplicate,        // declared twice, the generated g_ globals included
  };
  Reason reason;
  std::string name;     // as the script would declare it
  std::string message;  // one line for the user
};

// The problems in the order the script declares the names: static
// variables, scripts, objects, then the objects' g_ globals.
std::vector<NameProblem> CheckScriptNames(const ProjectModel& model);

}  // namespace ORV
