/*
 * Writes and reads little-endian fields. Each wider value is split into its low half and then its
 * high half, down to single bytes, and the reader rebuilds it the same way. The reader uses Need
 * to check up front that the whole field is there, so a short read consumes nothing. A failure
 * sticks, because once ok_ is false every later Need fails too.
 */
#include "bytestream.h"

namespace GUI_EX {

void ByteWriter::Put8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }

void ByteWriter::Put16(std::uint16_t v) {
  Put8(static_cast<std::uint8_t>(v));
  Put8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::Put32(std::uint32_t v) {
  Put16(static_cast<std::uint16_t>(v));
  Put16(static_cast<std::uint16_t>(v >> 16));
}

void ByteWriter::PutPacked(std::uint32_t v) {
  // 254 fits in the single byte FE, while 255 becomes FF FF 00 00 00.
  if (v < 0xFF) {
    Put8(static_cast<std::uint8_t>(v));
  } else {
    Put8(0xFF);
    Put32(v);
  }
}

void ByteWriter::PutPackedString(std::string_view s) {
  PutPackedLength(s.size());
  PutRaw(s);
}

void ByteWriter::PutPackedLength(std::size_t n) {
  // The threshold is lower than in PutPacked: a length of 126 is the single byte 7E, but 127
  // already takes FF 7F 00 00 00.
  if (n < 127) {
    Put8(static_cast<std::uint8_t>(n));
  } else {
    Put8(0xFF);
    Put32(static_cast<std::uint32_t>(n));
  }
}

void ByteWriter::PutRaw(std::string_view bytes) { out_.append(bytes); }

bool ByteReader::Need(std::size_t n) {
  // pos_ only advances after a passing Need, so it never passes the size and the subtraction
  // cannot wrap.
  if (ok_ && in_.size() - pos_ >= n) return true;
  ok_ = false;
  return false;
}

std::uint8_t ByteReader::Get8() {
  // On a failed reader this returns 0 without moving pos_, so GetPacked then returns 0 as well.
  if (!Need(1)) return 0;
  return static_cast<std::uint8_t>(in_[pos_++]);
}

std::uint16_t ByteReader::Get16() {
  if (!Need(2)) return 0;
  std::uint16_t lo = Get8();
  return static_cast<std::uint16_t>(lo | Get8() << 8);
}

std::uint32_t ByteReader::Get32() {
  if (!Need(4)) return 0;
  std::uint32_t lo = Get16();
  return lo | static_cast<std::uint32_t>(Get16()) << 16;
}

std::uint32_t ByteReader::GetPacked() {
  std::uint8_t first = Get8();
  return first < 0xFF ? first : Get32();
}

std::string ByteReader::GetPackedString() { return std::string(GetPackedView()); }

std::string_view ByteReader::GetPackedView() {
  std::uint32_t len = Get8();
  // The top bit is dropped, so FF 03 00 00 80 gives 3; GetRaw then turns down any length beyond
  // the bytes left before anything is copied.
  if (len == 0xFF) len = Get32() & 0x7FFFFFFFu;
  return GetRaw(len);
}

std::string_view ByteReader::GetRaw(std::size_t n) {
  if (!Need(n)) return {};
  std::string_view s = in_.substr(pos_, n);
  pos_ += n;
  return s;
}

}  // namespace GUI_EX
