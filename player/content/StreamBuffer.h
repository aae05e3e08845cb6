// The game data reader's cursor over the data file, and the whole-file read
// that scripts' files (pictures, shaders) start from.
//
// The data file is read a window at a time, never whole: a game's layers
// and instances are made while the file is read, and the bytes already
// read are not kept beside them. The window holds the bytes asked for at
// once (a field, a run of instances, one sprite's PNG) and a read-ahead of
// kChunk bytes; it is never larger than what is left of the file.
//
// The data file is outside input: every read is checked against the end of
// the file. A read that would pass the end reads nothing, yields zeros and
// sets the error flag, which stays set; callers test IsError() and stop. A
// file that cannot be opened, is no regular file or cannot be read is an
// error from the start or from the read that fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

class StreamBuffer {
 public:
  // The read-ahead: what one read from the file fetches at least.
  static constexpr size_t kChunk = 64 * 1024;

  explicit StreamBuffer(const std::string& path);

  // n bytes (1, 2 or 4) as an unsigned little-endian number.
  uint32_t ReadValue(int n);
  // n bytes into `destination`; zeros when they are not there.
  void Read(void* destination, size_t n);
  // n bytes as text.
  std::string ReadString(size_t n);
  // A length byte, then that many bytes.
  std::string ReadShortText() { return ReadString(ReadValue(1)); }
  // The next n bytes in place, valid until the next read, advancing past
  // them; null when they are not there.
  const uint8_t* Take(size_t n);

  bool IsError() const { return error_; }
  // Bytes of the file after the cursor.
  size_t Left() const { return size_ - position_; }

 private:
  // Makes the window hold at least n bytes from the cursor on (n no more
  // than Left()); false when the file cannot be read.
  bool Fill(size_t n);

  std::unique_ptr<FILE, int (*)(FILE*)> file_;
  size_t size_ = 0;      // of the file
  size_t position_ = 0;  // the cursor, in the file
  // window_[begin_, end_) are the file's bytes from the cursor on.
  std::vector<uint8_t> window_;
  size_t begin_ = 0, end_ = 0;
  bool error_ = false;
};
