// Code generator: disassembly goldens for the emitter's rewrites and folds,
// loop and jump layouts, and the error records of every compile error.
#include <algorithm>
#include <functional>

#include "CompileFixture.h"
#include "gsParser.h"

namespace {

class Codegen : public CompileFixture {
 protected:
  // Compiles `g<n>(params) { body }` and returns its disassembly.
  std::string compileFunction(const std::string& params, const std::string& body) {
    const std::string name = "g" + std::to_string(counter++);
    const int status = compile(name + "(" + params + ") {" + body + "}");
    EXPECT_EQ(status, 0) << body;
    return code(name.c_str());
  }
  // Compiles `text` as one unit with a compiler of the test's own, which
  // `look` reads (its counts, its indexes) before it and the tree go.
  void compileUnitAndLook(std::string text, const std::function<void(const gsCompiler&)>& look) {
    text += std::string(2, '\0');
    gsNode* root = nullptr;
    ASSERT_EQ(gsParseBuffer(context, text.data(), text.size(), &root, nullptr), 0);
    gsCompiler compiler;
    gsInitCompiler(&compiler);
    EXPECT_EQ(gsCompileUnit(context, root, nullptr, &compiler), 0);
    look(compiler);
    gsFreeCompiler(&compiler);
    gsFreeTree(root);
  }
  int counter = 0;
};

struct Golden {
  const char* params;
  const char* body;
  const char* code;
};

// Every rewrite and fold of the emitter, and every loop and jump layout.
// Slots: parameters first, then other locals in order of first assignment.
TEST_F(Codegen, DisassemblyGoldens) {
  const Golden cases[] = {
      {"a, b, x", "x = 2 * 3 + 1",
       "0: OP_SETLK b=2 k=7\n"
       "2: OP_RET\n"},
      {"x", "x = 1 / 0",
       "0: OP_PUSHK k=1\n"
       "2: OP_BINOPK a=3 s k=0\n"
       "4: OP_RET\n"},
      {"x", "x = 1 % 0",
       "0: OP_PUSHK k=1\n"
       "2: OP_BINOPK a=4 s k=0\n"
       "4: OP_RET\n"},
      {"x", "x = -5",
       "0: OP_SETLK k=-5\n"
       "2: OP_RET\n"},
      {"x", "x = - -5",
       "0: OP_PUSHK k=-5\n"
       "2: OP_UNOP b=1\n"
       "3: OP_POPL\n"
       "4: OP_RET\n"},
      {"a, b, x", "x = a + b",
       "0: OP_LOCOPL s r=1 d=2\n"
       "2: OP_RET\n"},
      {"a, b, x", "x = a + 1",
       "0: OP_LOCOPK s k=1 d=2\n"
       "3: OP_RET\n"},
      {"a", "a = a + 1",
       "0: OP_INCL\n"
       "1: OP_RET\n"},
      {"a", "a = a - 1",
       "0: OP_DECL\n"
       "1: OP_RET\n"},
      {"a", "a += 1 a -= 1 a = a + -1 a = a - -1",
       "0: OP_INCL\n"
       "1: OP_DECL\n"
       "2: OP_PUSHL\n"
       "3: OP_BINOPK s k=-1\n"
       "5: OP_PUSHL\n"
       "6: OP_BINOPK a=1 s k=-1\n"
       "8: OP_RET\n"},
      {"a", "a += -1",
       "0: OP_PUSHL\n"
       "1: OP_BINOPK s k=-1\n"
       "3: OP_RET\n"},
      {"a", "a = a + 2",
       "0: OP_LOCOPK s k=2 d=0\n"
       "3: OP_RET\n"},
      {"k, x", "x = k ? 1 : 2",
       "0: OP_PUSHL\n"
       "1: OP_JZ b=5\n"
       "2: OP_PUSHK k=1\n"
       "4: OP_JMP b=7\n"
       "5: OP_PUSHK k=2\n"
       "7: OP_POPL b=1\n"
       "8: OP_RET\n"},
      {"a, b, c, d, e, g, h, i, z", "x = (a + z) + b",
       "0: OP_LOCOPL r=8\n"
       "2: OP_BINOPL b=1\n"
       "3: OP_POPL b=9\n"
       "4: OP_RET\n"},
      {"a", "a.f(1)",
       "0: OP_PUSHK k=1\n"
       "2: OP_PUSHS\n"
       "3: OP_PUSHL\n"
       "4: OP_CALLM b=1\n"
       "5: OP_RET\n"},
      {"x", "y = typeof(x)",
       "0: OP_PUSHL\n"
       "1: OP_UNOP b=3\n"
       "2: OP_POPL b=1\n"
       "3: OP_RET\n"},
      {"x", "y = math_pow(x, 8)",
       "0: OP_PUSHL\n"
       "1: OP_BINOPK a=17 s b=1 k=8\n"
       "3: OP_RET\n"},
      {"", "y = math_pow(2, 8)",
       "0: OP_SETLK k=256\n"
       "2: OP_RET\n"},
      {"", "y = pi",
       "0: OP_SETLK k=3.141593\n"
       "2: OP_RET\n"},
      {"", "y = \"s\" z = \"s\"",
       "0: OP_PUSHS\n"
       "1: OP_POPL\n"
       "2: OP_PUSHS b=1\n"
       "3: OP_POPL b=1\n"
       "4: OP_RET\n"},
      {"c, p, q, r", "x = (c ? p : q) + r",
       "0: OP_PUSHL\n"
       "1: OP_JZ b=4\n"
       "2: OP_PUSHL b=1\n"
       "3: OP_JMP b=5\n"
       "4: OP_PUSHL b=2\n"
       "5: OP_BINOPL b=3\n"
       "6: OP_POPL b=4\n"
       "7: OP_RET\n"},
      {"c", "x = (c ? 1 : 2) + 3",
       "0: OP_PUSHL\n"
       "1: OP_JZ b=5\n"
       "2: OP_PUSHK k=1\n"
       "4: OP_JMP b=7\n"
       "5: OP_PUSHK k=2\n"
       "7: OP_BINOPK s b=1 k=3\n"
       "9: OP_RET\n"},
      {"x", "while (1) { x++ if (x) break }",
       "0: OP_INCL\n"
       "1: OP_PUSHL\n"
       "2: OP_JZ b=4\n"
       "3: OP_JMP b=5\n"
       "4: OP_JMP\n"
       "5: OP_RET\n"},
      {"x", "while (0) { x++ }",
       "0: OP_PUSHK k=0\n"
       "2: OP_JZ b=5\n"
       "3: OP_INCL\n"
       "4: OP_JMP\n"
       "5: OP_RET\n"},
      {"x", "while (2 > 1) { x++ }",
       "0: OP_PUSHK k=1\n"
       "2: OP_JZ b=5\n"
       "3: OP_INCL\n"
       "4: OP_JMP\n"
       "5: OP_RET\n"},
      {"x, k", "while (x) { if (k) continue x-- if (k) break }",
       "0: OP_PUSHL\n"
       "1: OP_JZ b=10\n"
       "2: OP_PUSHL b=1\n"
       "3: OP_JZ b=5\n"
       "4: OP_JMP\n"
       "5: OP_DECL\n"
       "6: OP_PUSHL b=1\n"
       "7: OP_JZ b=9\n"
       "8: OP_JMP b=10\n"
       "9: OP_JMP\n"
       "10: OP_RET\n"},
      {"x, k", "do { x-- if (k) continue } while (k)",
       "0: OP_DECL\n"
       "1: OP_PUSHL b=1\n"
       "2: OP_JZ b=4\n"
       "3: OP_JMP b=4\n"
       "4: OP_PUSHL b=1\n"
       "5: OP_JNZ\n"
       "6: OP_RET\n"},
      {"k", "for (i = 0; i < 3; i++) { if (k) continue k += i if (k) break }",
       "0: OP_SETLK b=1 k=0\n"
       "2: OP_LOCOPK a=12 b=1 k=3\n"
       "4: OP_JZ b=15\n"
       "5: OP_PUSHL\n"
       "6: OP_JZ b=8\n"
       "7: OP_JMP b=13\n"
       "8: OP_LOCOPL s r=1 d=0\n"
       "10: OP_PUSHL\n"
       "11: OP_JZ b=13\n"
       "12: OP_JMP b=15\n"
       "13: OP_INCL b=1\n"
       "14: OP_JMP b=2\n"
       "15: OP_RET\n"},
      {"k", "while (k) { while (k) { break } continue }",
       "0: OP_PUSHL\n"
       "1: OP_JZ b=8\n"
       "2: OP_PUSHL\n"
       "3: OP_JZ b=6\n"
       "4: OP_JMP b=6\n"
       "5: OP_JMP b=2\n"
       "6: OP_JMP\n"
       "7: OP_JMP\n"
       "8: OP_RET\n"},
      {"x", "goto L x = 1 L: x = 2 goto L",
       "0: OP_JMP b=3\n"
       "1: OP_SETLK k=1\n"
       "3: OP_SETLK k=2\n"
       "5: OP_JMP b=3\n"
       "6: OP_RET\n"},
      {"t, i", "t[i]++",
       "0: OP_PUSHL b=1\n"
       "1: OP_PUSHL\n"
       "2: OP_GETIDX\n"
       "3: OP_BINOPK k=1\n"
       "5: OP_PUSHL b=1\n"
       "6: OP_PUSHL\n"
       "7: OP_SETIDX\n"
       "8: OP_RET\n"},
      {"f", "a, b = f()",
       "0: OP_PUSHL\n"
       "1: OP_CALL a=2\n"
       "2: OP_POPL b=1\n"
       "3: OP_POPL b=2\n"
       "4: OP_RET\n"},
      {"", "a, b = 1",
       "0: OP_PUSHK k=1\n"
       "2: OP_SETLK k=0\n"
       "4: OP_POPL b=1\n"
       "5: OP_RET\n"},
      {"", "return",
       "0: OP_RET\n"
       "1: OP_RET\n"},
      {"a, b", "return a, b",
       "0: OP_PUSHL\n"
       "1: OP_PUSHL b=1\n"
       "2: OP_RET a=2\n"
       "3: OP_RET\n"},
      {"", "stop breakpoint",
       "0: OP_STOP\n"
       "1: OP_BREAK\n"
       "2: OP_RET\n"},
      {"a, b", "x = a && b || a",
       "0: OP_PUSHL\n"
       "1: OP_ANDJ b=3\n"
       "2: OP_PUSHL b=1\n"
       "3: OP_ORJ b=5\n"
       "4: OP_PUSHL\n"
       "5: OP_POPL b=2\n"
       "6: OP_RET\n"},
      {"t", "x = [1, t, \"s\"] y = [] z = to_table(4)",
       "0: OP_PUSHK k=1\n"
       "2: OP_PUSHL\n"
       "3: OP_PUSHS\n"
       "4: OP_MKTAB a=1 b=3\n"
       "5: OP_POPL b=1\n"
       "6: OP_MKTAB a=1\n"
       "7: OP_POPL b=2\n"
       "8: OP_PUSHK k=4\n"
       "10: OP_MKTAB\n"
       "11: OP_POPL b=3\n"
       "12: OP_RET\n"},
      {"x", "y = to_string(x, \"%d\") z = to_number(x)",
       "0: OP_PUSHL\n"
       "1: OP_CAST a=3\n"
       "2: OP_POPL b=1\n"
       "3: OP_PUSHL\n"
       "4: OP_CAST b=65535\n"
       "5: OP_POPL b=2\n"
       "6: OP_RET\n"},
      {"t", "x = t.a.b[1]",
       "0: OP_PUSHK k=1\n"
       "2: OP_PUSHS\n"
       "3: OP_PUSHS b=1\n"
       "4: OP_PUSHL\n"
       "5: OP_GETIDX\n"
       "6: OP_GETIDX\n"
       "7: OP_GETIDX\n"
       "8: OP_POPL b=1\n"
       "9: OP_RET\n"},
      {"t", "t.a[2] = 5",
       "0: OP_PUSHK k=5\n"
       "2: OP_PUSHK k=2\n"
       "4: OP_PUSHS\n"
       "5: OP_PUSHL\n"
       "6: OP_GETIDX\n"
       "7: OP_SETIDX\n"
       "8: OP_RET\n"},
      {"x", "x = !x y = ~x z = -x",
       "0: OP_PUSHL\n"
       "1: OP_UNOP\n"
       "2: OP_POPL\n"
       "3: OP_PUSHL\n"
       "4: OP_UNOP b=2\n"
       "5: OP_POPL b=1\n"
       "6: OP_PUSHL\n"
       "7: OP_UNOP b=1\n"
       "8: OP_POPL b=2\n"
       "9: OP_RET\n"},
      {"a", "a = this this = 1",
       "0: OP_PUSHTHIS\n"
       "1: OP_POPL\n"
       "2: OP_SETLK b=1 k=1\n"
       "4: OP_RET\n"},
      {"x", "x = 1 + 2 + x",
       "0: OP_PUSHK k=3\n"
       "2: OP_BINOPL\n"
       "3: OP_POPL\n"
       "4: OP_RET\n"},
      {"x", "x = x + 1 + 1",
       "0: OP_LOCOPK k=1\n"
       "2: OP_BINOPK s k=1\n"
       "4: OP_RET\n"},
      {"a, b", "a = b b = 5 a = b * 2",
       "0: OP_COPYL b=1 d=0\n"
       "2: OP_SETLK b=1 k=5\n"
       "4: OP_LOCOPK a=2 s b=1 k=2 d=0\n"
       "7: OP_RET\n"},
      {"y", "x = y * typeof(y)",
       "0: OP_PUSHL\n"
       "1: OP_PUSHL\n"
       "2: OP_UNOP b=3\n"
       "3: OP_BINOP a=2 s b=1\n"
       "4: OP_RET\n"},
      {"a, b", "a *= 2 a /= b a <<= 1",
       "0: OP_LOCOPK a=2 s k=2 d=0\n"
       "3: OP_LOCOPL a=3 s r=1 d=0\n"
       "5: OP_LOCOPK a=9 s k=1 d=0\n"
       "8: OP_RET\n"},
  };
  for (const Golden& g : cases) EXPECT_EQ(compileFunction(g.params, g.body), g.code) << g.body;
}

struct ErrorCase {
  std::string source;
  const char* unit;
  int status;
  std::vector<std::string> records;  // "code detail 'text' line"
};

// Every compile error the front end reports, with its exact records.
TEST_F(Codegen, ErrorTable) {
  const std::string longName(256, 'n');
  const std::string maxName(255, 'm');
  const std::vector<ErrorCase> cases = {
      {"x = (a, b);", "u", 3, {"3 0 'parse error, expecting `')''' 1"}},
      {"// only a comment", "u", 3, {"3 0 'parse error' 1"}},
      {"f() { break }", nullptr, 5, {"5 0 '' 1"}},
      {"f() {\n if (1) continue }", nullptr, 5, {"5 0 '' 2"}},
      {"f() { while (1) { } break }", nullptr, 5, {"5 0 '' 1"}},
      {"f() { }\nf() { }", nullptr, 6, {"6 0 'f' 2"}},
      {"var x\nvar y, x", nullptr, 6, {"6 0 'x' 2"}},
      {"object o { }\ng() { }\nvar o", nullptr, 6, {"6 0 'o' 3"}},
      {"f(a, b, a) { }", nullptr, 6, {"6 2 'a' 1"}},
      {"f(a, a) { }", nullptr, 6, {"6 1 'a' 1"}},
      {"x = 1", "out", 6, {"6 0 'out' 1"}},
      // The unit name has no line of its own: its record carries the line
      // that compiling the last function left, not that of a later node.
      {"f() {\n x = 1\n}\ny = 2", "out", 6, {"6 0 'out' 2"}},
      {"var " + longName, nullptr, 6, {"10 0 '" + longName + "' 1", "6 0 '" + longName + "' 1"}},
      {"f(" + longName + ") { }", nullptr, 10, {"10 0 '" + longName + "' 1"}},
      {"f() { " + longName + " = 1 }", nullptr, 10, {"10 0 '" + longName + "' 1"}},
      {"f() { x = " + longName + " }", nullptr, 9, {"9 0 '" + longName + "' 1"}},
      {"f() { " + maxName + " = 1 }", nullptr, 0, {}},
      {"f() {\n x = 1\n goto L\n goto L }", nullptr, 7, {"7 0 'L' 3"}},
      {"f() { L: x = 1\n L: }", nullptr, 8, {"8 0 'L' 2"}},
      {"f() { y = x }", nullptr, 9, {"9 0 'x' 1"}},
      {"x = 5\nf() {\n y = x }", "u", 9, {"9 0 'x' 3"}},
      {"f() { x++ }", nullptr, 9, {"9 0 'x' 1"}},
      {"f() { g() }", nullptr, 9, {"9 0 'g' 1"}},
      {"f() { x = a.b }", nullptr, 9, {"9 0 'a' 1"}},
      {"f() { math_sin(1) }", nullptr, 11, {}},
      {"f() { a, b = math_sin(1) }", nullptr, 11, {}},
      {"f() { x = math_pow(2) }", nullptr, 11, {}},
      {"f() { x = typeof(1, 2) }", nullptr, 11, {}},
      // The immediate's bits 0x3F800315 read as an instruction would be a
      // goto placeholder: only instruction words are ever inspected.
      {"f() { x = 1.000094056129456 while (1) { break } }", nullptr, 0, {}},
  };
  for (const ErrorCase& c : cases) {
    errors().clear();
    EXPECT_EQ(compile(c.source, c.unit), c.status) << c.source;
    EXPECT_EQ(errors(), c.records) << c.source;
    TearDown();
    SetUp();
  }
}

// Trees the parser never builds still fail cleanly: a node of the wrong kind
// where a statement, an expression, an assignment target or a variable stands.
TEST_F(Codegen, NodeOutOfPlace) {
  struct Case {
    gsNode* body;
    const char* record;
  };
  auto idd = [] { return gsNewNamedNode(NODE_IDD, 1, 0, gsCopyText("x", 1)); };
  const Case cases[] = {
      {idd(), "4 16 '' 1"},
      {gsNewNode(NODE_RETURN, 1, 1, gsNewNode(NODE_BREAK, 1, 0)), "4 2 '' 1"},
      {gsNewNode(NODE_CALL, 1, 0, gsNewFloatNode(1)), "4 27 '' 1"},
      {gsNewNode(NODE_ASG, 1, 0, gsNewFloatNode(1), gsNewFloatNode(2)), "4 27 '' 1"},
      {gsNewNode(NODE_RETURN, 1, 1, gsNewNode(NODE_READ, 1, 0, gsNewFloatNode(1))), "4 27 '' 1"},
  };
  for (const Case& c : cases) {
    errors().clear();
    gsNode* root = gsNewNamedNode(NODE_FUNCTION, 1, 0, gsCopyText("h", 1), nullptr, c.body);
    gsCompiler compiler;
    gsInitCompiler(&compiler);
    EXPECT_EQ(gsCompileUnit(context, root, nullptr, &compiler), ERR_NODE);
    gsFreeCompiler(&compiler);
    gsFreeTree(root);
    EXPECT_EQ(errors(), std::vector<std::string>{c.record});
    EXPECT_EQ(function("h"), nullptr) << "no partly compiled function stays";
    TearDown();
    SetUp();
  }
}

// A goto placeholder whose label number lies outside the label table is
// reported with the source line of its word.
TEST_F(Codegen, InvalidJumpGuard) {
  gsCompiler compiler;
  gsInitCompiler(&compiler);
  compiler.context = context;
  compiler.heap = &heap;
  gsFunction* f = static_cast<gsFunction*>(std::calloc(1, sizeof(gsFunction)));
  compiler.function = f;
  compiler.line = 7;
  gsEmit(&compiler, 0, OP_PUSHTHIS, 0);
  compiler.line = 9;
  gsEmit(&compiler, 5, OP_JMP, 3);
  compiler.line = 1;
  EXPECT_EQ(gsResolveJumps(&compiler), ERR_UNDEFINED_LABEL);
  EXPECT_EQ(errors(), std::vector<std::string>{"7 5 'invalid jump' 9"});
  gsFreeFunction(&heap, f);
  gsFreeCompiler(&compiler);
}

// Nothing that does not fit an instruction field is emitted: the compile
// fails with one ERR_LIMIT record instead.
TEST_F(Codegen, FieldLimits) {
  auto repeat = [](int n, auto piece) {
    std::string s;
    for (int i = 0; i < n; ++i) s += piece(i);
    return s;
  };
  auto locals = [&](int n) { return repeat(n, [](int i) { return " v" + std::to_string(i) + " = 0"; }); };
  auto strings = [&](int n) { return repeat(n, [](int) { return " x = \"s\""; }); };
  auto targets = [&](int n) {
    return repeat(n, [](int i) { return (i ? ", t" : "t") + std::to_string(i); });
  };
  auto values = [&](int n) { return repeat(n, [](int i) { return i ? ",0" : "0"; }); };
  struct Case {
    std::string body;
    const char* record;  // null: compiles
  };
  const Case cases[] = {
      {locals(65534), nullptr},  // with the parameter k: 65,535 locals
      {locals(65535), "12 0 'too many locals' 1"},
      {strings(65535), nullptr},
      {strings(65536), "12 0 'too many string constants' 1"},
      {targets(127) + " = k()", nullptr},
      {targets(128) + " = k()", "12 0 'too many results' 1"},
      {"return " + values(128), "12 0 'too many results' 1"},
      {"x = [" + values(65535) + "]", nullptr},
      {"x = [" + values(65536) + "]", "12 0 'too many elements' 1"},
      {"k(" + values(65536) + ")", "12 0 'too many arguments' 1"},
      // Two words a statement: the loop's end lands on word 65,534, then 65,536.
      {"while (k) {" + locals(1) + strings(32764) + "}", nullptr},
      {"while (k) {" + locals(1) + strings(32765) + "}", "12 0 'function too long' 1"},
      {"if (k) {" + strings(40000) + "} else {" + strings(25000) + "}", "12 0 'function too long' 1"},
  };
  for (const Case& c : cases) {
    errors().clear();
    const int status = compile("f(k) {" + c.body + " }");
    EXPECT_EQ(status, c.record ? ERR_LIMIT : 0) << c.body.substr(0, 40);
    EXPECT_EQ(errors(), c.record ? std::vector<std::string>{c.record} : std::vector<std::string>{})
        << c.body.substr(0, 40);
    TearDown();
    SetUp();
  }
}

// A literal longer than any string the heap holds is refused like the
// other limits, not compiled into a constant that holds no string.
TEST_F(Codegen, StringLiteralLengthLimit) {
  const struct {
    int length;
    const char* record;  // null: compiles
  } cases[] = {
      {GS_MAX_STRING_LENGTH, nullptr},
      {GS_MAX_STRING_LENGTH + 1, "12 0 'string constant too long' 2"},
  };
  for (const auto& c : cases) {
    errors().clear();
    const int status =
        compile("var n\nn = \"" + std::string(static_cast<size_t>(c.length), 'a') + "\"", "main");
    EXPECT_EQ(status, c.record ? ERR_LIMIT : 0) << c.length;
    EXPECT_EQ(errors(), c.record ? std::vector<std::string>{c.record} : std::vector<std::string>{})
        << c.length;
    // The one that compiles ran with its whole text; the other never ran.
    const gsValue n = global("n");
    EXPECT_EQ(n.tag == GS_STRING ? n.string->length : -1, c.record ? -1 : c.length);
    TearDown();
    SetUp();
  }
}

TEST_F(Codegen, GlobalIndexLimit) {
  // "out" and "pi" hold indexes 0 and 1, so g65533 gets the last index that
  // fits field b.
  for (int i = 0; i < 65534; ++i) {
    const std::string name = "g" + std::to_string(i);
    gsDefineGlobal(&heap, static_cast<int>(name.size()), name.data());
  }
  EXPECT_EQ(compile("f() { x = g65533 }"), 0);
  EXPECT_EQ(compile("var last\nh() { x = last }"), ERR_LIMIT);
  EXPECT_EQ(errors(), std::vector<std::string>{"12 0 'too many globals' 2"});
}

// However many locals a function makes, finding one walks a short chain of
// the compiler's local index. Read from every local to the end of its
// chain: the longest walk, and the walks added up.
TEST_F(Codegen, ManyLocalsKeepShortChains) {
  gsCompiler compiler;
  gsInitCompiler(&compiler);
  compiler.context = context;
  compiler.heap = &heap;
  constexpr int kLocals = 60000;
  for (int i = 0; i < kLocals; ++i)
    ASSERT_EQ(gsAddLocal(&compiler, ("local_" + std::to_string(i)).c_str()), i);
  int longest = 0;
  long steps = 0;
  for (int i = 0; i < kLocals; ++i) {
    int length = 1;
    for (int j = compiler.locals[size_t(i)].next; j >= 0; j = compiler.locals[size_t(j)].next) ++length;
    longest = std::max(longest, length);
    steps += length;
  }
  EXPECT_LE(longest, 12);
  EXPECT_LE(steps, 2L * kLocals);
  gsFreeCompiler(&compiler);
  EXPECT_TRUE(errors().empty());
}

// Each loop patches its own breaks without walking the loops inside it:
// compiling loops nested 1,600 deep walks the function's code once (for
// its gotos), where a walk of each loop's body would visit millions of
// words.
TEST_F(Codegen, NestedLoopsArePatchedWithoutWalkingTheLoopsInside) {
  constexpr int kDepth = 1600;
  std::string text = "deep(a) {\n";
  for (int i = 0; i < kDepth; ++i) text += "while (a) { if (a) continue\n";
  text += "break\n";
  for (int i = 0; i < kDepth; ++i) text += "break }\n";
  text += "}\n";
  compileUnitAndLook(text, [&](const gsCompiler& compiler) {
    const gsFunction* deep = function("deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_GT(deep->codeCount, 6 * kDepth);
    EXPECT_LE(compiler.wordsWalked, deep->codeCount);
  });
  EXPECT_TRUE(errors().empty());
}

// What a function leaves in the compiler does not grow with its labels: a
// later function clears the label index, and would pay for every bucket a
// function of 60,000 labels made.
TEST_F(Codegen, AFunctionOfManyLabelsLeavesNoLargeIndex) {
  std::string text = "big() {\n";
  for (int i = 0; i < 60000; ++i) text += "l" + std::to_string(i) + ":\n";
  text += "}\nsmall() {\nx:\n}\n";
  compileUnitAndLook(text,
                     [](const gsCompiler& compiler) { EXPECT_LE(compiler.labelIndex.bucket_count(), 64u); });
  EXPECT_NE(function("small"), nullptr);
}

}  // namespace
