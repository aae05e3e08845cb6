#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "base/FloatToInt.h"
#include "gs.h"

// The argument convention of every engine function: the arguments it needs
// must all be there, in order, with the expected kind ('n' a number cell,
// 's' a string cell, one letter per argument); otherwise the function does
// nothing and pushes nothing. An integer cell is not a number here. Extra
// arguments are ignored. The registration table (EngineBuiltins.cpp) holds
// each function's letters and checks them before the function runs, so a
// function reads its arguments with the helpers below unchecked.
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

// Argument i as a yes or no: any number but 0 is yes.
inline bool ArgFlag(gsContext* context, int i) { return gsArgNumber(context, i) != 0.f; }

// An argument that may follow the needed ones: its number, or 0 when it is
// missing or of another kind.
inline float OptionalNumber(gsContext* context, int i) {
  return gsArgCount(context) > i && gsArgTag(context, i) == GS_NUMBER ? gsArgNumber(context, i) : 0.f;
}

// ARGB from a script's rgb and alpha: alpha clamped to 0..255, rgb's low 24
// bits.
inline uint32_t ScriptColor(int rgb, int alpha) {
  return uint32_t(std::clamp(alpha, 0, 255)) << 24 | (uint32_t(rgb) & 0xFFFFFFu);
}

// The colour of argument `rgb` with the alpha of argument `alpha`.
inline uint32_t ArgColor(gsContext* context, int rgb, int alpha) {
  return ScriptColor(ArgInt(context, rgb), ArgInt(context, alpha));
}
