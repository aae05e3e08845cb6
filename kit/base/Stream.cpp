/*
 * Implements the out-of-line parts of Stream; each operator writes when a writer is set and reads
 * otherwise.
 */
#include "Stream.h"

namespace Upp {

Stream& Stream::operator%(bool& v) {
  std::uint8_t b = v ? 1 : 0;
  *this % b;
  if (r_) v = b != 0;
  return *this;
}

void Stream::Bytes(std::uint32_t& v, int size) {
  if (w_) {
    if (size == 1)
      w_->Put8(std::uint8_t(v));
    else if (size == 2)
      w_->Put16(std::uint16_t(v));
    else
      w_->Put32(v);
  } else {
    // Any size other than 1 or 2 is handled as four bytes.
    v = size == 1 ? r_->Get8() : size == 2 ? r_->Get16() : r_->Get32();
  }
}

Stream& Stream::operator%(Value& v) {
  if (w_) {
    GUI_EX::PutControlValue(*w_, v.ToControlValue());
  } else {
    std::optional<GUI_EX::ControlValue> cv = GUI_EX::GetControlValue(*r_);
    // A value the codec cannot read loads as void.
    v = cv ? Value::FromControlValue(*cv) : Value();
  }
  return *this;
}

}  // namespace Upp
