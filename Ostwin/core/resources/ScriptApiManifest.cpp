/*
 * Holds the script function manifest as text, parses it once into groups tagged with their origin,
 * and regroups it by name prefix for class.bin. ScriptApiManifest keeps the parsed groups in a
 * function-local static, so Parse runs on the first call only. ManifestCatalogue reads that result
 * and splits each function name at its first underscore into a catalogue group and a function. The
 * order of lines in the text fixes the order of groups and functions in both results.
 */
#include "resources/ScriptApi.h"

#include <algorithm>
#include <sstream>

namespace ORV {
namespace {

// One group per "[name] origin" line, then one function per line: its name
// and its argument names. Engine names are spelt exactly as the player
// registers them, misspellings included, since scripts must call them so.
constexpr const char* kManifest = R"(
[Draw] engine
draw_text x y text
draw_text_ext x y text scale angle
draw_color rgb alpha
draw_rect x1 y1 x2 y2 filled
draw_point x y
draw_point_ext x y rgb alpha
draw_line x1 y1 x2 y2
draw_line_ext x1 y1 x2 y2 rgb1 rgb2 alpha
draw_rect_ext x1 y1 x2 y2 filled rgb1 rgb2 rgb3 rgb4 alpha
draw_circle x y radius filled
draw_circle_ext x y radius filled rgb alpha
draw_ellipse x y radius_v radius_h filled
draw_ellipse_ext x y radius_v radius_h filled rgb alpha
draw_triangle x1 y1 x2 y2 x3 y3 filled
draw_triangle_ext x1 y1 x2 y2 x3 y3 filled rgb1 rgb2 rgb3 alpha
draw_vertex_begin kind
draw_vertex_begin_tex kind image
draw_vertex x y
draw_vertex_ext x y rgb alpha
draw_vertex_tex x y u v
draw_vertex_tex_ext x y u v rgb alpha
draw_vertex_end
draw_arc x y radius start_angle end_angle filled

[Input] engine
mouse_x
mouse_y
mouse_set x y
mouse_pressed button
mouse_released button
mouse_weel
key_pressed key
key_released key
key_get

[Random] engine
random max
random_seed seed
random_int max

[Sprite] engine
sprite_create file
sprite_create_ext file w h
sprite_create_part file x y w h
sprite_color rgb alpha
sprite_draw index x y
sprite_draw_stretch index x1 y1 x2 y2
sprite_draw_region index x y rx ry rw rh
sprite_get_width index
sprite_get_height index
sprite_get_frame index
sprite_get_frame_count index
sprite_is_play index
sprite_play index
sprite_stop index
sprite_frame index frame
sprite_hotspot index x y
sprite_delete_frame index frame
sprite_delete index

[Image] engine
image_load file
image_draw index x y
image_color rgb alpha
image_draw_region index x y region_x region_y region_width region_height
image_get_width index
image_get_height index
image_get_pixel index x y

[GUI] engine
button_create
button_label control text
button_is_option button
button_option button flag
option_create
option_label control text
switch_create
switch_add_item control text
slider_create
progress_create
progress_get_max_size progress
tabbar_create
tabbar_add_item tabbar text page
manager_create
manager_add_item manager control
manager_update control
gui_draw control
gui_get_width control
gui_get_height control
gui_get_value control
gui_set_value control value
gui_x control
gui_y control
gui_is_enabled control
gui_is_show control
gui_set_enable control flag
gui_set_rect control x1 y1 x2 y2
gui_set_show control flag

[Game] engine
fps
game_exit

[Math] engine
math_length_dir_x length direction
math_length_dir_y length direction
math_degree_to_radian x
math_Radian_to_degree x
math_point_direction x1 y1 x2 y2
math_point_distance x1 y1 x2 y2

[Effect] engine
effect_create file
effect_set index
effect_reset
effect_black_white
effect_greyscale
effect_invert
effect_mul factor
effect_colorize r g b
effect_emboss a b

[Time] engine
time_second
time_minute
time_hour
time_day
time_year
time_weekday
time_clock

[Layer] engine
object_get_count
instance_add object x y
instance_get_count
instance_get_object_count id
instance_set_sort flag
instance_is_sort
layer_get_count
layer_next
layer_prev
layer_set index
layer_get_curent

[System] library
error
debug n
compile_file path unit
compile_string text unit
gid name
gname i
gget i
gset i v

[String] library
strlen s
strpos s sub start
stripos s sub start
strposr s sub start
striposr s sub start
strchr s chars start
strskip s chars start
strsub s start count
strlwr s
strupr s
strtrim s chars
strreplace s find repl start count
strexplode s n
strimplode t n

[Table] library
tabsize t
tabresize t n
tabsub t start count
tabcut t start count
tabadd t1 t2
tabins t1 t2 pos
tabrem t1 t2
tabset t v start count
tabcpy t from to count
tabpush t v pos
tabpop t pos

[Intrinsic] intrinsic
typeof x
sizeof x
math_sgn x
math_abs x
math_floor x
math_ceil x
math_round x
math_trunc x n
math_exp x
math_log x
math_pow x y
math_sqrt x
math_sin x
math_cos x
math_tan x
math_asin x
math_acos x
math_atan x
)";

// Splits the text into lines and each line into whitespace-separated words. A line starting with
// '[' opens a group. Any other nonblank line is a function, whose first word is its name and whose
// remaining words are its arguments. Each function is added to the last opened group, so the text
// must open with a header line.
std::vector<ScriptApiManifestGroup> Parse() {
  std::vector<ScriptApiManifestGroup> groups;
  std::istringstream lines(kManifest);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first;
    // Skips blank lines, including the empty first line that the raw string has after its opening
    // newline.
    if (!(words >> first)) continue;
    if (first.front() == '[') {
      std::string origin;
      words >> origin;
      // Strips the brackets: "[Draw]" has size 6, so substr(1, 4) gives "Draw". Any origin word
      // other than engine or library, or no word at all, gives Intrinsic.
      groups.push_back({{first.substr(1, first.size() - 2), {}},
                        origin == "engine"    ? ScriptApiOrigin::Engine
                        : origin == "library" ? ScriptApiOrigin::Library
                                              : ScriptApiOrigin::Intrinsic});
      continue;
    }
    ScriptApiFunction fn{first, {}};
    for (std::string arg; words >> arg;) fn.arguments.push_back(arg);
    groups.back().group.functions.push_back(std::move(fn));
  }
  return groups;
}

}  // namespace

const std::vector<ScriptApiManifestGroup>& ScriptApiManifest() {
  // Built on the first call and kept for the program's run, so the returned reference stays valid.
  // C++ makes this initialisation run once even with concurrent callers.
  static const std::vector<ScriptApiManifestGroup> groups = Parse();
  return groups;
}

ScriptApiCatalogue ManifestCatalogue() {
  // The script editor spells a call as group_function (the group alone for a
  // function without a name), so each name is split at its first "_" into
  // a group named by its prefix; names sharing a prefix share that group.
  ScriptApiCatalogue catalogue;
  for (const auto& g : ScriptApiManifest()) {
    for (const auto& fn : g.group.functions) {
      // Worked cases: "draw_text_ext" cuts at 4 into "draw" and "text_ext".
      // "math_Radian_to_degree" becomes "math" and "Radian_to_degree". "fps" has no "_", so
      // substr(0, npos) keeps the whole name as the group and the function name is empty.
      const auto cut = fn.name.find('_');
      const std::string prefix = fn.name.substr(0, cut);
      const std::string rest = cut == std::string::npos ? std::string() : fn.name.substr(cut + 1);
      // The search runs across all manifest groups, so names from different manifest groups merge.
      // math_length_dir_x from Math and math_sgn from Intrinsic land in one "math" group, and
      // "random" joins "random_seed" there as its empty-named function.
      auto group = std::find_if(catalogue.begin(), catalogue.end(),
                                [&](const ScriptApiGroup& c) { return c.name == prefix; });
      // Appending at the end keeps groups in first-seen order and functions in manifest order
      // within each group.
      if (group == catalogue.end()) group = catalogue.insert(catalogue.end(), ScriptApiGroup{prefix, {}});
      group->functions.push_back({rest, fn.arguments});
    }
  }
  return catalogue;
}

}  // namespace ORV
