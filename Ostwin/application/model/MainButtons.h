#pragma once
// Which of the main window's item and build buttons are enabled, from the
// pane's current page, its cursor row (-1 for none) and row count, and the
// project's layer count; and what the "Add" button shows on each page. The
// Other page (9) holds fixed settings rows: nothing is added to, removed
// from or moved on it.
#include <optional>
#include <string_view>

namespace ORV {

struct MainButtonStates {
  bool run = false;  // a game needs a layer to show
  bool debug = true, build = true;
  bool add = false, edit = false, rename = false, duplicate = false, remove = false, clear = false;
  bool left = false, right = false;

  bool operator==(const MainButtonStates&) const = default;
};

MainButtonStates MainButtonStatesFor(int page, int cursor, int rowCount, int layerCount);

struct AddButtonLook {
  std::string_view image;  // an EditorImg name
  std::string_view tip;
};
// Nothing for the Other page: the button keeps the look of the page before.
std::optional<AddButtonLook> AddButtonLookFor(int page);

}  // namespace ORV
