/*
 * Encodes and decodes the painter's settings as a fixed 14-byte string and maps a zoom step to the
 * rulers' scale. The reader rejects any other length up front, reads every field, then drops the
 * whole value if either step is not an integer or any read ran short.
 */
#include "PainterSettings.h"

#include <algorithm>
#include <array>

#include "bytestream.h"
#include "controlvalue.h"

namespace ORV::PAINTVIEW {

namespace {

// A step field's value: an integer control value, clamped to 0..kMaxStep;
// nothing for another kind of value or a short read.
std::optional<int> GetStep(GUI_EX::ByteReader& r) {
  const std::optional<GUI_EX::ControlValue> v = GUI_EX::GetControlValue(r);
  // A value of another type, such as one with type byte 3, gives nothing rather than being
  // converted.
  if (!v || !std::holds_alternative<std::int32_t>(*v)) return std::nullopt;
  return std::clamp(int(std::get<std::int32_t>(*v)), 0, PainterSettings::kMaxStep);
}

}  // namespace

std::string WritePainterSettings(const PainterSettings& s) {
  GUI_EX::ByteWriter w;
  w.Put8(s.showGrid ? 1 : 0);
  w.Put8(s.moveToGrid ? 1 : 0);
  GUI_EX::PutControlValue(w, std::int32_t(s.stepX));
  GUI_EX::PutControlValue(w, std::int32_t(s.stepY));
  w.Put16(static_cast<std::uint16_t>(s.zoom));
  return w.Take();
}

std::optional<PainterSettings> ReadPainterSettings(std::string_view bytes) {
  if (bytes.size() != PainterSettings::kBytes) return std::nullopt;
  GUI_EX::ByteReader r(bytes);
  PainterSettings s;
  s.showGrid = r.Get8() != 0;
  s.moveToGrid = r.Get8() != 0;
  const std::optional<int> stepX = GetStep(r), stepY = GetStep(r);
  s.zoom = std::min<int>(r.Get16(), PainterSettings::kMaxZoom);
  // Checked once after all reads, so a short read in any field discards the whole value.
  if (!stepX || !stepY || !r.Ok()) return std::nullopt;
  s.stepX = *stepX;
  s.stepY = *stepY;
  return s;
}

float RulerZoom(int step) {
  static constexpr std::array<float, 10> kZoom = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f,
                                                  2.0f,  3.0f, 4.0f,  8.0f, 16.0f};
  return kZoom[static_cast<std::size_t>(std::clamp(step, 0, PainterSettings::kMaxZoom))];
}

}  // namespace ORV::PAINTVIEW
