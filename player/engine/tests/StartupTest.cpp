#include "core/WindowWin.h"
#include "EngineFixture.h"
#include "content/tests/GameDataWriter.h"
#include "core/Input.h"
#include "base/tests/TempFolder.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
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
  TempFolder dir;
};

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

// SIGINT and SIGTERM close the game as its window's close button does: the
// frame loop ends and the engine shuts down in order.
class PlayerSignal : public testing::TestWithParam<int> {};

TEST_P(PlayerSignal, EndsTheGameInOrder) {
  PlayerRun player;
  player.dir.Write("main.script", "var max_fps = 30;\r\n");
  player.dir.Write("data", EmptyGameData());
  const std::string program = player.dir.Path() + "run.exe";
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  // Signals are the game's once its window is up; the data file is read.
  for (int i = 0; i < 600 && player.dir.Read("log.log").find("Other: 9") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(player.dir.Read("log.log").find("Other: 9"), std::string::npos);
  kill(pid, GetParam());
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = player.dir.Read("log.log");
  const std::string end = "Other: 9\n\nFinishing...\nThe End.\n";
  ASSERT_GE(log.size(), end.size());
  EXPECT_EQ(log.substr(log.size() - end.size()), end);
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerSignal, testing::Values(SIGINT, SIGTERM));

// An Exception ends the program at once: its box (on standard error without
// a display), then the log's line that it was shown, exit code 1, no
// shut-down (so nothing is freed either).
struct FatalCase {
  const char* name;
  const char* size;
  const char* box;
};

class PlayerFatal : public testing::TestWithParam<FatalCase> {};

TEST_P(PlayerFatal, ShowsTheExceptionBoxAndEndsWithoutShuttingDown) {
  PlayerRun player;
  player.dir.Write("main.script", std::string(GetParam().size) + "var max_fps = 30;\r\n");
  EXPECT_EQ(player.Run("ASAN_OPTIONS=detect_leaks=0"), 1);
  EXPECT_EQ(player.dir.Read("stderr.txt"), std::string("Orvane exception\n") + GetParam().box);
  ExpectLog(player.dir.Read("log.log"),
            "Script system initiating\\.\\.\\.\n"
            "Script system initiating ok\\.\n"
            "Error box shown: Orvane exception\n");
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerFatal,
                         testing::Values(FatalCase{"windowTooLarge",
                                                   "var width = 100000; var height = 100000;",
                                                   "File: '.\\Core\\WindowWin'\nFunction: 'Window::Create'\n"
                                                   "Line: 64'\nError: 'Can't create window'\n"}),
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
