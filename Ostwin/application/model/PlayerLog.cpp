#include "PlayerLog.h"

#include <fstream>
#include <sstream>

namespace ORV {
namespace {

constexpr std::streamsize kLogHead = 64 * 1024;
constexpr int kMaxRecords = 10;
constexpr const char* kCannotLoad = "Cannot load script 'main.script'.";
constexpr const char* kRecord = "Script error: ";

}  // namespace

std::optional<std::string> ScriptLoadFailure(const std::filesystem::path& runFolder) {
  std::ifstream file(runFolder / "log.log", std::ios::binary);
  if (!file) return std::nullopt;
  std::string head(static_cast<std::size_t>(kLogHead), '\0');
  file.read(head.data(), kLogHead);
  head.resize(static_cast<std::size_t>(file.gcount()));

  bool failed = false;
  std::string records;
  int count = 0;
  std::istringstream lines(head);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == kCannotLoad) failed = true;
    if (line.rfind(kRecord, 0) == 0 && count++ < kMaxRecords)
      records += "\n" + line.substr(std::string(kRecord).size());
  }
  if (!failed) return std::nullopt;
  if (records.empty()) return std::string("The game did not start: the player could not load its script.");
  return "The game did not start: its script does not compile." + records;
}

}  // namespace ORV
