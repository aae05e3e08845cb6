#pragma once
#include "core/tests/FakeClock.h"
#include "engine/System.h"
#include "NativeCall.h"
#include "gs.h"

#include <gtest/gtest.h>

#include <vector>

// A constructed engine with its script context and the registered
// functions, on a fake clock; shut down in order afterwards. Natives are
// called the way the machine calls them (gsCallNative).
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

  std::vector<gsValue> Call(gsNativeFunction function, const std::vector<gsValue>& args) {
    return CallNative(context_, function, args);
  }

  // The one number a native pushed; fails the test when it pushed another count.
  float CallNumber(gsNativeFunction function, const std::vector<gsValue>& args) {
    const std::vector<gsValue> results = Call(function, args);
    EXPECT_EQ(results.size(), 1u);
    if (results.size() != 1) return -12345;
    EXPECT_EQ(results[0].tag, GS_NUMBER);
    return results[0].number;
  }

  gsValue String(const char* text) { return InternedText(engine_->heap, text); }

  static gsValue N(float f) { return gsMakeNumber(f); }

  FakeClock clock_{123456};
  EngineImpl* engine_ = nullptr;
  gsContext* context_ = nullptr;
};
