/*
 * Builds the sample game in a project model: three painted sprites, three menu scripts, five
 * objects whose events hold script text, the static variables, the game settings and one map
 * layer. The model is cleared first, and each resource is appended after the last of its kind, so
 * indices follow the order of the calls. Objects name sprites by index and instances name objects
 * by index, and both are turned into ids through the model. So sprites must be added before
 * objects, and objects before the layer.
 */
#include "SampleProject.h"

#include <cmath>
#include <functional>

#include "savedformats/GameSettings.h"
#include "model/ImageHelpers.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

using Shade = std::function<QRgb(int x, int y)>;  // ARGB, 0 = clear

// Starts from TransparentImage and sets every pixel from shade; a shade of 0 has alpha 0, so that
// pixel stays clear.
QImage Picture(int w, int h, const Shade& shade) {
  QImage picture = TransparentImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.setPixelColor(x, y, QColor::fromRgba(shade(x, y)));
  return picture;
}

template <ResourceKind K>
RecordOf<K>& Append(ProjectModel& m, const std::string& name) {
  // NewItem gets the index of the kind's current last item, -1 when there is none, and the new
  // record is named through the returned reference.
  auto& record = m.At<K>(m.NewItem(K, m.Count(K) - 1));
  record.name = name;
  return record;
}

// The origin ox, oy is in frame pixels: ball and star use their centres (8,8 and 6,6), the crate
// its top-left corner.
void AddSprite(ProjectModel& m, const std::string& name, std::vector<QImage> frames, int ox, int oy) {
  auto& s = Append<ResourceKind::Sprite>(m, name);
  s.frames = std::move(frames);
  s.originX = ox;
  s.originY = oy;
}

// Events in the object window's order: Create, Run, Draw, End.
void AddObject(ProjectModel& m, const std::string& name, int sprite, int depth,
               std::vector<std::string> events = {"", "", "", ""}) {
  auto& o = Append<ResourceKind::Object>(m, name);
  ObjectBlob blob;
  blob.events = std::move(events);
  o.blob = WriteObjectBlob(blob);
  // A negative sprite means none and is stored as -1; otherwise the sprite's list index becomes
  // its id, so that sprite must already exist.
  o.spriteId = sprite < 0 ? -1 : m.SpriteIndexToId(sprite);
  o.depth = std::uint16_t(depth);
}

// Each step moves the ball by dx, dy and reverses a speed past the bounds, counting each reversal;
// from by = 120 with dy = 1.5, the 41st step reaches 181.5 > 180 and turns it upward.
const char* const kBallRun =
    "bx = bx + dx;\n"
    "by = by + dy;\n"
    "if (bx < 8 || bx > 312) { dx = -dx; bounces = bounces + 1; }\n"
    "if (by < 8 || by > 180) { dy = -dy; bounces = bounces + 1; }\n"
    "ticks = ticks + 1;\n"
    "if (key_get() == 27) game_exit();";

// The frame is bounces % 2, so the ball swaps between its two frames at each bounce; a second ball
// mirrors it at (320 - bx, 190 - by), and a star circles (90, 110) with radii 60 and 40.
const char* const kBallDraw =
    "effect_reset();\n"
    "sprite_frame(0, bounces % 2);\n"
    "sprite_draw(0, bx, by);\n"
    "sprite_draw(0, 320 - bx, 190 - by);\n"
    "sprite_draw(2, 90 + math_length_dir_x(60, ticks * 3), 110 + math_length_dir_y(40, ticks * 3));\n"
    "draw_color(16777215, 255);\n"
    "draw_text(8, 8, \"Orvane sample - Esc ends\");\n"
    "draw_text(8, 222, \"bounces: \" + bounces);\n"
    "draw_color(3170496, 160);\n"
    "draw_circle(bx, by, 14 + ticks % 20 / 4, 0);\n"
    "draw_rect_ext(250, 150, 310, 180, 1, 16711680, 65280, 255, 16777215, 200);\n"
    "draw_line(0, 190, 320, 190);";

// Drawn after the stars and before the crates: every other second the
// crates are drawn in grey. The ball, drawn last but the menu, resets it.
const char* const kFxDraw = "if (ticks % 120 < 60) effect_greyscale();";

// The menu: a tab bar with two pages. "Game" holds a push button that counts
// its presses, a sound option, and a speed slider with a progress bar that
// follows it; "Look" holds a switch of three colours. The controls are
// driven by the script alone: manager_update hands them the mouse, gui_draw
// draws the whole menu.
const char* const kMenuCreate =
    "menu = manager_create();\n"
    "tabs = tabbar_create();\n"
    "page_game = manager_create();\n"
    "page_look = manager_create();\n"
    "tabbar_add_item(tabs, \"Game\", page_game);\n"
    "tabbar_add_item(tabs, \"Look\", page_look);\n"
    "gui_set_rect(tabs, 166, 4, -1, -1);\n"
    "manager_add_item(menu, tabs);\n"
    "// Page controls are placed relative to the page, just below the tabs.\n"
    "play = button_create();\n"
    "button_label(play, \"Play\");\n"
    "gui_set_rect(play, 4, 4, 104, 26);\n"
    "manager_add_item(page_game, play);\n"
    "sound = option_create();\n"
    "option_label(sound, \"Sound on\");\n"
    "gui_set_rect(sound, 4, 30, -1, -1);\n"
    "gui_set_value(sound, 1);\n"
    "manager_add_item(page_game, sound);\n"
    "speed = slider_create();\n"
    "gui_set_rect(speed, 9, 56, 119, 78);\n"
    "gui_set_value(speed, 50);\n"
    "manager_add_item(page_game, speed);\n"
    "speed_bar = progress_create();\n"
    "gui_set_rect(speed_bar, 4, 82, -1, -1);\n"
    "manager_add_item(page_game, speed_bar);\n"
    "colours = switch_create();\n"
    "switch_add_item(colours, \"Red\");\n"
    "switch_add_item(colours, \"Green\");\n"
    "switch_add_item(colours, \"Blue\");\n"
    "gui_set_rect(colours, 4, 4, -1, -1);\n"
    "manager_add_item(page_look, colours);";

// Presses are counted on the step the button goes from up to down only, since play_was_down keeps
// the last step's state; a held button counts once.
const char* const kMenuUpdate =
    "manager_update(menu);\n"
    "// The bar counts 333 units; the slider 0 ... 100.\n"
    "gui_set_value(speed_bar, gui_get_value(speed) * 333 / 100);\n"
    "play_down = gui_get_value(play);\n"
    "if (play_down && !play_was_down) plays = plays + 1;\n"
    "play_was_down = play_down;";

// The text is placed from the tab bar's own position, so it follows the bar if its rectangle
// changes.
const char* const kMenuDraw =
    "gui_draw(menu);\n"
    "draw_color(16777215, 255);\n"
    "draw_text(gui_x(tabs), gui_y(tabs) + 130, \"plays: \" + plays + \"  speed: \" + gui_get_value(speed));";

}  // namespace

void BuildSampleProject(ProjectModel& m) {
  m.Clear();
  AddSprite(m, "ball",
            {Picture(16, 16,
                     [](int x, int y) {
                       const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
                       // A pixel is filled when its squared distance from the middle (7.5, 7.5) is
                       // at most 56; (7, 0) gives 0.25 + 56.25 = 56.5 and stays clear.
                       return dx * dx + dy * dy > 56.f ? 0u : 0xFFE04030u;
                     }),
             Picture(16, 16,
                     [](int x, int y) {
                       const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
                       return dx * dx + dy * dy > 56.f ? 0u : 0xFFF0D040u;
                     })},
            8, 8);
  AddSprite(m, "crate",
            {Picture(24, 24,
                     [](int x, int y) {
                       // A two-pixel border plus both diagonals; x == 23 - y is the diagonal
                       // running from the top-right corner.
                       const bool edge = x < 2 || y < 2 || x > 21 || y > 21 || x == y || x == 23 - y;
                       return edge ? 0xFF603010u : 0xFFB08040u;
                     })},
            0, 0);
  // A cross two pixels thick through columns and rows 5 and 6, centred by the origin 6, 6.
  AddSprite(m, "star",
            {Picture(12, 12,
                     [](int x, int y) { return (x == 5 || x == 6 || y == 5 || y == 6) ? 0xFFFFFFA0u : 0u; })},
            6, 6);

  // The Menu object's events run these by name, e.g. its Create event calls menu_create();.
  auto& create = Append<ResourceKind::Script>(m, "menu_create");
  create.text = kMenuCreate;
  Append<ResourceKind::Script>(m, "menu_update").text = kMenuUpdate;
  Append<ResourceKind::Script>(m, "menu_draw").text = kMenuDraw;

  // Sprite indices follow the order added: 0 ball, 1 crate, 2 star.
  AddObject(m, "Ball", 0, 10, {"", kBallRun, kBallDraw, ""});
  AddObject(m, "Crate", 1, 5);
  AddObject(m, "Star", 2, 0);
  AddObject(m, "Fx", -1, 1, {"", "", kFxDraw, ""});
  AddObject(m, "Menu", -1, 20, {"menu_create();", "menu_update();", "menu_draw();", ""});  // over everything

  // Values are text; the ball starts mid-screen at (160, 120) moving 2 across and 1.5 down each
  // step.
  std::vector<ScriptVariable> statics = {{"bx", "160"}, {"by", "120"},    {"dx", "2"},
                                         {"dy", "1.5"}, {"bounces", "0"}, {"ticks", "0"}};
  // The menu's handles and counters all start at 0.
  for (const char* name : {"menu", "tabs", "page_game", "page_look", "play", "sound", "speed", "speed_bar",
                           "colours", "plays", "play_down", "play_was_down"})
    statics.push_back({name, "0"});
  m.OtherEntry(kOtherStatic) = WriteStaticVariables(statics);
  m.OtherEntry(kOtherGameSetting) = WriteGameSettings({"Orvane sample game", 320, 240, 60});

  // The layer as the map editor keeps it: instances in the order of their
  // objects' depths. The stars keep to the left half: the menu takes the
  // top right.
  MapBlob meadow;
  meadow.background = 40u | 110u << 8 | 60u << 16;
  // Each instance takes the next instance id, and its object's id from the object's index; x and y
  // are narrowed to 16 bits, which holds every coordinate here (at most 270).
  auto place = [&](int object, int x, int y) {
    meadow.instances.push_back({std::uint16_t(meadow.nextInstanceId++),
                                std::uint16_t(m.ObjectIndexToId(object)), 0, std::int16_t(x),
                                std::int16_t(y)});
  };
  // Stars step 18 right from x 20 through heights 30, 47 and 64; the eighth, at x 146, still keeps
  // to the left half.
  for (int i = 0; i < 8; ++i) place(2, 20 + 18 * i, 30 + (i % 3) * 17);
  // Fx and Menu draw no sprite, so their position at 0, 0 does not show.
  place(3, 0, 0);
  // Five crates, 60 apart, from x 30 to 270 along y 200.
  for (int i = 0; i < 5; ++i) place(1, 30 + 60 * i, 200);
  place(0, 160, 120);
  place(4, 0, 0);
  Append<ResourceKind::Layer>(m, "meadow").mapBlob = WriteMapBlob(meadow);
}

}  // namespace ORV
