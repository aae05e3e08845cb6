// Parser: tree shapes, syntax error messages, the stack limit and freeing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gsMachine.h"
#include "gsParser.h"
#include "gsScanner.h"
#include "gsTree.h"

namespace {

// Compact text form of a tree: kind names, sub-kinds, texts, children; lists
// in brackets.
std::string dump(const gsNode* n);

// Joins a sibling list for comparison: null gives "-", a lone node prints bare, and two or more
// print in brackets with single spaces, e.g. "[(ASG ...) (ASG ...)]".
std::string dumpList(const gsNode* n) {
  if (!n) return "-";
  if (!n->next) return dump(n);
  std::string s = "[";
  for (; n; n = n->next) s += dump(n) + (n->next ? " " : "]");
  return s;
}

// Recursive, one call level per nesting level of the tree, so deep trees are only parsed in the
// tests below and never dumped.
std::string dump(const gsNode* n) {
  if (!n) return "-";
  // Indexed directly by n->kind, so the 29 entries must follow the order of the node kinds, and
  // every kind reached must be below 29.
  static const char* const names[] = {"?",   "BLOCK", "BREAK", "CALL", "CAST",  "OP",  "CONT", "FUNC",
                                      "OBJ", "VAR",   "?",     "?",    "DO",    "FOR", "READ", "GOTO",
                                      "ID",  "IDX",   "IF",    "CND",  "LABEL", "UN",  "BIN",  "RET",
                                      "ASG", "STEP",  "ASGOP", "VAL",  "WHILE"};
  std::string s = "(";
  s += names[n->kind];
  // A number prints with %g and ends the node at once, so 0x10 shows as "(VAL 16)" and 1.5 as
  // "(VAL 1.5)"; number leaves print no children.
  if (n->kind == NODE_VALUE && n->subKind == VALUE_NUMBER) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", n->value);
    return s + " " + number + ")";
  }
  // Unary and binary nodes always show their sub-kind, even when it is 0, so "+" appears as BIN0
  // rather than plain BIN; other kinds show it only when nonzero.
  if (n->subKind || n->kind == NODE_UNARY || n->kind == NODE_BINARY) s += std::to_string(n->subKind);
  // A table builder's value of 1.0 marks the list form: "[]" dumps as VAL2L and to_table(3) as
  // VAL2S.
  if (n->kind == NODE_VALUE && n->subKind == VALUE_TABLE) s += n->value == 1.0f ? "L" : "S";
  // A number or a table builder holds its value where others hold a text.
  const bool named = n->kind != NODE_VALUE || n->subKind == VALUE_STRING;
  if (named && n->text) s += " '" + std::string(n->text) + "'";
  // Only the four child slots are shown, up to the last one that is set; an empty slot before it
  // prints "-", as in "(FUNC 'f' - body)" for a function without parameters.
  int last = 3;
  while (last >= 0 && !n->Child(last)) --last;
  for (int i = 0; i <= last; ++i) s += " " + dumpList(n->Child(i));
  return s + ")";
}

// A copy of the parser's global results, taken before the tree is freed.
struct Parsed {
  bool ok;
  std::string tree;
  std::string message;
  int line;
};

// Two NUL bytes follow the text, while the scanner is given only the text's length, the same way
// the other direct callers here set up their buffers.
Parsed parse(const std::string& text, bool dumpTree = true) {
  std::string buffer = text + std::string(2, '\0');
  gsScanBegin(buffer.data(), text.size());
  gsNode* root = gsParse();
  gsScanEnd();
  // gsParseError, gsParseMessage and gsLineNumber are globals left by gsParse. Passing dumpTree
  // false skips the recursive dump for very deep trees.
  Parsed p{!gsParseError, dumpTree ? dumpList(root) : "", gsParseMessage, gsLineNumber};
  gsFreeTree(root);
  return p;
}

// Each row pins one rule of precedence or binding. "a - b - y" groups to the left. A conditional's
// else part nests to the right. A dangling else binds to the inner if. "<" binds tighter than
// "==", which binds tighter than "&". "%" binds tighter than the shifts.
TEST(Parser, TreeShapes) {
  struct Case {
    const char* text;
    const char* tree;
  };
  const Case cases[] = {
      {"x = a - b - y", "(ASG (ID 'x') (BIN1 (BIN1 (READ 'a') (READ 'b')) (READ 'y')))"},
      {"x = -a * b", "(ASG (ID 'x') (BIN2 (UN1 (READ 'a')) (READ 'b')))"},
      {"x = a < b == y", "(ASG (ID 'x') (BIN10 (BIN12 (READ 'a') (READ 'b')) (READ 'y')))"},
      {"x = a & b == y", "(ASG (ID 'x') (BIN5 (READ 'a') (BIN10 (READ 'b') (READ 'y'))))"},
      {"x = a ? b : c ? d : e",
       "(ASG (ID 'x') (CND (READ 'a') (READ 'b') (CND (READ 'c') (READ 'd') (READ 'e'))))"},
      {"x = a || b && c | d ^ e",
       "(ASG (ID 'x') (BIN20 (READ 'a') (BIN19 (READ 'b') (BIN6 (READ 'c') (BIN7 (READ 'd') (READ 'e'))))))"},
      {"x = 1 << 2 >> 3 % 4", "(ASG (ID 'x') (BIN8 (BIN9 (VAL 1) (VAL 2)) (BIN4 (VAL 3) (VAL 4))))"},
      {"f() { if (a) if (b) x = 1 else y = 2 }",
       "(FUNC 'f' - (IF (READ 'a') (IF (READ 'b') (ASG (ID 'x') (VAL 1)) (ASG (ID 'y') (VAL "
       "2)))))"},
      {"if (a) b = 1 else x = 2", "(IF (READ 'a') (ASG (ID 'b') (VAL 1)) (ASG (ID 'x') (VAL 2)))"},
      {"if (a) { b = 1; } else { x = 2 }",
       "(IF (READ 'a') (BLOCK (ASG (ID 'b') (VAL 1))) (BLOCK (ASG (ID 'x') (VAL 2))))"},
      {"var a, b, x;", "(VAR [(ID 'a') (ID 'b') (ID 'x')])"},
      {"var a = 1", "(VAR (ID 'a') (VAL 1))"},
      {"for (i = 0; i < 3; i++) x += i",
       "(FOR (ASG (ID 'i') (VAL 0)) (BIN12 (READ 'i') (VAL 3)) (STEP1 (ID 'i')) (ASGOP (ID 'x') (READ "
       "'i')))"},
      {"a[1].b = 2;", "(ASG (IDX (IDX (ID 'a') (VAL 1)) (VAL3 'b')) (VAL 2))"},
      {"a, b = f();", "(ASG [(ID 'a') (ID 'b')] (CALL (ID 'f')))"},
      {"x = a[name]", "(ASG (ID 'x') (READ (IDX (ID 'a') (READ 'name'))))"},
      {"x = a.m(1, 2)", "(ASG (ID 'x') (CALL (IDX (ID 'a') (VAL3 'm')) [(VAL 1) (VAL 2)]))"},
      {"x = [] y = [1, \"s\"] z = to_table(3)",
       "[(ASG (ID 'x') (VAL2L)) (ASG (ID 'y') (VAL2L [(VAL 1) (VAL3 's')])) (ASG (ID 'z') (VAL2S (VAL 3)))]"},
      {"x = to_string(y, \"%d\") + to_number(z)",
       "(ASG (ID 'x') (BIN0 (CAST3 '%d' (READ 'y')) (CAST (READ 'z'))))"},
      {"x = !~-1", "(ASG (ID 'x') (UN0 (UN2 (UN1 (VAL 1)))))"},
      {"x >>= 1 x <<= 2 x--", "[(ASGOP8 (ID 'x') (VAL 1)) (ASGOP9 (ID 'x') (VAL 2)) (STEP2 (ID 'x'))]"},
      {"object o { OnInit() { } move(a) { return a } }",
       "(OBJ 'o' [(FUNC 'OnInit') (FUNC 'move' (ID 'a') (RET1 (READ 'a')))])"},
      {"object e { }", "(OBJ 'e')"},
      {"f() { L: goto L break continue stop breakpoint return }",
       "(FUNC 'f' - [(LABEL 'L') (GOTO 'L') (BREAK) (CONT) (OP30) (OP31) (RET)])"},
      {"f() { do x = 1 while (x) while (1) { } }",
       "(FUNC 'f' - [(DO (ASG (ID 'x') (VAL 1)) (READ 'x')) (WHILE (VAL 1) (BLOCK))])"},
      {"; ;", "-"},
      {"x = 1 y = 2", "[(ASG (ID 'x') (VAL 1)) (ASG (ID 'y') (VAL 2))]"},
      {"x = 0x10 + 'a' + 1.5", "(ASG (ID 'x') (BIN0 (BIN0 (VAL 16) (VAL 97)) (VAL 1.5)))"},
  };
  // Every case must parse without error before its tree is compared; the message is printed if it
  // does not.
  for (const Case& c : cases) {
    const Parsed p = parse(c.text);
    EXPECT_TRUE(p.ok) << c.text << ": " << p.message;
    EXPECT_EQ(p.tree, c.tree) << c.text;
  }
}

TEST(Parser, SyntaxErrorMessages) {
  struct Case {
    const char* text;
    const char* message;
    int line;
  };
  const Case cases[] = {
      {"f(a);", "parse error, expecting `'{''", 1},
      {"if (a) b = 1; else x = 2;", "parse error, expecting `$'", 1},
      {"x = (a, b);", "parse error, expecting `')''", 1},
      {"g() { var a = 1; }", "parse error, expecting `'}''", 1},
      {"", "parse error", 1},
      {"// only a comment\n", "parse error", 2},
      {"/* only */", "parse error", 1},
      {"var a = 1, b = 2;", "parse error, expecting `$'", 1},
      {"for (;;) x = 1", "parse error, expecting `TOK_IDD'", 1},
      {"x = f()[1];", "parse error, expecting `$'", 1},
      {"x = a.b.m(1)(2);", "parse error, expecting `$'", 1},
      {"local x", "parse error", 1},
      {"f() { local = 1 }", "parse error, expecting `'}''", 1},
      {"x = 1 @", "parse error, expecting `$'", 1},
      {"x = \"open\n", "parse error", 1},
      {"x = 1 <<\n\n", "parse error", 3},
      {"f(1)", "parse error, expecting `TOK_IDD' or `')''", 1},
      {"object o { x = 1 }", "parse error, expecting `'(''", 1},
      {"object o { ", "parse error, expecting `TOK_IDD' or `'}''", 1},
      {"x = to_table(1, \"a\")", "parse error, expecting `')''", 1},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.text);
    EXPECT_FALSE(p.ok) << c.text;
    EXPECT_EQ(p.message, c.message) << c.text;
    EXPECT_EQ(p.line, c.line) << c.text;
    EXPECT_EQ(p.tree, "-") << c.text;
    // Zero live nodes shows that the nodes built before the error were freed. The failed parse
    // itself returns no tree.
    EXPECT_EQ(gsLiveNodes(), 0u) << c.text << ": the nodes built before the error are freed";
  }
}

// At the top level, "f(a);" starts a function definition and fails on the missing "{". Inside a
// body, the same text is a call.
TEST(Parser, CallStatementInsideFunctionBody) {
  const Parsed p = parse("g() { f(a); }");
  EXPECT_TRUE(p.ok) << p.message;
  EXPECT_EQ(p.tree, "(FUNC 'g' - (CALL (ID 'f') (READ 'a')))");
}

TEST(Parser, NodeLineCanBeThatOfTheNextToken) {
  // The assignment is reduced only once the parser has read the token after
  // its expression, which is on line 3.
  std::string buffer = std::string("x = 1\n\ny = 2") + std::string(2, '\0');
  gsScanBegin(buffer.data(), buffer.size() - 2);
  gsNode* root = gsParse();
  gsScanEnd();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->line, 3);
  EXPECT_EQ(root->next->line, 3);
  gsFreeTree(root);
}

// Nesting this deep must fail with a fixed message instead of overflowing the native stack. A
// depth of 3000 must still parse.
TEST(Parser, StackOverflowPastTenThousandStates) {
  const Parsed deep = parse("x = " + std::string(20000, '(') + "1" + std::string(20000, ')'));
  EXPECT_FALSE(deep.ok);
  EXPECT_EQ(deep.message, "parser stack overflow");
  const Parsed fits = parse("x = " + std::string(3000, '(') + "1" + std::string(3000, ')'), false);
  EXPECT_TRUE(fits.ok) << fits.message;
}

// Chains 200000 terms long succeed where 20000 parentheses fail, so a left-growing chain must not
// grow the parser stack with its length. These trees are too deep to dump recursively.
TEST(Parser, LongListsAndChainsParse) {
  std::string chain = "x = 1";
  for (int i = 0; i < 200000; ++i) chain += "+1";
  EXPECT_TRUE(parse(chain, false).ok);
  std::string members = "x = a";
  for (int i = 0; i < 100000; ++i) members += ".b";
  EXPECT_TRUE(parse(members, false).ok);
}

// Filled by record; cleared at the start of the test that uses them.
std::vector<gsError> gErrors;
std::vector<std::string> gTexts;
// Copies the error record and its text into owned storage; a null text is kept as an empty string.
void record(gsContext*, gsError* e) {
  gErrors.push_back(*e);
  gTexts.push_back(e->text ? e->text : "");
}

// A failed parse must report through the callback exactly once. It must also overwrite the out
// pointer, which starts as the non-null value 1, with null.
TEST(Parser, ParseBufferReportsOneRecord) {
  gsContext context{};
  context.errorCallback = record;
  gErrors.clear();
  gTexts.clear();
  // Here sizeof counts both trailing NULs, so gsParseBuffer receives the full buffer size and not
  // the text's length.
  const char text[] = "x = 1\ny = ]\0";  // the literal adds the second NUL
  gsNode* root = reinterpret_cast<gsNode*>(1);
  EXPECT_EQ(gsParseBuffer(&context, text, sizeof text, &root, "a.script"), 3);
  EXPECT_EQ(root, nullptr);
  ASSERT_EQ(gErrors.size(), 1u);
  EXPECT_EQ(gErrors[0].code, ERR_PARSE);
  EXPECT_EQ(gErrors[0].detail, 0);
  EXPECT_EQ(gErrors[0].line, 2);
  EXPECT_STREQ(gErrors[0].source, "a.script");
  // The callback's text is the same message the parser left in gsParseMessage.
  EXPECT_EQ(gTexts[0], gsParseMessage);

  // A source of only ";" parses to no tree, returns 0, sends no further record, and accepts a null
  // source name.
  const char good[] = ";\0";
  EXPECT_EQ(gsParseBuffer(&context, good, sizeof good, &root, nullptr), 0);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(gErrors.size(), 1u);
}

// gsAppendNode returns the list head, keeps insertion order, and returns the list unchanged when
// nothing is appended.
TEST(Tree, AppendKeepsOrderAndFreeingIsIterative) {
  gsNode* list = nullptr;
  for (int i = 0; i < 300000; ++i) list = gsAppendNode(list, gsNewNumberNode(VALUE_NUMBER, i));
  int count = 0;
  // Each node holds its loop index as a float; all 300000 values are exact in float, so the
  // comparison holds.
  for (const gsNode* n = list; n; n = n->next, ++count) ASSERT_EQ(n->value, static_cast<float>(count));
  EXPECT_EQ(count, 300000);
  EXPECT_EQ(gsAppendNode(list, nullptr), list);
  // Freeing 300000 siblings must not recurse once per node.
  gsFreeTree(list);  // under ASan: no leak, no stack overflow

  gsNode* two = gsAppendNode(gsNewFloatNode(1), gsNewFloatNode(2));
  // Appending a list links all of it: joined is 0, 1, 2.
  gsNode* joined = gsAppendNode(gsNewFloatNode(0), two);
  EXPECT_EQ(joined->next, two);
  // Appending to joined goes past both linked nodes, so the fourth node holds 3.
  EXPECT_EQ(gsAppendNode(joined, gsNewFloatNode(3))->next->next->next->value, 3.0f);
  gsFreeTree(joined);
}

}  // namespace
