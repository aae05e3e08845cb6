// The check before Run: one table of projects and the problems each one
// must list, in the order the script declares the names.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameoutput/MainScript.h"
#include "gameoutput/NameCheck.h"
#include "playerhost.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using Reason = NameProblem::Reason;

// The names of one project, by kind; Build adds each list in order, statics first, then scripts,
// then objects.
struct Project {
  std::vector<std::string> statics, scripts, objects;
};

struct Expected {
  Reason reason;
  std::string name;
};

// Every static gets the value "0", which the compiler test later reads back through host.Number.
ProjectModel Build(const Project& p) {
  ProjectModel m;
  std::vector<ScriptVariable> statics;
  for (const auto& s : p.statics) statics.push_back({s, "0"});
  SetStatics(m, statics);
  for (const auto& s : p.scripts) AddScript(m, s);
  for (const auto& o : p.objects) AddObject(m, o);
  return m;
}

// Runs the check and keeps only reason and name, so cases compare on those while the message is
// only checked here for mentioning the name.
std::vector<Expected> Check(const Project& p) {
  const ProjectModel m = Build(p);
  std::vector<Expected> out;
  for (const auto& problem : CheckScriptNames(m)) {
    // Only the first 20 bytes of the name are sought, so a 255-byte name need not appear whole in
    // its message; for the empty name the search finds "" at position 0 and always passes.
    EXPECT_NE(problem.message.find(problem.name.substr(0, 20)), std::string::npos) << problem.message;
    out.push_back({problem.reason, problem.name});
  }
  return out;
}

// Lets EXPECT_EQ compare whole vectors of Expected, order included.
bool operator==(const Expected& a, const Expected& b) { return a.reason == b.reason && a.name == b.name; }

// Prints a mismatch with the reason as its number and only the first 30 bytes of the name, so
// 255-byte names stay readable in failures.
void PrintTo(const Expected& e, std::ostream* os) {
  *os << "{" << int(e.reason) << ", " << e.name.substr(0, 30) << "}";
}

// One row of the table: a label shown on failure, the project, and the problems in the exact order
// the check must list them.
struct Case {
  const char* what;
  Project project;
  std::vector<Expected> problems;
};

const std::vector<Case>& Cases() {
  static const std::string longest(255, 'n');
  // The table is built once. In the last case a 253-byte object name plus the "g_" prefix makes a
  // 255-byte global, which passes; a 254-byte name makes 256 bytes, which is reported under the
  // global's name.
  static const std::vector<Case> cases{
      {"a clean project", {{"speed"}, {"init", "jump"}, {"hero", "wall"}}, {}},
      {"the same name twice across kinds",
       {{"hero"}, {"hero"}, {"hero"}},
       {{Reason::Duplicate, "hero"}, {Reason::Duplicate, "hero"}}},
      {"two objects of one name report once, not their globals too",
       {{}, {}, {"a", "a"}},
       {{Reason::Duplicate, "a"}}},
      {"a name equal to an object's generated global",
       {{"g_hero"}, {}, {"hero"}},
       {{Reason::Duplicate, "g_hero"}}},
      {"keywords, the language's own spellings included",
       {{"while"}, {"to_string", "breakpoint"}, {"true"}},
       {{Reason::Keyword, "while"},
        {Reason::Keyword, "to_string"},
        {Reason::Keyword, "breakpoint"},
        {Reason::Keyword, "true"}}},
      {"keywords are case-sensitive", {{"While"}, {"Object"}, {}}, {}},
      {"the header's globals, pi and the top level's unit name",
       {{"title", "width"}, {"height", "pi"}, {"max_fps", "GLOBAL"}},
       {{Reason::Reserved, "title"},
        {Reason::Reserved, "width"},
        {Reason::Reserved, "height"},
        {Reason::Reserved, "pi"},
        {Reason::Reserved, "max_fps"},
        {Reason::Reserved, "GLOBAL"}}},
      {"engine and library names, spelt as registered",
       {{"draw_text"}, {"mouse_weel", "strlen"}, {"layer_get_curent", "gset"}},
       {{Reason::EngineName, "draw_text"},
        {Reason::EngineName, "mouse_weel"},
        {Reason::EngineName, "strlen"},
        {Reason::EngineName, "layer_get_curent"},
        {Reason::EngineName, "gset"}}},
      {"a corrected spelling is free", {{}, {"mouse_wheel", "layer_get_current"}, {}}, {}},
      {"intrinsics",
       {{}, {"math_sin", "typeof"}, {}},
       {{Reason::Intrinsic, "math_sin"}, {Reason::Intrinsic, "typeof"}}},
      {"names the scanner would split",
       {{"", "3d"}, {"my-item", "caf\xC3\xA9"}, {"a b"}},
       {{Reason::NotAnIdentifier, ""},
        {Reason::NotAnIdentifier, "3d"},
        {Reason::NotAnIdentifier, "my-item"},
        {Reason::NotAnIdentifier, "caf\xC3\xA9"},
        {Reason::NotAnIdentifier, "a b"}}},
      {"255 bytes fit; 256 do not",
       {{longest}, {longest, longest + "x"}, {}},
       {{Reason::Duplicate, longest}, {Reason::TooLong, longest + "x"}}},
      {"an object whose global would reach 256 bytes",
       {{}, {}, {std::string(253, 'o'), std::string(254, 'p')}},
       {{Reason::TooLong, "g_" + std::string(254, 'p')}}},
  };
  return cases;
}

// A case passes only if the same problems come back in the same order; `c.what` names the failing
// case.
TEST(NameCheck, ListsEveryNameThatWouldBreakTheScript) {
  for (const auto& c : Cases()) EXPECT_EQ(Check(c.project), c.problems) << c.what;
}

// The player's compiler agrees: a project the check passes compiles and
// binds every name to what the project declared; a project it flags fails
// to compile, except where the name compiles but calls would reach a
// built-in operator instead.
TEST(NameCheck, AgreesWithThePlayersCompiler) {
  // The same table is fed to the player's compiler, so each row must hold for both the check and
  // the compiler.
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.what);
    const ProjectModel m = Build(c.project);
    MainScriptGenerator gen;
    PlayerHost host;
    const int status = host.Compile(gen.Generate(m));
    // True only when there is at least one problem and every problem is Intrinsic, as in the
    // "intrinsics" row, whose names compile.
    const bool onlyIntrinsics =
        !c.problems.empty() && std::all_of(c.problems.begin(), c.problems.end(),
                                           [](const Expected& e) { return e.reason == Reason::Intrinsic; });
    // Any other flagged project must fail to compile; its names are not probed.
    if (!c.problems.empty() && !onlyIntrinsics) {
      EXPECT_NE(status, 0);
      continue;
    }
    // A failure here ends the whole test, not just this case, so later rows go unchecked.
    ASSERT_EQ(status, 0);
    for (const auto& name : c.project.statics) EXPECT_EQ(host.Number(name), 0.0f) << name;
    // Script items and objects must report different tags, 4 for scripts and 5 for objects.
    for (const auto& name : c.project.scripts) EXPECT_EQ(host.Tag(name), 4) << name;
    for (std::size_t i = 0; i < c.project.objects.size(); ++i) {
      EXPECT_EQ(host.Tag(c.project.objects[i]), 5) << c.project.objects[i];
      // Each object's g_ global holds its position in the object list, so the second object's
      // global must be 1.
      EXPECT_EQ(host.Number("g_" + c.project.objects[i]), float(i)) << c.project.objects[i];
    }
  }
}

}  // namespace
}  // namespace ORV
