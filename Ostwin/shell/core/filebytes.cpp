#include "filebytes.h"

#include <fstream>
#include <algorithm>

namespace ORV {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // A folder opens like a file; the stream buffer then throws on the first
  // read, as it does on any read error.
  // Read in large blocks: a byte-wise iterator read costs seconds for a
  // player or project file in a debug build.
  try {
    std::string bytes;
    constexpr std::streamsize kBlock = 1 << 20;
    for (std::streamsize got = kBlock; got == kBlock;) {
      const std::size_t at = bytes.size();
      bytes.resize(at + std::size_t(kBlock));
      got = file.rdbuf()->sgetn(bytes.data() + at, kBlock);
      bytes.resize(at + std::size_t(std::max<std::streamsize>(got, 0)));
    }
    if (file.bad()) return std::nullopt;
    return bytes;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

bool WriteFileChecked(const std::filesystem::path& path, std::string_view bytes) {
  bool ok = false;
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      file.close();
      ok = !file.fail();
    }
  }
  // A full disk or a quota can let the writes succeed and lose bytes at
  // close; only reading the file back shows what the player will see.
  if (ok) {
    const auto back = ReadFileBytes(path);
    ok = back && *back == bytes;
  }
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  return ok;
}

}  // namespace ORV
