// Test fixture: a fresh heap and context per test, an assembler on the heap,
// and a native `out` that records what a script passes to it as text, so
// scripts report results without leaving references behind. Every run
// through `run` checks that the stack top, the frames and the live string
// and table counts are back where they were.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assembler.h"
#include "gsHeap.h"
#include "gsMachine.h"
#include "gsOperators.h"

// Text of a cell: numbers as gsFormatNumber ("-0" for negative zero),
// integers "i5", strings quoted, tables in brackets, "f"/"c" with "0" when
// null.
inline std::string describe(const gsValue& v) {
  switch (v.tag) {
    case GS_NUMBER:
      return v.payload == 0x80000000u ? "-0" : gsFormatNumber(v.number);
    case GS_INTEGER:
      return "i" + std::to_string(v.integer);
    case GS_STRING:
      return "'" + std::string(v.string->text, static_cast<size_t>(v.string->length)) + "'";
    case GS_TABLE: {
      std::string s = "[";
      for (int i = 0; i < v.table->count; ++i) s += (i ? "," : "") + describe(v.table->cells[i]);
      return s + "]";
    }
    case GS_FUNCTION:
      return v.function ? "f" : "f0";
    default:
      return v.objectClass ? "c" : "c0";
  }
}

class ScriptRuntime : public ::testing::Test {
 protected:
  void SetUp() override {
    gsStateClear(&heap);
    gsStateCreateTables(&heap);
    context = gsNewContext(&heap);
    outputs().clear();
    defineNative("out", [](gsContext* c) {
      for (gsValue* arg = c->base; arg < c->top; ++arg) outputs().push_back(describe(*arg));
    });
  }
  void TearDown() override {
    gsFreeContext(context);
    gsStateFree(&heap);
  }

  static std::vector<std::string>& outputs() {
    static std::vector<std::string> lines;
    return lines;
  }

  // A host function reachable as a global of that name.
  gsFunction* defineNative(const std::string& name, gsNativeFunction native) {
    const int index = gsDefineGlobal(&heap, static_cast<int>(name.size()), name.data());
    gsFunction* f = gsNewFunction(&heap, heap.globals[index].name);
    f->native = native;
    heap.globals[index].value = gsMakeFunction(f);
    heap.globals[index].flags = GS_GLOBAL_FUNCTION | GS_GLOBAL_HOST;
    return f;
  }

  // Calls the function through gsCall and checks that nothing is left over.
  int run(gsFunction* f) {
    gsValue* before = context->top;
    const int strings = heap.stringCount;
    const int tables = heap.tableCount;
    *context->top++ = gsMakeFunction(f);
    const int status = gsCall(context);
    EXPECT_EQ(context->top, before);
    EXPECT_EQ(context->frameCount, 0);
    EXPECT_EQ(context->entryLevel, 0);
    EXPECT_EQ(heap.stringCount, strings);
    EXPECT_EQ(heap.tableCount, tables);
    return status;
  }

  // Builds a function of the assembled words and runs it; the outputs of
  // `out`, joined by spaces.
  std::string runOut(int params = 0, int locals = 0, int* status = nullptr) {
    outputs().clear();
    const int result = run(as.build("", params, locals));
    if (status) *status = result;
    std::string joined;
    for (const std::string& line : outputs()) joined += (joined.empty() ? "" : " ") + line;
    return joined;
  }

  gsState heap{};
  gsContext* context = nullptr;
  Assembler as{&heap};
};
