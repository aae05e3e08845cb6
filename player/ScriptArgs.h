#pragma once
#include "FloatToInt.h"
#include "gs.h"

#include <string_view>

// The argument convention of every engine function: the arguments it needs
// must all be there, in order, with the expected kind ('n' a number cell,
// 's' a string cell, one letter per argument); otherwise the function does
// nothing and pushes nothing. An integer cell is not a number here. Extra
// arguments are ignored.
inline bool ArgsMatch(gsContext* context, std::string_view signature) {
  if (gsArgCount(context) < static_cast<int>(signature.size())) return false;
  for (size_t i = 0; i < signature.size(); ++i) {
    const int wanted = signature[i] == 's' ? GS_STRING : GS_NUMBER;
    if (gsArgTag(context, static_cast<int>(i)) != wanted) return false;
  }
  return true;
}

// Argument i as an integer, truncated toward zero.
inline int ArgInt(gsContext* context, int i) { return FloatToInt(gsArgNumber(context, i)); }
