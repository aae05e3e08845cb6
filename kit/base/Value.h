#pragma once
// Upp::Value: the value that controls hand out through
// `GetData` and take through `SetData`. Holds one of: nothing (void, also
// "Null"), a 32-bit integer, a boolean, or a text. A plain value type.
//
// Stored through the kit's control-value codec (kit/stream controlvalue.h),
// which knows void, integer and wide string: a boolean is stored as the
// integer 0 or 1 and reads back as an integer (numbers compare equal across
// the two kinds).
#include <QString>
#include <climits>
#include <cstdint>
#include <variant>

#include "controlvalue.h"

namespace Upp {

// The null integer: an empty integer field reads as this.
inline constexpr int INT_NULL = INT_MIN;

class Value {
 public:
  enum class Kind { Void, Int, Bool, String };

  Value() = default;
  Value(int v) : v_(std::int32_t(v)) {}               // NOLINT: implicit, as SetData(3) reads
  Value(bool v) : v_(v) {}                            // NOLINT
  Value(const QString& s) : v_(s) {}                  // NOLINT
  Value(const char* s) : v_(QString::fromUtf8(s)) {}  // NOLINT

  Kind GetKind() const { return Kind(v_.index()); }
  bool IsVoid() const { return v_.index() == 0; }
  // Void, the null integer and the empty text are Null.
  bool IsNull() const;
  bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Bool; }
  bool IsString() const { return GetKind() == Kind::String; }

  // Numbers as int (bool as 0/1); a text by its leading integer; void as
  // INT_NULL.
  int ToInt() const;
  bool ToBool() const { return IsNumber() ? ToInt() != 0 : IsString() && !ToString().isEmpty(); }
  // Texts as they are; numbers in decimal; void as "".
  QString ToString() const;

  operator int() const { return ToInt(); }         // NOLINT
  operator QString() const { return ToString(); }  // NOLINT

  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  // The codec's value and back.
  GUI_EX::ControlValue ToControlValue() const;
  static Value FromControlValue(const GUI_EX::ControlValue& v);

 private:
  std::variant<std::monostate, std::int32_t, bool, QString> v_;
};

inline bool IsNull(const Value& v) { return v.IsNull(); }
inline bool IsNull(int v) { return v == INT_NULL; }

}  // namespace Upp
