#pragma once
// SIGINT and SIGTERM ask the player to end, as closing its window does: the
// game window's message source hands the request to the frame loop as a
// close, and the player's own box closes on it. A player that cannot take
// the request does not hold it:
// - a second SIGINT or SIGTERM ends the program at once, by that signal;
// - the first ends it at once where the program waits in a loop that never
//   looks at the request (a box of the system's, QuitUnheard);
// - a program that has spent kQuitGrace of processor time after the first
//   without ending (a script that never returns) is ended by that signal.
// Waiting costs no processor time, so a game that closes in order is never
// cut short, however loaded the machine is.
//
// "Ended by the signal": its default action, so whoever started the player
// sees the signal in its exit status. The handlers do only what a signal
// handler may (atomic flags, timer_settime, sigaction, raise). Process-wide
// state, set up once by InstallQuitSignals; nothing to free.

// The processor time the main thread may spend after the first signal.
inline constexpr long kQuitGraceMilliseconds = 1000;

// Takes SIGINT and SIGTERM for the player, in place of SDL's own handlers
// (which only post a quit event that a busy program never reads). A signal
// the program was started with ignored stays ignored. Call once, on the
// main thread, before SDL starts.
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
