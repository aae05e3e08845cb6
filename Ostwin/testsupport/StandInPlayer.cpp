// A stand-in for the player in the editor's run tests: it ends at once, as
// ORV_STANDIN_END says: "signal N" by that signal, "exit N" with that exit
// status, otherwise with 0.
#include <csignal>
#include <cstdio>
#include <cstdlib>

int main() {
  const char* how = std::getenv("ORV_STANDIN_END");
  int n = 0;
  if (how && std::sscanf(how, "signal %d", &n) == 1) {
    std::signal(n, SIG_DFL);  // a sanitizer's handler would end it by an exit instead
    std::raise(n);
  }
  if (how && std::sscanf(how, "exit %d", &n) == 1) return n;
  return 0;
}
