#pragma once
// Upp::Stream: the two-way view that `Ctrl::Serialize` works through. It
// either stores into a GUI_EX::ByteWriter or loads from a GUI_EX::ByteReader;
// it owns neither (both must outlive it). The bytes are little-endian and go
// through kit/stream's codec, so a control writes one Serialize for both
// directions:
//
//   void Serialize(Stream& s) override { s % checked; }
//
// A short read fails the stream (IsError); the value read is then 0.
#include <cstdint>
#include <type_traits>

#include "Value.h"
#include "bytestream.h"

namespace Upp {

class Stream {
 public:
  explicit Stream(GUI_EX::ByteWriter& w) : w_(&w) {}
  explicit Stream(GUI_EX::ByteReader& r) : r_(&r) {}

  bool IsStoring() const { return w_ != nullptr; }
  bool IsLoading() const { return r_ != nullptr; }
  bool IsError() const { return r_ && !r_->Ok(); }
  // Marks a loaded record as unusable (a bad version byte, say).
  void SetError() {
    if (r_) r_->Fail();
  }

  // One byte; loading, any non-zero byte is true.
  Stream& operator%(bool& v);
  Stream& operator%(std::uint8_t& v) { return Num(v); }
  Stream& operator%(std::int8_t& v) { return Num(v); }
  Stream& operator%(std::uint16_t& v) { return Num(v); }
  Stream& operator%(std::int16_t& v) { return Num(v); }
  Stream& operator%(std::uint32_t& v) { return Num(v); }
  Stream& operator%(std::int32_t& v) { return Num(v); }
  // A control value: type code, then payload (see Value.h).
  Stream& operator%(Value& v);

  GUI_EX::ByteWriter* Writer() const { return w_; }
  GUI_EX::ByteReader* Reader() const { return r_; }

 private:
  // A little-endian integer of sizeof(T) bytes.
  template <class T>
  Stream& Num(T& v) {
    std::uint32_t u = static_cast<std::make_unsigned_t<T>>(v);
    Bytes(u, int(sizeof(T)));
    v = static_cast<T>(static_cast<std::make_unsigned_t<T>>(u));
    return *this;
  }
  void Bytes(std::uint32_t& v, int size);

  GUI_EX::ByteWriter* w_ = nullptr;
  GUI_EX::ByteReader* r_ = nullptr;
};

}  // namespace Upp
