// Hand-written scanner. At each position it takes the longest text that one
// of the token rules matches; on equal length the earlier rule wins (a
// keyword beats an identifier of the same spelling).
#include "gsScanner.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <array>
#include <string>
#include <string_view>

// Overwritten by each token that carries a value, so the parser must read it before asking for the
// next token.
gsTokenWords gsTokenValue{};
// gsParse resets this to 1. It is raised once per line feed: in white space, inside block
// comments, and between the joined parts of a string.
int32_t gsLineNumber = 1;

namespace {

// The text is read in place. gPos indexes it, and every lookahead goes through at(), so nothing
// past gLength is read.
const unsigned char* gText = nullptr;  // current input
size_t gLength = 0;
size_t gPos = 0;

bool isLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isHex(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Gives -1 past the end. Lookahead comparisons near the end therefore fail instead of reading
// beyond gLength.
int at(size_t i) { return i < gLength ? gText[i] : -1; }

constexpr int kKeywordCount = static_cast<int>(std::size(gsKeywords));

// kKeywordsFrom[c] .. kKeywordsFrom[c + 1] are the keywords that begin with
// the byte c.
constexpr std::array<unsigned char, 257> kKeywordsFrom = [] {
  std::array<unsigned char, 257> from{};
  int k = 0;
  for (int c = 0; c <= 256; ++c) {
    from[c] = static_cast<unsigned char>(k);
    while (k < kKeywordCount && static_cast<unsigned char>(gsKeywords[k].spelling[0]) == c) ++k;
  }
  return from;
}();
// If the keywords were out of order, k would stop early and this count would not match.
static_assert(kKeywordsFrom[256] == kKeywordCount, "keywords in the order of their first letters");

// The keyword spelled by the word, or null.
const gsKeyword* findKeyword(std::string_view word) {
  // word is never empty here, because gsNextToken calls this only after a letter. The match is
  // case-sensitive.
  const auto first = static_cast<unsigned char>(word[0]);
  for (int k = kKeywordsFrom[first]; k < kKeywordsFrom[first + 1]; ++k)
    if (gsKeywords[k].spelling == word) return &gsKeywords[k];
  return nullptr;
}

// The operator of two or three characters starting with c at p (the
// longest that matches), or 0.
int longOperator(int c, size_t p) {
  // Each case checks the three-character form before its two-character prefix. Example: ">>="
  // gives TOK_ASGSHR, ">>" gives TOK_SHR and ">=" gives TOK_CPGE.
  const int d = at(p + 1);
  switch (c) {
    case '>':
      return d == '>' ? (at(p + 2) == '=' ? TOK_ASGSHR : TOK_SHR) : d == '=' ? TOK_CPGE : 0;
    case '<':
      return d == '<' ? (at(p + 2) == '=' ? TOK_ASGSHL : TOK_SHL) : d == '=' ? TOK_CPLE : 0;
    case '=':
      return d == '=' ? TOK_CPE : 0;
    case '!':
      return d == '=' ? TOK_CPNE : 0;
    case '&':
      return d == '&' ? TOK_ANDAND : d == '=' ? TOK_ASGAND : 0;
    case '|':
      return d == '|' ? TOK_OROR : d == '=' ? TOK_ASGOR : 0;
    case '+':
      return d == '+' ? TOK_ASGINC : d == '=' ? TOK_ASGADD : 0;
    case '-':
      return d == '-' ? TOK_ASGDEC : d == '=' ? TOK_ASGSUB : 0;
    case '*':
      return d == '=' ? TOK_ASGMUL : 0;
    case '/':
      return d == '=' ? TOK_ASGDIV : 0;
    case '%':
      return d == '=' ? TOK_ASGMOD : 0;
    case '^':
      return d == '=' ? TOK_ASGXOR : 0;
    default:
      return 0;
  }
}

// TOK_ASGSHR and TOK_ASGSHL are the only three-character operators. Every other token from
// longOperator is two characters.
int operatorLength(int token) { return token == TOK_ASGSHR || token == TOK_ASGSHL ? 3 : 2; }

// The characters that are tokens on their own.
constexpr std::array<bool, 256> kSingles = [] {
  // These are returned as their own byte codes. They are checked after longOperator, so '=' stands
  // alone only when no "==" follows.
  std::array<bool, 256> singles{};
  for (const char c : std::string_view("?[]()+-*/%<>.!:;{},&|^~@$#="))
    singles[static_cast<unsigned char>(c)] = true;
  return singles;
}();

// Length of one complete string part with quote q starting at p, or 0.
size_t stringPart(size_t p, int q) {
  // A backslash skips the next byte, so an escaped quote does not close the part. Example:
  // `"a\"b"` has length 6. The end of the text or a raw line break before the closing quote gives
  // 0.
  size_t i = p + 1;
  for (;;) {
    int c = at(i);
    if (c < 0 || c == '\n' || c == '\r') return 0;
    if (c == q) return i + 1 - p;
    if (c == '\\') {
      int d = at(i + 1);
      if (d < 0 || d == '\n') return 0;
      i += 2;
    } else {
      ++i;
    }
  }
}

// A whole string token: parts with the same quote joined by white space.
// Advances the line counter for the line feeds between parts.
size_t stringToken(size_t p, int q) {
  // The length runs from the first opening quote to the last closing quote, so it includes the
  // white space between parts. The line feeds in that white space are counted only once the next
  // part is known to be complete.
  size_t end = p + stringPart(p, q);
  if (end == p) return 0;
  for (;;) {
    size_t i = end;
    int feeds = 0;
    while (at(i) >= 0 && (isBlank(at(i)) || at(i) == '\r' || at(i) == '\n')) {
      if (at(i) == '\n') ++feeds;
      ++i;
    }
    if (at(i) != q) return end - p;
    size_t part = stringPart(i, q);
    if (part == 0) return end - p;
    gsLineNumber += feeds;
    end = i + part;
  }
}

int scanNumber(size_t p) {
  const char* s = reinterpret_cast<const char*>(gText) + p;
  // Hex digits saturate at 0xFFFFFFFF before the cast, so large values wrap to negative int32.
  // Example: 0xFFFFFFFF gives -1.
  if (s[0] == '0' && (at(p + 1) == 'x' || at(p + 1) == 'X') && isHex(at(p + 2))) {
    size_t i = p + 2;
    uint64_t v = 0;
    while (isHex(at(i))) {
      int c = at(i++);
      int d = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
      v = v * 16 + static_cast<uint64_t>(d);
      if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;  // saturates like a 32-bit strtoul
    }
    gsTokenValue.integer = static_cast<int32_t>(static_cast<uint32_t>(v));
    gPos = i;
    return TOK_INTVAL;
  }
  if (s[0] == '0' && (at(p + 1) == 'b' || at(p + 1) == 'B') && (at(p + 2) == '0' || at(p + 2) == '1')) {
    size_t i = p + 2;
    while (at(i) == '0' || at(i) == '1') ++i;
    uint32_t v = 0;
    // Digits are read from the last one back. Each '1' at distance k adds 2^(k mod 32). Example:
    // 0b101 gives 5.
    for (size_t k = 0, j = i; j > p + 2; ++k) {
      --j;
      if (gText[j] == '1') v += 1u << (k % 32);
    }
    gsTokenValue.integer = static_cast<int32_t>(v);
    gPos = i;
    return TOK_INTVAL;
  }
  size_t i = p;
  while (isDigit(at(i))) ++i;
  size_t digitsEnd = i;
  bool real = false;
  // A '.' counts only when a digit follows it. "1.x" is the integer 1 followed by a '.' token.
  // ".5" is '.' followed by 5, because '.' is a single-character token.
  if (at(i) == '.' && isDigit(at(i + 1))) {
    real = true;
    i += 1;
    while (isDigit(at(i))) ++i;
  }
  // An 'e' with no digit after its optional sign is left for the next token, so "2e" is the
  // integer 2 followed by the identifier "e".
  if (at(i) == 'e' || at(i) == 'E') {
    size_t j = i + 1;
    if (at(j) == '+' || at(j) == '-') ++j;
    if (isDigit(at(j))) {
      real = true;
      while (isDigit(at(j))) ++j;
      i = j;
    }
  }
  if (real) {
    // The text is copied because the source is not NUL-terminated at the end of the token. strtod
    // needs a terminated string.
    const std::string digits(s, i - p);
    gsTokenValue.number = static_cast<float>(std::strtod(digits.c_str(), nullptr));
    gPos = i;
    return TOK_FLTVAL;
  }
  // Decimal digits saturate at INT_MAX.
  int64_t v = 0;
  // Example: 99999999999 gives 2147483647.
  for (size_t k = p; k < digitsEnd; ++k) v = std::min<int64_t>(v * 10 + (gText[k] - '0'), int64_t{INT_MAX});
  gsTokenValue.integer = static_cast<int32_t>(v);
  gPos = digitsEnd;
  return TOK_INTVAL;
}

}  // namespace

void gsScanBegin(const char* text, size_t length) {
  gText = reinterpret_cast<const unsigned char*>(text);
  gLength = length;
  gPos = 0;
}

void gsScanEnd() {
  gText = nullptr;
  gLength = 0;
  gPos = 0;
}

// The order of the checks matters. Comments come before '/' as a single, and two-character
// operators come before single characters.
int gsNextToken() {
  for (;;) {
    if (gPos >= gLength) return TOK_END;
    size_t p = gPos;
    int c = gText[p];
    if (isBlank(c)) {
      while (gPos < gLength && isBlank(gText[gPos])) ++gPos;
      continue;
    }
    // A CR is skipped without counting a line, so CRLF counts one line.
    if (c == '\r') {
      ++gPos;
      continue;
    }
    if (c == '\n') {
      ++gPos;
      ++gsLineNumber;
      continue;
    }
    if (c == '/' && at(p + 1) == '*') {
      size_t i = p + 2;
      while (i < gLength && !(gText[i] == '/' && i >= p + 3 && gText[i - 1] == '*')) {
        if (gText[i] == '\n') ++gsLineNumber;
        ++i;
      }
      gPos = i < gLength ? i + 1 : gLength;
      continue;
    }
    // The scan stops before the line feed so that the main loop counts it.
    if (c == '/' && at(p + 1) == '/') {
      size_t i = p + 2;
      while (i < gLength && gText[i] != '\r' && gText[i] != '\n') ++i;
      gPos = i;
      continue;
    }
    if (c == '"' || c == '`') {
      size_t n = stringToken(p, c);
      if (n == 0) {
        // Only the quote is skipped, so the next call scans the rest of the string as ordinary
        // tokens.
        gPos = p + 1;
        return TOK_ERROR;
      }
      // The token text keeps its quotes, escapes and joining white space. gsUnquoteInto decodes
      // it.
      gsTokenValue.text = reinterpret_cast<const char*>(gText + p);
      gsTokenValue.length = static_cast<int32_t>(n);
      gPos = p + n;
      return TOK_STRVAL;
    }
    if (c == '\'') {
      // Exactly one raw byte must sit between the quotes, with no escapes. The byte is
      // sign-extended through int8_t, so 0xFF gives -1.
      if (p + 2 < gLength && gText[p + 1] != '\n' && gText[p + 2] == '\'') {
        gsTokenValue.integer = static_cast<int8_t>(gText[p + 1]);
        gPos = p + 3;
        return TOK_INTVAL;
      }
      gPos = p + 1;
      return TOK_ERROR;
    }
    if (const int op = longOperator(c, p)) {
      gPos = p + static_cast<size_t>(operatorLength(op));
      return op;
    }
    if (kSingles[static_cast<unsigned char>(c)]) {
      gPos = p + 1;
      return c;
    }
    if (isLetter(c)) {
      size_t i = p + 1;
      while (isLetter(at(i)) || isDigit(at(i))) ++i;
      size_t n = i - p;
      gPos = i;
      if (const gsKeyword* k = findKeyword({reinterpret_cast<const char*>(gText + p), n})) {
        gsTokenValue.integer = k->value;
        return k->token;
      }
      gsTokenValue.text = reinterpret_cast<const char*>(gText + p);
      gsTokenValue.length = static_cast<int32_t>(n);
      return TOK_IDD;
    }
    if (isDigit(c)) return scanNumber(p);
    // Any other byte is an error and is skipped.
    gPos = p + 1;
    return TOK_ERROR;
  }
}

// This is the body length without the two outer quotes, plus the NUL. Escapes and joins only
// shrink the text, so the room always fits.
size_t gsUnquotedRoom(int32_t length) { return static_cast<size_t>(length > 2 ? length - 2 : 0) + 1; }

void gsUnquoteInto(char* out, const char* tokenText, int32_t length) {
  const char q = tokenText[0];
  const int32_t n = length - 2;  // without the outer quotes
  const char* src = tokenText + 1;
  int32_t w = 0;
  int32_t r = 0;
  while (r < n) {
    char c = src[r];
    if (c == '\\' && r + 1 < n) {
      char d = src[r + 1];
      // Only the quote, backslash, n, r and t are decoded. For any other escape, only the
      // backslash is copied here, and the following byte is copied on the next pass. Example: "\x"
      // stays as the two bytes \x.
      char decoded = d == q ? q : d == '\\' ? '\\' : d == 'n' ? '\n' : d == 'r' ? '\r' : d == 't' ? '\t' : 0;
      if (d == q || d == '\\' || d == 'n' || d == 'r' || d == 't') {
        out[w++] = decoded;
        r += 2;
      } else {
        out[w++] = c;  // unknown escape: both characters stay
        r += 1;
      }
    } else if (c == q) {
      const void* close = std::memchr(src + r + 1, q, static_cast<size_t>(n - r - 1));
      if (!close) break;
      r = static_cast<int32_t>(static_cast<const char*>(close) - src) + 1;
    } else {
      out[w++] = c;
      r += 1;
    }
  }
  out[w] = '\0';
}
