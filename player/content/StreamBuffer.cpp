#include "StreamBuffer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

// Stdio, so that a read error is a result and not a stream exception; a
// folder opens on this platform but is no file to read. The file's size, or
// nothing for a file that is no regular file.
std::optional<size_t> RegularFileSize(FILE* file) {
  struct stat info {};
  if (!file || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return size_t(info.st_size);
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  const std::optional<size_t> size = RegularFileSize(file.get());
  if (!size) return std::nullopt;
  std::vector<uint8_t> bytes(*size);
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
  return bytes;
}

StreamBuffer::StreamBuffer(const std::string& path) : file_(std::fopen(path.c_str(), "rb"), std::fclose) {
  const std::optional<size_t> size = RegularFileSize(file_.get());
  error_ = !size;
  size_ = size.value_or(0);
}

bool StreamBuffer::Fill(size_t n) {
  const size_t held = end_ - begin_;
  if (held >= n) return true;
  // What is held moves to the front; the window grows to the bytes asked for
  // and the read-ahead, as far as the file goes, and shrinks back once a
  // large read is done.
  const size_t want = std::min(std::max(n, kChunk), Left());
  if (window_.size() < want || window_.size() > 2 * want) {
    std::vector<uint8_t> fresh(want);
    if (held > 0) std::memcpy(fresh.data(), window_.data() + begin_, held);
    window_.swap(fresh);
  } else if (held > 0) {
    std::memmove(window_.data(), window_.data() + begin_, held);
  }
  begin_ = 0;
  end_ = held;
  const size_t missing = want - held;
  if (std::fread(window_.data() + end_, 1, missing, file_.get()) != missing) return false;
  end_ += missing;
  return true;
}

const uint8_t* StreamBuffer::Take(size_t n) {
  if (error_ || n > Left() || !Fill(n)) {
    error_ = true;
    return nullptr;
  }
  const uint8_t* at = window_.data() + begin_;
  begin_ += n;
  position_ += n;
  return at;
}

uint32_t StreamBuffer::ReadValue(int n) {
  if (n != 1 && n != 2 && n != 4) return 0;
  const uint8_t* at = Take(size_t(n));
  if (!at) return 0;
  uint32_t value = 0;
  for (int i = n - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

void StreamBuffer::Read(void* destination, size_t n) {
  const uint8_t* at = Take(n);
  if (at)
    std::memcpy(destination, at, n);
  else
    std::memset(destination, 0, n);
}

std::string StreamBuffer::ReadString(size_t n) {
  const uint8_t* at = Take(n);
  return at ? std::string(reinterpret_cast<const char*>(at), n) : std::string();
}
