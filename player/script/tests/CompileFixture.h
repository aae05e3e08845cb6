// Test fixture of the front end: a heap and a context with "pi", the three
// libraries and a native `out` that records its arguments as text; compile
// errors are recorded as "code detail 'text' line" strings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptRuntime.h"
#include "gs.h"
#include "gsCompiler.h"
#include "gsDisasm.h"

// A script and the outputs of `out` it leaves, as CompileFixture::output
// runs it.
struct Script {
  const char* name;
  const char* source;  // compiled as the unit "main", which then runs
  const char* output;
};

class CompileFixture : public ScriptRuntime {
 protected:
  void SetUp() override {
    ScriptRuntime::SetUp();
    gsRegisterConstant(context, 3.1415927f);
    context->errorCallback = [](gsContext*, gsError* e) {
      errors().push_back(std::to_string(e->code) + " " + std::to_string(e->detail) + " '" +
                         (e->text ? e->text : "") + "' " + std::to_string(e->line) +
                         (e->source ? std::string(" ") + e->source : ""));
    };
    errors().clear();
  }

  static std::vector<std::string>& errors() {
    static std::vector<std::string> list;
    return list;
  }

  int compile(const std::string& text, const char* unit = nullptr) {
    return gsCompileString(context, text.c_str(), unit);
  }

  gsValue global(const char* name) {
    const int index = gsFindGlobal(context, name);
    return index < 0 ? gsZeroValue : heap.globals[index].value;
  }

  gsFunction* function(const char* name) {
    const gsValue v = global(name);
    return v.tag == GS_FUNCTION ? v.function : nullptr;
  }

  // Disassembly of a compiled function, or "none".
  std::string code(const char* name) {
    gsFunction* f = function(name);
    return f ? gsDisassemble(f) : "none";
  }

  // Outputs of `out` while compiling and running `text` as a unit.
  std::string output(const std::string& text, int* status = nullptr, const char* unit = "main") {
    outputs().clear();
    const int result = compile(text, unit);
    if (status) *status = result;
    std::string joined;
    for (const std::string& line : outputs()) joined += (joined.empty() ? "" : " ") + line;
    return joined;
  }
};
