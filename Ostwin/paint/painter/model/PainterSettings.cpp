#include "PainterSettings.h"

#include <algorithm>
#include <array>

#include "bytestream.h"

namespace ORV::PAINTVIEW {

namespace {

// The control value's type byte of an integer (type 1, packed as 1 + 1).
constexpr std::uint8_t kIntValue = 0x02;

}  // namespace

std::string WritePainterSettings(const PainterSettings& s) {
  GUI_EX::ByteWriter w;
  w.Put8(s.showGrid ? 1 : 0);
  w.Put8(s.moveToGrid ? 1 : 0);
  w.Put8(kIntValue);
  w.Put32(static_cast<std::uint32_t>(s.stepX));
  w.Put8(kIntValue);
  w.Put32(static_cast<std::uint32_t>(s.stepY));
  w.Put16(static_cast<std::uint16_t>(s.zoom));
  return w.Take();
}

std::optional<PainterSettings> ReadPainterSettings(std::string_view bytes) {
  if (bytes.size() != PainterSettings::kBytes) return std::nullopt;
  GUI_EX::ByteReader r(bytes);
  PainterSettings s;
  s.showGrid = r.Get8() != 0;
  s.moveToGrid = r.Get8() != 0;
  if (r.Get8() != kIntValue) return std::nullopt;
  s.stepX = std::clamp(r.GetI32(), 0, PainterSettings::kMaxStep);
  if (r.Get8() != kIntValue) return std::nullopt;
  s.stepY = std::clamp(r.GetI32(), 0, PainterSettings::kMaxStep);
  s.zoom = std::min<int>(r.Get16(), PainterSettings::kMaxZoom);
  if (!r.Ok()) return std::nullopt;
  return s;
}

float RulerZoom(int step) {
  static constexpr std::array<float, 10> kZoom = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f,
                                                  2.0f,  3.0f, 4.0f,  8.0f, 16.0f};
  return kZoom[static_cast<std::size_t>(std::clamp(step, 0, PainterSettings::kMaxZoom))];
}

}  // namespace ORV::PAINTVIEW
