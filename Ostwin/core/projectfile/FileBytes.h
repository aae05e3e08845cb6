#pragma once
// Whole-file reads and writes for everything the editor reads from or
// writes to the user's files, its resource files and the run folder.
//
// Reads open only regular files, never a pipe or a device that could block
// or never end, and never read more than the caller's cap. Writes go to a
// temporary file beside the target that replaces it only once complete, so
// a failed write leaves the old file as it was. Failures say why in the
// system's own words ("No space left on device").
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ORV {

// The bytes of the regular file at `path` (symbolic links followed), or
// nothing when it is no regular file, is larger than `cap` bytes, cannot be
// read or does not fit in memory; `why`, when given, then says which.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t cap = SIZE_MAX,
                                         std::string* why = nullptr);

// A regular file read from its start piece by piece, for files too large to
// be held whole on the way. Open follows ReadFileBytes's rules.
class FileReader {
 public:
  // Nothing when the file is no regular file, is larger than cap bytes or
  // cannot be opened; why, when given, then says which.
  static std::optional<FileReader> Open(const std::filesystem::path& path, std::size_t cap = SIZE_MAX,
                                        std::string* why = nullptr);
  // The size the file had when it was opened.
  std::uintmax_t Size() const { return size_; }
  // Fills up to n bytes; fewer only at the end of the file or when reading
  // failed, which Error() then tells (an errno value, 0 for none).
  std::size_t Read(char* to, std::size_t n);
  int Error() const { return error_; }

 private:
  struct Fd {
    int fd;
    ~Fd();
  };
  FileReader(int fd, std::uintmax_t size) : fd_(new Fd{fd}), size_(size) {}

  std::unique_ptr<Fd> fd_;  // closed with the reader
  std::uintmax_t size_;
  int error_ = 0;
};

// Writes the parts one after another into a new file beside `path`, flushes
// it to the disk and renames it over `path` (through a symbolic link to its
// target), keeping an existing file's permissions. Empty on success;
// otherwise why it failed, and `path` is untouched: a file that may not be
// written is not replaced either.
std::string WriteFileReplacing(const std::filesystem::path& path, std::span<const std::string_view> parts);
std::string WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// WriteFileReplacing, true when it succeeded.
bool WriteFileChecked(const std::filesystem::path& path, std::string_view bytes);

}  // namespace ORV
