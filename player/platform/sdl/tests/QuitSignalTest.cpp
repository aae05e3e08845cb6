// SIGINT and SIGTERM as the player takes them, each case in a child
// process of its own (the handlers and the request are the whole process's):
// the request reaches the window's message source; a second signal, a
// signal where the request cannot be heard, and a program busy after the
// first end the program by the signal; a program that waits is not cut
// short.
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/QuitSignal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

class QuitSignalDeathTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Reached only when the program was not ended.
constexpr int kNotEnded = 3;

TEST_F(QuitSignalDeathTest, TheFirstSignalIsAskingForTheQuitThatTheWindowHandsOn) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          InstallQuitSignals();
          const bool none = QuitSignalled() == 0;
          raise(signal);
          WindowMessage message;
          const bool close = PollWindowMessage(message) && message.kind == MessageKind::Close;
          const bool again = PollWindowMessage(message) && message.kind == MessageKind::Close;
          std::_Exit(none && QuitSignalled() == signal && close && again ? 0 : 1);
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

// A program that does not take the request (a script that never returns)
// is ended by the signal once it has spent its grace of processor time.
TEST_F(QuitSignalDeathTest, AProgramBusyAfterTheSignalIsEndedByIt) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        raise(SIGTERM);
        // Far more processor time than the grace, then give up.
        const std::clock_t start = std::clock();
        while (std::clock() - start < 60 * CLOCKS_PER_SEC) {
        }
        std::_Exit(kNotEnded);
      },
      testing::KilledBySignal(SIGTERM), "");
}

// Waiting costs no processor time: a program that waits longer than the
// grace after the signal (as a loaded machine may keep a game that closes
// in order from running) is not cut short.
TEST_F(QuitSignalDeathTest, WaitingIsNotCountedAgainstTheGrace) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        raise(SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(kQuitGraceMilliseconds * 3 / 2));
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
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
// started in the background expects.
TEST_F(QuitSignalDeathTest, ASignalIgnoredFromTheStartStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGINT, SIG_IGN);
        InstallQuitSignals();
        raise(SIGINT);
        raise(SIGINT);
        std::_Exit(QuitSignalled() == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
