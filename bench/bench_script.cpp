// bench_script: the same small programs in the script language and in Lua
// 5.4, run in one process; prints each program's time in both and the ratio
// ours/Lua (below 1.0: ours is faster). Each time is the best of five runs,
// the two languages taking turns; both must leave the same result before a
// time is shown.
// An argument N (1-5) runs only the N-th program, for profilers.
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "BenchVerdict.h"
#include "gs.h"

namespace {

struct Program {
  const char* name;
  const char* ours;  // defines bench() and the global `result`
  const char* lua;   // defines bench() and the global `result`
  const char* differences;
};

const Program kPrograms[] = {
    {"fib(27), recursive",
     "var result "
     "fib(n) { if (n < 2) return n return fib(n - 1) + fib(n - 2) } "
     "bench() { result = fib(27) }",
     "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
     "function bench() result = fib(27) end",
     "fib is a global function in both"},
    {"loop, 10M iterations",
     "var result "
     "bench() { s = 0 for (i = 0; i < 10000000; i++) { t = i % 7 * 3 s = (s + t + 1) % 1000 } "
     "result = s }",
     "function bench() local s = 0 for i = 0, 9999999 do local t = i % 7 * 3 "
     "s = (s + t + 1) % 1000 end result = s end",
     "Lua counts with integers in its numeric for; ours has only 32-bit float numbers"},
    {"table, fill 1M and sum",
     "var result "
     "bench() { n = 1000000 t = to_table(n) for (i = 0; i < n; i++) t[i] = i % 10 "
     "s = 0 for (i = 0; i < n; i++) s = s + t[i] result = s }",
     "function bench() local n = 1000000 local t = presized(n) for i = 1, n do t[i] = (i - 1) % 10 end "
     "local s = 0 for i = 1, n do s = s + t[i] end result = s end",
     "both make the table at its size (Lua's by lua_createtable)"},
    {"string, 100k concat + split",
     "var result "
     "bench() { s = \"\" for (i = 0; i < 100000; i++) s = s + \"x,\" "
     "result = tabsize(strexplode(s, 44)) }",
     "function bench() local s = \"\" for i = 1, 100000 do s = s .. \"x,\" end "
     "local n = 0 for piece in string.gmatch(s, \"([^,]*)\") do n = n + 1 end result = n end",
     "Lua has no split function: it counts the pieces of a gmatch pattern"},
};

constexpr int kMethodCalls = 1000000;
const char* const kOursObject = "var result object Thing { OnRun() { result = result + 1 } }";
const char* const kLuaObject = "result = 0 Thing = {} function Thing.OnRun(self) result = result + 1 end";

// The best of five runs of each, ours and Lua taking turns, so that a change
// in the machine's speed during the benchmark (other load, clock changes)
// affects both sides alike.
struct Times {
  double ours;
  double lua;
};
Times bestOfFive(const std::function<void()>& ours, const std::function<void()>& lua) {
  auto time = [](const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
  };
  Times best{1e300, 1e300};
  for (int i = 0; i < 5; ++i) {
    best.ours = std::min(best.ours, time(ours));
    best.lua = std::min(best.lua, time(lua));
  }
  return best;
}

[[noreturn]] void fail(const char* what, const char* detail) {
  std::fprintf(stderr, "bench_script: %s: %s\n", what, detail);
  std::exit(1);
}

class Ours {
 public:
  Ours() {
    gsStateClear(&heap_);
    gsStateCreateTables(&heap_);
    context_ = gsNewContext(&heap_);
    gsRegisterConstant(context_, 3.1415927f);
    gsRegisterTabLibrary(context_);
    gsRegisterStrLibrary(context_);
    gsRegisterBaseLibrary(context_);
  }
  ~Ours() {
    gsFreeContext(context_);
    gsStateFree(&heap_);
  }
  void load(const char* text) {
    if (gsCompileString(context_, text, nullptr) != 0) fail("our program does not compile", text);
  }
  void call(const char* name) {
    gsPushString(context_, name, -1);
    gsCall(context_);
  }
  // The player's frame loop: the class's OnRun called by its record.
  void callEvents(const char* className, int count) {
    const gsObjectClass* objectClass = gsGlobalClass(context_, gsFindGlobal(context_, className));
    if (!objectClass) fail("no object class", className);
    for (int i = 0; i < count; ++i) gsCallFunction(context_, objectClass->onRun);
  }
  double result() {
    float value = 0;
    gsGlobalNumber(context_, gsFindGlobal(context_, "result"), &value);
    return value;
  }

 private:
  gsState heap_;
  gsContext* context_;
};

class Lua {
 public:
  Lua() : state_(luaL_newstate()) {
    luaL_openlibs(state_);
    // presized(n): an empty table with room for n array items, as ours makes.
    lua_register(state_, "presized", [](lua_State* L) {
      lua_createtable(L, static_cast<int>(luaL_checkinteger(L, 1)), 0);
      return 1;
    });
  }
  ~Lua() { lua_close(state_); }
  void load(const char* text) {
    if (luaL_dostring(state_, text) != LUA_OK) fail("Lua program does not load", text);
  }
  void call(const char* name) {
    lua_getglobal(state_, name);
    if (lua_pcall(state_, 0, 0, 0) != LUA_OK) fail("Lua call failed", lua_tostring(state_, -1));
  }
  // The same host loop: OnRun looked up once, then called as a method.
  void callEvents(const char* className, int count) {
    lua_getglobal(state_, className);
    const int self = lua_gettop(state_);
    lua_getfield(state_, self, "OnRun");
    const int onRun = lua_gettop(state_);
    for (int i = 0; i < count; ++i) {
      lua_pushvalue(state_, onRun);
      lua_pushvalue(state_, self);
      if (lua_pcall(state_, 1, 0, 0) != LUA_OK) fail("Lua call failed", lua_tostring(state_, -1));
    }
    lua_settop(state_, self - 1);
  }
  double result() {
    lua_getglobal(state_, "result");
    const double value = lua_tonumber(state_, -1);
    lua_pop(state_, 1);
    return value;
  }

 private:
  lua_State* state_;
};

void report(BENCH::Verdicts& verdicts, const char* name, double ours, double lua, double oursResult,
            double luaResult, const char* differences) {
  if (oursResult != luaResult) {
    std::printf("%s: the results differ, ours %.0f, Lua %.0f\n", name, oursResult, luaResult);
    std::exit(1);
  }
  verdicts.Shown(name, ours, "Lua 5.4", lua);
  std::printf("    (%s; result %.0f)\n", differences, oursResult);
}

}  // namespace

int main(int argc, char** argv) {
  const int only = argc > 1 ? std::atoi(argv[1]) : 0;
  int number = 0;
  BENCH::Verdicts verdicts("bench_script: the same programs in Lua 5.4, best of 5 (no targets)");
  for (const Program& program : kPrograms) {
    if (only != 0 && only != ++number) continue;
    Ours ours;
    Lua lua;
    ours.load(program.ours);
    lua.load(program.lua);
    const Times times = bestOfFive([&] { ours.call("bench"); }, [&] { lua.call("bench"); });
    report(verdicts, program.name, times.ours, times.lua, ours.result(), lua.result(), program.differences);
  }
  if (only != 0 && only != 5) {
    verdicts.End();
    return 0;
  }
  Ours ours;
  Lua lua;
  ours.load(kOursObject);
  lua.load(kLuaObject);
  const Times times = bestOfFive([&] { ours.callEvents("Thing", kMethodCalls); },
                                 [&] { lua.callEvents("Thing", kMethodCalls); });
  report(verdicts, "OnRun x 1M from the host", times.ours, times.lua, ours.result(), lua.result(),
         "ours pushes the event's function cell and calls gsCall; Lua pcalls the method with self");
  verdicts.End();
  return 0;
}
