#include "PlayerLog.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "PlayerLogLines.h"
#include "RunFolderFiles.h"

namespace ORV {
namespace {

constexpr std::streamsize kLogHead = 64 * 1024;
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

}  // namespace

std::optional<std::string> ScriptLoadFailure(const std::filesystem::path& runFolder,
                                             const ScriptLineMap& lines) {
  std::ifstream file(runFolder / orv::contract::kPlayerLog, std::ios::binary);
  if (!file) return std::nullopt;
  std::string head(static_cast<std::size_t>(kLogHead), '\0');
  file.read(head.data(), kLogHead);
  head.resize(static_cast<std::size_t>(file.gcount()));

  bool failed = false;
  std::string records;
  int count = 0;
  std::istringstream log(head);
  for (std::string line; std::getline(log, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == orv::contract::kScriptNotLoaded) failed = true;
    if (line.starts_with(kScriptErrorPrefix) && count++ < kMaxRecords)
      records += "\n" + Placed(line.substr(kScriptErrorPrefix.size()), lines);
  }
  if (!failed) return std::nullopt;
  if (records.empty()) return std::string("The game did not start: the player could not load its script.");
  return "The game did not start: its script does not compile." + records;
}

}  // namespace ORV
