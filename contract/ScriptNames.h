// The names the editor writes into the main script as code (an object's
// class and its global "g_" and the name, a script's function, a static
// variable) as the player's compiler takes them: an identifier of the script
// language, none of its keywords, and shorter than the longest name the
// compiler takes. The player checks at its build that its scanner and
// compiler agree with this.
#pragma once

#include <cstddef>
#include <string_view>

namespace orv::contract {

// The compiler refuses a name of this many characters or more.
inline constexpr std::size_t kScriptNameLimit = 256;

// The words of the script language, which no name may be (a keyword beats an
// identifier of the same spelling), in the order of the scanner's table.
inline constexpr std::string_view kScriptKeywords[] = {
    "break", "breakpoint", "continue", "do",   "else", "false",     "for",       "global",   "goto", "if",
    "local", "object",     "return",   "stop", "true", "to_number", "to_string", "to_table", "var",  "while",
};

// A letter (ASCII), or "_", then letters, digits and "_".
constexpr bool IsScriptIdentifier(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (name.empty() || !letter(name[0])) return false;
  for (const char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

constexpr bool IsScriptKeyword(std::string_view name) {
  for (const std::string_view keyword : kScriptKeywords)
    if (keyword == name) return true;
  return false;
}

}  // namespace orv::contract
