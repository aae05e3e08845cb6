#include "core/WindowWin.h"
#include "EngineFixture.h"
#include "content/tests/GameDataWriter.h"
#include "core/Input.h"
#include "base/tests/TempFolder.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

namespace {

// A game data file without sprites, objects or layers: the game runs frames
// of nothing.
std::string EmptyGameData() {
  const std::vector<uint8_t> bytes = WriteGameData(GameData{}).bytes;
  return std::string(bytes.begin(), bytes.end());
}

// The reader's lines for that file.
const char* const kEmptyGameDataLines =
    "\nSprite count: 0\n\nObject count: 0\n\nLayer count: 0\n\nOther: 9\n";

// How a started player ended.
struct PlayerEnd {
  int exitStatus = -1;  // when it ended by itself
  int signal = 0;       // the signal that ended it
  bool hung = false;    // still running after the wait's limit; then killed
};

// Only a program that would otherwise never end reaches this.
constexpr std::chrono::seconds kHangLimit{120};
// For a player that ends at once, or within the deadline after a signal
// (QuitSignal.h): it does so in a few seconds here, under the sanitizers
// too; a minute leaves room for a machine loaded many times over, and a
// player that waits on anything (a box nobody sees, a display that never
// answers) goes past it.
constexpr std::chrono::seconds kPromptLimit{60};

// The real program, copied (not linked: it finds its files through
// /proc/self/exe) into a folder of its own and run headless there.
class PlayerRun {
 public:
  PlayerRun() { std::filesystem::copy_file(ORVPLAYER_PATH, dir.Path() + "run.exe"); }
  // Runs it with the extra environment; gives the exit code.
  int Run(const std::string& environment = "") {
    const std::string command = "cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + environment +
                                " '" + dir.Path() + "run.exe' 2>'" + dir.Path() + "stderr.txt'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Starts it with this environment on top of the test's own, from which
  // SDL's variables and those that name a display are left out; its
  // standard error goes to stderr.txt. The process id, or 0.
  pid_t Start(const std::vector<std::string>& environment) {
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e), name = nameOf(entry);
      const bool given = std::any_of(environment.begin(), environment.end(),
                                     [&](const std::string& mine) { return nameOf(mine) == name; });
      if (!given && name.rfind("SDL_", 0) != 0 && name != "DISPLAY" && name != "WAYLAND_DISPLAY" &&
          name != "XDG_RUNTIME_DIR")
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = dir.Path() + "run.exe", errors = dir.Path() + "stderr.txt";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Every signal as a fresh start has it, whatever the test was started
    // with (a shell's background job ignores SIGINT).
    posix_spawnattr_t fresh;
    posix_spawnattr_init(&fresh);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&fresh, &all);
    posix_spawnattr_setsigmask(&fresh, &none);
    posix_spawnattr_setflags(&fresh, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &fresh, argv, envp.data());
    posix_spawnattr_destroy(&fresh);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
  }
  // Waits until the started program has ended, `patience` at most.
  static PlayerEnd Wait(pid_t pid, std::chrono::seconds patience = kHangLimit) {
    PlayerEnd end;
    int status = 0;
    const auto limit = std::chrono::steady_clock::now() + patience;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > limit) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        end.hung = true;
        return end;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) end.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
  }
  // Waits until the log holds `text`; false when the program ended first.
  bool WaitForLog(pid_t pid, const std::string& text) {
    const auto limit = std::chrono::steady_clock::now() + kHangLimit;
    while (dir.Read("log.log").find(text) == std::string::npos) {
      if (waitpid(pid, nullptr, WNOHANG) != 0 || std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  TempFolder dir;
};

// The text as a regular expression that matches it alone.
std::string Literally(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// The start-up lines every run begins with.
const char* const kStartupLines =
    "Orvane Started...\n\n"
    "version: 1.4.0\n"
    "Date: \\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d:\\d\\d\n\n"
    "System: Linux\\([^)\n]+\\)\n"
    "Detecting CPU, found: [^\n]+\n\n"
    "Memory: \\d+K total, \\d+K free\n\n";

void ExpectLog(const std::string& log, const std::string& rest) {
  EXPECT_TRUE(std::regex_match(log, std::regex(std::string(kStartupLines) + rest))) << log;
}

const char* const kCannotLoad =
    "Script system initiating\\.\\.\\.\n"
    "Cannot load script 'main\\.script'\\.\n"
    "\nFinishing\\.\\.\\.\n"
    "The End\\.\n";

// A script that does not compile: the compiler's records (script, line,
// what), then the same end.
std::string CompileFailed(const std::string& records) {
  return "Script system initiating\\.\\.\\.\n" + records +
         "Cannot load script 'main\\.script'\\.\n"
         "\nFinishing\\.\\.\\.\n"
         "The End\\.\n";
}

}  // namespace

TEST(PlayerProgram, MissingScriptIsLoggedAndEndsInOrder) {
  PlayerRun player;
  EXPECT_EQ(player.Run(), 0);
  ExpectLog(player.dir.Read("log.log"), kCannotLoad);
  EXPECT_EQ(player.dir.Read("stderr.txt"), "");
}

TEST(PlayerProgram, ScriptThatDoesNotCompileIsLoggedTheSameWay) {
  PlayerRun player;
  player.dir.Write("main.script", "var width = 320;\nbroken( {\n");
  EXPECT_EQ(player.Run(), 0);
  ExpectLog(player.dir.Read("log.log"), CompileFailed("Script error: main\\.script, line [23]: [^\n]+\n"));
}

// A folder by the script's name opens on this system but reads nothing; it
// is no script either.
TEST(PlayerProgram, AFolderNamedLikeTheScriptIsNoScript) {
  PlayerRun player;
  std::filesystem::create_directory(player.dir.Path() + "main.script");
  EXPECT_EQ(player.Run(), 0);
  ExpectLog(player.dir.Read("log.log"), kCannotLoad);
}

// The language's "error" box for an OnInit that does not compile is the
// player's box (standard error without a display); the script then fails,
// and the log says where and why.
TEST(PlayerProgram, AnOnInitThatDoesNotCompileShowsTheErrorBox) {
  PlayerRun player;
  player.dir.Write("main.script", "object Ball {\r\n OnInit() { x = nothing_here }\r\n OnRun() { }\r\n}\r\n");
  EXPECT_EQ(player.Run(), 0);
  EXPECT_EQ(player.dir.Read("stderr.txt"), "Error\nerror\n");
  ExpectLog(player.dir.Read("log.log"),
            CompileFailed("Script error: main\\.script, line 2: unknown name 'nothing_here'\n"));
}

TEST(PlayerProgram, AGoodScriptOpensTheWindowRunsFramesAndEndsInOrder) {
  PlayerRun player;
  player.dir.Write("main.script",
                   "var title = \"100% %s game\";\r\nvar width = 320;\r\nvar height = 200;\r\n"
                   "var max_fps = 1000;\r\n");
  player.dir.Write("data", EmptyGameData());
  EXPECT_EQ(player.Run("ORV_MAX_FRAMES=3"), 0);
  ExpectLog(player.dir.Read("log.log"),
            "Script system initiating\\.\\.\\.\n"
            "Script system initiating ok\\.\n"
            "D3D Driver: [^\n]*\n(?:[^\n]*\n)*?"  // the renderer's own lines
            "sound initiating\\.\\.\\.\n"
            "Sound system initiating ok\\.\n"
            "Init done\\.\n\n" +
                std::string(kEmptyGameDataLines) +
                "\nFinishing\\.\\.\\.\n"
                "The End\\.\n");
  EXPECT_EQ(player.dir.Read("stderr.txt"), "");
}

TEST(PlayerProgram, TheSecondRunsLogHoldsOnlyItsOwnLines) {
  PlayerRun player;
  ASSERT_EQ(player.Run(), 0);
  ASSERT_EQ(player.Run(), 0);
  ExpectLog(player.dir.Read("log.log"), kCannotLoad);
}

TEST(PlayerProgram, AnUnwritableLogIsReportedAndTheGameStillStarts) {
  PlayerRun player;
  std::filesystem::create_directory(player.dir.Path() + "log.log");
  player.dir.Write("main.script", "var max_fps = 30;\r\n");
  EXPECT_EQ(player.Run("ORV_MAX_FRAMES=2"), 0);
  EXPECT_EQ(player.dir.Read("stderr.txt"), "Error\nCannot create file log.log\n");
}

const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// SIGINT, SIGTERM and SIGHUP close the game as its window's close button
// does: the frame loop ends and the engine shuts down in order.
class PlayerSignal : public testing::TestWithParam<int> {};

TEST_P(PlayerSignal, EndsTheGameInOrder) {
  PlayerRun player;
  player.dir.Write("main.script", "var max_fps = 30;\r\n");
  player.dir.Write("data", EmptyGameData());
  const pid_t pid = player.Start(kHeadless);
  ASSERT_NE(pid, 0);
  // Signals are the game's once its window is up; the data file is read.
  ASSERT_TRUE(player.WaitForLog(pid, "Other: 9"));
  kill(pid, GetParam());
  const PlayerEnd end = PlayerRun::Wait(pid);
  ASSERT_FALSE(end.hung);
  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.exitStatus, 0);
  const std::string log = player.dir.Read("log.log");
  const std::string last = "Other: 9\n\nFinishing...\nThe End.\n";
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(log.substr(log.size() - last.size()), last);
}

// A script that never returns (an object's draw event that loops for
// good) never lets the frame loop take the quit: the signal ends the
// player all the same, as its default action does, so whoever started it
// sees the signal. The script's last line is the log's last.
TEST_P(PlayerSignal, EndsAScriptThatNeverReturns) {
  PlayerRun player;
  player.dir.Write("main.script",
                   "var max_fps = 30;\r\n"
                   "object Spin { OnDraw() { image_load(\"spinning\") while (1) { } } }\r\n");
  GameData data;
  data.objects = {{"Spin", -1, 0}};
  data.layers.push_back({"level", {{0, 10, 10}}});
  const std::vector<uint8_t> bytes = WriteGameData(data).bytes;
  player.dir.Write("data", std::string(bytes.begin(), bytes.end()));
  const pid_t pid = player.Start(kHeadless);
  ASSERT_NE(pid, 0);
  const std::string marker = "Error: LoadImageFromFile - 1: spinning\n";
  ASSERT_TRUE(player.WaitForLog(pid, marker)) << player.dir.Read("log.log");
  kill(pid, GetParam());
  const PlayerEnd end = PlayerRun::Wait(pid);
  EXPECT_FALSE(end.hung) << "the player did not end";
  EXPECT_EQ(end.signal, GetParam());
  EXPECT_TRUE(player.dir.Read("log.log").ends_with(marker)) << player.dir.Read("log.log");
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));

// A loopback TCP port that the test holds bound (and owns the socket of),
// as DISPLAY names it: the port lies above X's first port, 6000, so a
// display number names it, and no free display number is needed. Nothing
// answers there unless the test listens.
class HeldPort {
 public:
  HeldPort() : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socket_ >= 0 && bind(socket_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
        ntohs(address.sin_port) > 6000)
      display_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000);
  }
  ~HeldPort() {
    if (socket_ >= 0) close(socket_);
  }
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;
  int Socket() const { return socket_; }
  // Empty when no such port could be had.
  const std::string& Display() const { return display_; }

 private:
  int socket_;
  std::string display_;
};

// Whether `fd` has something to read within kPromptLimit.
bool ReadableSoon(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, int(std::chrono::milliseconds(kPromptLimit).count())) == 1;
}

// Where the player waits for good.
enum class Waits { OnASilentDisplay, OnAPipeNobodyWrites };

struct WaitCase {
  const char* name;
  Waits where;
};

class PlayerWaitingInACall : public testing::TestWithParam<WaitCase> {};

// A player that waits in a call that goes on waiting when a signal
// interrupts it: at start-up on a display that takes its connection and
// never answers (a port the test listens on and reads from), or on a pipe
// named as a script to compile that nobody opens to write. One SIGTERM
// ends it, by that signal, once the deadline has passed.
TEST_P(PlayerWaitingInACall, OneSigtermEndsIt) {
  PlayerRun player;
  std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + player.dir.Path()};
  pid_t pid = 0;
  if (GetParam().where == Waits::OnASilentDisplay) {
    player.dir.Write("main.script", "var max_fps = 30;\r\n");
    const HeldPort port;
    ASSERT_FALSE(port.Display().empty()) << "no loopback port above 6000";
    ASSERT_EQ(listen(port.Socket(), 4), 0);
    environment.push_back("DISPLAY=" + port.Display());
    pid = player.Start(environment);
    ASSERT_NE(pid, 0);
    // The player has connected and sent its greeting: it waits for the answer.
    ASSERT_TRUE(ReadableSoon(port.Socket())) << "the player did not connect";
    const int connection = accept4(port.Socket(), nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(connection, 0);
    const bool greeted = ReadableSoon(connection);
    kill(pid, SIGTERM);
    const PlayerEnd end = PlayerRun::Wait(pid, kPromptLimit);
    close(connection);
    EXPECT_TRUE(greeted);
    EXPECT_FALSE(end.hung) << "the player did not end";
    EXPECT_EQ(end.signal, SIGTERM);
    return;
  }
  const std::string pipe = player.dir.Path() + "pipe.script";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  player.dir.Write("main.script",
                   "var max_fps = 30;\r\n"
                   "object Wait { OnDraw() { image_load(\"waiting\") compile_file(\"" +
                       pipe + "\", \"piped\") } }\r\n");
  GameData data;
  data.objects = {{"Wait", -1, 0}};
  data.layers.push_back({"level", {{0, 10, 10}}});
  const std::vector<uint8_t> bytes = WriteGameData(data).bytes;
  player.dir.Write("data", std::string(bytes.begin(), bytes.end()));
  environment.push_back("SDL_VIDEODRIVER=dummy");
  pid = player.Start(environment);
  ASSERT_NE(pid, 0);
  const std::string marker = "Error: LoadImageFromFile - 1: waiting\n";
  ASSERT_TRUE(player.WaitForLog(pid, marker)) << player.dir.Read("log.log");
  kill(pid, SIGTERM);
  const PlayerEnd end = PlayerRun::Wait(pid, kPromptLimit);
  EXPECT_FALSE(end.hung) << "the player did not end";
  EXPECT_EQ(end.signal, SIGTERM);
  EXPECT_TRUE(player.dir.Read("log.log").ends_with(marker)) << player.dir.Read("log.log");
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerWaitingInACall,
                         testing::Values(WaitCase{"onASilentDisplay", Waits::OnASilentDisplay},
                                         WaitCase{"onAPipeNobodyWrites", Waits::OnAPipeNobodyWrites}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a display is: SDL's dummy driver; none named; one named that no
// server answers (a port on this machine that the test holds bound and
// never listens on, so no server can be there).
enum class Display { DummyDriver, NoneNamed, Gone };

struct FatalCase {
  const char* name;
  Display display;
};

class PlayerFatal : public testing::TestWithParam<FatalCase> {};

// An Exception ends the program at once, without the shut-down (so nothing
// is freed either), with exit code 1. No box can be shown without a
// display: its caption and text go to standard error and to the log, whose
// last line then is no "Error box shown" (nobody saw a box), and the player
// ends at once however the display is missing.
TEST_P(PlayerFatal, WithoutADisplayTheErrorGoesToStandardErrorAndTheLogAndNoBoxIsClaimed) {
  PlayerRun player;
  player.dir.Write("main.script", "var width = 100000; var height = 100000; var max_fps = 30;\r\n");
  std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",
                                          "XDG_RUNTIME_DIR=" + player.dir.Path()};
  const HeldPort held;
  switch (GetParam().display) {
    case Display::DummyDriver:
      environment.push_back("SDL_VIDEODRIVER=dummy");
      break;
    case Display::NoneNamed:
      break;
    case Display::Gone:
      ASSERT_FALSE(held.Display().empty()) << "no loopback port above 6000";
      environment.push_back("DISPLAY=" + held.Display());
      break;
  }
  const pid_t pid = player.Start(environment);
  ASSERT_NE(pid, 0);
  const PlayerEnd end = PlayerRun::Wait(pid, kPromptLimit);
  ASSERT_FALSE(end.hung) << "the player did not end at once";
  EXPECT_EQ(end.exitStatus, 1);
  const std::string box =
      "Orvane exception\nFile: '.\\Core\\WindowWin'\nFunction: 'Window::Create'\n"
      "Line: 64'\nError: 'Can't create window'\n";
  EXPECT_TRUE(player.dir.Read("stderr.txt").ends_with(box)) << player.dir.Read("stderr.txt");
  ExpectLog(player.dir.Read("log.log"),
            "Script system initiating\\.\\.\\.\n"
            "Script system initiating ok\\.\n" +
                Literally(box));
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerFatal,
                         testing::Values(FatalCase{"dummyDriver", Display::DummyDriver},
                                         FatalCase{"noDisplayNamed", Display::NoneNamed},
                                         FatalCase{"aDisplayThatIsGone", Display::Gone}),
                         [](const auto& info) { return std::string(info.param.name); });

// Globals of another kind, or missing, take the defaults.
struct GlobalsCase {
  const char* name;
  const char* script;
  float width, height, maxFps;
  const char* title;
};

class ScriptGlobals : public EngineFixture, public testing::WithParamInterface<GlobalsCase> {};

TEST_P(ScriptGlobals, ReadByKindWithDefaults) {
  ASSERT_EQ(gsCompileString(context_, GetParam().script, GetParam().name), 0);
  EXPECT_EQ(GetScriptNumber("width", context_, 640), GetParam().width);
  EXPECT_EQ(GetScriptNumber("height", context_, 480), GetParam().height);
  EXPECT_EQ(GetScriptNumber("max_fps", context_, 30), GetParam().maxFps);
  EXPECT_EQ(GetScriptTitle(context_), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptGlobals,
    testing::Values(
        GlobalsCase{"allGiven", "var width = 800; var height = 600; var max_fps = 60; var title = \"Space\";",
                    800, 600, 60, "Space"},
        GlobalsCase{"noneGiven", "var other = 1;", 640, 480, 30, "Orvane"},
        GlobalsCase{"wrongKinds",
                    "var width = \"wide\"; var height = \"tall\"; var max_fps = \"fast\"; var title = 12;",
                    640, 480, 30, "Orvane"},
        GlobalsCase{"functionsInstead", "width() { return 1; } title() { return 2; }", 640, 480, 30,
                    "Orvane"}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame loop with recorded input: events reach Input through the same
// pump as real ones, before the frame they name.
using FrameLoop = EngineFixture;

TEST_F(FrameLoop, RecordedInputReachesTheFramesItNames) {
  TempFolder dir;
  dir.Write("input.txt",
            "1 motion 120 40\n"
            "2 motion 30 20\n"
            "3 key 0x41 down shift\n"
            "3 key 0x41 down shift repeat\n"
            "3 wheel -2\n");
  setenv("ORV_INPUT_SCRIPT", (dir.Path() + "input.txt").c_str(), 1);
  setenv("ORV_MAX_FRAMES", "3", 1);
  engine_->window->width = 64;
  engine_->window->height = 48;
  engine_->window->Create();
  engine_->input->Bind(engine_->window);
  engine_->RunFrameLoop(60);
  unsetenv("ORV_INPUT_SCRIPT");
  unsetenv("ORV_MAX_FRAMES");
  EXPECT_TRUE(engine_->exitFlag);
  EXPECT_EQ(engine_->mouseX, 30);  // the second motion came before frame 2
  EXPECT_EQ(engine_->mouseY, 20);
  const Input& input = *engine_->input;  // frame 3's input is kept when the game ends
  EXPECT_EQ(input.LastKey(), 0x41);
  EXPECT_EQ(input.LastCharacter(), 'A');  // the recorded Shift, not the live keyboard
  EXPECT_EQ(input.KeyState(0x41), Input::kPressed);
  EXPECT_EQ(input.Wheel(), -2);
  EXPECT_EQ(input.Events().size(), 3u);
}

TEST_F(FrameLoop, ClosingTheWindowEndsTheLoopWithoutAFrameLimit) {
  TempFolder dir;
  dir.Write("input.txt", "2 key 0x73 down alt\n");
  setenv("ORV_INPUT_SCRIPT", (dir.Path() + "input.txt").c_str(), 1);
  engine_->window->width = 64;
  engine_->window->height = 48;
  engine_->window->Create();
  engine_->input->Bind(engine_->window);
  engine_->RunFrameLoop(-1);
  unsetenv("ORV_INPUT_SCRIPT");
  EXPECT_FALSE(engine_->exitFlag);
  EXPECT_TRUE(engine_->window->QuitPosted());
  EXPECT_EQ(engine_->window->handle, nullptr);
}
