/*
 * Maps each script-visible function name to its engine function and to the argument signature that
 * function expects, then registers them in a script context. RegisterEngineBuiltins first loads
 * the script language's base, string and table libraries, then registers each table entry by name,
 * in table order. The signature strings use the letters of ArgsMatch, but registration does not
 * pass them on; each function checks its own arguments, and the letters stay readable through
 * EngineFunctionTable. Several names share one function: button_label, option_label and
 * switch_add_item all go to GuiControlText, and random and random_int both go to EngineRandom.
 */
#include "ContentFunctions.h"
#include "EngineFunctions.h"
#include "GuiFunctions.h"

namespace {

// Each entry holds a name, a function and a signature. Where the function is shown in this program
// (draw_vertex_end, the preset effects, sprite_delete_frame), an empty signature goes with a
// function that checks no arguments.
constexpr EngineFunction kTable[] = {
    // drawing
    {"draw_text", EngineDrawText, "nns"},
    {"draw_text_ext", EngineDrawTextExt, "nnsnn"},
    {"draw_color", EngineDrawColor, "nn"},
    {"draw_rect", EngineDrawRect, "nnnnn"},
    {"draw_point", EngineDrawPoint, "nn"},
    {"draw_point_ext", EngineDrawPointExt, "nnnn"},
    {"draw_line", EngineDrawLine, "nnnn"},
    {"draw_line_ext", EngineDrawLineExt, "nnnnnnn"},
    {"draw_rect", EngineDrawRect, "nnnnn"},
    {"draw_rect_ext", EngineDrawRectExt, "nnnnnnnnnn"},
    {"draw_circle", EngineDrawCircle, "nnnn"},
    {"draw_circle_ext", EngineDrawCircleExt, "nnnnnn"},
    {"draw_ellipse", EngineDrawEllipse, "nnnnn"},
    {"draw_ellipse_ext", EngineDrawEllipseExt, "nnnnnnn"},
    {"draw_triangle", EngineDrawTriangle, "nnnnnnn"},
    {"draw_triangle_ext", EngineDrawTriangleExt, "nnnnnnnnnnn"},
    {"draw_vertex_begin", EngineVertexBegin, "n"},
    {"draw_vertex_begin_tex", EngineVertexBeginTex, "nn"},
    {"draw_vertex", EngineVertexAdd, "nn"},
    {"draw_vertex_ext", EngineVertexAddExt, "nnnn"},
    {"draw_vertex_tex", EngineVertexAddTex, "nnnn"},
    {"draw_vertex_tex_ext", EngineVertexAddTexExt, "nnnnnn"},
    {"draw_vertex_end", EngineVertexEnd, ""},
    {"draw_arc", EngineDrawArc, "nnnnnn"},
    // mouse and keys
    {"mouse_x", EngineMouseX, ""},
    {"mouse_y", EngineMouseY, ""},
    {"mouse_set", EngineMouseSet, "nn"},
    {"mouse_pressed", EngineMousePressed, "n"},
    {"mouse_released", EngineMouseReleased, "n"},
    {"mouse_weel", EngineMouseWheel, ""},
    {"key_pressed", EngineKeyPressed, "n"},
    {"key_released", EngineKeyReleased, "n"},
    {"key_get", EngineKeyGet, ""},
    // random numbers
    {"random", EngineRandom, "n"},
    {"random_seed", EngineRandomSeed, "n"},
    {"random_int", EngineRandom, "n"},
    // sprites
    {"sprite_create", EngineSpriteCreate, "s"},
    {"sprite_create_ext", EngineSpriteCreateExt, "snn"},
    {"sprite_create_part", EngineSpriteCreatePart, "snnnn"},
    {"sprite_color", EngineSpriteColor, "nn"},
    {"sprite_draw", EngineSpriteDraw, "nnn"},
    {"sprite_draw_stretch", EngineSpriteDrawStretch, "nnnnn"},
    {"sprite_draw_region", EngineSpriteDrawRegion, "nnnnnnn"},
    {"sprite_get_width", EngineSpriteGetWidth, "n"},
    {"sprite_get_height", EngineSpriteGetHeight, "n"},
    {"sprite_get_frame", EngineSpriteGetFrame, "n"},
    {"sprite_get_frame_count", EngineSpriteGetFrameCount, "n"},
    {"sprite_is_play", EngineSpriteIsPlay, "n"},
    {"sprite_play", EngineSpritePlay, "n"},
    {"sprite_stop", EngineSpriteStop, "n"},
    {"sprite_frame", EngineSpriteFrame, "nn"},
    {"sprite_hotspot", EngineSpriteHotspot, "nnn"},
    {"sprite_delete_frame", EngineSpriteDeleteFrame, ""},
    {"sprite_delete", EngineSpriteDelete, "n"},
    // images
    {"image_load", EngineImageLoad, "s"},
    {"image_draw", EngineImageDraw, "nnn"},
    {"image_color", EngineImageColor, "nn"},
    {"image_draw_region", EngineImageDrawRegion, "nnnnnnn"},
    {"image_get_width", EngineImageGetWidth, "n"},
    {"image_get_height", EngineImageGetHeight, "n"},
    {"image_get_pixel", EngineImageGetPixel, "nnn"},
    // GUI controls
    {"button_create", ButtonCreate, ""},
    {"button_label", GuiControlText, "ns"},
    {"button_is_option", ButtonIsOption, "n"},
    {"button_option", ButtonOption, "nn"},
    {"option_create", OptionCreate, ""},
    {"option_label", GuiControlText, "ns"},
    {"switch_create", SwitchCreate, ""},
    {"switch_add_item", GuiControlText, "ns"},
    {"slider_create", SliderCreate, ""},
    {"progress_create", ProgressCreate, ""},
    {"progress_get_max_size", ProgressGetMaxSize, "n"},
    {"tabbar_create", TabBarCreate, ""},
    {"tabbar_add_item", TabBarAddItem, "nsn"},
    {"manager_create", ManagerCreate, ""},
    {"manager_add_item", ManagerAddItem, "nn"},
    {"manager_update", ManagerUpdate, "n"},
    {"gui_draw", GuiDraw, "n"},
    {"gui_get_width", GuiGetWidth, "n"},
    {"gui_get_height", GuiGetHeight, "n"},
    {"gui_get_value", GuiGetValue, "n"},
    {"gui_set_value", GuiSetValue, "nn"},
    {"gui_x", GuiX, "n"},
    {"gui_y", GuiY, "n"},
    {"gui_is_enabled", GuiIsEnabled, "n"},
    {"gui_is_show", GuiIsShow, "n"},
    {"gui_set_enable", GuiSetEnable, "nn"},
    {"gui_set_rect", GuiSetRect, "nnnnn"},
    {"gui_set_show", GuiSetShow, "nn"},
    // frame rate, ending the game, mathematics
    {"fps", EngineFps, ""},
    {"game_exit", EngineGameExit, ""},
    {"math_length_dir_x", EngineLengthDirX, "nn"},
    {"math_length_dir_y", EngineLengthDirY, "nn"},
    {"math_degree_to_radian", EngineDegreeToRadian, "n"},
    {"math_Radian_to_degree", EngineRadianToDegree, "n"},
    {"math_point_direction", EnginePointDirection, "nnnn"},
    {"math_point_distance", EnginePointDistance, "nnnn"},
    // pixel-shader effects
    {"effect_create", EngineEffectCreate, "s"},
    {"effect_set", EngineEffectSet, "n"},
    {"effect_reset", EngineEffectReset, ""},
    {"effect_black_white", EngineEffectBlackWhite, ""},
    {"effect_greyscale", EngineEffectGreyscale, ""},
    {"effect_invert", EngineEffectInvert, ""},
    {"effect_mul", EngineEffectMul, "n"},
    {"effect_colorize", EngineEffectColorize, "nnn"},
    {"effect_emboss", EngineEffectEmboss, "n"},
    // clock
    {"time_second", EngineTimeSecond, ""},
    {"time_minute", EngineTimeMinute, ""},
    {"time_hour", EngineTimeHour, ""},
    {"time_day", EngineTimeDay, ""},
    {"time_year", EngineTimeYear, ""},
    {"time_weekday", EngineTimeWeekday, ""},
    {"time_clock", EngineTimeClock, ""},
    // objects, instances and layers
    {"object_get_count", EngineObjectGetCount, ""},
    {"instance_add", EngineInstanceAdd, "nnn"},
    {"instance_get_count", EngineInstanceGetCount, ""},
    {"instance_get_object_count", EngineInstanceGetObjectCount, "n"},
    {"instance_set_sort", EngineInstanceSetSort, "n"},
    {"instance_is_sort", EngineInstanceIsSort, ""},
    {"layer_get_count", EngineLayerGetCount, ""},
    {"layer_next", EngineLayerNext, ""},
    {"layer_prev", EngineLayerPrev, ""},
    {"layer_set", EngineLayerSet, "n"},
    {"layer_get_curent", EngineLayerGetCurent, ""},
};

}  // namespace

// Exposes the same table as a read-only span, so callers can list the names and signatures without
// registering anything.
std::span<const EngineFunction> EngineFunctionTable() { return kTable; }

// Must run on a context before its scripts call any engine name, since the names exist in the
// context only after this.
void RegisterEngineBuiltins(gsContext* context) {
  // The three standard libraries are registered before the engine functions.
  gsRegisterBaseLibrary(context);
  gsRegisterStrLibrary(context);
  gsRegisterTabLibrary(context);
  // Registers the float 3.1415927, pi to float precision, as a constant of the context.
  gsRegisterConstant(context, 3.1415927f);
  // Only the name and the function reach the context; the signature field stays in the table.
  for (const EngineFunction& f : kTable) gsRegisterFunction(context, f.name, f.function);
}
