#pragma once
// The value that a control stores in a blob: a type code as a
// packed number, then the payload. Only the three kinds that controls store
// are known: 1 void (nothing follows), 2 a 32-bit integer, 9 a wide string
// (its 16-bit unit count as a packed number, then the units).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "bytestream.h"

namespace GUI_EX {

using ControlValue = std::variant<std::monostate, std::int32_t, std::u16string>;

enum ControlValueType : std::uint32_t {
  kValueVoid = 1,
  kValueInt = 2,
  kValueWString = 9,
};

void PutControlValue(ByteWriter& w, const ControlValue& v);
// Empty and a failed reader for a short read or an unknown type code.
std::optional<ControlValue> GetControlValue(ByteReader& r);

}  // namespace GUI_EX
