#pragma once
// The GUI Creator settings entry: a 32-bit screen count; per screen its name
// (PackedString), id, width, height and control count (32-bit each); per
// control its kind and id (32-bit), x, y, width, height (16-bit), a flag byte
// and its text (PackedString). Whatever follows is the designer's own and is
// kept as it is. The designer writes a control's rectangle as its edges (left,
// top, right, bottom) into the four 16-bit fields and ends the entry with its
// 32-bit identifier counter, the first four bytes of the tail.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

struct GuiControl {
  std::int32_t kind = 0;
  std::int32_t id = 0;
  std::int16_t x = 0, y = 0, width = 0, height = 0;
  std::uint8_t flag = 0;
  std::string text;
};

struct GuiScreen {
  std::string name;
  std::int32_t id = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<GuiControl> controls;
};

struct GuiCreatorData {
  std::vector<GuiScreen> screens;
  std::string tail;
};

std::string WriteGuiCreator(const GuiCreatorData& data);
// An empty entry has no screens; a short or damaged one gives nothing.
std::optional<GuiCreatorData> ReadGuiCreator(std::string_view bytes);

// The designer's identifier counter as the tail holds it; nothing when the
// tail is shorter than the counter.
std::optional<std::int32_t> GuiCreatorNextId(std::string_view tail);
std::string GuiCreatorTail(std::int32_t nextId);

}  // namespace ORV
