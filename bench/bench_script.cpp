// bench_script: the same small programs in the script language and in Lua
// 5.4, run in one process; prints each program's time in both and the ratio
// ours/Lua (below 1.0: ours is faster). Each time is the best of five runs,
// each timed by the thread's processor time, the two languages taking
// turns; both must leave the same result before a time is shown. Every
// program with a target must run in at most 0.9 x Lua's time: a missed one
// prints MISSED and the program exits with 1 once all have run.
// An argument N runs only the N-th program, for profilers.
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "BenchClock.h"
#include "BenchVerdict.h"
#include "gs.h"

namespace {

constexpr double kTarget = 0.9;  // at most this share of Lua's time

struct Program {
  const char* name;
  const char* ours;  // defines bench() and the global `result`
  const char* lua;   // defines bench() and the global `result`
  const char* differences;
  double target;  // ours / Lua at most; 0: shown only
};

// Quicksort (Hoare's partition, the middle element as pivot) of 200,000
// pseudo-random whole numbers below 53,125; the result is the count of
// ordered neighbours plus the middle and last elements. The generator's
// products stay below 2^24, exact in both languages' numbers.
#define SORT_OURS                                                                                       \
  "var result "                                                                                         \
  "qsort(t, lo, hi) { if (lo < hi) { p = t[(lo + hi) / 2] i = lo j = hi "                               \
  "while (i <= j) { while (t[i] < p) i++ while (t[j] > p) j-- "                                         \
  "if (i <= j) { x = t[i] t[i] = t[j] t[j] = x i++ j-- } } qsort(t, lo, j) qsort(t, i, hi) } } "        \
  "bench() { n = 200000 t = to_table(n) x = 1 for (i = 0; i < n; i++) { x = (x * 171 + 11213) % 53125 " \
  "t[i] = x } qsort(t, 0, n - 1) ok = 0 for (i = 1; i < n; i++) if (t[i - 1] <= t[i]) ok++ "            \
  "result = ok + t[n / 2] + t[n - 1] }"
#define SORT_LUA                                                                                            \
  "local function qsort(t, lo, hi) if lo < hi then local p = t[(lo + hi) // 2] local i, j = lo, hi "        \
  "while i <= j do while t[i] < p do i = i + 1 end while t[j] > p do j = j - 1 end "                        \
  "if i <= j then t[i], t[j] = t[j], t[i] i = i + 1 j = j - 1 end end qsort(t, lo, j) qsort(t, i, hi) end " \
  "end "                                                                                                    \
  "function bench() local n = 200000 local t = presized(n) local x = 1 for i = 1, n do "                    \
  "x = (x * 171 + 11213) % 53125 t[i] = x end qsort(t, 1, n) local ok = 0 "                                 \
  "for i = 2, n do if t[i - 1] <= t[i] then ok = ok + 1 end end result = ok + t[n // 2 + 1] + t[n] end"

// Two objects calling each other's methods: ours are tables of [x, v,
// method], called as o[2](other) with `this` = o.
#define METHODS_OURS                                                                  \
  "var result "                                                                       \
  "step(other) { this[0] = (this[0] + other[1]) % 1000 return this[0] } "             \
  "bench() { a = [0, 3, step] b = [0, 5, step] s = 0 for (i = 0; i < 100000; i++) { " \
  "s = (s + a[2](b)) % 99991 s = (s + b[2](a)) % 99991 } result = s }"

const Program kPrograms[] = {
    {"fib(27), recursive",
     "var result "
     "fib(n) { if (n < 2) return n return fib(n - 1) + fib(n - 2) } "
     "bench() { result = fib(27) }",
     "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
     "function bench() result = fib(27) end",
     "fib is a global function in both", kTarget},
    {"loop, 10M iterations",
     "var result "
     "bench() { s = 0 for (i = 0; i < 10000000; i++) { t = i % 7 * 3 s = (s + t + 1) % 1000 } "
     "result = s }",
     "function bench() local s = 0 for i = 0, 9999999 do local t = i % 7 * 3 "
     "s = (s + t + 1) % 1000 end result = s end",
     "Lua counts with integers in its numeric for; ours has only 32-bit float numbers", kTarget},
    {"table, fill 1M and sum",
     "var result "
     "bench() { n = 1000000 t = to_table(n) for (i = 0; i < n; i++) t[i] = i % 10 "
     "s = 0 for (i = 0; i < n; i++) s = s + t[i] result = s }",
     "function bench() local n = 1000000 local t = presized(n) for i = 1, n do t[i] = (i - 1) % 10 end "
     "local s = 0 for i = 1, n do s = s + t[i] end result = s end",
     "both make the table at its size (Lua's by lua_createtable)", kTarget},
    {"string, 100k concat + split",
     "var result "
     "bench() { s = \"\" for (i = 0; i < 100000; i++) s = s + \"x,\" "
     "result = tabsize(strexplode(s, 44)) }",
     "function bench() local s = \"\" for i = 1, 100000 do s = s .. \"x,\" end "
     "local n = 0 for piece in string.gmatch(s, \"([^,]*)\") do n = n + 1 end result = n end",
     "Lua has no split function: it counts the pieces of a gmatch pattern", kTarget},
    {"methods, 200K between objects", METHODS_OURS,
     "local Thing = {} Thing.__index = Thing "
     "function Thing.new(x, v) return setmetatable({x = x, v = v}, Thing) end "
     "function Thing:step(other) self.x = (self.x + other.v) % 1000 return self.x end "
     "function bench() local a, b = Thing.new(0, 3), Thing.new(0, 5) local s = 0 "
     "for i = 1, 100000 do s = (s + a:step(b)) % 99991 s = (s + b:step(a)) % 99991 end result = s end",
     "Lua's idiom: fields by name, methods in a metatable, a:step(b)", kTarget},
    {"methods, Lua with our layout", METHODS_OURS,
     "function step(self, other) self[1] = (self[1] + other[2]) % 1000 return self[1] end "
     "function bench() local a, b = {0, 3, step}, {0, 5, step} local s = 0 "
     "for i = 1, 100000 do s = (s + a[3](a, b)) % 99991 s = (s + b[3](b, a)) % 99991 end result = s end",
     "Lua's tables as arrays of [x, v, method] like ours, self passed by hand", 0},
    {"tabpush, 1M without presizing",
     "var result "
     "bench() { t = [] for (i = 0; i < 1000000; i++) tabpush(t, i) result = tabsize(t) + t[999999] }",
     "function bench() local t = {} for i = 0, 999999 do t[#t + 1] = i end result = #t + t[1000000] end",
     "Lua appends at #t + 1", kTarget},
    {"string keys, 200K + implode/explode",
     "var result "
     "bench() { n = 200000 keys = to_table(n) for (i = 0; i < n; i++) keys[i] = \"k\" + to_string(i, \"%d\") "
     "s = strimplode(keys, 44) pieces = strexplode(s, 44) same = 0 "
     "for (i = 0; i < n; i++) if (pieces[i] == keys[i]) same++ "
     "result = same + tabsize(pieces) + strlen(s) }",
     "function bench() local n = 200000 local keys = presized(n) for i = 0, n - 1 do keys[i + 1] = \"k\" .. "
     "i end "
     "local s = table.concat(keys, \",\") local pieces, m = {}, 0 "
     "for piece in string.gmatch(s, \"[^,]+\") do m = m + 1 pieces[m] = piece end local same = 0 "
     "for i = 1, n do if pieces[i] == keys[i] then same = same + 1 end end result = same + #pieces + #s end",
     "Lua joins with table.concat and splits with a gmatch pattern", kTarget},
    {"quicksort, 200K", SORT_OURS, SORT_LUA, "the same recursive function in both", kTarget},
    {"long lines alike but a number, 200K",
     "var result "
     "bench() { n = 200000 t = [] "
     "tail = \": the same words after the number in every one of these long lines of text\" "
     "for (i = 0; i < n; i++) tabpush(t, to_string(i, \"Line %06d\") + tail) "
     "result = tabsize(t) + strlen(t[n - 1]) + strpos(t[4567], \"004567\") }",
     "function bench() local n = 200000 local t = {} "
     "local tail = \": the same words after the number in every one of these long lines of text\" "
     "for i = 0, n - 1 do t[#t + 1] = string.format(\"Line %06d\", i) .. tail end "
     "result = #t + #t[n] + string.find(t[4568], \"004567\", 1, true) - 1 end",
     "85 bytes each; Lua keeps texts this long without interning them", 0},
    {"400K distinct strings",
     "var result "
     "bench() { n = 400000 t = to_table(n) for (i = 0; i < n; i++) t[i] = \"s\" + to_string(i, \"%d\") "
     "result = tabsize(t) }",
     "function bench() local n = 400000 local t = presized(n) for i = 0, n - 1 do t[i + 1] = \"s\" .. i end "
     "result = #t end",
     "each string a new one; they live until the next run", 0},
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
    const double start = BENCH::ThreadMs();
    run();
    return BENCH::ThreadMs() - start;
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

// Shows one program's times once both results agree; false when a target
// was missed.
bool report(BENCH::Verdicts& verdicts, const char* name, Times times, double oursResult, double luaResult,
            const char* differences, double target) {
  if (oursResult != luaResult) {
    std::printf("%s: the results differ, ours %.0f, Lua %.0f\n", name, oursResult, luaResult);
    std::exit(1);
  }
  if (target > 0)
    verdicts.Ratio(name, times.ours, "Lua 5.4", times.lua, target);
  else
    verdicts.Shown(name, times.ours, "Lua 5.4", times.lua);
  std::printf("    (%s; result %.0f)\n", differences, oursResult);
  return target <= 0 || times.ours <= target * times.lua;
}

}  // namespace

int main(int argc, char** argv) {
  const int programCount = static_cast<int>(std::size(kPrograms));
  const int only = argc > 1 ? std::atoi(argv[1]) : 0;
  BENCH::Verdicts verdicts("bench_script: the same programs in Lua 5.4, best of 5, thread processor time");
  bool met = true;
  for (int number = 1; number <= programCount; ++number) {
    if (only != 0 && only != number) continue;
    const Program& program = kPrograms[number - 1];
    Ours ours;
    Lua lua;
    ours.load(program.ours);
    lua.load(program.lua);
    const Times times = bestOfFive([&] { ours.call("bench"); }, [&] { lua.call("bench"); });
    met &= report(verdicts, program.name, times, ours.result(), lua.result(), program.differences,
                  program.target);
  }
  if (only == 0 || only == programCount + 1) {
    Ours ours;
    Lua lua;
    ours.load(kOursObject);
    lua.load(kLuaObject);
    const Times times = bestOfFive([&] { ours.callEvents("Thing", kMethodCalls); },
                                   [&] { lua.callEvents("Thing", kMethodCalls); });
    met &= report(verdicts, "OnRun x 1M from the host", times, ours.result(), lua.result(),
                  "ours pushes the event's function cell and calls gsCall; Lua pcalls the method with self",
                  kTarget);
  }
  verdicts.End();
  return met ? 0 : 1;
}
