// The miscellaneous library: globals by index, the debug level, and
// compilations started by running scripts (nested runs, `stop` inside them,
// and the bound on their nesting).
#include <cstring>
#include <string>
#include <utility>

#include "ScriptHost.h"
#include "TempScript.h"

namespace {

// ---- Globals by index -------------------------------------------------------------

// Arguments may name the globals below by $pi (the constant), $fn (the
// builtin tabsize) and $var (a plain number global) in place of an index.
using BaseLibCase = LibraryCase;

// Each row gives the library function, the argument text and the expected result text. The `gset`
// rows on $pi and $fn expect the value 4 back, yet the checks after the call find both globals
// unchanged, so a row records only what the call returned.
const BaseLibCase kBaseLibCases[] = {
    {"gid", "\"pi\"", "$pi"},
    {"gid", "\"tabsize\"", "$fn"},
    {"gid", "\"absent\"", "-1"},
    {"gid", "5", "-"},
    {"gid", "", "-"},
    {"gname", "$pi", "\"pi\""},
    {"gname", "-1", "-"},
    {"gname", "99999", "-"},
    {"gname", "\"0\"", "-"},
    {"gget", "$pi", "3.14159"},
    {"gget", "$var", "7"},
    {"gget", "$fn", "fn"},
    {"gget", "-1", "-"},
    {"gget", "\"pi\"", "-"},
    {"gset", "$pi, 4", "4"},
    {"gset", "$fn, 4", "4"},
    {"gset", "-1, [1]", "[1]"},
    {"gset", "$var, 4, 5", "-"},
    {"gset", "$var", "-"},
    {"gset", "\"x\", 4", "-"},
    {"debug", "\"5\"", "-"},
    {"error", "1, \"a\"", "-"},
    {"error", "", "-"},
};

// Each row runs in a fresh fixture, so the global indexes are looked up again for every case.
class BaseLibTest : public HostTest, public ::testing::WithParamInterface<BaseLibCase> {
 protected:
  // Replaces every mark with the index that gsFindGlobal gives for its name. If pi were at index
  // 12, "$pi, 4" would become "12, 4". It is applied to the expected results as well, so the `gid`
  // rows compare index against index.
  std::string withIndexes(std::string text) {
    const std::pair<const char*, const char*> names[] = {
        {"$pi", "pi"}, {"$fn", "tabsize"}, {"$var", "level"}};
    for (auto [mark, name] : names) {
      // Each search starts from the front again. The loop ends because the replacement is digits
      // and perhaps a minus sign, and never contains a mark.
      for (size_t at; (at = text.find(mark)) != std::string::npos;)
        text.replace(at, std::strlen(mark), std::to_string(gsFindGlobal(context, name)));
    }
    return text;
  }
};

TEST_P(BaseLibTest, MatchesTable) {
  const BaseLibCase& c = GetParam();
  // `level` must exist before withIndexes runs, or $var would not find it.
  ASSERT_EQ(compile("var level = 7", "init"), 0);
  const std::string arguments = withIndexes(c.arguments);
  // The streamed text names the failing row, because every case shares one test name.
  EXPECT_EQ(call(c.function, arguments).results, withIndexes(c.results))
      << c.function << "(" << arguments << ")";
  // Refused assignments changed nothing.
  EXPECT_EQ(number("pi"), 3.1415927f);
  EXPECT_EQ(gsGlobalTag(context, gsFindGlobal(context, "tabsize")), GS_FUNCTION);
  // The debug level starts at 3, and the one `debug` row passes a string, which must leave it
  // there.
  EXPECT_EQ(context->debugLevel, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseLibTest, ::testing::ValuesIn(kBaseLibCases));

TEST_F(HostTest, SetsGlobalsAndTheDebugLevel) {
  ASSERT_EQ(compile("var level = 7", "init"), 0);
  const std::string level = std::to_string(gsFindGlobal(context, "level"));
  // `level` is not a constant, so storing a string in it succeeds, and `gget` then returns that
  // string.
  EXPECT_EQ(call("gset", level + ", \"up\"", true).results, "-");
  EXPECT_EQ(call("gget", level).results, "\"up\"");
  // The number 5.9 is truncated, so the level becomes 5.
  EXPECT_EQ(call("debug", "5.9").results, "-");
  EXPECT_EQ(context->debugLevel, 5);
}

// A native that wants a result from a library function given wrong
// arguments sees 0: the machine fills in the result nothing pushed.
TEST_F(HostTest, CallerOfAFunctionThatPushesNothingSeesZero) {
  // Each call gets arguments its function refuses: a number to strlen, an empty table to tabpop
  // and -1 to gname. The preset 9s show that each assignment really stored the 0.
  ASSERT_EQ(compile("var a, b, c main() { a = 9 b = 9 c = 9 "
                    "a = strlen(5) b = tabpop([]) c = gname(-1) }"),
            0);
  EXPECT_EQ(run("main"), 0);
  for (const char* name : {"a", "b", "c"}) EXPECT_EQ(number(name), 0.0f) << name;
}

// ---- Compiling from running scripts -----------------------------------------------------

class CompileFromScriptTest : public HostTest {
 protected:
  // The globals are declared once here, and each test then compiles its own functions alongside
  // them.
  CompileFromScriptTest() { EXPECT_EQ(compile("var status, hits, seen, after, path"), 0); }
  void setPath(const char* text) {
    // This stores the temporary file's path in `path`, so a script can hand it to compile_file.
    gsPushString(context, text, -1);
    gsSetGlobal(context, gsFindGlobal(context, "path"));
  }
};

// compile_string without a unit name only defines: f becomes callable by its name held in a
// string, but the top-level `hits = 1` never runs.
TEST_F(CompileFromScriptTest, TextWithoutUnitDefinesFunctionsAndRunsNothing) {
  ASSERT_EQ(compile("main() { status = compile_string(\"f() { return 7 } hits = 1\") "
                    "name = \"f\" seen = name() }"),
            0);
  EXPECT_EQ(run("main"), 0);
  EXPECT_EQ(number("status"), 0.0f);
  EXPECT_EQ(number("seen"), 7.0f);
  EXPECT_EQ(number("hits"), 0.0f);
}

// The inner unit runs before compile_string returns, so `seen` is 1. The file adds 10, giving 11.
// `status` is the sum of both statuses, 0 + 0.
TEST_F(CompileFromScriptTest, UnitRunsOnceBeforeCompileReturns) {
  TempScript file("hits = hits + 10");
  setPath(file.path());
  ASSERT_EQ(compile("main() { status = compile_string(\"hits = hits + 1\", \"inner\") "
                    "seen = hits status = status + compile_file(path, \"fromfile\") "
                    "after = hits }"),
            0);
  EXPECT_EQ(run("main"), 0);
  EXPECT_EQ(number("status"), 0.0f);
  EXPECT_EQ(number("seen"), 1.0f);
  EXPECT_EQ(number("after"), 11.0f);
  // After nested compilations finish, nothing may be left on the value stack.
  EXPECT_EQ(context->top, context->stack);
}

// `hits` counts how often compiled unit text ran in the row, and `status` is the value the call
// left in `status`.
struct BaseLibStatusCase {
  const char* call;  // the compile call, its status stored in `status`
  float status;
  float hits;
};

void PrintTo(const BaseLibStatusCase& c, std::ostream* out) { *out << c.call; }

// The rows cover a parse error, a unit name used twice, non-string unit names, an extra argument,
// empty text, text with an embedded zero byte, missing files and a non-string path.
const BaseLibStatusCase kBaseLibStatusCases[] = {
    {"compile_string(\"x = \")", ERR_PARSE, 0},
    {"compile_string(\"hits = hits + 1\", \"twice\") + compile_string(\"x = 1\", \"twice\")",
     ERR_REDEFINITION, 2},
    {"compile_string(\"hits = hits + 1\", 5)", 0, 0},
    {"compile_string(\"hits = hits + 1\", \"u\", 3)", 0, 0},
    {"compile_string(\"\", \"u\")", 0, 0},
    {"compile_string(strimplode([\"hits = 1\", \"\"], 0), \"u\")", ERR_PARSE, 0},
    {"compile_file(\"/nonexistent/orv.script\", \"u\")", 0, 0},
    {"compile_file(path + strimplode([\"\", \"x\"], 0), \"u\")", 0, 0},
    {"compile_file(5)", 0, 0},
};

class CompileStatusFromScriptTest : public CompileFromScriptTest,
                                    public ::testing::WithParamInterface<BaseLibStatusCase> {};

TEST_P(CompileStatusFromScriptTest, MatchesTable) {
  const BaseLibStatusCase& c = GetParam();
  // Each row gets its own file holding "hits = 1" and its path in `path`, even when the row does
  // not read it.
  TempScript file("hits = 1");
  setPath(file.path());
  const std::string text = std::string("main() { status = 99 status = ") + c.call + " }";
  ASSERT_EQ(compile(text.c_str()), 0) << text;
  EXPECT_EQ(run("main"), 0);
  EXPECT_EQ(number("status"), c.status) << c.call;
  EXPECT_EQ(number("hits"), c.hits) << c.call;
}

INSTANTIATE_TEST_SUITE_P(Statuses, CompileStatusFromScriptTest, ::testing::ValuesIn(kBaseLibStatusCases));

// `stop` in a unit compiled by a running script ends the caller as well.
TEST_F(CompileFromScriptTest, StopInNestedUnitEndsTheCaller) {
  // The file holds the same text as the string caller, so both paths must stop after `hits = 1`.
  TempScript file("hits = 1 stop hits = 2");
  setPath(file.path());
  const std::pair<const char*, const char*> callers[] = {
      {"by_text", "compile_string(\"hits = 1 stop hits = 2\", \"halts\")"},
      {"by_file", "compile_file(path, \"halts_too\")"},
  };
  for (auto [name, call] : callers) {
    const std::string text =
        std::string(name) + "() { hits = 0 after = 0 status = 99 status = " + call + " after = 1 }";
    ASSERT_EQ(compile(text.c_str()), 0) << text;
    // The stop ends the outer function too, so `status` keeps its 99 and `after` stays 0, because
    // neither assignment after the compile call runs.
    EXPECT_EQ(run(name), GS_STATUS_STOP) << call;
    EXPECT_EQ(number("hits"), 1.0f) << call;
    EXPECT_EQ(number("status"), 99.0f) << call;
    EXPECT_EQ(number("after"), 0.0f) << call;
    // The stack and the frame count must unwind fully even though the stop happened inside a
    // nested compile.
    EXPECT_EQ(context->top, context->stack);
    EXPECT_EQ(context->frameCount, 0);
  }
}

// A script that compiles itself over and over meets the nesting bound: the
// run ends with GS_STATUS_NESTING instead of overflowing the C stack, and the
// context works on afterwards.
TEST_F(CompileFromScriptTest, SelfCompilingScriptMeetsTheNestingBound) {
  // The file calls grow_file, which compiles the file again. This gives the file path the same
  // endless self-compiling chain that grow builds with text.
  TempScript file("x = grow_file()");
  setPath(file.path());
  ASSERT_EQ(compile("var depth "
                    "grow() { depth = depth + 1 r = compile_string(\"x = grow()\", \"again\") } "
                    "grow_file() { depth = depth + 1 r = compile_file(path, \"again_file\") }"),
            0);
  for (const char* function : {"grow", "grow_file"}) {
    // `depth` is reset before each run, because both functions count into the same global.
    gsPushNumber(context, 0);
    gsSetGlobal(context, gsFindGlobal(context, "depth"));
    EXPECT_EQ(run(function), GS_STATUS_NESTING) << function;
    // Each level raises `depth` before it compiles, so the refused compile at the bound still
    // counts once, giving GS_MAX_COMPILE_NESTING + 1.
    EXPECT_EQ(number("depth"), GS_MAX_COMPILE_NESTING + 1.0f) << function;
    EXPECT_EQ(context->top, context->stack);
    EXPECT_EQ(context->frameCount, 0);
  }
  // A nested compile after the refused runs must work again, so the nesting count was wound back.
  EXPECT_EQ(compile("x = compile_string(\"hits = 3\", \"later\")", "last"), 0);
  EXPECT_EQ(number("hits"), 3.0f);
}

}  // namespace
