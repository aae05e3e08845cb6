#include "PlayerLog.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace ORV {
namespace {

constexpr std::streamsize kLogHead = 64 * 1024;
constexpr int kMaxRecords = 10;
constexpr const char* kCannotLoad = "Cannot load script 'main.script'.";
constexpr const char* kRecord = "Script error: ";
constexpr std::string_view kScriptLine = "main.script, line ";

// "main.script, line 30: parse error" as "object ball, Run, line 7: parse
// error (main.script, line 30)"; a record of another form, or of a line that
// is the generator's own, is left as the compiler wrote it.
std::string Placed(const std::string& record, const ScriptLineMap& lines) {
  if (record.rfind(kScriptLine, 0) != 0) return record;
  const std::size_t colon = record.find(": ", kScriptLine.size());
  if (colon == std::string::npos) return record;
  int line = 0;
  const char* digits = record.data() + kScriptLine.size();
  const auto [end, error] = std::from_chars(digits, record.data() + colon, line);
  if (error != std::errc() || end != record.data() + colon) return record;
  const std::string place = lines.Place(line);
  if (place.empty()) return record;
  return place + record.substr(colon) + " (" + record.substr(0, colon) + ")";
}

}  // namespace

std::optional<std::string> ScriptLoadFailure(const std::filesystem::path& runFolder,
                                             const ScriptLineMap& lines) {
  std::ifstream file(runFolder / "log.log", std::ios::binary);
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
    if (line == kCannotLoad) failed = true;
    if (line.rfind(kRecord, 0) == 0 && count++ < kMaxRecords)
      records += "\n" + Placed(line.substr(std::string(kRecord).size()), lines);
  }
  if (!failed) return std::nullopt;
  if (records.empty()) return std::string("The game did not start: the player could not load its script.");
  return "The game did not start: its script does not compile." + records;
}

}  // namespace ORV
