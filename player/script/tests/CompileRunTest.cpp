// Scripts compiled and run end to end through the machine, and the compile
// entry's statuses. Scripts report through the native `out`, whose
// arguments are recorded as text (numbers, 'strings', [tables]).
#include <cstdio>
#include <fstream>

#include "CompileFixture.h"

namespace {

// Empty subclass so these tests run under their own suite name; compile, output, errors, outputs,
// global, function and run all come from CompileFixture.
class CompileRun : public CompileFixture {};

TEST_F(CompileRun, ScriptsProduceTheirResults) {
  // Each case is a name, a source and the text its out calls record; e.g. "for with continue to
  // the step" adds 0..9 except 3, 45 - 3 = 42, leaving i at 10, and "while with break and
  // continue" sums the odd i from 1 to 9, 25, leaving i at 10.
  const Script cases[] = {
      {"recursion",
       "fact(n) { if (n < 2) return 1 return n * fact(n - 1) }\n"
       "fib(n) { if (n < 2) return n return fib(n - 1) + fib(n - 2) }\n"
       "z = out(fact(5), fact(10), fib(15))",
       "120 3628800 610"},
      {"functions declared later", "z = out(g(2))\ng(a) { return h(a) * 3 }\nh(a) { return a + 1 }", "9"},
      {"missing and surplus arguments", "f(a, b) { return b } z = out(f(1), f(1, 2, 3))", "0 2"},
      {"tables", "t = [1, 2, 3] t[1] = 7 s = to_table(2) s[0] = t z = out(t, sizeof(t), t[2], s)",
       "[1,7,3] 3 3 [[1,7,3],0]"},
      {"table arithmetic", "t = [1, \"s\", 3] + 1 z = out(t, -[1, 2])", "[2,0,4] [-1,-2]"},
      {"strings", "s = \"ab\" + `cd` + 1.5 z = out(s, to_string(3.5, \"%g\"), to_number(\"12abc\"), s[0])",
       "'abcd1.5' '3.5' 12 97"},
      {"joined and escaped literals", "z = out(\"a\" \"b\", \"q\\\"\\n\", 'A')", "'ab' 'q\"\n' 65"},
      {"while with break and continue",
       "s = 0 i = 0 while (1) { i++ if (i > 9) break if (i % 2 == 0) continue s += i } z = out(s, i)",
       "25 10"},
      {"for with continue to the step",
       "s = 0 for (i = 0; i < 10; i++) { if (i == 3) continue s = s + i } z = out(s, i)", "42 10"},
      {"do while", "i = 5 do i-- while (i > 2) z = out(i)", "2"},
      {"nested loops break the inner one",
       "n = 0 for (i = 0; i < 3; i++) { for (j = 0; j < 10; j++) { if (j == 2) break n++ } } z = out(n)",
       "6"},
      {"goto forward, backward and out of a loop",
       "i = 0 top: i++ if (i < 4) goto top\n while (1) { goto done }\n i = 99\n done: z = out(i)", "4"},
      {"multiple results", "two() { return 1, 2 } a, b = two() c, d, e = two() z = out(a, b, c, d, e)",
       "1 2 1 2 0"},
      {"multiple targets of one value", "a, b = 7 t = [0, 0] t[0], t[1] = 5 z = out(a, b, t)", "7 0 [5,0]"},
      {"folds do not cross jump targets", "c = 1 x = (c ? 1 : 2) + 3 c = 0 y = (c ? 1 : 2) + 3 z = out(x, y)",
       "4 5"},
      {"fused locals do not cross jump targets",
       "p = 10 q = 20 r = 1 c = 1 x = (c ? p : q) + r c = 0 y = (c ? p : q) + r z = out(x, y)", "11 21"},
      {"short circuit", "f() { z = out(9) return 1 } x = 0 && f() y = 1 || f() w = 1 && f() z = out(x, y, w)",
       "9 0 1 1"},
      {"operators", "z = out(7 % 3, -7 % 3, 5 & 3, 1 << 33, ~0, 2 < 3, \"abc\" < \"abd\", 1 == \"1\")",
       "1 -1 1 2 4294967296.0 1 1 0"},
      {"increments and compound assignments",
       "x = 1 x++ x++ x-- y = 10 y -= 4 y *= 2 y >>= 1 t = [1] t[0]++ t[0] += 5 z = out(x, y, t)", "2 6 [7]"},
      {"string increment concatenates only by two", "s = \"a\" s = s + 2 z = out(s)", "'a2'"},
      {"texts built piece by piece are their literals",
       "s = \"\" for (i = 0; i < 14; i++) s = s + \"ab\" + i\n"
       "t = \"Line \" + to_string(4567, \"%06d\") + \": the same words after the number\"\n"
       "z = out(s == \"ab0ab1ab2ab3ab4ab5ab6ab7ab8ab9ab10ab11ab12ab13\",\n"
       "        t == \"Line 004567: the same words after the number\")",
       "1 1"},
      {"intrinsics", "x = 16 z = out(math_pow(2, 10), math_sqrt(x), typeof(\"s\"), math_trunc(3.14159, 2))",
       "1024 4 3 3.14"},
      {"pi is inlined", "z = out(pi * 2)", "6.283185"},
      {"var initialisers run in text order",
       "z = out(v)\nvar v = 5\nz = out(v)\nf() { return v }\nz = out(f())", "0 5 5"},
      {"method call through a table element",
       "m(a) { z = out(this, a) return a }\nt = [m, 1]\nr = t[0](4)\nz = out(r)", "[f,1] 4 4"},
      {"conditional chains", "x = 2 z = out(x == 1 ? 10 : x == 2 ? 20 : 30)", "20"},
      {"casts", "z = out(to_string(7), to_number(\"2.5\") + 1, to_string(1.5, \"%d\"))", "'7' 3.5 '1'"},
      {"stop ends the run", "z = out(1) stop z = out(2)", "1"},
      {"breakpoint pauses the run", "z = out(1) breakpoint z = out(2)", "1"},
  };
  for (const Script& s : cases) {
    int status = -1;
    // The status starts at -1, so the check below proves the run really set it to 0.
    EXPECT_EQ(output(s.source, &status), s.output) << s.name;
    EXPECT_EQ(status, 0) << s.name;
    EXPECT_EQ(errors(), std::vector<std::string>{}) << s.name;
    // The value stack must be back at its base, so a script that leaves values behind fails even
    // with the right text.
    EXPECT_EQ(context->top, context->stack) << s.name;
    // A fresh fixture per script, so the globals and functions of one case cannot satisfy or clash
    // with the next.
    TearDown();
    SetUp();
  }
}

TEST_F(CompileRun, ObjectEventMethods) {
  // The status is 0 even though move names an unknown variable; the duplicated OnDraw is accepted
  // too.
  ASSERT_EQ(compile("object Ball {\n"
                    "  OnInit() { z = out(\"init\") }\n"
                    "  OnRun(x) { y = 2 z = out(y, this) }\n"
                    "  move() { x = not_compiled }\n"
                    "  OnEnd() { }\n"
                    "  OnDraw() { z = out(\"first\") }\n"
                    "  OnDraw() { z = out(\"second\") }\n"
                    "}"),
            0);
  const gsValue v = global("Ball");
  ASSERT_EQ(v.tag, GS_CLASS);
  gsObjectClass* ball = v.objectClass;
  ASSERT_NE(ball->onEnd, nullptr);
  // Event methods carry a number (1 for OnInit, 2 for OnRun) and, as the next checks show, no name
  // and no parameter count.
  EXPECT_EQ(ball->onInit->event, 1);
  EXPECT_EQ(ball->onRun->event, 2);
  EXPECT_EQ(ball->onRun->params, 0) << "parameters of event methods are ignored";
  EXPECT_EQ(ball->onRun->name, nullptr);
  // Cleared so only the three runs below are checked; OnRun's out(y, this) records two entries, 2
  // and then 0 as this, since outputs() keeps each argument apart.
  outputs().clear();
  run(ball->onInit);
  run(ball->onRun);
  run(ball->onDraw);  // the later method of the same name replaced the first
  EXPECT_EQ(outputs(), (std::vector<std::string>{"'init'", "2", "0", "'second'"}));
}

// A function-local static, reachable from the captureless lambdas handed to gsSetMessageBoxHook;
// it outlives each test, hence every clear() before use.
std::vector<std::string>& boxes() {
  static std::vector<std::string> shown;
  return shown;
}

TEST_F(CompileRun, FailingOnInitShowsTheHostsBox) {
  gsSetMessageBoxHook([](const char* text) { boxes().push_back(text); });
  boxes().clear();
  // With a unit name the compile also runs the unit; here OnInit fails first, so the hook receives
  // one box and the unit's out(1) never runs.
  EXPECT_EQ(compile("object o {\n OnInit() { x = nope }\n OnRun() { y = 1 }\n}\nz = out(1)", "main"),
            ERR_UNKNOWN_NAME);
  // The hook is removed before the checks, so a failing check cannot leave it installed for the
  // compiles that follow.
  gsSetMessageBoxHook(nullptr);
  EXPECT_EQ(boxes(), std::vector<std::string>{"error"});
  // The last field is the source line of the failing name, 2 here; the other tests' error records
  // use the same layout.
  EXPECT_EQ(errors(), std::vector<std::string>{"9 0 'nope' 2"});
  gsObjectClass* o = global("o").objectClass;
  // The failed method is left unset while its sibling OnRun still compiles.
  EXPECT_EQ(o->onInit, nullptr);
  EXPECT_NE(o->onRun, nullptr);
  EXPECT_EQ(outputs(), std::vector<std::string>{}) << "the failed unit does not run";
  EXPECT_EQ(gsFindGlobal(context, "main"), -1) << "the unit stops before its own name";

  // Without a hook nothing is shown; an OnRun failure shows nothing either.
  boxes().clear();
  // No hook is installed for p, so its OnInit failure shows nothing; q has a hook but fails in
  // OnRun, which also shows no box.
  EXPECT_EQ(compile("object p { OnInit() { x = nope } }"), ERR_UNKNOWN_NAME);
  gsSetMessageBoxHook([](const char* text) { boxes().push_back(text); });
  EXPECT_EQ(compile("object q { OnRun() { x = nope } }"), ERR_UNKNOWN_NAME);
  gsSetMessageBoxHook(nullptr);
  EXPECT_EQ(boxes(), std::vector<std::string>{});
}

TEST_F(CompileRun, LoopDepthDoesNotLeakIntoTheNextMethod) {
  // OnInit fails inside a loop body; OnRun's bare break must still be
  // refused, or its jump would never be patched.
  EXPECT_EQ(compile("object o {\n OnInit() { while (1) { x = nope } }\n OnRun() { break }\n}"),
            ERR_UNKNOWN_NAME);
  EXPECT_EQ(errors(), (std::vector<std::string>{"9 0 'nope' 2", "5 0 '' 3"}));
  EXPECT_EQ(global("o").objectClass->onRun, nullptr);
}

TEST_F(CompileRun, CompileEntryStatuses) {
  char noNul[] = {'x', '=', '1', '\0', 'y'};
  // The length is the byte count handed in; a buffer with a NUL inside and a one-byte buffer both
  // yield 1, while a null buffer or a zero length below yield 0 and record no error.
  EXPECT_EQ(gsCompileBuffer(context, noNul, sizeof noNul, "u", nullptr), 1);
  char oneNul[] = {'x', '\0'};
  EXPECT_EQ(gsCompileBuffer(context, oneNul, 1, "u", nullptr), 1);
  EXPECT_EQ(gsCompileBuffer(context, nullptr, 5, "u", nullptr), 0);
  EXPECT_EQ(gsCompileBuffer(context, noNul, 0, "u", nullptr), 0);
  EXPECT_EQ(errors(), std::vector<std::string>{});
  // Null or empty text and a null, empty or unopenable path all yield 0.
  EXPECT_EQ(gsCompileString(context, nullptr, "u"), 0);
  EXPECT_EQ(gsCompileString(context, "", "u"), 0);
  EXPECT_EQ(gsCompileFile(context, nullptr, "u"), 0);
  EXPECT_EQ(gsCompileFile(context, "", "u"), 0);
  EXPECT_EQ(gsCompileFile(context, "/nonexistent/dir/main.script", "u"), 0);

  // A text holding only a comment fails to parse, while bare separators compile and define
  // nothing.
  EXPECT_EQ(compile("/* only a comment */", "u"), ERR_PARSE);
  EXPECT_EQ(compile(";;", "u"), 0);
  EXPECT_EQ(gsFindGlobal(context, "u"), -1) << "an empty program creates nothing";

  EXPECT_EQ(compile("g() { } x = ]", "u"), ERR_PARSE);
  EXPECT_EQ(gsFindGlobal(context, "g"), -1) << "nothing of a text that fails to parse";

  // Without a unit name the top-level statements do not run, but h is still defined.
  EXPECT_EQ(compile("h() { return 1 } z = out(5)"), 0);
  EXPECT_EQ(outputs(), std::vector<std::string>{}) << "no unit name: nothing runs";
  EXPECT_NE(function("h"), nullptr);
}

TEST_F(CompileRun, SecondCompilationUnderTheSameUnitRunsTheFirstAgain) {
  EXPECT_EQ(output("z = out(1)", nullptr, "init"), "1");
  errors().clear();
  int status = 0;
  // Recompiling under the same unit name fails with ERR_REDEFINITION, yet the output is 1 again:
  // the first unit's code runs, not the new text.
  EXPECT_EQ(output("z = out(2)", &status, "init"), "1");
  EXPECT_EQ(status, ERR_REDEFINITION);
  EXPECT_EQ(errors(), std::vector<std::string>{"6 0 'init' 1"});
  // f2 is defined even though the redefinition stops the compile, because the unit's functions are
  // compiled before that check.
  EXPECT_EQ(output("f2() { }", &status, "init"), "1") << "the unit's functions compile first";
  EXPECT_NE(function("f2"), nullptr);
}

TEST_F(CompileRun, CompileFileUsesThePathAsSourceName) {
  const std::string path = testing::TempDir() + "h2_compile_file.script";
  {
    // Binary mode writes the bytes as given, so the error's line number, 4, counts exactly these
    // newlines.
    std::ofstream file(path, std::ios::binary);
    file << "f() { }\nz = out(\"from file\")\ng() {\n y = missing }\n";
  }
  outputs().clear();
  EXPECT_EQ(gsCompileFile(context, path.c_str(), "GLOBAL"), ERR_UNKNOWN_NAME);
  // A file compile appends its path to the error record and stores it as the function's source
  // text.
  EXPECT_EQ(errors(), std::vector<std::string>{"9 0 'missing' 4 " + path});
  EXPECT_EQ(outputs(), std::vector<std::string>{});
  ASSERT_NE(function("f"), nullptr);
  EXPECT_STREQ(function("f")->source->text, path.c_str());
  {
    std::ofstream file(path, std::ios::binary);
    file << "z = out(\"from file\")";
  }
  // The rewritten file compiles under a fresh unit name, so it runs and records its string.
  EXPECT_EQ(gsCompileFile(context, path.c_str(), "unit2"), 0);
  EXPECT_EQ(outputs(), std::vector<std::string>{"'from file'"});
  // Removes the temporary file so repeated runs find no leftover.
  std::remove(path.c_str());
}

TEST_F(CompileRun, LongChainsAndStatementListsCompile) {
  std::string sum = "x = 1";
  // 199,999 appended terms plus the first give 200000, which x must hold.
  for (int i = 1; i < 200000; ++i) sum += "+1";
  EXPECT_EQ(output(sum + " z = out(x)"), "200000");
  // Reset between parts so the next sources start without the x defined here.
  TearDown();
  SetUp();

  std::string members = "t = [] x = t";
  // A member chain 100,000 deep on an empty table; only the compile status is checked.
  for (int i = 0; i < 100000; ++i) members += ".b";
  EXPECT_EQ(compile(members), 0);

  std::string statements;
  // The last statement assigns 99999 % 7 = 4, so out(x) must show 4.
  for (int i = 0; i < 100000; ++i) statements += "x = " + std::to_string(i % 7) + "\n";
  EXPECT_EQ(output(statements + "z = out(x)", nullptr, "many"), "4");

  std::string labels = "n = 0\n";
  // Every goto skips its n++ and lands on the label right after it, so n stays 0 across 20,000
  // forward jumps.
  for (int i = 0; i < 20000; ++i)
    labels += "goto L" + std::to_string(i) + " n++ L" + std::to_string(i) + ": ";
  EXPECT_EQ(output(labels + "z = out(n)", nullptr, "labels"), "0");
}

// Names and strings live beside the nodes; a compile that finds no node
// alive drops all of its own at once, and one that begins while the caller
// holds a tree leaves that tree (and its text) alone.
TEST_F(CompileRun, TreesAndTextsTheCallerHoldsOutliveACompile) {
  const std::string longText(20000, 'x');  // past a text block of its own
  EXPECT_EQ(output("a = 1 s = \"" + longText + "\" b = 2 z = out(s, a + b)"), "'" + longText + "' 3");
  // After the compile no node is left alive, including any tied to the long text.
  EXPECT_EQ(gsLiveNodes(), 0u);

  // A node the caller holds across the following compiles.
  gsNode* held = gsNewNamedNode(NODE_IDD, 1, 0, gsCopyText("held", 4));
  EXPECT_EQ(output("var v = 6 z = out(v * 7)", nullptr, "second"), "42");
  // The compile ends with only the held node alive; the failing compile below must keep it that
  // way.
  EXPECT_EQ(gsLiveNodes(), 1u);
  // A chain of operators that fails in its middle is left whole, and freed.
  EXPECT_EQ(compile("x = 1 + 2 + missing + 3 + 4", "third"), ERR_UNKNOWN_NAME);
  EXPECT_EQ(gsLiveNodes(), 1u);
  // The held node's kind and text survive both compiles.
  EXPECT_EQ(held->kind, NODE_IDD);
  EXPECT_STREQ(held->text, "held");
  gsFreeTree(held);
  // Freeing it brings the count back to zero.
  EXPECT_EQ(gsLiveNodes(), 0u);
}

TEST_F(CompileRun, DeepNestingUpToTheParserLimit) {
  // As deep as the parser's 10,000 states allow: no C-stack exhaustion in
  // the code generator, and a clean failure beyond.
  auto nest = [](int n, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < n; ++i) s += open;
    s += inner;
    for (int i = 0; i < n; ++i) s += close;
    return s;
  };
  const std::string sources[] = {
      "x = " + nest(4900, "-(", "1", ")"),   "x = " + nest(9000, "- ", "y", ""),
      "x = " + nest(3200, "1+(", "1", ")"),  "x = " + nest(2400, "y ? 1 : ", "2", ""),
      nest(9000, "{", "x = 1", "}"),         nest(1900, "if (1) ", "x = 1", ""),
      nest(1600, "while (0) ", "break", ""), "x = " + nest(3000, "[", "1", "]"),
      "x = " + nest(3000, "t[", "0", "]"),
  };
  for (const std::string& s : sources) {
    errors().clear();
    // The prefix defines y and t so the nested names and indexes resolve; only the first 30
    // characters label a failure.
    EXPECT_EQ(compile("y = 1 t = [1] " + s, "deep"), 0) << s.substr(0, 30);
    EXPECT_EQ(errors(), std::vector<std::string>{}) << s.substr(0, 30);
    TearDown();
    // A fresh fixture per source, so each one starts from empty globals.
    SetUp();
  }
  // 20,000 levels exceed the parser's limit and must end as a parse error.
  EXPECT_EQ(compile("x = " + nest(20000, "-(", "1", ")")), ERR_PARSE);
  EXPECT_EQ(gsLiveNodes(), 0u) << "the trees on the overflowing stack are freed";
}

}  // namespace
