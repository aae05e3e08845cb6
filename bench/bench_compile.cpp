// Compile speed of the script front end beside Lua 5.4's compiler
// (luaL_loadbuffer) on the same program: about 1 MB of generated script
// (functions with loops, conditions, calls and expressions, objects,
// variables and top-level statements) and the same functions, statement for
// statement, in Lua. Measured twice, each compile timed by the thread's
// processor time, the two taking turns:
//   - warm: compiled into a fresh state each round in this process;
//   - first: the first compile of a fresh process (what the player does),
//     each in a child run of this program, with the page faults it took.
// Both must accept their text before a time is shown. Target: ours within
// 2 x Lua's, for both; the program exits with 1 when one is missed.
#include <lua.hpp>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchVerdict.h"
#include "gs.h"

namespace {

constexpr size_t kBytes = 1 << 20;
constexpr int kRounds = 7;
constexpr int kFirstRounds = 5;

// The script program of `functions` functions; with functions < 0, as many
// as make kBytes, their number left in `made`.
std::string Ours(int functions, int* made = nullptr) {
  std::string s = "var total = 0\nvar count\n";
  int i = 0;
  for (; functions < 0 ? s.size() < kBytes : i < functions; ++i) {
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
  if (made) *made = i;
  return s;
}

// The same program in Lua: statement for statement, with Lua's spellings
// (a label for continue, repeat-until for do-while, a table of methods for
// an object).
std::string Lua(int functions) {
  std::string s = "total = 0\ncount = nil\n";
  for (int i = 0; i < functions; ++i) {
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

long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

struct Compile {
  double ms = 0;
  long faults = 0;
  bool accepted = false;
};

// One compile of each language into a fresh state.
Compile CompileOurs(const std::string& text) {
  gsState heap;
  gsStateClear(&heap);
  gsStateCreateTables(&heap);
  gsContext* context = gsNewContext(&heap);
  context->errorCallback = [](gsContext*, gsError* e) {
    std::fprintf(stderr, "error %d at line %d: %s\n", e->code, e->line, e->text ? e->text : "");
  };
  Compile c;
  const long faults = PageFaults();
  const double start = BENCH::ThreadMs();
  c.accepted = gsCompileString(context, text.c_str(), nullptr) == 0;
  c.ms = Ms(start);
  c.faults = PageFaults() - faults;
  gsFreeContext(context);
  gsStateFree(&heap);
  return c;
}

Compile CompileLua(const std::string& text) {
  lua_State* state = luaL_newstate();
  Compile c;
  const long faults = PageFaults();
  const double start = BENCH::ThreadMs();
  const int status = luaL_loadbuffer(state, text.data(), text.size(), "bench");
  c.ms = Ms(start);
  c.faults = PageFaults() - faults;
  c.accepted = status == LUA_OK;
  if (!c.accepted) std::fprintf(stderr, "Lua: %s\n", lua_tostring(state, -1));
  lua_close(state);
  return c;
}

// The first compile of a fresh process: this program run again as
// `--first ours|lua FUNCTIONS`, which prints what its one compile took.
Compile FirstInChild(const char* self, const char* language, int functions) {
  const std::string command =
      std::string("'") + self + "' --first " + language + " " + std::to_string(functions);
  Compile c;
  if (std::FILE* child = popen(command.c_str(), "r")) {
    int accepted = 0;
    if (std::fscanf(child, "%lf %ld %d", &c.ms, &c.faults, &accepted) == 3) c.accepted = accepted != 0;
    if (pclose(child) != 0) c.accepted = false;
  }
  return c;
}

long MedianFaults(std::vector<Compile> runs) {
  std::vector<double> faults;
  for (const Compile& c : runs) faults.push_back(double(c.faults));
  return long(BENCH::SpreadOf(faults).median);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--first") == 0) {
    const int functions = std::atoi(argv[3]);
    const bool ours = std::strcmp(argv[2], "ours") == 0;
    const std::string text = ours ? Ours(functions) : Lua(functions);
    const Compile c = ours ? CompileOurs(text) : CompileLua(text);
    std::printf("%.3f %ld %d\n", c.ms, c.faults, c.accepted ? 1 : 0);
    return 0;
  }
  int functions = 0;
  const std::string ours = Ours(-1, &functions), lua = Lua(functions);
  std::vector<double> oursMs, luaMs;
  for (int round = 0; round < kRounds; ++round) {
    const Compile a = CompileOurs(ours);
    const Compile b = CompileLua(lua);
    if (!a.accepted || !b.accepted) {
      std::printf("bench_compile: a compiler refused its program (ours %d, Lua %d)\n", a.accepted,
                  b.accepted);
      return 1;
    }
    oursMs.push_back(a.ms);
    luaMs.push_back(b.ms);
  }
  // This program's own file: the shell that runs the child has another.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<Compile> oursFirst, luaFirst;
  std::vector<double> oursFirstMs, luaFirstMs;
  for (int round = 0; round < kFirstRounds; ++round) {
    oursFirst.push_back(FirstInChild(self.c_str(), "ours", functions));
    luaFirst.push_back(FirstInChild(self.c_str(), "lua", functions));
    if (!oursFirst.back().accepted || !luaFirst.back().accepted) {
      std::printf("bench_compile: a first compile in a child run failed\n");
      return 1;
    }
    oursFirstMs.push_back(oursFirst.back().ms);
    luaFirstMs.push_back(luaFirst.back().ms);
  }
  char title[200];
  std::snprintf(title, sizeof title,
                "bench_compile: %d functions, %.2f MB of script, %.2f MB of Lua; thread processor time",
                functions, double(ours.size()) / (1 << 20), double(lua.size()) / (1 << 20));
  BENCH::Verdicts verdicts(title);
  const double warmOurs = BENCH::SpreadOf(oursMs).median, warmLua = BENCH::SpreadOf(luaMs).median;
  const double firstOurs = BENCH::SpreadOf(oursFirstMs).median, firstLua = BENCH::SpreadOf(luaFirstMs).median;
  verdicts.Ratio("compile 1 MB, warm (median of 7)", warmOurs, "luaL_loadbuffer", warmLua, 2.0);
  verdicts.Ratio("compile 1 MB, first in a process", firstOurs, "luaL_loadbuffer", firstLua, 2.0);
  std::printf("    (first compile: median of %d child runs; page faults ours %ld, Lua %ld)\n", kFirstRounds,
              MedianFaults(oursFirst), MedianFaults(luaFirst));
  verdicts.End();
  return warmOurs <= 2.0 * warmLua && firstOurs <= 2.0 * firstLua ? 0 : 1;
}
