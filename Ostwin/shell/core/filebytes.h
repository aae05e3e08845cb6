#pragma once
// Whole-file reads and checked whole-file writes for the editor's resource
// files and the run folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ORV {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes the bytes, closes the file and reads it back: true only when the
// file then holds exactly these bytes. On false the file is removed.
bool WriteFileChecked(const std::filesystem::path& path, std::string_view bytes);

}  // namespace ORV
