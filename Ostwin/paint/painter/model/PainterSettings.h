#pragma once
// ORV::PAINTVIEW::PainterSettings: the painter's settings string of an image
// item, exactly 14 bytes: "Show grid" (1 byte), "Move to grid" (1 byte), the
// horizontal and the vertical grid step (each the integer control value
// 02 + i32 little-endian), the rulers' zoom step (u16 little-endian). One
// codec for the writer and the reader. A plain value; no widgets.
//
// Invariants of a read value: steps within 0..kMaxStep, zoom within
// 0..kMaxZoom.
#include <optional>
#include <string>
#include <string_view>

namespace ORV::PAINTVIEW {

struct PainterSettings {
  static constexpr int kMaxStep = 2048;
  static constexpr int kMaxZoom = 9;
  static constexpr std::size_t kBytes = 14;

  bool showGrid = false;
  bool moveToGrid = true;
  int stepX = 8;
  int stepY = 8;
  int zoom = 3;

  bool operator==(const PainterSettings&) const = default;
};

// Always 14 bytes; the values are written as they are.
std::string WritePainterSettings(const PainterSettings& s);
// Only the exact 14-byte shape with both integer type bytes reads; steps are
// clamped to 0..2048 and the zoom to 0..9; a non-zero option byte is on.
// Anything else (empty, short, long, another type byte) gives nothing, so
// the caller keeps its defaults.
std::optional<PainterSettings> ReadPainterSettings(std::string_view bytes);

// The rulers' scale for a zoom step: 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 8, 16
// (steps outside 0..9 are clamped).
float RulerZoom(int step);

}  // namespace ORV::PAINTVIEW
