// Engine functions for directions and distances on the screen. Directions
// are degrees: 0 points right, 90 up (y shrinking), 180 left, 270 down.
// Intermediate values are rounded to single precision where scripts have
// always seen them rounded.
#include "EngineFunctions.h"
#include "content/ScriptArgs.h"

#include <cmath>

namespace {

constexpr double kPi = 3.1415927410125732;  // pi in single precision

float Radians(float degrees) { return static_cast<float>(degrees / 180.0 * kPi); }

int PointDirection(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float theta = static_cast<float>(std::atan2(dy, dx));
  const double value = (1.0 - theta / kPi) * 180.0 + 180.0;  // 180 ... 540
  return FloatToInt(value) % 360;
}

float PointDistance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void EngineLengthDirX(gsContext* context) {
  const float length = gsArgNumber(context, 0);
  gsPushNumber(context, static_cast<float>(length * std::cos(Radians(gsArgNumber(context, 1)))));
}

void EngineLengthDirY(gsContext* context) {
  const float length = gsArgNumber(context, 0);
  gsPushNumber(context, static_cast<float>(-length * std::sin(Radians(gsArgNumber(context, 1)))));
}

void EngineDegreeToRadian(gsContext* context) {
  gsPushNumber(context, gsArgNumber(context, 0) * 0.01745329238474369f);
}

void EngineRadianToDegree(gsContext* context) {
  gsPushNumber(context, gsArgNumber(context, 0) * 57.2957763671875f);
}

void EnginePointDirection(gsContext* context) {
  gsPushInt(context, PointDirection(gsArgNumber(context, 0), gsArgNumber(context, 1), gsArgNumber(context, 2),
                                    gsArgNumber(context, 3)));
}

void EnginePointDistance(gsContext* context) {
  gsPushNumber(context, PointDistance(gsArgNumber(context, 0), gsArgNumber(context, 1),
                                      gsArgNumber(context, 2), gsArgNumber(context, 3)));
}
