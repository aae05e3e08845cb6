#pragma once
// Where the editor writes a game before it plays it: "$orv$temp" beside the
// editor when the editor's folder is a directory of the user's own that the
// user may write, otherwise the same name under the user's cache folder,
// kept private (mode 0700). Either way the run folder must end up a real
// directory owned by the user: a link or another user's folder put in its
// place is refused, never written through.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ORV {

inline constexpr const char* kRunFolderName = "$orv$temp";

// True when the path is a directory (not a link to one) owned by this
// process's user and writable by it.
bool IsOwnWritableFolder(const std::filesystem::path& folder);

// Creates (or reuses) the run folder and answers its path; nothing and a
// message naming the place when it cannot be made or is not the user's own.
// An empty cache folder means there is none. `mayWriteBeside` tells whether
// the editor's folder is one to write in (IsOwnWritableFolder but where a
// test answers); the run folder itself is always checked as the user's own.
std::optional<std::filesystem::path> PrepareRunFolder(
    const std::filesystem::path& editorFolder, const std::filesystem::path& cacheFolder, std::string& error,
    const std::function<bool(const std::filesystem::path&)>& mayWriteBeside = IsOwnWritableFolder);

}  // namespace ORV
