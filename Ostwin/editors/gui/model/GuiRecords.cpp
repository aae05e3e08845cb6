/*
 * Gives the display name of a control kind, checked against the seven kinds, and tells which kinds
 * carry an editable caption.
 */
#include "GuiRecords.h"

#include <array>

namespace ORV::GUIEDITOR {

const char* GuiKindName(int kind) {
  static constexpr std::array<const char*, kGuiKindCount> kNames = {"Button", "Option",   "Switch", "TabBar",
                                                                    "Slider", "Progress", "Input"};
  return kind >= 0 && kind < kGuiKindCount ? kNames[kind] : nullptr;
}

bool GuiKindHasLabel(int kind) {
  return kind == static_cast<int>(GuiKind::Button) || kind == static_cast<int>(GuiKind::Option) ||
         kind == static_cast<int>(GuiKind::Switch);
}

}  // namespace ORV::GUIEDITOR
