// The game data reader's cursor over a whole file held in memory, and the
// whole-file read it starts from.
//
// The data file is outside input: every read is checked against the end of
// the buffer. A read that would pass the end reads nothing, yields zeros and
// sets the error flag, which stays set; callers test IsError() and stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

class StreamBuffer {
 public:
  explicit StreamBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // n bytes (1, 2 or 4) as an unsigned little-endian number.
  uint32_t ReadValue(int n);
  // n bytes into `destination`; zeros when they are not there.
  void Read(void* destination, size_t n);
  // n bytes as text.
  std::string ReadString(size_t n);
  // A length byte, then that many bytes.
  std::string ReadShortText() { return ReadString(ReadValue(1)); }
  // The next n bytes in place (valid while the buffer lives), advancing past
  // them; null when they are not there.
  const uint8_t* Take(size_t n);

  bool IsError() const { return error_; }
  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return cursor_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t cursor_ = 0;
  bool error_ = false;
};
