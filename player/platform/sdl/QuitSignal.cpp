#include "QuitSignal.h"

#include <SDL_hints.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handlers share these flags with the program");

std::atomic<int> g_signal{0};
std::atomic<bool> g_unheard{false};
// Counts the main thread's processor time; armed by the first signal.
timer_t g_grace{};
bool g_hasGrace = false;

// The signal's default action from now on, and the signal again: the
// program ends by it (inside a handler, as soon as the handler returns).
void DefaultActionOf(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

void OnQuitSignal(int signal) {
  const int savedErrno = errno;
  int none = 0;
  const bool first = g_signal.compare_exchange_strong(none, signal);
  if (!first || g_unheard.load()) {
    DefaultActionOf(signal);
  } else if (g_hasGrace) {
    itimerspec grace{};
    grace.it_value.tv_sec = kQuitGraceMilliseconds / 1000;
    grace.it_value.tv_nsec = kQuitGraceMilliseconds % 1000 * 1000000;
    timer_settime(g_grace, 0, &grace, nullptr);
  }
  errno = savedErrno;
}

void OnGraceOver(int) { DefaultActionOf(g_signal.load()); }

}  // namespace

void InstallQuitSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  clockid_t mainThread{};
  sigevent expiry{};
  expiry.sigev_notify = SIGEV_SIGNAL;
  expiry.sigev_signo = SIGALRM;
  g_hasGrace = pthread_getcpuclockid(pthread_self(), &mainThread) == 0 &&
               timer_create(mainThread, &expiry, &g_grace) == 0;

  // One handler at a time: a second signal waits until the first's
  // handler has decided. Interrupted calls go on as if nothing came.
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  sigset_t ours;
  sigemptyset(&ours);
  for (const int s : {SIGINT, SIGTERM, SIGALRM}) {
    sigaddset(&action.sa_mask, s);
    sigaddset(&ours, s);
  }
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnGraceOver;
  sigaction(SIGALRM, &action, nullptr);
  action.sa_handler = OnQuitSignal;
  for (const int s : {SIGINT, SIGTERM}) {
    struct sigaction was {};
    if (sigaction(s, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
  // A mask inherited from whoever started the player would hold them back.
  pthread_sigmask(SIG_UNBLOCK, &ours, nullptr);
}

int QuitSignalled() { return g_signal.load(); }

void EndByQuitSignal() {
  const int signal = g_signal.load();
  if (signal == 0) return;
  DefaultActionOf(signal);
  std::_Exit(128 + signal);  // only were the signal held back
}

QuitUnheard::QuitUnheard() {
  g_unheard.store(true);
  EndByQuitSignal();
}

QuitUnheard::~QuitUnheard() { g_unheard.store(false); }
