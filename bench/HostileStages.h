#pragma once
// The stages table of bench_hostile: each shape of project file written
// once (by a process of its own, so that the parent, whose resident pages
// every child starts with, never holds one), then taken through every
// stage a person takes a project file through, each stage in a process of
// its own: the open by the core (as the editor's Open opens), the editor's
// main window on it (every page shown, then its processor time at rest),
// the item windows (the first item of each kind and each settings entry
// that holds anything double-clicked on the pane, on a private X server,
// each window's time until it settles), Save (to a new file, opened again
// and compared), Run's writer (the run files) and the player (on what
// Run's writer wrote). A stage after a refused open, or a player after a
// run that wrote nothing, is not run. Each process is stopped once it
// passes its targets (resident memory, time; an item window's time each),
// and reported as such. Rows: shape (and file size); cells: verdict, time,
// peak resident memory as the parent sees it (wait4's rusage).
//
// The same shapes go through an older tree's programs (`--before DIR`,
// DIR holding its orv_write_game_files, Orvane, orvplayer, default.bin, a
// program that opens, saves and opens again, orv_bench_save, and for the
// item windows its bench_hostile, built with these benchmarks), for the
// table to compare with.
#include <functional>
#include <string>
#include <vector>

namespace BENCH {

// A project file of one shape. write(path) runs in a process of its own.
// ordinary: a project a person makes, which must open, save, open again
// equal and run. windowSeconds: the time each item window has to settle
// where it is less than a stage's (0: a stage's).
struct ProjectShape {
  std::string name;
  std::function<void(const std::string& path)> write;
  bool ordinary = false;
  double windowSeconds = 0;
};

// The crafted picture files of bench_hostile's project cases
// (HostileProjects.cpp), and its ordinary projects.
std::vector<ProjectShape> PictureShapes();
std::vector<ProjectShape> ExistingOrdinaryShapes();
// Crafted files of every other kind a project file holds: script text,
// names, records, map instances, item data, repeats, strings that claim
// more than the file holds, picture strings with bytes after their stream
// (HostileShapes.cpp).
std::vector<ProjectShape> KindShapes();
// Ordinary projects of real sizes, made with the model and saved by Save.
std::vector<ProjectShape> RealSizedShapes();

// In a child: "--write SHAPE PATH" or "--stage STAGE PATH [RUN FOLDER]";
// the exit status, or -1 when the arguments are neither.
int RunStageProcess(int argc, char** argv);

// The two tables (crafted shapes, ordinary projects) of the shapes whose
// names hold word (all for an empty word), through this tree's stages or,
// with beforeBin, an older tree's programs; windowOnly: the open and the
// windows alone. Returns the number of stages that missed their targets.
int StageTables(const std::string& word, const std::string& beforeBin, bool windowOnly = false);

}  // namespace BENCH
