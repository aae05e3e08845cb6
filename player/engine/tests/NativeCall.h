// Engine functions called directly in tests, as the machine calls them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/EngineFunctions.h"
#include "gs.h"

// What the machine calls for an engine function: its registration, which
// checks the arguments before the function runs. Any other native as it is.
inline gsNativeFunction AsRegistered(gsNativeFunction function) {
  for (const EngineFunction& f : EngineFunctionTable())
    if (f.unchecked == function) return f.function;
  return function;
}

// Calls the native (an engine function through its registration) with the
// argument cells; gives the cells it pushed (their references pass to the
// caller).
inline std::vector<gsValue> CallNative(gsContext* context, gsNativeFunction function,
                                       const std::vector<gsValue>& args) {
  std::vector<gsValue> results(8);
  const int pushed =
      gsCallNative(context, AsRegistered(function), args.data(), int(args.size()), results.data(), 8);
  EXPECT_GE(pushed, 0);
  results.resize(size_t(std::clamp(pushed, 0, 8)));
  return results;
}

// A string cell of the text; the reference it holds keeps the interned
// string alive as long as the heap.
inline gsValue InternedText(gsState* heap, const char* text) {
  return gsMakeString(gsInternString(heap, int(std::strlen(text)), text));
}
