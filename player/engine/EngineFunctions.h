#pragma once
#include "gs.h"

#include <span>

// The engine functions that scripts call, each a native of the script
// language following the argument convention of ScriptArgs.h. A function
// reads its arguments unchecked: the registration table checks them first.

// One registration: the name scripts call, what the machine calls and the
// arguments. Adding an engine function is the function, its row in the
// table (EngineBuiltins.cpp) and its row in the editor's catalogue
// (Ostwin/core/resources/ScriptApiManifest.cpp), with as many arguments.
struct EngineFunction {
  const char* name;
  // The function behind the check of its arguments (and of the game's
  // content, for a function of the content).
  gsNativeFunction function;
  // The arguments it needs, in order: 'n' a number, 's' a string. Fewer, or
  // one of another kind, and it does nothing and pushes nothing; more are
  // ignored.
  const char* arguments;
  // How many numbers may follow them; a missing one, or one of another
  // kind, reads as 0.
  int optional = 0;
  // The function itself, which reads its arguments unchecked.
  gsNativeFunction unchecked = nullptr;
};

// Every registration in order: the order fixes each name's global index,
// which compiled scripts keep. "draw_rect" is registered twice; the second
// registration rebinds the same global to the same function.
std::span<const EngineFunction> EngineFunctionTable();

// Registers the language's base, string and table libraries, the constant
// pi and every engine function, before any script is compiled.
void RegisterEngineBuiltins(gsContext* context);

// Random numbers, frame rate, ending the game, clock.
void EngineRandom(gsContext* context);
void EngineRandomSeed(gsContext* context);
void EngineFps(gsContext* context);
void EngineGameExit(gsContext* context);
void EngineTimeSecond(gsContext* context);
void EngineTimeMinute(gsContext* context);
void EngineTimeHour(gsContext* context);
void EngineTimeDay(gsContext* context);
void EngineTimeYear(gsContext* context);
void EngineTimeWeekday(gsContext* context);
void EngineTimeClock(gsContext* context);

// Mathematics.
void EngineLengthDirX(gsContext* context);
void EngineLengthDirY(gsContext* context);
void EngineDegreeToRadian(gsContext* context);
void EngineRadianToDegree(gsContext* context);
void EnginePointDirection(gsContext* context);
void EnginePointDistance(gsContext* context);

// Mouse and keys.
void EngineMouseX(gsContext* context);
void EngineMouseY(gsContext* context);
void EngineMouseSet(gsContext* context);
void EngineMousePressed(gsContext* context);
void EngineMouseReleased(gsContext* context);
void EngineMouseWheel(gsContext* context);
void EngineKeyGet(gsContext* context);
// 1 when the key of that virtual-key code went down (released: up) since
// the last clear, else 0.
void EngineKeyPressed(gsContext* context);
void EngineKeyReleased(gsContext* context);
