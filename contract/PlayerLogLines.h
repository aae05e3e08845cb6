// The lines of the player's log that the editor reads back after a run: the
// one that says the main script did not load, and one record per compiler
// error before it, "Script error: <script>, line <n>: <what>", <script>
// being the file's name without its folder.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace orv::contract {

inline constexpr std::string_view kScriptNotLoaded = "Cannot load script 'main.script'.";
inline constexpr std::string_view kScriptErrorPrefix = "Script error: ";

inline constexpr std::string_view kScriptErrorLine = ", line ";
inline constexpr std::string_view kScriptErrorWhat = ": ";

// The record of one compiler error, as the player logs it.
inline std::string ScriptErrorRecord(std::string_view script, int line, std::string_view what) {
  std::string record(kScriptErrorPrefix);
  record.append(script).append(kScriptErrorLine).append(std::to_string(line));
  return record.append(kScriptErrorWhat).append(what);
}

// A record read back, the prefix taken off: views into the text it was read
// from, which must outlive them.
struct ScriptErrorParts {
  std::string_view script;
  int line = 0;
  std::string_view where;  // "<script>, line <n>" as written
  std::string_view what;
};
// Nothing for a text of another form.
inline std::optional<ScriptErrorParts> ParseScriptErrorRecord(std::string_view text) {
  const std::size_t comma = text.find(kScriptErrorLine);
  if (comma == std::string_view::npos) return std::nullopt;
  const std::size_t digits = comma + kScriptErrorLine.size();
  const std::size_t colon = text.find(kScriptErrorWhat, digits);
  if (colon == std::string_view::npos) return std::nullopt;
  ScriptErrorParts parts;
  const auto [end, error] = std::from_chars(text.data() + digits, text.data() + colon, parts.line);
  if (error != std::errc() || end != text.data() + colon) return std::nullopt;
  parts.script = text.substr(0, comma);
  parts.where = text.substr(0, colon);
  parts.what = text.substr(colon + kScriptErrorWhat.size());
  return parts;
}

}  // namespace orv::contract
