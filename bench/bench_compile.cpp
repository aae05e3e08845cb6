// Compile speed of the script front end beside Lua 5.4's compiler
// (luaL_loadbuffer) on the same-shaped program: about 1 MB of generated text
// in each language (functions with loops, conditions, calls and
// expressions, objects, variables and top-level statements), compiled into
// a fresh state each round, the two taking turns, each timed by the
// thread's processor time. Both must accept their text before a time is
// shown. Target: ours within 2 x Lua's.
#include <lua.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchVerdict.h"
#include "gs.h"

namespace {

constexpr size_t kBytes = 1 << 20;
constexpr int kRounds = 7;

std::string Ours(size_t targetBytes) {
  std::string s = "var total = 0\nvar count\n";
  for (int i = 0; s.size() < targetBytes; ++i) {
    const std::string n = std::to_string(i);
    s += "f" + n +
         "(a, b, t) {\n"
         "  s = 0\n"
         "  for (i = 0; i < a; i++) {\n"
         "    if (i % 3 == 0 && b > 1) s += i * 2 + b / 4 - (a << 1)\n"
         "    else if (i > 10 || t[i] != 0) { s = s - math_abs(i - b) continue }\n"
         "    else s = s + 1\n"
         "  }\n"
         "  while (s > 100) { s = s / 2 if (s < 7) break }\n"
         "  do { b-- } while (b > 0)\n"
         "  x = [1, 2.5, \"text " +
         n +
         "\", s] y = x[2] + to_string(s, \"%d\")\n"
         "  return s + (a > b ? a : b), y\n"
         "}\n";
    if (i % 10 == 0)
      s += "object o" + n +
           " {\n"
           "  OnInit() { this.x = 0 }\n"
           "  OnRun() { v, w = f" +
           n +
           "(3, 4, [0, 0, 0, 0]) total += v }\n"
           "  OnDraw() { }\n"
           "}\n";
    s += "count = " + n + " + total * 2\n";
  }
  return s;
}

// The same program in Lua: statement for statement, with Lua's spellings
// (a label for continue, repeat-until for do-while, a table of methods for
// an object).
std::string Lua(size_t targetBytes) {
  std::string s = "total = 0\ncount = nil\n";
  for (int i = 0; s.size() < targetBytes; ++i) {
    const std::string n = std::to_string(i);
    s += "function f" + n +
         "(a, b, t)\n"
         "  local s = 0\n"
         "  for i = 0, a - 1 do\n"
         "    if i % 3 == 0 and b > 1 then s = s + i * 2 + b / 4 - (a << 1)\n"
         "    elseif i > 10 or t[i] ~= 0 then s = s - math.abs(i - b) goto continue\n"
         "    else s = s + 1 end\n"
         "    ::continue::\n"
         "  end\n"
         "  while s > 100 do s = s / 2 if s < 7 then break end end\n"
         "  repeat b = b - 1 until not (b > 0)\n"
         "  local x = {1, 2.5, \"text " +
         n +
         "\", s} local y = x[2] .. string.format(\"%d\", s)\n"
         "  return s + (a > b and a or b), y\n"
         "end\n";
    if (i % 10 == 0)
      s += "o" + n +
           " = {}\n"
           "function o" +
           n +
           ".OnInit(self) self.x = 0 end\n"
           "function o" +
           n + ".OnRun(self) local v, w = f" + n +
           "(3, 4, {0, 0, 0, 0}) total = total + v end\n"
           "function o" +
           n + ".OnDraw(self) end\n";
    s += "count = " + n + " + total * 2\n";
  }
  return s;
}

double Ms(double since) { return BENCH::ThreadMs() - since; }

}  // namespace

int main() {
  const std::string ours = Ours(kBytes), lua = Lua(kBytes);
  std::vector<double> oursMs, luaMs;
  for (int round = 0; round < kRounds; ++round) {
    gsState heap;
    gsStateClear(&heap);
    gsStateCreateTables(&heap);
    gsContext* context = gsNewContext(&heap);
    context->errorCallback = [](gsContext*, gsError* e) {
      std::fprintf(stderr, "error %d at line %d: %s\n", e->code, e->line, e->text ? e->text : "");
    };
    double start = BENCH::ThreadMs();
    const int status = gsCompileString(context, ours.c_str(), nullptr);
    oursMs.push_back(Ms(start));
    gsFreeContext(context);
    gsStateFree(&heap);

    lua_State* state = luaL_newstate();
    start = BENCH::ThreadMs();
    const int luaStatus = luaL_loadbuffer(state, lua.data(), lua.size(), "bench");
    luaMs.push_back(Ms(start));
    if (luaStatus != LUA_OK) std::fprintf(stderr, "Lua: %s\n", lua_tostring(state, -1));
    lua_close(state);
    if (status != 0 || luaStatus != LUA_OK) {
      std::printf("bench_compile: a compiler refused its program (ours %d, Lua %d)\n", status, luaStatus);
      return 1;
    }
  }
  char title[160];
  std::snprintf(title, sizeof title,
                "bench_compile: %.2f MB of script, %.2f MB of Lua; median of %d, thread processor time",
                double(ours.size()) / (1 << 20), double(lua.size()) / (1 << 20), kRounds);
  BENCH::Verdicts verdicts(title);
  verdicts.Ratio("compile 1 MB", BENCH::SpreadOf(oursMs).median, "luaL_loadbuffer",
                 BENCH::SpreadOf(luaMs).median, 2.0);
  verdicts.End();
  return 0;
}
