/*
 * Reads the player's log in the run folder after a run. The log is read only in bounded pieces: a
 * fixed head is scanned for the script-not-loaded marker and compiler records, which are re-placed
 * at the person's own lines through the ScriptLineMap. A fixed tail yields the last line, which
 * with the exit status tells whether the player showed its own box. An earlier log is removed
 * before a run, and the result tells whether it is truly gone.
 */
#include "PlayerLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "PlayerLogLines.h"
#include "RunFolderFiles.h"

namespace ORV {
namespace {

// A large log costs at most 64 KiB for the records and 256 bytes for the last line.
constexpr std::streamsize kLogHead = 64 * 1024;
constexpr std::streamoff kLogTail = 256;
constexpr int kMaxRecords = 10;
using orv::contract::kScriptErrorPrefix;

// "main.script, line 30: parse error" as "object ball, Run, line 7: parse
// error (main.script, line 30)"; a record of another form, or of a line that
// is the generator's own, is left as the compiler wrote it.
std::string Placed(const std::string& record, const ScriptLineMap& lines) {
  const auto parts = orv::contract::ParseScriptErrorRecord(record);
  if (!parts || parts->script != orv::contract::kMainScript) return record;
  const std::string place = lines.Place(parts->line);
  if (place.empty()) return record;
  return place + ": " + std::string(parts->what) + " (" + std::string(parts->where) + ")";
}

// The last line of the log that holds anything; nothing without a log.
std::optional<std::string> LastLine(const std::filesystem::path& runFolder) {
  const std::filesystem::path path = runFolder / orv::contract::kPlayerLog;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  // For example, a 1000-byte log is read from offset 744; a 100-byte log is read from offset 0.
  const std::streamoff from = std::max<std::streamoff>(0, size - kLogTail);
  file.seekg(from);
  std::string tail(static_cast<std::size_t>(std::max<std::streamoff>(0, size - from)), '\0');
  file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  // gcount shrinks the buffer when the read returns fewer bytes than asked.
  tail.resize(static_cast<std::size_t>(file.gcount()));
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
  // Trailing line breaks are gone, so whatever follows the last newline is the last non-empty
  // line; a line longer than the tail comes back cut.
  const std::size_t newline = tail.find_last_of('\n');
  return newline == std::string::npos ? tail : tail.substr(newline + 1);
}

}  // namespace

std::optional<std::string> ScriptLoadFailure(const std::filesystem::path& runFolder,
                                             const ScriptLineMap& lines) {
  std::ifstream file(runFolder / orv::contract::kPlayerLog, std::ios::binary);
  if (!file) return std::nullopt;
  std::string head(static_cast<std::size_t>(kLogHead), '\0');
  // Lines past the head are never seen, and a line cut at 64 KiB is scanned as it stands.
  file.read(head.data(), kLogHead);
  head.resize(static_cast<std::size_t>(file.gcount()));

  bool failed = false;
  std::string records;
  int count = 0;
  std::istringstream log(head);
  for (std::string line; std::getline(log, line);) {
    // Strips a carriage return so CRLF lines still equal the markers.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == orv::contract::kScriptNotLoaded) failed = true;
    // Every record bumps count, but only the first ten are kept; the eleventh sees count 10 and is
    // dropped.
    if (line.starts_with(kScriptErrorPrefix) && count++ < kMaxRecords)
      records += "\n" + Placed(line.substr(kScriptErrorPrefix.size()), lines);
  }
  if (!failed) return std::nullopt;
  // The marker alone is still a failure, reported without compiler records.
  if (records.empty()) return std::string("The game did not start: the player could not load its script.");
  return "The game did not start: its script does not compile." + records;
}

bool RemoveEarlierLog(const std::filesystem::path& runFolder) {
  const std::filesystem::path path = runFolder / orv::contract::kPlayerLog;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // symlink_status does not follow links, so a link left at the path still counts as present.
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
}

bool PlayerToldWhy(const std::filesystem::path& runFolder, const PlayerEnd& end) {
  // Only the agreed exit status qualifies, and any signal rules it out.
  if (end.signal != 0 || end.exitStatus != orv::contract::kExitAfterOwnBox) return false;
  const std::optional<std::string> last = LastLine(runFolder);
  return last && last->starts_with(orv::contract::kOwnBoxShown);
}

}  // namespace ORV
