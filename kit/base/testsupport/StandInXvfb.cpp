// A stand-in for Xvfb in the tests of kittest::XvfbServer: it takes the
// server's command line and does what KITTEST_XVFB_STANDIN says:
//   "display N"       writes N and a line feed on the -displayfd descriptor,
//                     then waits to be ended, as a server that started;
//   "split"           writes "4", a while later "2" and the line feed;
//   "busy MS"         first uses MS milliseconds of processor time;
//   "fail TEXT"       writes TEXT on its error output and ends with status 1;
//   "fail-once FILE"  fails so the first time (and makes FILE), then starts;
//   "hang"            waits without a word.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

void Say(int fd, const char* text) {
  if (::write(fd, text, std::strlen(text)) < 0) std::_Exit(3);
}

[[noreturn]] void Fail(const char* text) {
  Say(2, text);
  Say(2, "\n");
  std::_Exit(1);
}

[[noreturn]] void WaitToBeEnded() {
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  int fd = -1;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-displayfd") == 0) fd = std::atoi(argv[i + 1]);
  if (fd < 0) Fail("no -displayfd");
  const char* how = std::getenv("KITTEST_XVFB_STANDIN");
  const std::string what = how ? how : "";
  const std::string arg = what.find(' ') == std::string::npos ? "" : what.substr(what.find(' ') + 1);
  if (what.starts_with("display ")) {
    Say(fd, (arg + "\n").c_str());
    WaitToBeEnded();
  }
  if (what == "split") {
    Say(fd, "4");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Say(fd, "2\n");
    WaitToBeEnded();
  }
  if (what.starts_with("busy ")) {
    const std::clock_t until = std::clock() + std::atol(arg.c_str()) * (CLOCKS_PER_SEC / 1000);
    volatile unsigned spin = 0;
    while (std::clock() < until) spin = spin + 1;
    Say(fd, "42\n");
    WaitToBeEnded();
  }
  if (what.starts_with("fail ")) Fail(arg.c_str());
  if (what.starts_with("fail-once ")) {
    if (std::FILE* seen = std::fopen(arg.c_str(), "r")) {
      std::fclose(seen);
      Say(fd, "57\n");
      WaitToBeEnded();
    }
    if (std::FILE* made = std::fopen(arg.c_str(), "w")) std::fclose(made);
    Fail("(EE) Could not create server lock file: /tmp/.X57-lock");
  }
  if (what == "hang") WaitToBeEnded();
  Fail("KITTEST_XVFB_STANDIN says nothing this stand-in knows");
}
