// The life of the game after the engine exists: script start-up, window,
// frame loop and the ordered end.
#include "platform/sdl/Clock.h"
#include "content/Content.h"
#include "core/WindowWin.h"
#include "base/FloatToInt.h"
#include "core/Input.h"
#include "platform/sdl/InputScript.h"
#include "base/Exception.h"
#include "base/Log.h"
#include "renderer/RendererD3D9.h"
#include "RunFolderFiles.h"
#include "ScriptNames.h"
#include "platform/presenter/SdlPresenter.h"
#include "core/SoundManager.h"
#include "System.h"
#include "gs.h"
#include "gsCompiler.h"
#include "gsScanner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The editor refuses a game whose names the main script could not declare by
// what the compiler takes as a name.
static_assert(std::size_t{GS_MAX_NAME} == orv::contract::kScriptNameLimit,
              "the editor checks names by the compiler's limit");
// The comparison walks both keyword lists element by element through each entry's spelling, so
// they must agree in length, order and spelling.
static_assert(std::ranges::equal(gsKeywords, orv::contract::kScriptKeywords, {}, &gsKeyword::spelling),
              "the editor checks names by the scanner's keywords");

namespace {

// ORV_MAX_FRAMES=N: after frame N the game ends as game_exit ends it.
int MaxFramesFromEnvironment() {
  // An unset or empty variable yields 0, which RunFrameLoop treats as no frame limit.
  const char* text = std::getenv("ORV_MAX_FRAMES");
  if (!text || !*text) return 0;
  // strtol reads leading digits only, so "12abc" gives 12 and "abc" gives 0. Zero, negative values
  // and anything above INT_MAX all fall back to 0.
  const long frames = std::strtol(text, nullptr, 10);
  return frames > 0 && frames <= 0x7FFFFFFF ? static_cast<int>(frames) : 0;
}

// ORV_INPUT_SCRIPT=<file>: recorded input pushed before the frames it names.
InputScript InputScriptFromEnvironment() {
  // When the variable is absent the default-constructed script is returned. A load failure is
  // reported on stderr and the game still runs.
  InputScript script;
  const char* path = std::getenv("ORV_INPUT_SCRIPT");
  std::string error;
  if (path && *path && !script.Load(path, error))
    std::fprintf(stderr, "ORV_INPUT_SCRIPT ignored: %s\n", error.c_str());
  return script;
}

// A folder opens for reading here but holds no script.
bool ScriptFileReadable(const std::string& path) {
  std::error_code ignored;
  // The error_code overload keeps is_directory from throwing; a missing path gives false here and
  // fopen then rejects it.
  if (std::filesystem::is_directory(path, ignored)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

// Every path that does not throw ends by deleting this object, so it must be heap-allocated and
// the caller must not touch it after Start returns.
void EngineImpl::Start() {
  bool scriptLoaded = StartScript();
  if (scriptLoaded) {
    const std::string path = ProgramFolderPath() + orv::contract::kMainScript;
    // Short-circuiting means only a readable, non-folder file is compiled; gsCompileFile returning
    // 0 counts as success.
    scriptLoaded = ScriptFileReadable(path) && gsCompileFile(context, path.c_str(), "GLOBAL") == 0;
  }
  if (!scriptLoaded) {
    LogScriptNotLoaded();
  } else {
    LogPrint("Script system initiating ok.");
    // 640, 480 and 30 are passed as the fallbacks for width, height and max_fps; each result is
    // converted to int by FloatToInt.
    window->width = FloatToInt(GetScriptNumber("width", context, 640));
    window->height = FloatToInt(GetScriptNumber("height", context, 480));
    const int maxFps = FloatToInt(GetScriptNumber("max_fps", context, 30));
    const std::string title = GetScriptTitle(context);
    window->paint = DrawFrame;
    window->Create();
    window->SetCaption(title.c_str());
    input->Bind(window);
    // The presenter takes the window handle, so the window must already be created; the renderer
    // then presents through it and is initialised with the window's size.
    presenter = new orv::d3d9::SdlPresenter(window->handle);
    renderer->window = presenter;
    renderer->width = window->width;
    renderer->height = window->height;
    if (!renderer->Init()) {
      LogPrint("Renderer Init error");
      throw Exception("Renderer Init error", "EngineImpl::Start", ".\\Global\\Game", 86);
    }
    sound->Init();
    LogPrint("Init done.\n");
    // Content is created only after the renderer and sound have been initialised, and it receives
    // the renderer and the script context.
    CreateContent(renderer, context);
    if (!ReadProject(*g_content, ProgramFolderPath() + orv::contract::kGameData)) {
      LogPrint("Cannot load data file");
    } else {
      RunFrameLoop(maxFps);
      LayerFactory::GetSingleton()->EndCurrent();
    }
  }
  // Reached after a missing script, a failed data load or a finished loop alike; the throw above
  // bypasses it.
  ShutdownEngine(this);
  g_engine = nullptr;
  delete this;
}

void EngineImpl::RunFrameLoop(int maxFps) {
  const int maxFrames = MaxFramesFromEnvironment();
  const InputScript recorded = InputScriptFromEnvironment();
  pacing.SetMaxFps(maxFps);
  int frames = 0;
  // Events for frame 1 are pushed before the loop. Each later frame's events are pushed after
  // input->Clear, so the clear never wipes recorded input before the frame that uses it.
  recorded.PushEventsOf(1);
  for (;;) {
    const int message = window->PumpMessage(*input);
    // Message code 1 ends the game, and 2 skips the rest of the pass without pacing or drawing a
    // frame.
    if (message == 1) break;
    if (message == 2) continue;
    // A false Turn means this frame is not yet due under the frame-rate cap, so no script runs and
    // nothing is drawn.
    if (!pacing.Turn(GetClock())) continue;
    mouseX = input->MouseX();
    mouseY = input->MouseY();
    LayerFactory::GetSingleton()->RunCurrent();
    DrawFrame();
    // frames is at least 1 after the increment, so a limit of 0 never matches. With
    // ORV_MAX_FRAMES=3, the third frame is run and drawn, then the loop exits.
    if (++frames == maxFrames) exitFlag = true;
    if (exitFlag) break;
    // Input is cleared only for a frame that continues, after the exit check.
    input->Clear();
    recorded.PushEventsOf(frames + 1);
  }
}
