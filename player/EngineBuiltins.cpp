#include "EngineFunctions.h"

namespace {

constexpr gsNativeFunction kPending = PendingEngineFunction;

constexpr EngineFunction kTable[] = {
    // drawing
    {"draw_text", kPending}, {"draw_text_ext", kPending}, {"draw_color", kPending},
    {"draw_rect", kPending}, {"draw_point", kPending}, {"draw_point_ext", kPending},
    {"draw_line", kPending}, {"draw_line_ext", kPending}, {"draw_rect", kPending},
    {"draw_rect_ext", kPending}, {"draw_circle", kPending}, {"draw_circle_ext", kPending},
    {"draw_ellipse", kPending}, {"draw_ellipse_ext", kPending}, {"draw_triangle", kPending},
    {"draw_triangle_ext", kPending}, {"draw_vertex_begin", kPending},
    {"draw_vertex_begin_tex", kPending}, {"draw_vertex", kPending},
    {"draw_vertex_ext", kPending}, {"draw_vertex_tex", kPending},
    {"draw_vertex_tex_ext", kPending}, {"draw_vertex_end", kPending}, {"draw_arc", kPending},
    // mouse and keys
    {"mouse_x", EngineMouseX}, {"mouse_y", EngineMouseY}, {"mouse_set", EngineMouseSet},
    {"mouse_pressed", EngineMousePressed}, {"mouse_released", EngineMouseReleased},
    {"mouse_weel", EngineMouseWheel}, {"key_pressed", EngineKeyIgnored},
    {"key_released", EngineKeyIgnored}, {"key_get", EngineKeyGet},
    // random numbers
    {"random", EngineRandom}, {"random_seed", EngineRandomSeed}, {"random_int", EngineRandom},
    // sprites
    {"sprite_create", kPending}, {"sprite_create_ext", kPending},
    {"sprite_create_part", kPending}, {"sprite_color", kPending}, {"sprite_draw", kPending},
    {"sprite_draw_stretch", kPending}, {"sprite_draw_region", kPending},
    {"sprite_get_width", kPending}, {"sprite_get_height", kPending},
    {"sprite_get_frame", kPending}, {"sprite_get_frame_count", kPending},
    {"sprite_is_play", kPending}, {"sprite_play", kPending}, {"sprite_stop", kPending},
    {"sprite_frame", kPending}, {"sprite_hotspot", kPending},
    {"sprite_delete_frame", kPending}, {"sprite_delete", kPending},
    // images
    {"image_load", kPending}, {"image_draw", kPending}, {"image_color", kPending},
    {"image_draw_region", kPending}, {"image_get_width", kPending},
    {"image_get_height", kPending}, {"image_get_pixel", kPending},
    // GUI controls
    {"button_create", kPending}, {"button_label", kPending}, {"button_is_option", kPending},
    {"button_option", kPending}, {"option_create", kPending}, {"option_label", kPending},
    {"switch_create", kPending}, {"switch_add_item", kPending}, {"slider_create", kPending},
    {"progress_create", kPending}, {"progress_get_max_size", kPending},
    {"tabbar_create", kPending}, {"tabbar_add_item", kPending}, {"manager_create", kPending},
    {"manager_add_item", kPending}, {"manager_update", kPending}, {"gui_draw", kPending},
    {"gui_get_width", kPending}, {"gui_get_height", kPending}, {"gui_get_value", kPending},
    {"gui_set_value", kPending}, {"gui_x", kPending}, {"gui_y", kPending},
    {"gui_is_enabled", kPending}, {"gui_is_show", kPending}, {"gui_set_enable", kPending},
    {"gui_set_rect", kPending}, {"gui_set_show", kPending},
    // frame rate, ending the game, mathematics
    {"fps", EngineFps}, {"game_exit", EngineGameExit},
    {"math_length_dir_x", EngineLengthDirX}, {"math_length_dir_y", EngineLengthDirY},
    {"math_degree_to_radian", EngineDegreeToRadian},
    {"math_Radian_to_degree", EngineRadianToDegree},
    {"math_point_direction", EnginePointDirection},
    {"math_point_distance", EnginePointDistance},
    // pixel-shader effects
    {"effect_create", kPending}, {"effect_set", kPending}, {"effect_reset", kPending},
    {"effect_black_white", kPending}, {"effect_greyscale", kPending},
    {"effect_invert", kPending}, {"effect_mul", kPending}, {"effect_colorize", kPending},
    {"effect_emboss", kPending},
    // clock
    {"time_second", EngineTimeSecond}, {"time_minute", EngineTimeMinute},
    {"time_hour", EngineTimeHour}, {"time_day", EngineTimeDay}, {"time_year", EngineTimeYear},
    {"time_weekday", EngineTimeWeekday}, {"time_clock", EngineTimeClock},
    // objects, instances and layers
    {"object_get_count", kPending}, {"instance_add", kPending},
    {"instance_get_count", kPending}, {"instance_get_object_count", kPending},
    {"instance_set_sort", kPending}, {"instance_is_sort", kPending},
    {"layer_get_count", kPending}, {"layer_next", kPending}, {"layer_prev", kPending},
    {"layer_set", kPending}, {"layer_get_curent", kPending},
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
