// Engine functions for the mouse and the keys.
#include "EngineFunctions.h"
#include "platform/sdl/GameWindow.h"
#include "core/Input.h"
#include "content/ScriptArgs.h"
#include "System.h"

namespace {

// Scripts number the buttons 1 right, 2 middle and anything else left.
int ButtonCode(int scriptButton) {
  if (scriptButton == 1) return 2;
  if (scriptButton == 2) return 4;
  return 1;
}

// 1 when the key table has the bit for the code, else 0.
void PushKeyBit(gsContext* context, int code, uint8_t bit) {
  gsPushInt(context, (g_engine->input->KeyState(code) & bit) ? 1 : 0);
}

void PushButtonBit(gsContext* context, uint8_t bit) {
  PushKeyBit(context, ButtonCode(ArgInt(context, 0)), bit);
}

// Keys by their virtual-key code, as key_get gives them.
void PushKeyCodeBit(gsContext* context, uint8_t bit) { PushKeyBit(context, ArgInt(context, 0), bit); }

}  // namespace

void EngineMouseX(gsContext* context) { gsPushInt(context, FloatToInt(g_engine->mouseX)); }

void EngineMouseY(gsContext* context) { gsPushInt(context, FloatToInt(g_engine->mouseY)); }

void EngineMouseSet(gsContext* context) { WarpMouseOnScreen(ArgInt(context, 0), ArgInt(context, 1)); }

void EngineMousePressed(gsContext* context) { PushButtonBit(context, Input::kPressed); }

void EngineMouseReleased(gsContext* context) { PushButtonBit(context, Input::kReleased); }

void EngineMouseWheel(gsContext* context) { gsPushInt(context, g_engine->input->Wheel()); }

void EngineKeyGet(gsContext* context) { gsPushInt(context, g_engine->input->LastKey()); }

void EngineKeyPressed(gsContext* context) { PushKeyCodeBit(context, Input::kPressed); }

void EngineKeyReleased(gsContext* context) { PushKeyCodeBit(context, Input::kReleased); }
