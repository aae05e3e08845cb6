// Engine functions for random numbers, the frame rate, ending the game and
// the clock.
#include "platform/sdl/Clock.h"
#include "EngineFunctions.h"
#include "content/ScriptArgs.h"
#include "System.h"

// The first argument is read as a number and handed straight to RandomInt, and the result is
// pushed as an integer.
void EngineRandom(gsContext* context) { gsPushInt(context, g_engine->RandomInt(gsArgNumber(context, 0))); }

void EngineRandomSeed(gsContext* context) {
  const int seed = ArgInt(context, 0);
  // A seed of 0 is replaced by the clock's current milliseconds, so random_seed(0) gives a
  // run-dependent sequence.
  g_engine->randomSeed = seed != 0 ? static_cast<uint32_t>(seed) : GetClock().Milliseconds();
}

void EngineFps(gsContext* context) { gsPushInt(context, g_engine->pacing.Fps()); }

void EngineGameExit(gsContext*) { g_engine->exitFlag = true; }

namespace {
// Each call reads the clock afresh, so separate time_ calls made across a boundary can disagree.
std::tm Utc() { return GetClock().UtcNow(); }
}  // namespace

void EngineTimeSecond(gsContext* context) { gsPushInt(context, Utc().tm_sec); }
void EngineTimeMinute(gsContext* context) { gsPushInt(context, Utc().tm_min); }
// Hours count 1 ... 24, as scripts written for the player expect.
void EngineTimeHour(gsContext* context) { gsPushInt(context, Utc().tm_hour + 1); }
// tm_mday counts 1 ... 31.
void EngineTimeDay(gsContext* context) { gsPushInt(context, Utc().tm_mday); }
// tm_year counts years since 1900, so 124 becomes 2024.
void EngineTimeYear(gsContext* context) { gsPushInt(context, Utc().tm_year + 1900); }
// tm_wday counts 0 for Sunday through 6 for Saturday.
void EngineTimeWeekday(gsContext* context) { gsPushInt(context, Utc().tm_wday); }
void EngineTimeClock(gsContext* context) {
  // Pushed as a float, so past 16777216 ms (about 4.7 hours) not every millisecond is
  // representable.
  gsPushNumber(context, static_cast<float>(GetClock().Milliseconds()));
}
