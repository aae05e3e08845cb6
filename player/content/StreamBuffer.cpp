#include "StreamBuffer.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  // Stdio, so that a read error is a result and not a stream exception; a
  // folder opens on this platform but is no file to read.
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  struct stat info {};
  if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::vector<uint8_t> bytes(size_t(info.st_size));
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
  return bytes;
}

const uint8_t* StreamBuffer::Take(size_t n) {
  if (error_ || n > bytes_.size() - cursor_) {
    error_ = true;
    return nullptr;
  }
  const uint8_t* at = bytes_.data() + cursor_;
  cursor_ += n;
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
