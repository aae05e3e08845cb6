/*
 * Writes FontSettings as a fixed-order byte blob and reads it back, clamping size and zoom both
 * ways. Reading goes on through every field and checks the reader's Ok state once at the end, so a
 * cut blob is refused there. The two control values are refused earlier when absent or of the
 * wrong kind.
 */
#include "FontSettings.h"

#include <algorithm>

#include "bytestream.h"
#include "controlvalue.h"

namespace ORV::FONT {

std::string WriteFontSettings(const FontSettings& s) {
  GUI_EX::ByteWriter w;
  w.Put8(s.bold ? 1 : 0);
  w.Put8(s.italic ? 1 : 0);
  w.Put8(s.antiAliased ? 1 : 0);
  GUI_EX::PutControlValue(w, std::int32_t(std::clamp(s.size, kMinSize, kMaxSize)));
  w.PutPackedString(s.faceName);
  w.Put32(std::uint32_t(s.faceIndex));
  for (bool on : s.groups) w.Put8(on ? 1 : 0);
  GUI_EX::PutControlValue(w, s.otherSymbols);
  w.Put32(std::uint32_t(s.reserved1));
  w.Put32(std::uint32_t(s.reserved2));
  w.Put16(std::uint16_t(std::clamp(s.zoom, 0, kMaxZoom)));
  return w.Take();
}

std::optional<FontSettings> ReadFontSettings(std::string_view bytes) {
  GUI_EX::ByteReader r(bytes);
  FontSettings s;
  s.bold = r.Get8() != 0;
  s.italic = r.Get8() != 0;
  s.antiAliased = r.Get8() != 0;
  const std::optional<GUI_EX::ControlValue> size = GUI_EX::GetControlValue(r);
  if (!size || !std::holds_alternative<std::int32_t>(*size)) return std::nullopt;
  // Clamped after conversion: a stored INT_MIN reads as 3.
  s.size = std::clamp(int(std::get<std::int32_t>(*size)), kMinSize, kMaxSize);
  s.faceName = r.GetPackedString();
  s.faceIndex = r.GetI32();
  for (bool& on : s.groups) on = r.Get8() != 0;
  const std::optional<GUI_EX::ControlValue> other = GUI_EX::GetControlValue(r);
  if (!other || !std::holds_alternative<std::u16string>(*other)) return std::nullopt;
  s.otherSymbols = std::get<std::u16string>(*other);
  s.reserved1 = r.GetI32();
  s.reserved2 = r.GetI32();
  // A stored 0xFFFF reads back as 6, so only the upper bound needs the clamp.
  s.zoom = std::min(int(r.Get16()), kMaxZoom);
  if (!r.Ok()) return std::nullopt;
  return s;
}

}  // namespace ORV::FONT
