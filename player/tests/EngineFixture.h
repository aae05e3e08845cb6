#pragma once
#include "FakeClock.h"
#include "System.h"
#include "gs.h"

#include <gtest/gtest.h>

#include <vector>

// A constructed engine with its script context and the registered
// functions, on a fake clock; shut down in order afterwards. Natives are
// called the way the machine calls them: the frame base at the first
// argument, the results above the arguments.
class EngineFixture : public testing::Test {
 protected:
  void SetUp() override {
    engine_ = EngineImpl::GetSingleton();
    ASSERT_TRUE(engine_->StartScript());
    context_ = engine_->context;
  }
  void TearDown() override {
    ShutdownEngine(engine_);
    delete engine_;
    g_engine = nullptr;
  }

  // Calls the native with the argument cells; gives the cells it pushed.
  std::vector<gsValue> Call(gsNativeFunction function, const std::vector<gsValue>& args) {
    gsValue* const savedBase = context_->base;
    gsValue* const base = context_->top;
    for (const gsValue& a : args) *context_->top++ = a;
    context_->base = base;
    function(context_);
    std::vector<gsValue> results(base + args.size(), context_->top);
    context_->top = base;
    context_->base = savedBase;
    return results;
  }

  // The one number a native pushed; fails the test when it pushed another count.
  float CallNumber(gsNativeFunction function, const std::vector<gsValue>& args) {
    const std::vector<gsValue> results = Call(function, args);
    EXPECT_EQ(results.size(), 1u);
    if (results.size() != 1) return -12345;
    EXPECT_EQ(results[0].tag, GS_NUMBER);
    return results[0].number;
  }

  gsValue String(const char* text) {
    gsString* s = gsPushString(context_, text, -1);
    --context_->top;  // the heap keeps the interned string alive
    return gsMakeString(s);
  }

  static gsValue N(float f) { return gsMakeNumber(f); }

  FakeClock clock_{123456};
  EngineImpl* engine_ = nullptr;
  gsContext* context_ = nullptr;
};
