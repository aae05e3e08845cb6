#pragma once
// Running the open project as a game: the player is copied into the run
// folder as "run.exe", the main script and the game data file are written
// beside it, the main window is hidden while the player runs and shown
// again when it has ended. Holds the editor's places and the seams it runs
// through; owns none of them (main does, and outlives every run).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "resources/DefaultBin.h"
#include "gameoutput/MainScript.h"
#include "seams/MessageSink.h"
#include "PlayerLauncher.h"
#include "seams/Progress.h"
#include "model/ProjectModel.h"
#include "RunFolder.h"
#include "RunFolderFiles.h"
#include "gameoutput/RunStatus.h"

namespace ORV {

// The player's file name beside the editor, and its copy's in the run folder.
inline constexpr const char* kPlayerName = "orvplayer";
inline constexpr const char* kRunProgramName = orv::contract::kRunProgram;

struct GameRunPlaces {
  std::filesystem::path editorFolder;  // the editor's own folder; holds the player
  std::filesystem::path cacheFolder;   // the user's cache folder, for a private run folder
  // Whether the run folder may go beside the editor; never empty. Tests
  // answer for a folder that the superuser could write whatever its mode.
  std::function<bool(const std::filesystem::path&)> mayWriteBeside = IsOwnWritableFolder;
};

// What the main window does around the player; empty hooks do nothing.
struct GameRunHooks {
  // The build is over (the progress dialog is done with): hide the window.
  std::function<void()> hideWindow;
  // The player has ended, or could not start: show the window again and
  // refresh its buttons.
  std::function<void()> showWindow;
};

struct GameRunOutcome {
  // Played, Cancelled, Failed (nothing was started, or the player did not
  // start), ScriptFailed, ToldByPlayer or Crashed; never Refused.
  using Status = RunStatus;
  Status status = Status::Failed;
  std::filesystem::path folder;  // the run folder, once it was chosen
  // The default images that the game got in their built-in form.
  std::vector<std::string> replacedImages;
};

class GameRun {
 public:
  GameRun(GameRunPlaces places, MessageSink& messages, PlayerLauncher& launcher, GameRunHooks hooks);

  // The whole run, on the calling (GUI) thread: the progress shows
  // "Build..." over the project's sprites and 24, is asked before every
  // step whether to go on (the steps outnumber that total by the objects,
  // the layers and one) and is finished before the player starts and on
  // every way out. A cancel leaves what was written so far; a data file that is
  // cancelled, refused or not written removes the run's three files (and
  // the folder when nothing else is left in it). A missing player, a failed
  // copy or a failed write is reported and nothing is started. A player
  // that ends because the script did not load is reported with the
  // compiler's records from its log, each told where the person wrote the
  // line; one that ended after its own box for an error it could not go on
  // after, as its status and its log's last line say, is not reported again; one that ends by a signal or a
  // failing exit status otherwise is reported with how it ended. Only the log written in this run is read: an
  // earlier run's is removed before the player starts. Reports of a player that ran name the run folder,
  // where its log lies.
  GameRunOutcome Run(const ProjectModel& model, const DefaultImages& images, Progress& progress);

 private:
  GameRunPlaces places_;
  MessageSink& messages_;
  PlayerLauncher& launcher_;
  GameRunHooks hooks_;
};

}  // namespace ORV
