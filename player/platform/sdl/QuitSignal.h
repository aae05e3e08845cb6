#pragma once
// SIGINT, SIGTERM and SIGHUP ask the player to end, as closing its window
// does: the game window's message source hands the request to the frame
// loop as a close, and the player's own box closes on it. A player that
// cannot take the request does not hold it:
// - a second signal ends the program at once, by that signal;
// - the first ends it at once where the program waits in a loop that never
//   looks at the request (a box of the system's, QuitUnheard);
// - the first ends it, by that signal, once the main thread has spent
//   kQuitGraceMilliseconds of processor time after it (a script that never
//   returns), or once kQuitDeadlineMilliseconds of wall time have passed
//   after it (a call that waits for good: a display that never answers, a
//   pipe nobody writes to).
// So a game that closes in order has a few seconds to do it, however
// little of the processor a loaded machine gives it.
//
// A child the main thread forks (SDL's box draws in a copy of the player)
// dies with the player, however the player ends, and takes none of the
// signals as a request: it ends by their default action.
//
// "Ended by the signal": its default action, so whoever started the player
// sees the signal in its exit status. The handlers do only what a signal
// handler may (atomic flags, sem_post, sigaction, pthread_sigmask, raise);
// the time limits are kept by a thread of their own that waits, using no
// processor time, until the first signal. SIGALRM and the other signals
// stay as the player was started with them. Process-wide state, set up
// once by InstallQuitSignals; nothing to free.

// The processor time the main thread may spend after the first signal.
inline constexpr long kQuitGraceMilliseconds = 1000;
// The wall time the program may take to end after the first signal.
inline constexpr long kQuitDeadlineMilliseconds = 3000;

// Takes SIGINT, SIGTERM and SIGHUP for the player, in place of SDL's own
// handlers (which only post a quit event that a busy program never reads).
// A signal the program was started with ignored stays ignored. Call once,
// on the main thread, before SDL starts.
void InstallQuitSignals();

// The signal that asked the program to end, or 0.
int QuitSignalled();

// Ends the program by the signal that asked it to end (nothing happens
// when none did).
void EndByQuitSignal();

// A stretch of the main thread that cannot take the request (a box with a
// loop of its own): a signal during it ends the program at once, and so
// does one that came before it.
class QuitUnheard {
 public:
  QuitUnheard();
  ~QuitUnheard();
  QuitUnheard(const QuitUnheard&) = delete;
  QuitUnheard& operator=(const QuitUnheard&) = delete;
};
