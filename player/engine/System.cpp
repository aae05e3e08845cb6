/*
 * Builds the one engine object that script functions reach through g_engine, and takes it down
 * again. GetSingleton creates it once, running the start-up steps and the start-up log lines.
 * StartScript then makes the script heap and context and registers the engine's functions.
 * ShutdownEngine frees everything in a fixed order and nulls each pointer, so the destructor that
 * follows finds nothing left to delete.
 */
#include "System.h"

#include "core/WindowWin.h"
#include "EngineFunctions.h"
#include "core/Input.h"
#include "base/Log.h"
#include "RunFolderFiles.h"
#include "platform/sdl/MessageBox.h"
#include "platform/presenter/SdlPresenter.h"
#include "platform/sdl/ProgramFolder.h"
#include "renderer/RendererD3D9.h"
#include "core/SoundManager.h"
#include "platform/sdl/SystemInfo.h"
#include "platform/sdl/Clock.h"
#include "content/Content.h"
#include "base/FloatToInt.h"
#include "gs.h"

#include <ctime>

EngineImpl* g_engine = nullptr;

namespace {

std::string g_programFolder;

// A box with no owner, the system's default caption and an OK button: how
// the log and the script language report trouble that does not end the game.
void ShowPlainBox(const char* text) { ShowMessageBox(text, "Error", false); }

// Every compiler record goes to the log, so that a script that does not
// compile says where and why.
void LogCompilerError(gsContext*, gsError* error) {
  LogScriptError(error->source ? error->source : "script", static_cast<int>(error->line),
                 gsErrorText(*error));
}

void LogStartupLines() {
  LogPrint("Orvane Started...\n");
  LogPrint("version: 1.4.0");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LogPrint("Date: %02d.%02d.%d, %02d:%02d:%02d\n", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
           local.tm_hour, local.tm_min, local.tm_sec);
  const KernelInfo kernel = GetKernelInfo();
  LogPrint("System: %s(%s)", kernel.name.c_str(), kernel.release.c_str());
  LogPrint("Detecting CPU, found: %s\n", DetectCpu());
  const MemoryInfo memory = GetMemoryInfo();
  LogPrint("Memory: %ldK total, %ldK free\n", static_cast<long>(memory.total / 1024),
           static_cast<long>(memory.free / 1024));
}

}  // namespace

const std::string& ProgramFolderPath() { return g_programFolder; }

EngineImpl* EngineImpl::GetSingleton() {
  // Created on the first call only; every later call returns the same object until g_engine is set
  // back to null, as the test fixture does after ShutdownEngine.
  if (!g_engine) g_engine = new EngineImpl();
  return g_engine;
}

EngineImpl::EngineImpl() {
  g_programFolder = ProgramFolder();
  window = new Window();
  input = Input::GetSingleton();
  randomSeed = GetClock().Milliseconds();
  // A log that cannot be created only shows a box; construction goes on, and the game still
  // starts.
  if (!CreateLogFile(g_programFolder))
    ShowPlainBox((std::string("Cannot create file ") + orv::contract::kPlayerLog).c_str());
  renderer = Renderer::GetSingleton();
  sound = SoundManager::GetSingleton();
  LogStartupLines();
}

EngineImpl::~EngineImpl() {
  delete presenter;
  delete window;
}

bool EngineImpl::StartScript() {
  LogPrint("Script system initiating...");
  heap = new gsState;
  gsStateClear(heap);
  gsStateCreateTables(heap);
  context = gsNewContext(heap);
  // On failure the heap stays allocated in `heap`; ShutdownEngine still frees it because it checks
  // `heap` separately from `context`.
  if (!context) return false;
  gsSetMessageBoxHook(ShowPlainBox);  // an OnInit that does not compile
  context->errorCallback = LogCompilerError;
  RegisterEngineBuiltins(context);
  return true;
}

int EngineImpl::RandomInt(float max) {
  // The state wraps modulo 2^32 through unsigned overflow; the shift-and-xor folds its upper bits
  // into the lower ones that the modulus reads. Example: max 1 gives modulus 2, so the result is 0
  // or 1.
  randomSeed = randomSeed * 214013u + 2531011u;
  const uint32_t r = randomSeed ^ (randomSeed >> 15);
  // max -1 would make the modulus 0; it gives 0 like max 0 does.
  const uint32_t modulus = static_cast<uint32_t>(FloatToInt(max)) + 1u;
  return modulus == 0 ? 0 : static_cast<int>(r % modulus);
}

float GetScriptNumber(const char* name, gsContext* context, float fallback) {
  float value = 0;
  return gsGlobalNumber(context, gsFindGlobal(context, name), &value) ? value : fallback;
}

std::string GetScriptTitle(gsContext* context) {
  int length = 0;
  const char* title = gsGlobalString(context, gsFindGlobal(context, "title"), &length);
  return title ? std::string(title, static_cast<size_t>(length)) : std::string("Orvane");
}

void ShutdownEngine(EngineImpl* engine) {
  // Content goes first and the log last, so each step can still be logged; every pointer is nulled
  // after freeing, so the destructor's deletes that follow find null.
  FreeContent();
  LogPrint("\nFinishing...");
  // Nothing runs scripts any more.
  if (engine->context) gsFreeContext(engine->context);
  engine->context = nullptr;
  if (engine->heap) gsStateFree(engine->heap);
  delete engine->heap;
  engine->heap = nullptr;
  SoundManager::FreeSingleton();
  engine->sound = nullptr;
  if (engine->renderer) engine->renderer->Release();
  Renderer::FreeSingleton();
  engine->renderer = nullptr;
  if (Input* input = engine->input) {
    input->Clear();
    input->Unbind();
  }
  Input::FreeSingleton();
  engine->input = nullptr;
  delete engine->presenter;
  engine->presenter = nullptr;
  if (engine->window) engine->window->Destroy();
  delete engine->window;
  engine->window = nullptr;
  LogPrint("The End.");
  FreeLog();
}

// Without an engine, the layer drawing is given a null renderer.
void DrawFrame() { DrawLayerFrame(g_engine ? g_engine->renderer : nullptr); }
