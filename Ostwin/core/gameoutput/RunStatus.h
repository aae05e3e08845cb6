#pragma once
// How far a run of the game (F7) got, one status from the data file's build
// to the player's end: the data writer ends Ok, Cancelled, Refused or Failed
// (a strip it could not encode); the run-file writer fails where a file is
// not written; the whole run adds ScriptFailed, ToldByPlayer and Crashed,
// and reports a refused build as Failed.
#include "seams/Progress.h"

namespace ORV {

enum class RunStatus {
  Ok,
  Played = Ok,   // the player ran and ended
  Cancelled,     // the user cancelled in the progress dialog: silent
  Refused,       // a count would not fit its field in the data file, the player cannot hold
                 // a sprite's frames, or a name cannot stand in the script; the message says which
  Failed,        // a file was not written, or the player not found, copied or started: reported
  ScriptFailed,  // the player ran but could not load the script: reported
  ToldByPlayer,  // the player ended after its own box told why it could not go on: silent
  Crashed,       // the player ended by a signal or an exit status other than 0, its log
                 // telling no reason: reported
};

// Asks the bar whether to go on; a cancel sets `status` to Cancelled.
inline bool GoOn(Progress& bar, RunStatus& status) {
  if (bar.Step()) return true;
  status = RunStatus::Cancelled;
  return false;
}

}  // namespace ORV
