#pragma once
#include "core/FramePacer.h"

#include <cstdint>
#include <string>

struct gsContext;
struct gsState;
class Input;
class Renderer;
class SoundManager;
class Window;
namespace orv::d3d9 {
class SdlPresenter;
}

// The engine object: one per run, reached by every engine function through
// g_engine. It owns the window record; Input and SoundManager are singletons
// it uses, freed by ShutdownEngine. Scripts never hold pointers into it,
// only indices.
class EngineImpl {
 public:
  // Creates the engine on first use: program folder, window record, input,
  // random seed, the emptied log, the devices (without hardware) and the
  // start-up log lines.
  static EngineImpl* GetSingleton();
  ~EngineImpl();
  EngineImpl(const EngineImpl&) = delete;
  EngineImpl& operator=(const EngineImpl&) = delete;

  // The whole game after construction: script, window, devices, frames,
  // shut-down. Returns when the game has ended; the engine is then gone.
  void Start();

  // Creates the script heap and context and registers the engine's
  // functions; false when no context could be made.
  bool StartScript();

  // The frame loop: pumps messages, paces frames, runs them; returns when
  // the window closes or the exit flag is set after a frame.
  void RunFrameLoop(int maxFps);

  // A whole number from 0 to `max` (see the definition).
  int RandomInt(float max);

  float mouseX = 0, mouseY = 0;  // Input's mouse when the frame began
  bool exitFlag = false;         // set by game_exit; ends the loop after the frame
  gsContext* context = nullptr;  // the game's one script context, on `heap`
  gsState* heap = nullptr;       // owned, like the context; freed by ShutdownEngine
  Input* input = nullptr;
  SoundManager* sound = nullptr;
  uint32_t randomSeed = 0;
  Window* window = nullptr;                      // owned
  Renderer* renderer = nullptr;                  // the Renderer singleton
  orv::d3d9::SdlPresenter* presenter = nullptr;  // owned; shows frames in the window
  FramePacer pacing;                             // frame period, FPS counter, last frame time

 private:
  EngineImpl();
};

// The engine while the game runs; null before and after.
extern EngineImpl* g_engine;

// The folder of the program, ending in '/'.
const std::string& ProgramFolderPath();

// Frees every resource and singleton in the fixed order; frees only what
// exists, so a start-up that ended early shuts down the same way.
void ShutdownEngine(EngineImpl* engine);

// One frame's drawing; also what the window draws when it must be redrawn.
void DrawFrame();

// The script global `name` as a number, or `fallback` when it is missing or
// of another kind.
float GetScriptNumber(const char* name, gsContext* context, float fallback);
// The script global `title` as text, or "Orvane" when it is missing or not
// a string.
std::string GetScriptTitle(gsContext* context);
