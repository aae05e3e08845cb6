// Running a game: the run folder's place, the build's steps and what a
// cancel or a failure at each of them leaves, and one run through the real
// player.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "childrun.h"
#include "projectfile/FileBytes.h"
#include "gameoutput/GameDataWriter.h"
#include "GameRun.h"
#include "PlayerLog.h"
#include "RunFolder.h"
#include "RecordedMessages.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;
namespace fs = std::filesystem;

using Messages = RecordedMessages;

// Answers Cancel at step `cancelAt` (counting from 0); -1 never.
struct CancelAt final : Progress {
  explicit CancelAt(int at) : at(at) {}
  void Start(std::string_view text, int total) override {
    this->text = text;
    this->total = total;
    ++starts;
  }
  bool Step() override { return steps++ != at; }
  void Finish() override { ++finishes; }
  int at, total = 0, steps = 0, starts = 0, finishes = 0;
  std::string text;
};

// Records what the run asked of the window and the launcher, in order; a
// player that starts leaves its log (none when `log` is empty) and ends as
// `end` says.
struct Recorder final : PlayerLauncher {
  std::optional<PlayerEnd> RunAndWait(const fs::path& program) override {
    events.push_back("run " + program.filename().string());
    started = fs::is_regular_file(program);
    if (!startsOk) return std::nullopt;
    if (log) {
      EXPECT_TRUE(WriteFileChecked(program.parent_path() / "log.log", *log));
    }
    return end;
  }
  GameRunHooks Hooks() {
    return {[this] { events.push_back("hide"); }, [this] { events.push_back("show"); }};
  }
  bool startsOk = true, started = false;
  std::vector<std::string> events;
  PlayerEnd end;
  std::optional<std::string> log = "Orvane Started...\n";
};

// An editor folder holding the player, and a cache folder beside it.
struct Places {
  Places() {
    fs::create_directories(Editor());
    fs::copy_file(ORVPLAYER_PATH, Editor() / kPlayerName);
  }
  fs::path Root() const { return root.path().toStdString(); }
  fs::path Editor() const { return Root() / "editor"; }
  fs::path Cache() const { return Root() / "cache"; }
  fs::path Run() const { return Editor() / kRunFolderName; }
  GameRunPlaces Get() const { return {Editor(), Cache()}; }
  QTemporaryDir root;
};

ProjectModel SmallGame() {
  ProjectModel m;
  AddSprite(m, "hero", {Filled(4, 4, Qt::red)});
  AddObject(m, "walker", {"", "", "", ""}, m.SpriteIndexToId(0));
  MapBlob level;
  level.nextInstanceId = 1;
  level.instances = {{0, std::uint16_t(m.ObjectIndexToId(0)), 0, 10, 10}};
  AddLayer(m, "level", level);
  return m;
}

DefaultImages Images() {
  DefaultImages images;
  EXPECT_TRUE(ReadDefaultBin(WriteDefaultBin(BuiltinDefaultBinEntries()), images));
  return images;
}

// The user no longer owns or may no longer write the folder.
void TakeAway(const fs::path& folder) {
  if (::geteuid() == 0)
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  else
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
}

mode_t Mode(const fs::path& p) {
  struct stat info {};
  EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
  return info.st_mode & 07777;
}

TEST(RunFolder, BesideTheEditorOnlyWhenThatIsTheUsersOwnElsePrivateInTheCache) {
  enum class Setup { Own, NotOwn, NotOwnStaleCacheFolder, NotOwnNoCache, LinkInPlace, LinkedCache };
  const struct {
    const char* what;
    Setup setup;
    bool beside, ok;
  } cases[] = {
      {"the editor's own folder", Setup::Own, true, true},
      {"another's folder", Setup::NotOwn, false, true},
      {"an open run folder in the cache is made private", Setup::NotOwnStaleCacheFolder, false, true},
      {"no cache folder", Setup::NotOwnNoCache, false, false},
      {"a link put in the run folder's place", Setup::LinkInPlace, true, false},
      {"a link put in the private run folder's place", Setup::LinkedCache, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Places places;
    const fs::path elsewhere = places.Root() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::path cache = places.Cache();
    if (c.setup == Setup::NotOwnStaleCacheFolder) {
      fs::create_directories(cache / kRunFolderName);
      fs::permissions(cache / kRunFolderName, fs::perms(0777));
    }
    if (c.setup == Setup::LinkInPlace) fs::create_directory_symlink(elsewhere, places.Run());
    if (c.setup == Setup::LinkedCache) {
      fs::create_directories(cache);
      fs::create_directory_symlink(elsewhere, cache / kRunFolderName);
    }
    if (c.setup == Setup::NotOwnNoCache) cache.clear();
    if (c.setup != Setup::Own && c.setup != Setup::LinkInPlace) TakeAway(places.Editor());

    std::string error;
    const auto folder = PrepareRunFolder(places.Editor(), cache, error);
    // Given back, so that the temporary folder can be removed.
    ASSERT_EQ(::chown(places.Editor().c_str(), ::geteuid(), ::getegid()), 0);
    fs::permissions(places.Editor(), fs::perms(0755));
    ASSERT_EQ(folder.has_value(), c.ok) << error;
    EXPECT_EQ(error.empty(), c.ok);
    if (!c.ok) {
      EXPECT_TRUE(fs::is_empty(elsewhere));
      continue;
    }
    EXPECT_EQ(*folder, (c.beside ? places.Editor() : cache) / kRunFolderName);
    EXPECT_TRUE(IsOwnWritableFolder(*folder));
    if (!c.beside) {
      EXPECT_EQ(Mode(*folder), 0700u);
    }
    EXPECT_FALSE(fs::exists(places.Run()) && !c.beside);
  }
}

// The editor's folder as the user who runs the editor sees it: in a child
// that runs as an ordinary user (the superuser may write a folder whatever
// its mode), over folders made that user's. Only a real folder of the
// user's own that the user may write takes the run folder; a read-only one
// sends it to a private folder in the cache.
TEST(RunFolder, OnlyAWritableFolderOfTheUsersOwnTakesTheRunFolder) {
  QTemporaryDir root;
  const fs::path base = root.path().toStdString();
  const bool superuser = ::geteuid() == 0;
  const uid_t user = superuser ? 65534 : ::geteuid();  // the user DropPrivileges becomes
  const gid_t group = superuser ? 65534 : ::getegid();
  fs::permissions(base, fs::perms(0755));
  const auto make = [&](const char* name, mode_t mode) {
    const fs::path p = base / name;
    fs::create_directory(p);
    EXPECT_EQ(::chown(p.c_str(), user, group), 0);
    EXPECT_EQ(::chmod(p.c_str(), mode), 0);
  };
  make("open", 0755);
  make("read-only", 0555);
  make("cache", 0755);
  fs::create_directory_symlink(base / "open", base / "link");
  ASSERT_TRUE(WriteFileChecked(base / "file", "x"));
  ASSERT_EQ(::chown((base / "file").c_str(), user, group), 0);

  const std::string seen = RunInChild([&] {
    if (!DropPrivileges()) return std::string("cannot become an ordinary user");
    std::string text;
    for (const char* name : {"open", "read-only", "link", "file", "missing"})
      text += std::string(name) + (IsOwnWritableFolder(base / name) ? " writable\n" : " not\n");
    std::string error;
    const auto folder = PrepareRunFolder(base / "read-only", base / "cache", error);
    text += "run folder: " + (folder ? folder->string() + " " + std::to_string(Mode(*folder)) : error);
    return text;
  });
  EXPECT_EQ(seen, "open writable\nread-only not\nlink not\nfile not\nmissing not\nrun folder: " +
                      (base / "cache" / kRunFolderName).string() + " " + std::to_string(0700));
  EXPECT_FALSE(fs::exists(base / "read-only" / kRunFolderName));
}

// The bar counts the sprites and 24; each step of the build begins by
// asking it. A cancel ends the run there, silently, leaving what was written
// so far; a cancel inside the data writer removes the three files, and the
// folder unless a log of an earlier game is left in it.
TEST(GameRun, ACancelAtEveryStepStartsNothingAndCleansUpOnlyAfterTheDataWriter) {
  const ProjectModel game = SmallGame();
  const DefaultImages images = Images();
  CancelAt never(-1);
  {
    Places places;
    Messages messages;
    Recorder launcher;
    launcher.startsOk = true;
    GameRun(places.Get(), messages, launcher, launcher.Hooks()).Run(game, images, never);
    EXPECT_EQ(never.text, "Build...");
    EXPECT_EQ(never.total, 1 + 24) << "one sprite";
    // Twelve of the run's own, and the data writer's: the header, the
    // sprite count, the sprite, the object, the objects' end, the layer,
    // the layers' end, the eight skins and the last.
    EXPECT_EQ(never.steps, 12 + 16);
    EXPECT_EQ(never.starts, 1);
    EXPECT_GE(never.finishes, 1);
  }
  // Steps: 0 the copy; 1 the script begun, 2 its body, 3 its header and
  // writing, 4 its end; 5 the data file begun, 6 its build; then the data
  // writer's own steps; then five before the game.
  const int last = never.steps - 1;
  const struct {
    std::vector<int> steps;
    bool program, script, data, folder;
  } cases[] = {
      {{0}, false, false, false, true},           {{1, 2, 3}, true, false, false, true},
      {{4, 5, 6}, true, true, false, true},       {{7, 8, last - 5}, false, false, false, false},
      {{last - 4, last}, true, true, true, true},
  };
  for (const auto& c : cases)
    for (const int step : c.steps)
      for (const bool oldLog : {false, true}) {
        SCOPED_TRACE("cancel at step " + std::to_string(step) + (oldLog ? " with an old log" : ""));
        Places places;
        fs::create_directories(places.Run());
        if (oldLog) {
          ASSERT_TRUE(WriteFileChecked(places.Run() / "log.log", "old"));
        }
        Messages messages;
        Recorder launcher;
        CancelAt cancel(step);
        const GameRunOutcome outcome =
            GameRun(places.Get(), messages, launcher, launcher.Hooks()).Run(game, images, cancel);
        EXPECT_EQ(outcome.status, GameRunOutcome::Status::Cancelled);
        EXPECT_EQ(cancel.steps, step + 1);
        EXPECT_GE(cancel.finishes, 1) << "the dialog goes";
        EXPECT_TRUE(launcher.events.empty());
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(fs::exists(places.Run()), c.folder || oldLog);
        EXPECT_EQ(fs::exists(places.Run() / kRunProgramName), c.program);
        EXPECT_EQ(fs::exists(places.Run() / "main.script"), c.script);
        EXPECT_EQ(fs::exists(places.Run() / "data"), c.data);
      }
}

// A missing player, a failed copy or a failed write is reported and nothing
// is started, least of all a "run.exe" left by an earlier run.
TEST(GameRun, FailuresAreReportedAndNothingIsStarted) {
  ProjectModel tooBig = SmallGame();
  AddSprite(tooBig, "long", std::vector<QImage>(65536, Filled(1, 1, Qt::red)));
  enum class Setup {
    NoPlayer,
    PlayerIsAFolder,
    ProgramBlocked,
    ScriptBlocked,
    DataBlocked,
    Refused,
    LinkedRunFolder,
    NoStart
  };
  const struct {
    const char* what;
    Setup setup;
    const char* message;
    bool programLeft;  // the fresh copy stays when only a later file failed
  } cases[] = {
      {"no player beside the editor", Setup::NoPlayer, "Cannot find the player ", false},
      {"the player is a folder", Setup::PlayerIsAFolder, "Cannot find the player ", false},
      {"run.exe cannot be replaced", Setup::ProgramBlocked, "Cannot copy the player to ", false},
      {"main.script cannot be written", Setup::ScriptBlocked, "Cannot write ", true},
      {"data cannot be written", Setup::DataBlocked, "Cannot write ", false},
      {"too many frames for the data file", Setup::Refused, "long", false},
      {"the run folder is a link", Setup::LinkedRunFolder, "Cannot use the run folder ", false},
      {"the player does not start", Setup::NoStart, "Cannot start ", true},
  };
  const DefaultImages images = Images();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Places places;
    const fs::path run = places.Run();
    if (c.setup == Setup::LinkedRunFolder) {
      fs::create_directories(places.Root() / "elsewhere");
      fs::create_directory_symlink(places.Root() / "elsewhere", run);
    } else {
      fs::create_directories(run);
      ASSERT_TRUE(WriteFileChecked(run / kRunProgramName, "stale"));
    }
    if (c.setup == Setup::NoPlayer) fs::remove(places.Editor() / kPlayerName);
    if (c.setup == Setup::PlayerIsAFolder) {
      fs::remove(places.Editor() / kPlayerName);
      fs::create_directories(places.Editor() / kPlayerName / "x");
    }
    const auto block = [&](const char* name) {
      fs::remove(run / name);
      fs::create_directories(run / name / "x");
    };
    if (c.setup == Setup::ProgramBlocked) block(kRunProgramName);
    if (c.setup == Setup::ScriptBlocked) block("main.script");
    if (c.setup == Setup::DataBlocked) block("data");

    Messages messages;
    Recorder launcher;
    launcher.startsOk = c.setup != Setup::NoStart;
    CancelAt never(-1);
    const GameRunOutcome outcome = GameRun(places.Get(), messages, launcher, launcher.Hooks())
                                       .Run(c.setup == Setup::Refused ? tooBig : SmallGame(), images, never);
    EXPECT_EQ(outcome.status, GameRunOutcome::Status::Failed);
    EXPECT_GE(never.finishes, 1) << "the dialog goes";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find(c.message), std::string::npos) << messages.shown[0];
    if (c.setup == Setup::NoStart) {
      EXPECT_EQ(launcher.events, (std::vector<std::string>{"hide", "run run.exe", "show"}));
      continue;
    }
    EXPECT_TRUE(launcher.events.empty());
    EXPECT_EQ(ReadFileBytes(run / kRunProgramName) == ReadFileBytes(ORVPLAYER_PATH), c.programLeft);
    EXPECT_NE(ReadFileBytes(run / kRunProgramName), "stale");
    EXPECT_FALSE(fs::is_regular_file(run / "main.script"));
    EXPECT_FALSE(fs::is_regular_file(run / "data"));
    if (c.setup == Setup::LinkedRunFolder) {
      EXPECT_TRUE(fs::is_empty(places.Root() / "elsewhere"));
    }
  }
}

// A game whose names its script could not declare is refused, the item
// named by a bounded prefix of its name, before the player starts and before
// the script is made: the writer takes none of its steps, and no main script
// or data file is left.
TEST(GameRun, ANameTheScriptCannotDeclareIsRefusedByName) {
  std::string expression = "a";
  while (expression.size() < (std::size_t{4} << 20)) expression += "+a";
  const std::string intro = "The name of the ";
  const std::string notAName =
      " cannot stand in the game's script: it is not a name of the script language (a letter or _, then "
      "letters, digits and _).";
  const std::string keyword = " cannot stand in the game's script: it is a word of the script language.";
  const struct {
    const char* what;
    std::function<void(ProjectModel&)> add;
    std::string message;
  } cases[] = {
      {"an object named as an expression", [](ProjectModel& m) { AddObject(m, "a+a"); },
       intro + "object a+a" + notAName},
      {"an object's name of 4 MiB of an expression", [&](ProjectModel& m) { AddObject(m, expression); },
       intro + "object " + expression.substr(0, 64) + "..." + notAName},
      {"an object named after a keyword", [](ProjectModel& m) { AddObject(m, "while"); },
       intro + "object while" + keyword},
      {"an object without a name", [](ProjectModel& m) { AddObject(m, ""); },
       intro + "object at row 2 cannot stand in the game's script: it is empty."},
      {"an object's name of 254 characters", [](ProjectModel& m) { AddObject(m, std::string(254, 'o')); },
       intro + "object " + std::string(64, 'o') +
           "... cannot stand in the game's script: its 254 characters are more than the script takes "
           "there (253)."},
      {"a script named with a blank", [](ProjectModel& m) { AddScript(m, "my script", "x = 1;"); },
       intro + "script my script" + notAName},
      {"a script named after a keyword", [](ProjectModel& m) { AddScript(m, "if"); },
       intro + "script if" + keyword},
      {"a script's name of 256 characters", [](ProjectModel& m) { AddScript(m, std::string(256, 's')); },
       intro + "script " + std::string(64, 's') +
           "... cannot stand in the game's script: its 256 characters are more than the script takes "
           "there (255)."},
      {"a static variable named with a line break",
       [](ProjectModel& m) {
         SetStatics(m, {{"speed", "4"}, {"two\nlines", "1"}});
       },
       intro + "static variable two\nlines" + notAName},
  };
  const DefaultImages images = Images();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Places places;
    ProjectModel game = SmallGame();
    c.add(game);
    Messages messages;
    Recorder launcher;
    CancelAt never(-1);
    const GameRunOutcome outcome =
        GameRun(places.Get(), messages, launcher, launcher.Hooks()).Run(game, images, never);
    EXPECT_EQ(outcome.status, GameRunOutcome::Status::Failed);
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    EXPECT_TRUE(launcher.events.empty()) << "the player never starts";
    EXPECT_EQ(never.steps, 1) << "only the copy's step: the script is never made";
    EXPECT_FALSE(fs::exists(places.Run() / "main.script"));
    EXPECT_FALSE(fs::exists(places.Run() / "data"));
  }
}

// The run as the editor makes it: the run folder holds the player, the
// main script (header first, with the object globals that only the body
// generation collects) and the data file; the window is hidden while the
// real player plays the project's layer and shown again after it ended.
TEST(GameRun, ARunThroughTheRealPlayer) {
  ::setenv("ORV_MAX_FRAMES", "3", 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Places places;
  const ProjectModel game = SmallGame();
  const DefaultImages images = Images();
  Messages messages;
  ProcessLauncher real;
  std::vector<std::string> events;
  struct Watch final : PlayerLauncher {
    Watch(PlayerLauncher& real, std::vector<std::string>& events) : real(real), events(events) {}
    std::optional<PlayerEnd> RunAndWait(const fs::path& program) override {
      events.push_back("start " + program.string());
      const std::optional<PlayerEnd> end = real.RunAndWait(program);
      events.push_back(!end                                       ? "not started"
                       : end->signal == 0 && end->exitStatus == 0 ? "ended"
                                                                  : "broke off");
      return end;
    }
    PlayerLauncher& real;
    std::vector<std::string>& events;
  } watch(real, events);
  CancelAt never(-1);
  const GameRunOutcome outcome =
      GameRun(places.Get(), messages, watch,
              {[&] { events.push_back("hide"); }, [&] { events.push_back("show"); }})
          .Run(game, images, never);
  ASSERT_EQ(outcome.status, GameRunOutcome::Status::Played);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(outcome.replacedImages.empty());
  const fs::path run = places.Run();
  EXPECT_EQ(outcome.folder, run);
  EXPECT_EQ(events,
            (std::vector<std::string>{"hide", "start " + (run / kRunProgramName).string(), "ended", "show"}));

  EXPECT_EQ(ReadFileBytes(run / kRunProgramName), ReadFileBytes(ORVPLAYER_PATH));
  MainScriptGenerator generator;
  const std::string expected = MainScriptText(generator, game);
  const std::string script = ReadFileBytes(run / "main.script").value_or("");
  const auto afterStamp = [](const std::string& s) { return s.substr(std::min(s.find('\n'), s.size())); };
  EXPECT_EQ(afterStamp(script), afterStamp(expected));
  EXPECT_NE(script.find("var g_walker = 0;"), std::string::npos);
  NoProgress none;
  EXPECT_EQ(ReadFileBytes(run / "data"), Joined(WriteGameData(game, ValidateGameImages(images), none).bytes));

  const std::string log = ReadFileBytes(run / "log.log").value_or("");
  EXPECT_NE(log.find("Layer: level (object count: 1)"), std::string::npos) << log;
  EXPECT_NE(log.find("The End."), std::string::npos) << log;
}

// A player that breaks off is reported with how it ended and where its run
// folder is, unless it told why itself: in its log, of a script that did
// not load, or in its own box for an error it could not go on after (its
// status for that box, and the last line of its log saying the box was
// shown). One that ends well is not reported. A log that an earlier run
// left in the folder says nothing of this run.
TEST(GameRun, APlayerThatBreaksOffIsReportedWithHowItEndedUnlessItToldWhy) {
  using Status = GameRunOutcome::Status;
  const std::string started = "Orvane Started...\n\nversion: 1.4.0\nScript system initiating ok.\n";
  const std::string boxShown = started + "Error box shown: Orvane exception\n";
  const std::string cannotLoad = "Orvane Started...\nCannot load script 'main.script'.\n";
  const std::string shutDown = started + "\nFinishing...\nThe End.\n";
  std::string longGame = started;
  for (int i = 0; i < 3000; ++i) longGame += "\nSprite count: " + std::to_string(i) + "\n";
  const std::string signal11 = "The game ended unexpectedly: the player was stopped by signal 11 (SIGSEGV).";
  const std::string status1 = "The game ended unexpectedly: the player ended with exit status 1.";
  const std::string status3 = "The game ended unexpectedly: the player ended with exit status 3.";
  const std::string notLoaded = "The game did not start: the player could not load its script.";
  const std::nullopt_t none = std::nullopt;
  const struct {
    const char* what;
    PlayerEnd end;
    std::optional<std::string> log;  // what the player writes; none: it wrote nothing
    std::optional<std::string> earlierLog;
    Status status;
    std::optional<std::string> message;  // before the run folder's line
  } cases[] = {
      {"a crash", {0, SIGSEGV}, "", none, Status::Crashed, signal11},
      {"killed",
       {0, SIGKILL},
       started,
       none,
       Status::Crashed,
       "The game ended unexpectedly: the player was stopped by signal 9 (SIGKILL)."},
      {"a failing status", {3, 0}, started, none, Status::Crashed, status3},
      {"a good end", {0, 0}, shutDown, none, Status::Played, none},
      {"its own box, then its status", {1, 0}, boxShown, none, Status::ToldByPlayer, none},
      {"its own box after a long game",
       {1, 0},
       longGame + "Error box shown: Std exception\n",
       none,
       Status::ToldByPlayer,
       none},
      {"that status without the box's line", {1, 0}, started, none, Status::Crashed, status1},
      {"another status after the box's line", {3, 0}, boxShown, none, Status::Crashed, status3},
      {"a crash after the box's line", {0, SIGSEGV}, boxShown, none, Status::Crashed, signal11},
      {"that status without a log", {1, 0}, none, none, Status::Crashed, status1},
      {"that status without a log, an earlier run's box left in its log",
       {1, 0},
       none,
       boxShown,
       Status::Crashed,
       status1},
      {"a crash without a log, an earlier run's script failure left",
       {0, SIGSEGV},
       none,
       cannotLoad,
       Status::Crashed,
       signal11},
      {"a good end without a log, an earlier run's script failure left",
       {0, 0},
       none,
       cannotLoad,
       Status::Played,
       none},
      {"a crash after the log told why", {0, SIGSEGV}, cannotLoad, none, Status::ScriptFailed, notLoaded},
      {"a status after the log told why", {1, 0}, cannotLoad, none, Status::ScriptFailed, notLoaded},
  };
  const ProjectModel game = SmallGame();
  const DefaultImages images = Images();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Places places;
    if (c.earlierLog) {
      fs::create_directories(places.Run());
      ASSERT_TRUE(WriteFileChecked(places.Run() / "log.log", *c.earlierLog));
    }
    Messages messages;
    Recorder launcher;
    launcher.end = c.end;
    launcher.log = c.log;
    CancelAt never(-1);
    const GameRunOutcome outcome =
        GameRun(places.Get(), messages, launcher, launcher.Hooks()).Run(game, images, never);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(launcher.events, (std::vector<std::string>{"hide", "run run.exe", "show"}));
    const std::vector<std::string> said =
        c.message ? std::vector<std::string>{*c.message + "\nRun folder: " + places.Run().string()}
                  : std::vector<std::string>{};
    EXPECT_EQ(messages.shown, said);
  }
}

// The compiler's records name lines of "main.script"; each is told where the
// person wrote the line, with the file's line after it. Records of any other
// form, and lines that the generator wrote itself, are left as they are.
TEST(GameRun, CompilerRecordsAreToldWhereThePersonWroteTheLine) {
  ProjectModel game = SmallGame();
  SetStatics(game, {{"speed", "4"}});
  AddScript(game, "init", "a = 1;\nb = 2;");
  MainScriptGenerator generator;
  const std::vector<std::string> lines = ScriptLines(MainScriptText(generator, game));
  const auto lineOf = [&](const std::string& text) {
    return std::to_string(std::find(lines.begin(), lines.end(), text) - lines.begin() + 1);
  };
  const std::string b = lineOf("b = 2;"), speed = lineOf("var speed = 4;"), walker = lineOf("object walker{");
  const std::string title = lineOf("var title = \"Orvane\";\r");
  const struct {
    std::string record, told;
  } cases[] = {
      {"main.script, line " + b + ": parse error",
       "script init, line 2: parse error (main.script, line " + b + ")"},
      {"main.script, line " + speed + ": unknown name 'x'",
       "static variable speed: unknown name 'x' (main.script, line " + speed + ")"},
      {"main.script, line " + walker + ": parse error",
       "object walker: parse error (main.script, line " + walker + ")"},
      {"main.script, line " + title + ": parse error", "main.script, line " + title + ": parse error"},
      {"main.script, line 99999: parse error", "main.script, line 99999: parse error"},
      {"main.script, line x" + b + ": parse error", "main.script, line x" + b + ": parse error"},
      {"main.script, line " + b + "x: parse error", "main.script, line " + b + "x: parse error"},
      {"main.script, line 99999999999999999999: parse error",
       "main.script, line 99999999999999999999: parse error"},
      {"other.script, line " + b + ": parse error", "other.script, line " + b + ": parse error"},
      {"main.script, line " + b, "main.script, line " + b},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    QTemporaryDir run;
    ASSERT_TRUE(WriteFileChecked(
        fs::path(run.path().toStdString()) / "log.log",
        "Orvane Started...\nScript error: " + c.record + "\r\nCannot load script 'main.script'.\n"));
    EXPECT_EQ(ScriptLoadFailure(run.path().toStdString(), generator.Lines()),
              "The game did not start: its script does not compile.\n" + c.told);
  }
}

}  // namespace
}  // namespace ORV
