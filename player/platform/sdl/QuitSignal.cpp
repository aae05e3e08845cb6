#include "QuitSignal.h"

#include <SDL_hints.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handlers share these flags with the program");

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> g_signal{0};
std::atomic<bool> g_unheard{false};
// Those of kQuitSignals the player took (not those it was started with
// ignored). Written by InstallQuitSignals before any handler or fork.
sigset_t g_taken;
pthread_t g_mainThread;
// Posted by the first signal; the time keeper waits on it.
sem_t g_asked;
// The main thread's processor time, when the system can tell it.
clockid_t g_mainClock{};
bool g_hasMainClock = false;
// Set in the thread that forks, just before: the player's process id when
// that thread is the main one, else 0. The child is a copy of that thread,
// so it reads its own copy of the value.
thread_local pid_t t_forkingPlayer = 0;

// The signal's default action from now on, and the signal again: the
// program ends by it, at once (inside the handler of that signal too).
void DefaultActionOf(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
}

void OnQuitSignal(int signal) {
  const int savedErrno = errno;
  int none = 0;
  const bool first = g_signal.compare_exchange_strong(none, signal);
  if (!first || g_unheard.load())
    DefaultActionOf(signal);
  else
    sem_post(&g_asked);
  errno = savedErrno;
}

constexpr long long kNanosecondsPerMillisecond = 1000000, kNanosecondsPerSecond = 1000000000;

long long Now(clockid_t clock) {
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return 0;
  return t.tv_sec * kNanosecondsPerSecond + t.tv_nsec;
}

// Waits until the first signal, then ends the program by it once either
// time limit has passed; a program that ends first takes this thread along.
void* KeepTheTimeLimits(void*) {
  while (sem_wait(&g_asked) != 0) {
  }
  const auto mainThreadTime = [] { return g_hasMainClock ? Now(g_mainClock) : 0; };
  const long long wallAt = Now(CLOCK_MONOTONIC), processorAt = mainThreadTime();
  for (;;) {
    const long long wallLeft =
        kQuitDeadlineMilliseconds * kNanosecondsPerMillisecond - (Now(CLOCK_MONOTONIC) - wallAt);
    const long long processorLeft =
        kQuitGraceMilliseconds * kNanosecondsPerMillisecond - (mainThreadTime() - processorAt);
    if (wallLeft <= 0 || processorLeft <= 0) break;
    // One thread's processor time grows no faster than the wall clock, so
    // neither limit passes within this nap (but for its floor, which keeps
    // the thread from spinning as the grace runs out).
    const long long nap = std::min(wallLeft, std::max(processorLeft, 10 * kNanosecondsPerMillisecond));
    timespec rest{time_t(nap / kNanosecondsPerSecond), long(nap % kNanosecondsPerSecond)};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
  }
  DefaultActionOf(g_signal.load());
  return nullptr;
}

void BeforeFork() { t_forkingPlayer = pthread_equal(pthread_self(), g_mainThread) ? getpid() : 0; }

// In the child, which is a copy of the player and not the player: the
// signals end it by their default action. A copy of the main thread (SDL's
// box) dies with the player. Only the main thread's children: the system
// ties the child to the thread that forked it, and any other thread may
// end long before the player.
void InTheChild() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (const int s : kQuitSignals)
    if (sigismember(&g_taken, s)) sigaction(s, &byDefault, nullptr);
  if (t_forkingPlayer == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The player ended before the child could ask.
  if (getppid() != t_forkingPlayer) raise(SIGKILL);
}

}  // namespace

void InstallQuitSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  g_mainThread = pthread_self();
  g_hasMainClock = pthread_getcpuclockid(g_mainThread, &g_mainClock) == 0;

  // The time keeper takes no signal: they are the program's to handle.
  // Without it (no thread to be had) only a second signal ends a program
  // that cannot take the first.
  sem_init(&g_asked, 0, 0);
  sigset_t all, was;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &was);
  pthread_t keeper{};
  if (pthread_create(&keeper, nullptr, KeepTheTimeLimits, nullptr) == 0) pthread_detach(keeper);
  pthread_sigmask(SIG_SETMASK, &was, nullptr);

  // One handler at a time: a second signal waits until the first's handler
  // has decided. Interrupted calls go on as if nothing came: a call that
  // failed instead could end a game that closes in order with an error of
  // its own, and the time limits end one that waits for good.
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  sigset_t ours;
  sigemptyset(&ours);
  sigemptyset(&g_taken);
  for (const int s : kQuitSignals) {
    sigaddset(&action.sa_mask, s);
    sigaddset(&ours, s);
  }
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnQuitSignal;
  for (const int s : kQuitSignals) {
    struct sigaction before {};
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaddset(&g_taken, s);
    sigaction(s, &action, nullptr);
  }
  pthread_atfork(BeforeFork, nullptr, InTheChild);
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
