// Compile speed of the script front end: about 1 MB of generated script
// text (functions with loops, conditions, calls and expressions, objects,
// variables and top-level statements), compiled into a fresh heap each round.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "gs.h"

namespace {

std::string generate(size_t targetBytes) {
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

}  // namespace

int main() {
  const std::string text = generate(1 << 20);
  constexpr int kRounds = 7;
  std::vector<double> times;
  int status = -1;
  for (int round = 0; round < kRounds; ++round) {
    gsState heap;
    gsStateClear(&heap);
    gsStateCreateTables(&heap);
    gsContext* context = gsNewContext(&heap);
    context->errorCallback = [](gsContext*, gsError* e) {
      std::fprintf(stderr, "error %d at line %d: %s\n", e->code, e->line, e->text ? e->text : "");
    };
    const auto start = std::chrono::steady_clock::now();
    status = gsCompileString(context, text.c_str(), nullptr);
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    gsFreeContext(context);
    gsStateFree(&heap);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "bench_compile: %.2f MB of script text, status %d: best %.1f ms, median %.1f ms "
      "(%.1f MB/s)\n",
      static_cast<double>(text.size()) / (1 << 20), status, times.front(), times[kRounds / 2],
      static_cast<double>(text.size()) / (1 << 20) / (times[kRounds / 2] / 1000.0));
  return status == 0 ? 0 : 1;
}
