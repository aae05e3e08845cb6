#pragma once
// The private clipboard format "gui": a 32-bit count of records minus one,
// then per record its kind and id (32-bit), the lock byte, the edges left,
// top, right, bottom (32-bit signed) and the text (PackedString). The one
// codec for writer and reader; clipboard data is untrusted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GuiRecords.h"

namespace ORV::GUIEDITOR {

inline constexpr char kGuiClipboardFormat[] = "gui";

// Nothing for an empty list (the format holds at least one record).
std::optional<std::string> WriteGuiClipboard(const std::vector<GuiControlRecord>& controls);

// The records exactly as written; nothing when the data is damaged: short, a
// count the bytes cannot hold, an unknown kind or bytes left over. Edges
// beyond the 16-bit range are clamped into it.
std::optional<std::vector<GuiControlRecord>> ReadGuiClipboard(std::string_view bytes);

}  // namespace ORV::GUIEDITOR
