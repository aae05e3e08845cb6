// SIGINT, SIGTERM and SIGHUP as the player takes them, each case in a
// child process of its own (the handlers and the request are the whole
// process's): the request reaches the window's message source; a second
// signal, a signal where the request cannot be heard, a program busy after
// the first and one that waits past the deadline end the program by the
// signal; a program that waits lives until the deadline; SIGALRM stays as
// the program was started with it; a child of the main thread dies with
// the program.
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/QuitSignal.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

class QuitSignalDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // As a fresh start has them, whatever the tests were started with (a
    // shell's background job ignores SIGINT); the case runs this too.
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGALRM}) signal(s, SIG_DFL);
  }
};

// Reached only when the program was not ended.
constexpr int kNotEnded = 3;

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler leaves the interrupted code's errno as it was.
TEST_F(QuitSignalDeathTest, TheFirstSignalIsAskingForTheQuitThatTheWindowHandsOn) {
  for (const int signal : kQuitSignals) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          InstallQuitSignals();
          const bool none = QuitSignalled() == 0;
          errno = E2BIG;
          raise(signal);
          const bool errnoKept = errno == E2BIG;
          WindowMessage message;
          const bool close = PollWindowMessage(message) && message.kind == MessageKind::Close;
          const bool again = PollWindowMessage(message) && message.kind == MessageKind::Close;
          std::_Exit(none && errnoKept && QuitSignalled() == signal && close && again ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST_F(QuitSignalDeathTest, ASecondSignalEndsTheProgramAtOnceByIt) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        raise(SIGINT);
        raise(SIGTERM);
        std::_Exit(kNotEnded);
      },
      testing::KilledBySignal(SIGTERM), "");
}

// As in a box with a loop of its own: a signal during it ends the program,
// and so does one that came before it.
TEST_F(QuitSignalDeathTest, WhereTheQuitCannotBeHeardASignalEndsTheProgram) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        const QuitUnheard box;
        raise(SIGTERM);
        std::_Exit(kNotEnded);
      },
      testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        raise(SIGINT);
        const QuitUnheard box;
        std::_Exit(kNotEnded);
      },
      testing::KilledBySignal(SIGINT), "");
}

// A library's own use of SIGALRM.
void LibraryAlarm(int) {}

// A program that does not take the request (a script that never returns)
// is ended by the signal once it has spent its grace of processor time,
// also where a library has taken SIGALRM for its own timers.
TEST_F(QuitSignalDeathTest, AProgramBusyAfterTheSignalIsEndedByIt) {
  for (const bool libraryAlarm : {false, true}) {
    SCOPED_TRACE(libraryAlarm ? "SIGALRM taken by a library" : "SIGALRM left alone");
    EXPECT_EXIT(
        {
          InstallQuitSignals();
          if (libraryAlarm) signal(SIGALRM, LibraryAlarm);
          raise(SIGTERM);
          // Far more processor time than the grace, then give up.
          const std::clock_t start = std::clock();
          while (std::clock() - start < 60 * CLOCKS_PER_SEC) {
          }
          std::_Exit(kNotEnded);
        },
        testing::KilledBySignal(SIGTERM), "");
  }
}

// The monotonic clock, in milliseconds: the same in every process.
long long MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// Waiting costs no processor time: a program that waits after the signal,
// many times the grace (as a loaded machine may keep a game that closes in
// order from running), is not cut short by the grace but lives until the
// deadline. Seen from the process that started it, which reads the clock
// after the program has ended: however loaded the machine, what it sees is
// at least what the program lived.
TEST_F(QuitSignalDeathTest, WaitingIsNotCountedAgainstTheGrace) {
  static_assert(kQuitGraceMilliseconds < kQuitDeadlineMilliseconds);
  EXPECT_EXIT(
      {
        int asked[2];
        if (pipe(asked) != 0) std::_Exit(1);
        const pid_t player = fork();
        if (player == 0) {
          InstallQuitSignals();
          const long long at = MonotonicMs();
          if (write(asked[1], &at, sizeof at) != sizeof at) std::_Exit(1);
          raise(SIGTERM);
          std::this_thread::sleep_for(std::chrono::milliseconds(60 * kQuitGraceMilliseconds));
          std::_Exit(kNotEnded);
        }
        long long at = 0;
        if (read(asked[0], &at, sizeof at) != sizeof at) std::_Exit(2);
        int status = 0;
        waitpid(player, &status, 0);
        const long long lived = MonotonicMs() - at;
        const bool bySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
        std::fprintf(stderr, "ended by SIGTERM: %d, lived %lld ms after it\n", bySignal, lived);
        std::_Exit(bySignal && lived >= kQuitDeadlineMilliseconds ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

// Waits a minute for a pipe nobody writes to, going on waiting when a
// handler interrupts the wait, as the X library waits on a display.
void WaitOnAPipeForAMinute() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now()) {
    pollfd nothingComes{pipeEnds[0], POLLIN, 0};
    poll(&nothingComes, 1,
         int(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1);
  }
}

// A program that waits for good after the first signal, in a call that
// goes on waiting when a handler interrupts it (a display that never
// answers), is ended by the signal once the deadline has passed, far
// within the minute.
TEST_F(QuitSignalDeathTest, AProgramThatWaitsForGoodIsEndedByTheFirstSignal) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        raise(SIGTERM);
        WaitOnAPipeForAMinute();
        std::_Exit(kNotEnded);
      },
      testing::KilledBySignal(SIGTERM), "");
}

TEST_F(QuitSignalDeathTest, TheProgramEndsByTheSignalThatAsked) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        EndByQuitSignal();  // none asked: nothing happens
        raise(SIGINT);
        EndByQuitSignal();
        std::_Exit(kNotEnded);
      },
      testing::KilledBySignal(SIGINT), "");
}

// A signal the program was started with ignored stays ignored, as a program
// started in the background (SIGINT) or by nohup (SIGHUP) expects.
TEST_F(QuitSignalDeathTest, ASignalIgnoredFromTheStartStaysIgnored) {
  for (const int ignored : kQuitSignals) {
    SCOPED_TRACE(ignored);
    EXPECT_EXIT(
        {
          signal(ignored, SIG_IGN);
          InstallQuitSignals();
          raise(ignored);
          raise(ignored);
          std::_Exit(QuitSignalled() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

// SIGALRM is not the player's: a stray one (from kill, or a library's
// alarm) finds it as the program was started with it or as a library set
// it, and the program's errno and its request stay as they were.
TEST_F(QuitSignalDeathTest, SigalrmStaysAsTheProgramHadIt) {
  for (const bool ignored : {true, false}) {
    SCOPED_TRACE(ignored ? "ignored from the start" : "a library's handler");
    EXPECT_EXIT(
        {
          static std::atomic<int> alarms{0};
          if (ignored)
            signal(SIGALRM, SIG_IGN);
          else
            signal(SIGALRM, [](int) { ++alarms; });
          InstallQuitSignals();
          errno = E2BIG;
          raise(SIGALRM);
          const bool errnoKept = errno == E2BIG;
          const bool handled = alarms.load() == (ignored ? 0 : 1);
          raise(SIGTERM);
          std::_Exit(errnoKept && handled && QuitSignalled() == SIGTERM ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

// Forks the player's child, which writes its process id to `out`, keeps
// `out` open and waits until it is killed, so that its end closes the last
// copy of `out`. Returns once the child is under way.
void ForkWaitingChild(int out) {
  int ready[2];
  if (pipe(ready) != 0) std::_Exit(1);
  if (fork() == 0) {
    const pid_t self = getpid();
    if (write(out, &self, sizeof self) != sizeof self || write(ready[1], "", 1) != 1) std::_Exit(1);
    for (;;) pause();
  }
  char byte = 0;
  if (read(ready[0], &byte, 1) != 1) std::_Exit(1);
  close(ready[0]);
  close(ready[1]);
}

// Whether whoever holds the last copy of the pipe whose read end is `in`
// has ended within `milliseconds`.
bool EndSeen(int in, int milliseconds) {
  pollfd end{in, POLLIN, 0};
  char byte = 0;
  return poll(&end, 1, milliseconds) == 1 && read(in, &byte, 1) == 0;
}

// A child of the player's main thread (as SDL's box is drawn in a copy of
// the player) dies with the player, however the player ends: it is seen to
// end within a limit that is generous, since the system ends it as soon as
// the player has ended and only a loaded machine is slow to run it. A child
// of another thread is not tied to that thread's end: it is still there
// half a second after the player ended.
TEST_F(QuitSignalDeathTest, AChildOfTheMainThreadDiesWithTheProgram) {
  for (const bool byMainThread : {true, false}) {
    SCOPED_TRACE(byMainThread ? "forked by the main thread" : "forked by a thread that ended");
    EXPECT_EXIT(
        {
          int alive[2];
          if (pipe(alive) != 0) std::_Exit(1);
          const pid_t player = fork();
          if (player == 0) {
            close(alive[0]);
            InstallQuitSignals();
            if (byMainThread)
              ForkWaitingChild(alive[1]);
            else
              std::thread([&] { ForkWaitingChild(alive[1]); }).join();
            close(alive[1]);
            const QuitUnheard box;
            raise(SIGTERM);
            std::_Exit(kNotEnded);
          }
          close(alive[1]);
          pid_t child = 0;
          if (read(alive[0], &child, sizeof child) != sizeof child) std::_Exit(2);
          int status = 0;
          waitpid(player, &status, 0);
          const bool playerEnded = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
          const bool childEnded = EndSeen(alive[0], byMainThread ? 30000 : 500);
          if (!childEnded) kill(child, SIGKILL);
          std::_Exit(playerEnded && childEnded == byMainThread ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
  }
}

// A copy of the player is not the player: the signals end it as their
// default action does.
TEST_F(QuitSignalDeathTest, ACopyOfTheProgramTakesNoRequest) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        const pid_t copy = fork();
        if (copy == 0) {
          raise(SIGTERM);
          std::_Exit(kNotEnded);
        }
        int status = 0;
        waitpid(copy, &status, 0);
        std::_Exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM && QuitSignalled() == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
