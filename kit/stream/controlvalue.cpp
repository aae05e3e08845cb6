/*
 * Writes a control value as its packed type code followed by its payload, and reads it back by
 * switching on that code. An integer goes out as its 32-bit pattern and reads back signed, and a
 * wide string goes out as its unit count followed by each unit in little-endian order.
 */
#include "controlvalue.h"

namespace GUI_EX {

void PutControlValue(ByteWriter& w, const ControlValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) {
    w.PutPacked(kValueInt);
    w.Put32(static_cast<std::uint32_t>(*i));
  } else if (const auto* s = std::get_if<std::u16string>(&v)) {
    w.PutPacked(kValueWString);
    w.PutPacked(static_cast<std::uint32_t>(s->size()));
    for (char16_t c : *s) w.Put16(c);
  } else {
    w.PutPacked(kValueVoid);
  }
}

std::optional<ControlValue> GetControlValue(ByteReader& r) {
  std::uint32_t type = r.GetPacked();
  if (!r.Ok()) return std::nullopt;
  switch (type) {
    case kValueVoid:
      return ControlValue{};
    case kValueInt: {
      std::int32_t i = r.GetI32();
      if (!r.Ok()) return std::nullopt;
      return ControlValue{i};
    }
    case kValueWString: {
      std::uint32_t count = r.GetPacked();
      // Checked before allocating: two bytes per unit must be there.
      if (!r.Ok() || count > r.Remaining() / 2) {
        r.Fail();
        return std::nullopt;
      }
      std::u16string s(count, u'\0');
      for (char16_t& c : s) c = r.Get16();
      return ControlValue{std::move(s)};
    }
    default:
      r.Fail();
      return std::nullopt;
  }
}

}  // namespace GUI_EX
