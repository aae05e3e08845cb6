// The player's own box over a game's window, on SDL's dummy video driver
// (the windows are there, nobody sees them), each case in a child process
// of its own (the signal handlers are the whole process's).
#include "platform/sdl/DrawnMessageBox.h"
#include "platform/sdl/QuitSignal.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// What ends the box once it is up: a person's key, or a signal that asks
// the program to end.
struct EndCase {
  const char* name;
  bool byPerson;
  BoxEnd expected;
};

class DrawnMessageBoxDeathTest : public testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // As a fresh start has them, whatever the tests were started with (a
    // shell's background job ignores SIGINT); the case runs this too.
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGALRM}) signal(s, SIG_DFL);
  }
};

std::atomic<Uint32> g_gameWindow{0}, g_boxWindow{0};

// Notes the box's window as SDL shows it.
int NoteTheBox(void*, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN &&
      e->window.windowID != g_gameWindow.load())
    g_boxWindow.store(e->window.windowID);
  return 1;
}

// The person closed the game's window and its quit waits in the queue when
// the box comes up: the quit is the game's, handed back once the box is
// done, and the box waits for what ends it. The box is given a second to
// take the queued quit for a close of its own; it does not depend on it.
TEST_P(DrawnMessageBoxDeathTest, AQuitQueuedBeforeItIsTheGamesAndClosesNothing) {
  EXPECT_EXIT(
      {
        InstallQuitSignals();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::_Exit(1);
        SDL_Window* game = SDL_CreateWindow("game", 0, 0, 64, 48, SDL_WINDOW_SHOWN);
        if (!game) std::_Exit(1);
        g_gameWindow.store(SDL_GetWindowID(game));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        SDL_AddEventWatch(NoteTheBox, nullptr);
        const bool byPerson = GetParam().byPerson;
        std::thread person([byPerson] {
          for (int waited = 0; g_boxWindow.load() == 0 && waited < 30000; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          std::this_thread::sleep_for(std::chrono::seconds(1));
          if (!byPerson) {
            kill(getpid(), SIGTERM);
            return;
          }
          SDL_Event escape{};
          escape.type = SDL_KEYDOWN;
          escape.key.windowID = g_boxWindow.load();
          escape.key.keysym.sym = SDLK_ESCAPE;
          SDL_PushEvent(&escape);
        });
        const BoxEnd end = ShowDrawnMessageBox("Something went wrong.", "Error", true);
        person.join();
        const int quits = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
        std::fprintf(stderr, "box shown: %d, ended: %d, quits queued after: %d\n", g_boxWindow.load() != 0,
                     int(end), quits);
        std::_Exit(g_boxWindow.load() != 0 && end == GetParam().expected && quits == 1 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Table, DrawnMessageBoxDeathTest,
                         testing::Values(EndCase{"aPersonsKey", true, BoxEnd::Closed},
                                         EndCase{"aSignal", false, BoxEnd::Quit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
