// The lines of the player's log that the editor reads back after a run: the
// one that says the main script did not load, and one record per compiler
// error before it, "Script error: <script>, line <n>: <what>", <script>
// being the file's name without its folder; and the line that says the
// player has shown its own box for an error it could not go on after.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace orv::contract {

inline constexpr std::string_view kScriptNotLoaded = "Cannot load script 'main.script'.";
inline constexpr std::string_view kScriptErrorPrefix = "Script error: ";
// The last line of a player that showed its own box for an error it could
// not go on after, once the person has closed it: "Error box shown: " and
// the box's caption. The player then ends with kExitAfterOwnBox, without
// the shut-down; the box said why, so the editor says nothing more. The same
// status without this line is an end the editor reports: the player's, when
// no display could show its box (it wrote the error to its log and standard
// error instead), and an X library's, which ends a program so too.
inline constexpr std::string_view kOwnBoxShown = "Error box shown: ";
inline constexpr int kExitAfterOwnBox = 1;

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
