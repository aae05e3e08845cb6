/*
 * Derives which main-window buttons are enabled from the pane's page, cursor and row count, and
 * picks the Add button's image and tip per list page.
 */
#include "MainButtons.h"

#include <array>

#include "model/ResourceKind.h"

namespace ORV {

MainButtonStates MainButtonStatesFor(int page, int cursor, int rowCount, int layerCount) {
  const bool items = page >= 0 && page < kListKindCount;
  // For example, cursor 2 of 3 rows enables left (cursor ≥ 1) but not right (2 is the last row).
  const bool selected = items && cursor >= 0 && cursor < rowCount;
  MainButtonStates s;
  s.run = layerCount > 0;
  s.add = items;
  s.edit = s.rename = s.duplicate = s.remove = selected;
  s.clear = items && rowCount > 0;
  s.left = selected && cursor >= 1;
  s.right = selected && cursor < rowCount - 1;
  return s;
}

std::optional<AddButtonLook> AddButtonLookFor(int page) {
  static constexpr std::array<AddButtonLook, kListKindCount> kLooks = {{
      {"m_imageplus", "Add new image"},
      {"AddSpriteFrame", "Add new sprite"},
      {"plus", "Add new animation"},
      {"plus", "Add new particle"},
      {"m_fontplus", "Add new font"},
      {"m_soundplus", "Add new sound"},
      {"m_scriptplus", "Add new script"},
      {"m_objectplus", "Add new object"},
      {"plus", "Add new layer"},
  }};
  // Negative pages and pages at or past kListKindCount, the Other page among them, get nothing.
  if (page < 0 || page >= kListKindCount) return std::nullopt;
  return kLooks[static_cast<std::size_t>(page)];
}

}  // namespace ORV
