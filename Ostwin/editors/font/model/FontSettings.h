#pragma once
// ORV::FONT::FontSettings: what the font window keeps in a font item's
// settings string, and the one codec that writes and reads it. The bytes
// are the window's controls in a fixed order, each in its own stored form:
// Bold, Italic and Anti Aliased (a byte each), the size (control value
// 02 + i32), the face (the shown name as a PackedString, UTF-8, then the
// list index as i32), the four character groups (a byte each), "Other
// symbols" (control value 09 + count + UTF-16), two reserved i32 and the
// zoom (u16). Plain values; no widgets.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ORV::FONT {

inline constexpr int kMinSize = 3;
inline constexpr int kMaxSize = 100;
inline constexpr int kDefaultSize = 12;
inline constexpr int kMaxZoom = 6;
inline constexpr int kDefaultZoom = 3;
inline constexpr int kGroupCount = 4;  // Upper, Lower, Digits, Other

// Invariants after reading: size within kMinSize..kMaxSize, zoom within
// 0..kMaxZoom. The face is kept by name: its index is only what the list
// showed on the machine that wrote it.
struct FontSettings {
  bool bold = false;
  bool italic = false;
  bool antiAliased = true;
  int size = kDefaultSize;
  std::string faceName;  // UTF-8; empty: the face list's first entry
  std::int32_t faceIndex = 0;
  std::array<bool, kGroupCount> groups{true, true, true, true};
  std::u16string otherSymbols;
  std::int32_t reserved1 = 0;
  std::int32_t reserved2 = 0;
  int zoom = kDefaultZoom;

  bool operator==(const FontSettings&) const = default;
};

std::string WriteFontSettings(const FontSettings& s);
// Empty when the bytes end early or the size or "Other symbols" field is not
// the control value it must be. An empty string is a new font: read it as
// FontSettings{} instead. A size outside 3..100 and a zoom past 6 are
// clamped.
std::optional<FontSettings> ReadFontSettings(std::string_view bytes);

}  // namespace ORV::FONT
