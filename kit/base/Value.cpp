/*
 * Defines Value's conversions, its null test and its equality, and the mapping to the codec's
 * ControlValue, in which a boolean becomes the integer 0 or 1.
 */
#include "Value.h"

namespace Upp {

bool Value::IsNull() const {
  switch (GetKind()) {
    case Kind::Void:
      return true;
    case Kind::Int:
      return std::get<std::int32_t>(v_) == INT_NULL;
    case Kind::Bool:
      // A boolean is never Null, not even false.
      return false;
    case Kind::String:
      return std::get<QString>(v_).isEmpty();
  }
  return true;
}

int Value::ToInt() const {
  switch (GetKind()) {
    case Kind::Void:
      return INT_NULL;
    case Kind::Int:
      return std::get<std::int32_t>(v_);
    case Kind::Bool:
      return std::get<bool>(v_) ? 1 : 0;
    case Kind::String: {
      bool ok = false;
      // The whole trimmed text must parse: " 42 " gives 42, while "12abc" gives INT_NULL.
      int n = std::get<QString>(v_).trimmed().toInt(&ok);
      return ok ? n : INT_NULL;
    }
  }
  return INT_NULL;
}

QString Value::ToString() const {
  switch (GetKind()) {
    case Kind::Void:
      return QString();
    case Kind::Int:
      // The null integer converts to the empty text, not to its decimal form.
      return IsNull() ? QString() : QString::number(std::get<std::int32_t>(v_));
    case Kind::Bool:
      return std::get<bool>(v_) ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::String:
      return std::get<QString>(v_);
  }
  return QString();
}

bool Value::operator==(const Value& o) const {
  // Numbers compare by ToInt, so true equals 1; any other pair needs the same kind and content, so
  // the text "1" differs from the integer 1.
  if (IsNumber() && o.IsNumber()) return ToInt() == o.ToInt();
  return v_ == o.v_;
}

GUI_EX::ControlValue Value::ToControlValue() const {
  switch (GetKind()) {
    case Kind::Void:
      return std::monostate{};
    case Kind::Int:
    case Kind::Bool:
      return std::int32_t(ToInt());
    case Kind::String:
      return std::get<QString>(v_).toStdU16String();
  }
  return std::monostate{};
}

Value Value::FromControlValue(const GUI_EX::ControlValue& v) {
  // Only the integer and wide-string alternatives come back as values; any other alternative
  // becomes void.
  if (auto* i = std::get_if<std::int32_t>(&v)) return Value(int(*i));
  if (auto* s = std::get_if<std::u16string>(&v)) return Value(QString::fromStdU16String(*s));
  return Value();
}

}  // namespace Upp
