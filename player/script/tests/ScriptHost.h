// Test fixture of the host interface and library tests: a heap and a
// context with the three libraries registered, values written as literals
// and described as text, and natives called in place as the machine calls
// them (arguments between frame base and stack top).
//
// Literal notation of arguments: numbers (1, -2.5), "strings" (with \0 for
// a NUL byte and \" for a quote), [tables, of, literals], i7 for the
// integer 7, fn for a function cell without a record. Descriptions use the
// same notation, results separated by " | ", "-" when nothing was pushed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gs.h"

// One row of a library table: a call with literal arguments, what it pushes
// ("-": nothing) and, when given, what argument 0 is afterwards.
struct LibraryCase {
  const char* function;
  const char* arguments;
  const char* results;
  const char* first = nullptr;
};
inline void PrintTo(const LibraryCase& c, std::ostream* out) {
  *out << c.function << "(" << c.arguments << ")";
}

class ScriptHost {
 public:
  ScriptHost() {
    gsStateClear(&heap);
    gsStateCreateTables(&heap);
    context = gsNewContext(&heap);
    gsRegisterConstant(context, 3.1415927f);
    gsRegisterTabLibrary(context);
    gsRegisterStrLibrary(context);
    gsRegisterBaseLibrary(context);
  }
  ~ScriptHost() {
    gsFreeContext(context);
    gsStateFree(&heap);
  }

  // ---- Literals --------------------------------------------------------------
  // Parses a comma-separated list of literals into cells that each hold a
  // reference of their own.
  std::vector<gsValue> values(std::string_view text) {
    std::vector<gsValue> out;
    size_t at = 0;
    skipBlanks(text, at);
    while (at < text.size()) {
      out.push_back(parse(text, at));
      skipBlanks(text, at);
      if (at < text.size() && text[at] == ',') ++at;
      skipBlanks(text, at);
    }
    return out;
  }
  gsValue value(std::string_view text) { return values(text).at(0); }

  std::string describe(const gsValue& cell) {
    switch (cell.tag) {
      case GS_NUMBER: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(cell.number));
        return buffer;
      }
      case GS_INTEGER:
        return "i" + std::to_string(cell.integer);
      case GS_STRING: {
        std::string out = "\"";
        for (int i = 0; i < cell.string->length; ++i) {
          const char c = cell.string->text[i];
          if (c == '\0')
            out += "\\0";
          else if (c == '"')
            out += "\\\"";
          else
            out += c;
        }
        return out + "\"";
      }
      case GS_TABLE: {
        std::string out = "[";
        for (int i = 0; i < cell.table->count; ++i) out += (i ? ", " : "") + describe(cell.table->cells[i]);
        return out + "]";
      }
      case GS_FUNCTION:
        return "fn";
      default:
        return "class";
    }
  }

  // ---- Calls ---------------------------------------------------------------------
  struct Outcome {
    std::string results;  // pushed cells, " | " between them; "-" for none
    std::string first;    // argument 0 after the call (in-place changes)
  };

  gsNativeFunction native(const char* name) {
    const int index = gsFindGlobal(context, name);
    EXPECT_GE(index, 0) << name;
    if (index < 0) return nullptr;
    const gsValue& cell = heap.globals[index].value;
    EXPECT_EQ(cell.tag, GS_FUNCTION) << name;
    return cell.tag == GS_FUNCTION ? cell.function->native : nullptr;
  }

  // Calls the native global `name` with the literal arguments, as the
  // machine does, and checks that every string and table the call made or
  // touched is released again afterwards (unless the call `keeps` some, as
  // a global set by it does).
  Outcome call(const char* name, std::string_view arguments, bool keeps = false) {
    const int strings = heap.stringCount, tables = heap.tableCount;
    gsNativeFunction function = native(name);
    std::vector<gsValue> args = values(arguments);
    gsValue* start = context->top;
    for (const gsValue& cell : args) *context->top++ = cell;
    gsValue* savedBase = context->base;
    context->base = start;
    gsValue* argumentTop = context->top;
    if (function) function(context);
    Outcome outcome;
    for (gsValue* cell = argumentTop; cell < context->top; ++cell)
      outcome.results += (outcome.results.empty() ? "" : " | ") + describe(*cell);
    if (outcome.results.empty()) outcome.results = "-";
    if (!args.empty()) outcome.first = describe(start[0]);
    while (context->top > start) gsReleaseValue(&heap, --context->top);
    context->base = savedBase;
    if (!keeps) {
      EXPECT_EQ(heap.stringCount, strings) << name << "(" << arguments << ") leaks strings";
      EXPECT_EQ(heap.tableCount, tables) << name << "(" << arguments << ") leaks tables";
    }
    return outcome;
  }

  // ---- Scripts -------------------------------------------------------------------
  int compile(const char* text, const char* unit = nullptr) { return gsCompileString(context, text, unit); }
  // Calls the function global `name` through gsCall; its status.
  int run(const char* name) {
    gsPushString(context, name, -1);
    return gsCall(context);
  }
  // The number global `name`; NaN when it is absent or not a number.
  float number(const char* name) {
    float value = std::nanf("");
    gsGlobalNumber(context, gsFindGlobal(context, name), &value);
    return value;
  }

  gsState heap;
  gsContext* context = nullptr;

  ScriptHost(const ScriptHost&) = delete;
  ScriptHost& operator=(const ScriptHost&) = delete;

 private:
  static void skipBlanks(std::string_view text, size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
  }

  gsValue parse(std::string_view text, size_t& at) {
    skipBlanks(text, at);
    const char c = text[at];
    if (c == '"') {
      std::string bytes;
      for (++at; text[at] != '"'; ++at) {
        if (text[at] == '\\') {
          ++at;
          bytes += text[at] == '0' ? '\0' : text[at];
        } else {
          bytes += text[at];
        }
      }
      ++at;
      return gsMakeString(gsInternString(&heap, static_cast<int>(bytes.size()), bytes.data()));
    }
    if (c == '[') {
      std::vector<gsValue> cells;
      ++at;
      skipBlanks(text, at);
      while (text[at] != ']') {
        cells.push_back(parse(text, at));
        skipBlanks(text, at);
        if (text[at] == ',') ++at;
        skipBlanks(text, at);
      }
      ++at;
      gsTable* table = gsNewTable(&heap, static_cast<int>(cells.size()));
      for (size_t i = 0; i < cells.size(); ++i) table->cells[i] = cells[i];
      return gsMakeTable(table);
    }
    if (text.substr(at, 2) == "fn") {
      at += 2;
      return gsMakeFunction(nullptr);
    }
    const bool integer = c == 'i';
    if (integer) ++at;
    size_t end = at;
    while (end < text.size() && text[end] != ',' && text[end] != ']' && text[end] != ' ') ++end;
    const std::string number(text.substr(at, end - at));
    at = end;
    return integer ? gsMakeInteger(std::stoi(number)) : gsMakeNumber(std::stof(number));
  }
};

// One test with a host of its own.
class HostTest : public ::testing::Test, protected ScriptHost {};

// Table-driven suites share one host per suite (a context's stacks are large);
// every call checks that it released what it made, so cases stay apart.
template <typename Param>
class SharedHostTest : public ::testing::TestWithParam<Param> {
 protected:
  static void SetUpTestSuite() { host = new ScriptHost; }
  static void TearDownTestSuite() {
    delete host;
    host = nullptr;
  }
  static inline ScriptHost* host = nullptr;
};
