/*
 * Builds the table of engine functions that scripts can call and registers them with the script
 * machine. Each row pairs a script name with a wrapper generated at compile time from the row's
 * argument letters. The wrapper checks the arguments on the stack, and for content rows also that
 * g_content exists, before calling the native function; the unchecked function is kept in the row
 * as well. RegisterEngineBuiltins walks the table in order after the language libraries and pi,
 * and EngineFunctionTable exposes the same array, so a row's position fixes its global index.
 */
#include <algorithm>

#include "content/Content.h"
#include "content/ContentFunctions.h"
#include "EngineFunctions.h"
#include "gui/GuiFunctions.h"
#include "content/ScriptArgs.h"

namespace {

// A function's argument letters as a template argument.
template <std::size_t N>
struct Letters {
  // N counts the literal's terminating null, so text is always a C string; for "nns" N is 4 and
  // text holds 'n','n','s','\0'.
  char text[N];
  // consteval restricts construction to compile time, and the public array makes the type usable
  // as a class-type template argument.
  consteval Letters(const char (&letters)[N]) { std::copy_n(letters, N, text); }
};

// What the machine calls: the function runs only with the arguments its
// letters name there, and, for a function of the game's content, with the
// content there; otherwise nothing happens and nothing is pushed.
template <Letters kArguments, gsNativeFunction kFunction, bool kOnContent>
void Checked(gsContext* context) {
  // A content function called before the content exists returns here without even looking at its
  // arguments, so nothing is pushed and the script sees no result.
  if (kOnContent && !g_content) return;
  // Only the required letters are checked here; the row's optional count plays no part in this
  // wrapper.
  if (ArgsMatch(context, kArguments.text)) kFunction(context);
}

// kArguments is a template parameter object with static storage, so the text pointer stored in the
// row stays valid for the whole program. Each distinct letters-and-function pair instantiates its
// own Checked.
template <Letters kArguments, gsNativeFunction kFunction, int kOptional = 0>
constexpr EngineFunction Row(const char* name) {
  return {name, Checked<kArguments, kFunction, false>, kArguments.text, kOptional, kFunction};
}

// A function of the game's content.
template <Letters kArguments, gsNativeFunction kFunction, int kOptional = 0>
constexpr EngineFunction ContentRow(const char* name) {
  // Same row as Row, but its wrapper also refuses to run while g_content is null.
  return {name, Checked<kArguments, kFunction, true>, kArguments.text, kOptional, kFunction};
}

// Names are matched exactly as written here (for example "mouse_weel" and
// "math_Radian_to_degree"). Several names share one function: random and random_int both call
// EngineRandom, and three label names call GuiControlText. effect_emboss is the only row with an
// optional number. Reordering, inserting or removing rows shifts the global indices of every later
// name.
constexpr EngineFunction kTable[] = {
    // drawing
    ContentRow<"nns", EngineDrawText>("draw_text"),
    ContentRow<"nnsnn", EngineDrawTextExt>("draw_text_ext"),
    ContentRow<"nn", EngineDrawColor>("draw_color"),
    ContentRow<"nnnnn", EngineDrawRect>("draw_rect"),
    ContentRow<"nn", EngineDrawPoint>("draw_point"),
    ContentRow<"nnnn", EngineDrawPointExt>("draw_point_ext"),
    ContentRow<"nnnn", EngineDrawLine>("draw_line"),
    ContentRow<"nnnnnnn", EngineDrawLineExt>("draw_line_ext"),
    ContentRow<"nnnnn", EngineDrawRect>("draw_rect"),
    ContentRow<"nnnnnnnnnn", EngineDrawRectExt>("draw_rect_ext"),
    ContentRow<"nnnn", EngineDrawCircle>("draw_circle"),
    ContentRow<"nnnnnn", EngineDrawCircleExt>("draw_circle_ext"),
    ContentRow<"nnnnn", EngineDrawEllipse>("draw_ellipse"),
    ContentRow<"nnnnnnn", EngineDrawEllipseExt>("draw_ellipse_ext"),
    ContentRow<"nnnnnnn", EngineDrawTriangle>("draw_triangle"),
    ContentRow<"nnnnnnnnnnn", EngineDrawTriangleExt>("draw_triangle_ext"),
    ContentRow<"n", EngineVertexBegin>("draw_vertex_begin"),
    ContentRow<"nn", EngineVertexBeginTex>("draw_vertex_begin_tex"),
    ContentRow<"nn", EngineVertexAdd>("draw_vertex"),
    ContentRow<"nnnn", EngineVertexAddExt>("draw_vertex_ext"),
    ContentRow<"nnnn", EngineVertexAddTex>("draw_vertex_tex"),
    ContentRow<"nnnnnn", EngineVertexAddTexExt>("draw_vertex_tex_ext"),
    ContentRow<"", EngineVertexEnd>("draw_vertex_end"),
    ContentRow<"nnnnnn", EngineDrawArc>("draw_arc"),
    // mouse and keys
    Row<"", EngineMouseX>("mouse_x"),
    Row<"", EngineMouseY>("mouse_y"),
    Row<"nn", EngineMouseSet>("mouse_set"),
    Row<"n", EngineMousePressed>("mouse_pressed"),
    Row<"n", EngineMouseReleased>("mouse_released"),
    Row<"", EngineMouseWheel>("mouse_weel"),
    Row<"n", EngineKeyPressed>("key_pressed"),
    Row<"n", EngineKeyReleased>("key_released"),
    Row<"", EngineKeyGet>("key_get"),
    // random numbers
    Row<"n", EngineRandom>("random"),
    Row<"n", EngineRandomSeed>("random_seed"),
    Row<"n", EngineRandom>("random_int"),
    // sprites
    ContentRow<"s", EngineSpriteCreate>("sprite_create"),
    ContentRow<"snn", EngineSpriteCreateExt>("sprite_create_ext"),
    ContentRow<"snnnn", EngineSpriteCreatePart>("sprite_create_part"),
    ContentRow<"nn", EngineSpriteColor>("sprite_color"),
    ContentRow<"nnn", EngineSpriteDraw>("sprite_draw"),
    ContentRow<"nnnnn", EngineSpriteDrawStretch>("sprite_draw_stretch"),
    ContentRow<"nnnnnnn", EngineSpriteDrawRegion>("sprite_draw_region"),
    ContentRow<"n", EngineSpriteGetWidth>("sprite_get_width"),
    ContentRow<"n", EngineSpriteGetHeight>("sprite_get_height"),
    ContentRow<"n", EngineSpriteGetFrame>("sprite_get_frame"),
    ContentRow<"n", EngineSpriteGetFrameCount>("sprite_get_frame_count"),
    ContentRow<"n", EngineSpriteIsPlay>("sprite_is_play"),
    ContentRow<"n", EngineSpritePlay>("sprite_play"),
    ContentRow<"n", EngineSpriteStop>("sprite_stop"),
    ContentRow<"nn", EngineSpriteFrame>("sprite_frame"),
    ContentRow<"nnn", EngineSpriteHotspot>("sprite_hotspot"),
    Row<"nn", EngineSpriteDeleteFrame>("sprite_delete_frame"),
    ContentRow<"n", EngineSpriteDelete>("sprite_delete"),
    // images
    ContentRow<"s", EngineImageLoad>("image_load"),
    ContentRow<"nnn", EngineImageDraw>("image_draw"),
    ContentRow<"nn", EngineImageColor>("image_color"),
    ContentRow<"nnnnnnn", EngineImageDrawRegion>("image_draw_region"),
    ContentRow<"n", EngineImageGetWidth>("image_get_width"),
    ContentRow<"n", EngineImageGetHeight>("image_get_height"),
    ContentRow<"nnn", EngineImageGetPixel>("image_get_pixel"),
    // GUI controls
    Row<"", ButtonCreate>("button_create"),
    Row<"ns", GuiControlText>("button_label"),
    Row<"n", ButtonIsOption>("button_is_option"),
    Row<"nn", ButtonOption>("button_option"),
    Row<"", OptionCreate>("option_create"),
    Row<"ns", GuiControlText>("option_label"),
    Row<"", SwitchCreate>("switch_create"),
    Row<"ns", GuiControlText>("switch_add_item"),
    Row<"", SliderCreate>("slider_create"),
    Row<"", ProgressCreate>("progress_create"),
    Row<"n", ProgressGetMaxSize>("progress_get_max_size"),
    Row<"", TabBarCreate>("tabbar_create"),
    Row<"nsn", TabBarAddItem>("tabbar_add_item"),
    Row<"", ManagerCreate>("manager_create"),
    Row<"nn", ManagerAddItem>("manager_add_item"),
    Row<"n", ManagerUpdate>("manager_update"),
    Row<"n", GuiDraw>("gui_draw"),
    Row<"n", GuiGetWidth>("gui_get_width"),
    Row<"n", GuiGetHeight>("gui_get_height"),
    Row<"n", GuiGetValue>("gui_get_value"),
    Row<"nn", GuiSetValue>("gui_set_value"),
    Row<"n", GuiX>("gui_x"),
    Row<"n", GuiY>("gui_y"),
    Row<"n", GuiIsEnabled>("gui_is_enabled"),
    Row<"n", GuiIsShow>("gui_is_show"),
    Row<"nn", GuiSetEnable>("gui_set_enable"),
    Row<"nnnnn", GuiSetRect>("gui_set_rect"),
    Row<"nn", GuiSetShow>("gui_set_show"),
    // frame rate, ending the game, mathematics
    Row<"", EngineFps>("fps"),
    Row<"", EngineGameExit>("game_exit"),
    Row<"nn", EngineLengthDirX>("math_length_dir_x"),
    Row<"nn", EngineLengthDirY>("math_length_dir_y"),
    Row<"n", EngineDegreeToRadian>("math_degree_to_radian"),
    Row<"n", EngineRadianToDegree>("math_Radian_to_degree"),
    Row<"nnnn", EnginePointDirection>("math_point_direction"),
    Row<"nnnn", EnginePointDistance>("math_point_distance"),
    // pixel-shader effects
    ContentRow<"s", EngineEffectCreate>("effect_create"),
    ContentRow<"n", EngineEffectSet>("effect_set"),
    ContentRow<"", EngineEffectReset>("effect_reset"),
    ContentRow<"", EngineEffectBlackWhite>("effect_black_white"),
    ContentRow<"", EngineEffectGreyscale>("effect_greyscale"),
    ContentRow<"", EngineEffectInvert>("effect_invert"),
    ContentRow<"n", EngineEffectMul>("effect_mul"),
    ContentRow<"nnn", EngineEffectColorize>("effect_colorize"),
    ContentRow<"n", EngineEffectEmboss, 1>("effect_emboss"),
    // clock
    Row<"", EngineTimeSecond>("time_second"),
    Row<"", EngineTimeMinute>("time_minute"),
    Row<"", EngineTimeHour>("time_hour"),
    Row<"", EngineTimeDay>("time_day"),
    Row<"", EngineTimeYear>("time_year"),
    Row<"", EngineTimeWeekday>("time_weekday"),
    Row<"", EngineTimeClock>("time_clock"),
    // objects, instances and layers
    Row<"", EngineObjectGetCount>("object_get_count"),
    ContentRow<"nnn", EngineInstanceAdd>("instance_add"),
    Row<"", EngineInstanceGetCount>("instance_get_count"),
    Row<"n", EngineInstanceGetObjectCount>("instance_get_object_count"),
    Row<"n", EngineInstanceSetSort>("instance_set_sort"),
    Row<"", EngineInstanceIsSort>("instance_is_sort"),
    Row<"", EngineLayerGetCount>("layer_get_count"),
    Row<"", EngineLayerNext>("layer_next"),
    Row<"", EngineLayerPrev>("layer_prev"),
    Row<"n", EngineLayerSet>("layer_set"),
    Row<"", EngineLayerGetCurent>("layer_get_curent"),
};

}  // namespace

// The span covers the whole static array, duplicates included, in registration order.
std::span<const EngineFunction> EngineFunctionTable() { return kTable; }

// The libraries and the constant are registered before the table, so the engine names always
// follow them; scripts must be compiled only after this returns.
void RegisterEngineBuiltins(gsContext* context) {
  gsRegisterBaseLibrary(context);
  gsRegisterStrLibrary(context);
  gsRegisterTabLibrary(context);
  // Pi is registered as a float constant rounded to seven decimal places.
  gsRegisterConstant(context, 3.1415927f);
  // The checked wrapper is what scripts reach; the unchecked pointer in each row is never
  // registered here.
  for (const EngineFunction& f : kTable) gsRegisterFunction(context, f.name, f.function);
}
