/*
 * Gathers every name the main script would declare into one list, in the order the script declares
 * them, and then walks that list once. Each name is tested in turn for identifier form, for
 * length, against a table of taken names and against the names seen earlier. The taken table joins
 * the language keywords, the game's reserved globals and every function in the script API
 * manifest, each with the reason reported for it. A name that fails one test is reported once and
 * skips the others. The first entry to use a name owns it, so a later copy is the one reported as
 * a duplicate.
 */
#include "gameoutput/NameCheck.h"

#include <array>
#include <map>
#include <string_view>

#include "resources/ScriptApi.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

// These are put into the taken table first, and emplace never overwrites, so a keyword that is
// also a reserved name or a manifest function keeps the Keyword reason.
constexpr std::array<std::string_view, 20> kKeywords{
    "break", "breakpoint", "continue", "do",        "else",      "false",   "for",
    "goto",  "if",         "object",   "return",    "stop",      "true",    "var",
    "local", "global",     "while",    "to_number", "to_string", "to_table"};

// Globals the header declares, the constant the player registers and the
// name the player compiles the top level under.
constexpr std::array<std::string_view, 6> kReserved{"title", "width", "height", "max_fps", "pi", "GLOBAL"};

// A declared name of this many bytes or more fails to compile.
constexpr std::size_t kNameLimit = 256;

// Only ASCII letters, digits and underscores pass, with no leading digit; each byte is compared as
// unsigned, so any byte of 128 or above fails, as does an empty name.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (unsigned char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// One name exactly as the script would declare it, with the words the message uses for its kind.
struct Declared {
  std::string name;
  std::string what;  // "static variable", "script", "object", "object global"
  int owner = -1;    // an object global: the index of its object's entry
};

}  // namespace

std::vector<NameProblem> CheckScriptNames(const ProjectModel& model) {
  std::vector<Declared> declared;
  // Static variable data that cannot be read adds no names here instead of stopping the check.
  for (const auto& v :
       ReadStaticVariables(model.Other()[kOtherStatic]).value_or(std::vector<ScriptVariable>{}))
    declared.push_back({v.name, "static variable"});
  for (const auto& s : model.Scripts()) declared.push_back({s.name, "script"});
  for (const auto& o : model.Objects()) declared.push_back({o.name, "object"});
  // The objects were pushed last, so this is the index of the first object entry: with 2 static
  // variables and 3 scripts it is 5, and object 2's global gets owner 7.
  const int objectsAt = int(declared.size()) - int(model.Objects().size());
  for (std::size_t i = 0; i < model.Objects().size(); ++i)
    declared.push_back({"g_" + model.Objects()[i].name, "object global", objectsAt + int(i)});

  std::map<std::string_view, NameProblem::Reason> taken;
  for (auto k : kKeywords) taken.emplace(k, NameProblem::Reason::Keyword);
  for (auto r : kReserved) taken.emplace(r, NameProblem::Reason::Reserved);
  for (const auto& g : ScriptApiManifest())
    for (const auto& fn : g.group.functions)
      taken.emplace(fn.name, g.origin == ScriptApiOrigin::Intrinsic ? NameProblem::Reason::Intrinsic
                                                                    : NameProblem::Reason::EngineName);

  std::vector<NameProblem> problems;
  // The keys view strings held in `declared`, which grows no further, so they stay valid. A name
  // that failed an earlier test never enters this map, so a later copy of it is judged on its own.
  std::map<std::string_view, const Declared*> first;
  std::vector<bool> failed(declared.size(), false);
  for (std::size_t i = 0; i < declared.size(); ++i) {
    const Declared& d = declared[i];
    // An object that is reported already needs no second line for its global.
    if (d.owner >= 0 && failed[std::size_t(d.owner)]) continue;
    auto report = [&](NameProblem::Reason reason, const std::string& why) {
      failed[i] = true;
      problems.push_back({reason, d.name, "The " + d.what + " name \"" + d.name + "\" " + why + "."});
    };
    if (!IsIdentifier(d.name)) {
      report(NameProblem::Reason::NotAnIdentifier, "is not a valid name");
      continue;
    }
    if (d.name.size() >= kNameLimit) {
      report(NameProblem::Reason::TooLong, "is longer than 255 bytes");
      continue;
    }
    if (auto it = taken.find(d.name); it != taken.end()) {
      switch (it->second) {
        case NameProblem::Reason::Keyword:
          report(it->second, "is a keyword of the script language");
          break;
        case NameProblem::Reason::Reserved:
          report(it->second, "is reserved by the game");
          break;
        case NameProblem::Reason::Intrinsic:
          report(it->second, "is a built-in function of the script language");
          break;
        default:
          report(it->second, "is the name of an engine function");
      }
      continue;
    }
    // emplace keeps the first holder. For example, a static variable "g_x" and an object "x" give
    // the object's global the Duplicate report, and the message names the static variable.
    if (auto [it, fresh] = first.emplace(d.name, &d); !fresh)
      report(NameProblem::Reason::Duplicate,
             "is already used by the " + it->second->what + " \"" + it->second->name + "\"");
  }
  return problems;
}

}  // namespace ORV
