#pragma once
// The two sides of a saved blob's field description. A format names each of
// its fields once, in a generic function over the side:
//
//   constexpr auto kFields = [](auto& io, auto& s) {
//     io.Str(s.name);
//     io.List(s.items, [](auto& io, auto& item) { io.I16(item.x); });
//   };
//
// and runs it over a BlobWriter (with a const object) to write and over a
// BlobReader to read, so that the writer and the reader cannot drift apart
// and a writer writes nothing its reader refuses.
#include <bytestream.h>
#include <controlvalue.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

// Appends each field, little-endian; a list as its 32-bit count and then
// its items.
class BlobWriter {
 public:
  void U8(std::uint8_t v) { w_.Put8(v); }
  void Flag(bool v) { w_.Put8(v ? 1 : 0); }
  void U16(std::uint16_t v) { w_.Put16(v); }
  void I16(std::int16_t v) { w_.Put16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) { w_.Put32(v); }
  void I32(std::int32_t v) { w_.Put32(static_cast<std::uint32_t>(v)); }
  void Str(const std::string& s) { w_.PutPackedString(s); }
  // An integer as a control stores it: an integer control value.
  void IntValue(std::int32_t v) { GUI_EX::PutControlValue(w_, GUI_EX::ControlValue(v)); }
  // The bytes as they are, to the end of the blob.
  void Rest(const std::string& bytes) { w_.PutRaw(bytes); }
  template <class T, class Each>
  void List(const std::vector<T>& items, Each each) {
    U32(static_cast<std::uint32_t>(items.size()));
    for (const T& item : items) each(*this, item);
  }

  bool Ok() const { return true; }
  std::string Take() { return w_.Take(); }

 private:
  GUI_EX::ByteWriter w_;
};

// Reads each field over the bytes (which must outlive it). A field takes the
// value read only when it was there whole; the first short read, or an
// integer value of another kind, fails the reader for good, so every field
// from it on keeps the value it had. A list keeps the items read whole
// before a failure: its count allocates nothing, each item costs the bytes
// it reads.
class BlobReader {
 public:
  explicit BlobReader(std::string_view bytes) : r_(bytes) {}

  void U8(std::uint8_t& v) { Keep(v, r_.Get8()); }
  void Flag(bool& v) { Keep(v, r_.Get8() != 0); }
  void U16(std::uint16_t& v) { Keep(v, r_.Get16()); }
  void I16(std::int16_t& v) { Keep(v, r_.GetI16()); }
  void U32(std::uint32_t& v) { Keep(v, r_.Get32()); }
  void I32(std::int32_t& v) { Keep(v, r_.GetI32()); }
  void Str(std::string& s) {
    if (std::string read = r_.GetPackedString(); r_.Ok()) s = std::move(read);
  }
  void IntValue(std::int32_t& v) {
    const auto value = GUI_EX::GetControlValue(r_);
    if (!value || !std::holds_alternative<std::int32_t>(*value)) return r_.Fail();
    v = std::get<std::int32_t>(*value);
  }
  void Rest(std::string& bytes) {
    if (r_.Ok()) bytes = std::string(r_.Rest());
  }
  template <class T, class Each>
  void List(std::vector<T>& items, Each each) {
    items.clear();
    const std::uint32_t count = r_.Get32();
    for (std::uint32_t i = 0; i < count && r_.Ok(); ++i) {
      T item{};
      each(*this, item);
      if (r_.Ok()) items.push_back(std::move(item));
    }
  }

  bool Ok() const { return r_.Ok(); }

 private:
  template <class T>
  void Keep(T& field, T read) {
    if (r_.Ok()) field = read;
  }

  GUI_EX::ByteReader r_;
};

// The bytes of `value` as `fields` describes it.
template <class T, class Fields>
std::string WriteBlob(const T& value, Fields fields) {
  BlobWriter out;
  fields(out, value);
  return out.Take();
}

// The value read as `fields` describes it, `whole` telling whether every
// field was there (the fields after the first missing one keep T's
// values).
template <class T, class Fields>
T ReadBlobReadable(std::string_view bytes, Fields fields, bool& whole) {
  T value{};
  BlobReader in(bytes);
  fields(in, value);
  whole = in.Ok();
  return value;
}

// The value when every field is there; nothing otherwise.
template <class T, class Fields>
std::optional<T> ReadBlob(std::string_view bytes, Fields fields) {
  bool whole = false;
  T value = ReadBlobReadable<T>(bytes, fields, whole);
  if (!whole) return std::nullopt;
  return value;
}

}  // namespace ORV
