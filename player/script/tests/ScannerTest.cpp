// Scanner: token kinds, values, line counting and string decoding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gsScanner.h"

namespace {

// One token as the tests compare it: kind, then its value in text form.
struct Tok {
  // Tokens that carry no value, such as single characters and keywords, keep value empty.
  int kind;
  std::string value;  // integer, number, identifier text or decoded string
  // Compares kind, then value text.
  bool operator==(const Tok&) const = default;
};

// Lets gtest print a token when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Tok& t) {
  return os << "{" << t.kind << ", \"" << t.value << "\"}";
}

// Turns a text into tokens with their values as text. The optional lines pointer receives the
// final line count.
std::vector<Tok> scan(const std::string& text, int* lines = nullptr) {
  std::string buffer = text + std::string(2, '\0');
  gsLineNumber = 1;
  gsScanBegin(buffer.data(), text.size());
  std::vector<Tok> out;
  // TOK_ERROR tokens are kept and scanning goes on past them. Only TOK_END stops the loop.
  for (int t = gsNextToken(); t != TOK_END; t = gsNextToken()) {
    std::string value;
    // Numbers are compared as std::to_string text at six decimals. For example, "1.5e-3" and
    // F(0.0015f) both become "0.001500".
    if (t == TOK_INTVAL)
      value = std::to_string(gsTokenValue.integer);
    else if (t == TOK_FLTVAL)
      value = std::to_string(gsTokenValue.number);
    else if (t == TOK_IDD)
      value.assign(gsTokenValue.text, gsTokenValue.length);
    else if (t == TOK_STRVAL) {
      // The vector starts zero-filled, and value then takes the bytes up to the first NUL.
      std::vector<char> s(gsUnquotedRoom(gsTokenValue.length));
      gsUnquoteInto(s.data(), gsTokenValue.text, gsTokenValue.length);
      value = s.data();
    }
    out.push_back({t, value});
  }
  // Calling again after the end must return TOK_END again.
  EXPECT_EQ(gsNextToken(), TOK_END) << "the end is returned again";
  // The line count is read before gsScanEnd.
  if (lines) *lines = gsLineNumber;
  gsScanEnd();
  return out;
}

Tok I(int v) { return {TOK_INTVAL, std::to_string(v)}; }
// Uses the same to_string form as scan, so both sides print alike.
Tok F(float v) { return {TOK_FLTVAL, std::to_string(v)}; }
Tok Id(const char* s) { return {TOK_IDD, s}; }
Tok S(const std::string& s) { return {TOK_STRVAL, s}; }
// A single-character token's kind is its character code.
Tok C(int c) { return {c, ""}; }
Tok K(int t) { return {t, ""}; }
const Tok Err{TOK_ERROR, ""};

struct Case {
  const char* name;
  std::string text;
  std::vector<Tok> tokens;
};

// Some rows check boundaries. A 33-digit binary literal wraps its bit position back to 1. A hex
// value past 32 bits becomes -1. Decimals clamp at 2147483647. '\xE9' reads as a signed char: 233
// - 256 = -23. Adjacent strings join only when they use the same quote kind and nothing, not even
// a comment, stands between them.
TEST(Scanner, TokensAndValues) {
  const std::vector<Case> cases = {
      {"assignment", "x=1;", {Id("x"), C('='), I(1), C(';')}},
      {"escaped quote", "\"ab\\\"x\"", {S("ab\"x")}},
      {"joined parts", "\"a\" \"b\"", {S("ab")}},
      {"quote kinds do not join", "\"a\"`b`", {S("a"), S("b")}},
      {"backtick then double", "`a` \"b\"", {S("a"), S("b")}},
      {"unknown escape kept", "\"\\z\"", {S("\\z")}},
      {"other quote escape kept", "`\\\"`", {S("\\\"")}},
      {"escapes", "\"\\n\\r\\t\\\\\"", {S("\n\r\t\\")}},
      {"raw line feed in string", "\"ab\nx", {Err, Id("ab"), Id("x")}},
      {"comment splits parts", "\"a\"/**/\"b\"", {S("a"), S("b")}},
      {"char literal", "'a'", {I(97)}},
      {"char literal high byte", "'\xE9'", {I(-23)}},
      {"apostrophe literal", "'''", {I(39)}},
      {"no escapes in char", "'\\n'", {Err, Err, Id("n"), Err}},
      {"hex", "0x1F", {I(31)}},
      {"hex upper", "0XfF", {I(255)}},
      {"hex saturates", "0x123456789", {I(-1)}},
      {"binary", "0b101", {I(5)}},
      {"binary then digit", "0b1012", {I(5), I(2)}},
      {"binary wraps bit positions", "0b1" + std::string(32, '0'), {I(1)}},
      {"leading zeros", "00012", {I(12)}},
      {"decimal clamps", "99999999999", {I(2147483647)}},
      {"decimal at the limits", "2147483647 2147483648", {I(2147483647), I(2147483647)}},
      {"decimal past 64 bits clamps", std::string(40, '9'), {I(2147483647)}},
      {"exponent", "1e5", {F(100000.0f)}},
      {"fraction exponent", "1.5e-3", {F(0.0015f)}},
      {"no empty fraction", ".5 5.", {C('.'), I(5), I(5), C('.')}},
      {"0x without digit", "0xg", {I(0), Id("xg")}},
      {"number then letters", "12abc 1.5f", {I(12), Id("abc"), F(1.5f), Id("f")}},
      {"incomplete exponent", "1e+", {I(1), Id("e"), C('+')}},
      {"keywords",
       "breakpoint breakpoints To_number to_number Break",
       {K(TOK_BREAKPOINT), Id("breakpoints"), Id("To_number"), K(TOK_NUM), Id("Break")}},
      {"true false", "true false", {I(1), I(0)}},
      {"reserved words", "local global object var", {K(TOK_LOCAL), K(TOK_GLOBAL), K(TOK_OBJECT), K(TOK_VAR)}},
      {"three-character operators",
       ">>= <<= >> << >=",
       {K(TOK_ASGSHR), K(TOK_ASGSHL), K(TOK_SHR), K(TOK_SHL), K(TOK_CPGE)}},
      {"two-character operators",
       "== != <= && || ++ -- += -= *= /= %= &= |= ^=",
       {K(TOK_CPE), K(TOK_CPNE), K(TOK_CPLE), K(TOK_ANDAND), K(TOK_OROR), K(TOK_ASGINC), K(TOK_ASGDEC),
        K(TOK_ASGADD), K(TOK_ASGSUB), K(TOK_ASGMUL), K(TOK_ASGDIV), K(TOK_ASGMOD), K(TOK_ASGAND),
        K(TOK_ASGOR), K(TOK_ASGXOR)}},
      {"single characters", "?[]()+-*/%<>.!:;{},&|^~@$#=", {C('?'), C('['), C(']'), C('('), C(')'), C('+'),
                                                            C('-'), C('*'), C('/'), C('%'), C('<'), C('>'),
                                                            C('.'), C('!'), C(':'), C(';'), C('{'), C('}'),
                                                            C(','), C('&'), C('|'), C('^'), C('~'), C('@'),
                                                            C('$'), C('#'), C('=')}},
      {"bad bytes",
       std::string("\x01\x7f\\\x80", 4) + std::string(1, '\0') + "x",
       {Err, Err, Err, Err, Err, Id("x")}},
      {"line comment at end", "x // note", {Id("x")}},
      {"line comment ends at carriage return", "// a\rx", {Id("x")}},
      {"unterminated block comment", "x /* y", {Id("x")}},
      {"block comment closing", "/*/ x */y /***/z", {Id("y"), Id("z")}},
      {"bytes above 127 are not letters", "a\xC3\xA9", {Id("a"), Err, Err}},
  };
  // A differing token list is printed whole, under the case's name.
  for (const Case& c : cases) EXPECT_EQ(scan(c.text), c.tokens) << c.name;
}

// The count starts at 1, and each line feed adds one. So "\r\n" counts once, and a lone "\r"
// counts nothing. A line feed inside a comment or an unclosed string still counts.
TEST(Scanner, LineCounting) {
  struct LineCase {
    const char* text;
    int lines;
  };
  const LineCase cases[] = {
      {"a\nb\n", 3},       {"a\r\nb", 2},     {"a\rb", 1},  {"/* \n\n */", 3},
      {"\"a\"\n\"b\"", 2}, {"\"a\"\n`b`", 2}, {"\"a\n", 2}, {"// x\n", 2},
  };
  for (const LineCase& c : cases) {
    int lines = 0;
    scan(c.text, &lines);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

// One joined string token spans both parts, including the line feed and blanks between them. The
// line count has already moved to 2 when that single token returns.
TEST(Scanner, JoinedStringAdvancesLineWhenScanned) {
  std::string buffer = std::string("\"a\"\n  \"b\" x") + std::string(2, '\0');
  gsLineNumber = 1;
  // The given length leaves out the two trailing NULs.
  gsScanBegin(buffer.data(), buffer.size() - 2);
  EXPECT_EQ(gsNextToken(), TOK_STRVAL);
  EXPECT_EQ(gsLineNumber, 2);
  EXPECT_EQ(std::string(gsTokenValue.text, gsTokenValue.length), "\"a\"\n  \"b\"");
  gsScanEnd();
}

}  // namespace
