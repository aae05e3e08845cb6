#pragma once
// The editor's little-endian byte stream: the one codec for integers, packed
// integers and `PackedString` shared by the project file, the editor's
// resource files, the blobs of the content editors and the kit controls'
// stored state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace GUI_EX {

// Appends fields to a byte string it owns.
class ByteWriter {
 public:
  void Put8(std::uint8_t v);
  void Put16(std::uint16_t v);
  void Put32(std::uint32_t v);
  // One byte below 255, else the byte 0xFF and a 32-bit value.
  void PutPacked(std::uint32_t v);
  // A length below 127 in one byte, else 0xFF and a 32-bit length; then the
  // bytes.
  void PutPackedString(std::string_view s);
  // The length part of a PackedString alone, for a writer that puts its n
  // bytes elsewhere.
  void PutPackedLength(std::size_t n);
  void PutRaw(std::string_view bytes);

  const std::string& Bytes() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads fields from bytes it does not own (they must outlive the reader).
// The first read that runs past the end fails the reader for good: that read
// and every later one yield zero or an empty string and Ok() turns false, so
// a loader reads a record whole and checks once before keeping it. Nothing is
// allocated for a length that the bytes left cannot hold.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : in_(bytes) {}
  // A reader over a temporary string would dangle.
  explicit ByteReader(std::string&&) = delete;

  std::uint8_t Get8();
  std::uint16_t Get16();
  std::uint32_t Get32();
  std::int16_t GetI16() { return static_cast<std::int16_t>(Get16()); }
  std::int32_t GetI32() { return static_cast<std::int32_t>(Get32()); }
  std::uint32_t GetPacked();
  // Lenient: any first byte below 0xFF is the length; after 0xFF a 32-bit
  // length whose top bit, which writers of the long form may set, is dropped.
  std::string GetPackedString();
  // The same bytes without copying them, for readers that keep the input.
  std::string_view GetPackedView();
  // The next n bytes, or an empty view and a failed reader.
  std::string_view GetRaw(std::size_t n);

  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }
  std::size_t Remaining() const { return ok_ ? in_.size() - pos_ : 0; }
  std::size_t Position() const { return pos_; }
  bool AtEnd() const { return Remaining() == 0; }
  // What is left, without consuming it.
  std::string_view Rest() const { return ok_ ? in_.substr(pos_) : std::string_view{}; }

 private:
  bool Need(std::size_t n);

  std::string_view in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace GUI_EX
