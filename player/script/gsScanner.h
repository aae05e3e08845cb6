// Scanner: cuts one in-memory source text into tokens for the parser.
//
// One scan at a time: the position, the current text, the last token's
// value and the line counter are process-wide, like the parser's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Token numbers. Single characters are returned as their own codes.
enum gsToken : int {
  TOK_END = 0,
  TOK_ERROR = 258,
  TOK_INTVAL,
  TOK_FLTVAL,
  TOK_STRVAL,
  TOK_IDD,
  TOK_ASGADD,
  TOK_ASGSUB,
  TOK_ASGMUL,
  TOK_ASGDIV,
  TOK_ASGMOD,
  TOK_ASGAND,
  TOK_ASGOR,
  TOK_ASGXOR,
  TOK_ASGSHR,
  TOK_ASGSHL,
  TOK_ASGINC,
  TOK_ASGDEC,
  TOK_OROR,
  TOK_ANDAND,
  TOK_CPE,
  TOK_CPNE,
  TOK_CPLE,
  TOK_CPGE,
  TOK_SHL,
  TOK_SHR,
  TOK_NEG,  // never produced
  TOK_NUM,
  TOK_STR,
  TOK_TAB,
  TOK_IF,
  TOK_ELSE,
  TOK_DO,
  TOK_WHILE,
  TOK_FOR,
  TOK_BREAK,
  TOK_CONTINUE,
  TOK_RETURN,
  TOK_GOTO,
  TOK_BREAKPOINT,
  TOK_STOP,
  TOK_VAR,
  TOK_FUNC,  // never produced
  TOK_OBJECT,
  TOK_LOCAL,
  TOK_GLOBAL,
};

// The keywords, which the scanner reads as words of the language where an
// identifier of the same spelling would stand; `true` and `false` are
// TOK_INTVAL with their value. Kept in the order of their first letters. The
// editor refuses these as names of the main script (contract/ScriptNames.h).
struct gsKeyword {
  std::string_view spelling;
  int token;
  int value;
};
inline constexpr gsKeyword gsKeywords[] = {
    {"break", TOK_BREAK, 0},       {"breakpoint", TOK_BREAKPOINT, 0},
    {"continue", TOK_CONTINUE, 0}, {"do", TOK_DO, 0},
    {"else", TOK_ELSE, 0},         {"false", TOK_INTVAL, 0},
    {"for", TOK_FOR, 0},           {"global", TOK_GLOBAL, 0},
    {"goto", TOK_GOTO, 0},         {"if", TOK_IF, 0},
    {"local", TOK_LOCAL, 0},       {"object", TOK_OBJECT, 0},
    {"return", TOK_RETURN, 0},     {"stop", TOK_STOP, 0},
    {"true", TOK_INTVAL, 1},       {"to_number", TOK_NUM, 0},
    {"to_string", TOK_STR, 0},     {"to_table", TOK_TAB, 0},
    {"var", TOK_VAR, 0},           {"while", TOK_WHILE, 0},
};

// Value of the token last returned. For TOK_STRVAL and TOK_IDD `text` points
// into the source text (not NUL-terminated there) and `length` is the byte
// count of the matched text.
struct gsTokenWords {
  union {
    int32_t integer;   // TOK_INTVAL
    float number;      // TOK_FLTVAL
    const char* text;  // TOK_STRVAL, TOK_IDD
  };
  int32_t length;
};

extern gsTokenWords gsTokenValue;
extern int32_t gsLineNumber;

// Makes `text` (length bytes, read in place, never freed by the scanner) the
// current input, positioned at its first byte.
void gsScanBegin(const char* text, size_t length);
// Forgets the current input.
void gsScanEnd();
// Scans the next token; 0 at the end of the text, and on every later call.
int gsNextToken();

// Decodes the text of a TOK_STRVAL token (quotes, escapes, joined parts) into
// `out` as a NUL-terminated string; `out` holds gsUnquotedRoom(length) bytes
// (never more than the token's length).
size_t gsUnquotedRoom(int32_t length);
void gsUnquoteInto(char* out, const char* tokenText, int32_t length);
