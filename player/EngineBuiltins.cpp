#include "ContentFunctions.h"
#include "EngineFunctions.h"
#include "GuiFunctions.h"

namespace {

constexpr gsNativeFunction kPending = PendingEngineFunction;

constexpr EngineFunction kTable[] = {
    // drawing
    {"draw_text", EngineDrawText},
    {"draw_text_ext", EngineDrawTextExt},
    {"draw_color", EngineDrawColor},
    {"draw_rect", EngineDrawRect},
    {"draw_point", EngineDrawPoint},
    {"draw_point_ext", EngineDrawPointExt},
    {"draw_line", EngineDrawLine},
    {"draw_line_ext", EngineDrawLineExt},
    {"draw_rect", EngineDrawRect},
    {"draw_rect_ext", EngineDrawRectExt},
    {"draw_circle", EngineDrawCircle},
    {"draw_circle_ext", EngineDrawCircleExt},
    {"draw_ellipse", EngineDrawEllipse},
    {"draw_ellipse_ext", EngineDrawEllipseExt},
    {"draw_triangle", EngineDrawTriangle},
    {"draw_triangle_ext", EngineDrawTriangleExt},
    {"draw_vertex_begin", EngineVertexBegin},
    {"draw_vertex_begin_tex", EngineVertexBeginTex},
    {"draw_vertex", EngineVertexAdd},
    {"draw_vertex_ext", EngineVertexAddExt},
    {"draw_vertex_tex", EngineVertexAddTex},
    {"draw_vertex_tex_ext", EngineVertexAddTexExt},
    {"draw_vertex_end", EngineVertexEnd},
    {"draw_arc", EngineDrawArc},
    // mouse and keys
    {"mouse_x", EngineMouseX},
    {"mouse_y", EngineMouseY},
    {"mouse_set", EngineMouseSet},
    {"mouse_pressed", EngineMousePressed},
    {"mouse_released", EngineMouseReleased},
    {"mouse_weel", EngineMouseWheel},
    {"key_pressed", EngineKeyIgnored},
    {"key_released", EngineKeyIgnored},
    {"key_get", EngineKeyGet},
    // random numbers
    {"random", EngineRandom},
    {"random_seed", EngineRandomSeed},
    {"random_int", EngineRandom},
    // sprites
    {"sprite_create", EngineSpriteCreate},
    {"sprite_create_ext", EngineSpriteCreateExt},
    {"sprite_create_part", EngineSpriteCreatePart},
    {"sprite_color", EngineSpriteColor},
    {"sprite_draw", EngineSpriteDraw},
    {"sprite_draw_stretch", EngineSpriteDrawStretch},
    {"sprite_draw_region", EngineSpriteDrawRegion},
    {"sprite_get_width", EngineSpriteGetWidth},
    {"sprite_get_height", EngineSpriteGetHeight},
    {"sprite_get_frame", EngineSpriteGetFrame},
    {"sprite_get_frame_count", EngineSpriteGetFrameCount},
    {"sprite_is_play", EngineSpriteIsPlay},
    {"sprite_play", EngineSpritePlay},
    {"sprite_stop", EngineSpriteStop},
    {"sprite_frame", EngineSpriteFrame},
    {"sprite_hotspot", EngineSpriteHotspot},
    {"sprite_delete_frame", EngineSpriteDeleteFrame},
    {"sprite_delete", EngineSpriteDelete},
    // images
    {"image_load", EngineImageLoad},
    {"image_draw", EngineImageDraw},
    {"image_color", EngineImageColor},
    {"image_draw_region", EngineImageDrawRegion},
    {"image_get_width", EngineImageGetWidth},
    {"image_get_height", EngineImageGetHeight},
    {"image_get_pixel", EngineImageGetPixel},
    // GUI controls
    {"button_create", ButtonCreate},
    {"button_label", GuiControlText},
    {"button_is_option", ButtonIsOption},
    {"button_option", ButtonOption},
    {"option_create", OptionCreate},
    {"option_label", GuiControlText},
    {"switch_create", SwitchCreate},
    {"switch_add_item", GuiControlText},
    {"slider_create", SliderCreate},
    {"progress_create", ProgressCreate},
    {"progress_get_max_size", ProgressGetMaxSize},
    {"tabbar_create", TabBarCreate},
    {"tabbar_add_item", TabBarAddItem},
    {"manager_create", ManagerCreate},
    {"manager_add_item", ManagerAddItem},
    {"manager_update", ManagerUpdate},
    {"gui_draw", GuiDraw},
    {"gui_get_width", GuiGetWidth},
    {"gui_get_height", GuiGetHeight},
    {"gui_get_value", GuiGetValue},
    {"gui_set_value", GuiSetValue},
    {"gui_x", GuiX},
    {"gui_y", GuiY},
    {"gui_is_enabled", GuiIsEnabled},
    {"gui_is_show", GuiIsShow},
    {"gui_set_enable", GuiSetEnable},
    {"gui_set_rect", GuiSetRect},
    {"gui_set_show", GuiSetShow},
    // frame rate, ending the game, mathematics
    {"fps", EngineFps},
    {"game_exit", EngineGameExit},
    {"math_length_dir_x", EngineLengthDirX},
    {"math_length_dir_y", EngineLengthDirY},
    {"math_degree_to_radian", EngineDegreeToRadian},
    {"math_Radian_to_degree", EngineRadianToDegree},
    {"math_point_direction", EnginePointDirection},
    {"math_point_distance", EnginePointDistance},
    // pixel-shader effects
    {"effect_create", EngineEffectCreate},
    {"effect_set", EngineEffectSet},
    {"effect_reset", EngineEffectReset},
    {"effect_black_white", EngineEffectBlackWhite},
    {"effect_greyscale", EngineEffectGreyscale},
    {"effect_invert", EngineEffectInvert},
    {"effect_mul", EngineEffectMul},
    {"effect_colorize", EngineEffectColorize},
    {"effect_emboss", EngineEffectEmboss},
    // clock
    {"time_second", EngineTimeSecond},
    {"time_minute", EngineTimeMinute},
    {"time_hour", EngineTimeHour},
    {"time_day", EngineTimeDay},
    {"time_year", EngineTimeYear},
    {"time_weekday", EngineTimeWeekday},
    {"time_clock", EngineTimeClock},
    // objects, instances and layers
    {"object_get_count", EngineObjectGetCount},
    {"instance_add", EngineInstanceAdd},
    {"instance_get_count", EngineInstanceGetCount},
    {"instance_get_object_count", EngineInstanceGetObjectCount},
    {"instance_set_sort", EngineInstanceSetSort},
    {"instance_is_sort", EngineInstanceIsSort},
    {"layer_get_count", EngineLayerGetCount},
    {"layer_next", EngineLayerNext},
    {"layer_prev", EngineLayerPrev},
    {"layer_set", EngineLayerSet},
    {"layer_get_curent", EngineLayerGetCurent},
};

}  // namespace

void PendingEngineFunction(gsContext*) {}

std::span<const EngineFunction> EngineFunctionTable() { return kTable; }

void RegisterEngineBuiltins(gsContext* context) {
  gsRegisterBaseLibrary(context);
  gsRegisterStrLibrary(context);
  gsRegisterTabLibrary(context);
  gsRegisterConstant(context, 3.1415927f);
  for (const EngineFunction& f : kTable) gsRegisterFunction(context, f.name, f.function);
}
