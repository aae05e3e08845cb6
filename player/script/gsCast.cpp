// The cast operator: numbers to text (optionally through a printf-like format
// written in the script) and text to numbers. Formats come from script text,
// so they are parsed here and never handed to printf: a format is text with
// exactly one conversion, which must fit the value; anything else counts as
// no format. Output is bounded. Nothing depends on the C locale.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "gsMachine.h"
#include "gsOperators.h"

namespace {

constexpr int kMaxCastText = 64;
constexpr int kMaxField = 64;  // width and precision above this are refused

struct Conversion {
  std::string before, after;  // literal text around the conversion, %% resolved
  bool left = false, plus = false, space = false, zero = false;
  int width = 0;
  int precision = -1;
  char kind = 0;  // f F g G, or d i u x X o
  bool isFloat() const { return std::strchr("fFgG", kind) != nullptr; }
};

bool readNumber(const char*& p, int* value) {
  int v = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    v = v * 10 + (*p++ - '0');
    if (v > kMaxField) return false;
  }
  *value = v;
  return true;
}

// Text with exactly one conversion of the accepted kinds, no length
// modifiers, no '*' and no '#'.
bool parseFormat(const gsString* format, Conversion* conversion) {
  if (!format || static_cast<int>(std::strlen(format->text)) != format->length) return false;
  const char* p = format->text;
  bool found = false;
  while (*p) {
    if (*p != '%') {
      (found ? conversion->after : conversion->before) += *p++;
      continue;
    }
    ++p;
    if (*p == '%') {
      (found ? conversion->after : conversion->before) += *p++;
      continue;
    }
    if (found) return false;
    found = true;
    for (;; ++p) {
      if (*p == '-') conversion->left = true;
      else if (*p == '+') conversion->plus = true;
      else if (*p == ' ') conversion->space = true;
      else if (*p == '0') conversion->zero = true;
      else break;
    }
    if (!readNumber(p, &conversion->width)) return false;
    if (*p == '.') {
      ++p;
      if (!readNumber(p, &conversion->precision)) return false;
    }
    if (!*p || !std::strchr("fFgGdiuxXo", *p)) return false;
    conversion->kind = *p++;
  }
  return found;
}

std::string formatFloat(const Conversion& c, double value) {
  char digits[512];
  const int precision = c.precision < 0 ? 6 : c.precision;
  const bool general = c.kind == 'g' || c.kind == 'G';
  char* end = std::to_chars(digits, digits + sizeof digits, value,
                            general ? std::chars_format::general : std::chars_format::fixed,
                            general && precision == 0 ? 1 : precision).ptr;
  std::string text(digits, end);
  if (c.kind == 'F' || c.kind == 'G')
    std::transform(text.begin(), text.end(), text.begin(), [](char ch) { return static_cast<char>(std::toupper(ch)); });
  return text;
}

std::string formatInteger(const Conversion& c, int32_t value) {
  char digits[40];
  const bool negative = (c.kind == 'd' || c.kind == 'i') && value < 0;
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const int base = c.kind == 'x' || c.kind == 'X' ? 16 : (c.kind == 'o' ? 8 : 10);
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
  std::string text(digits, end);
  if (c.kind == 'X')
    std::transform(text.begin(), text.end(), text.begin(), [](char ch) { return static_cast<char>(std::toupper(ch)); });
  if (c.precision == 0 && magnitude == 0) text.clear();
  if (c.precision > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(c.precision) - text.size(), '0');
  return negative ? "-" + text : text;
}

// Sign flags and width padding around the converted digits.
std::string pad(const Conversion& c, std::string text, bool numericZeroPad) {
  const bool signable = c.isFloat() || c.kind == 'd' || c.kind == 'i';
  if (signable && (text.empty() || text[0] != '-')) {
    if (c.plus) text.insert(0, 1, '+');
    else if (c.space) text.insert(0, 1, ' ');
  }
  const size_t width = static_cast<size_t>(c.width);
  if (text.size() >= width) return text;
  const size_t fill = width - text.size();
  if (c.left) return text + std::string(fill, ' ');
  if (c.zero && numericZeroPad) {
    const size_t at = !text.empty() && (text[0] == '-' || text[0] == '+' || text[0] == ' ') ? 1 : 0;
    text.insert(at, fill, '0');
    return text;
  }
  return std::string(fill, ' ') + text;
}

void becomeText(gsContext* context, gsValue* cell, const std::string& text) {
  const int length = std::min(static_cast<int>(text.size()), kMaxCastText);
  if (gsString* s = gsInternString(context->heap, length, text.data())) *cell = gsMakeString(s);
}

// Decimal text to number: leading white space, sign, digits, fraction,
// exponent; stops at the first other character; no digits gives 0. No hex,
// no inf or nan words.
float parseNumber(const char* p, const char* end) {
  while (p < end && std::strchr(" \t\n\v\f\r", *p) && *p) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const bool digits = p < end && (std::isdigit(static_cast<unsigned char>(*p)) ||
                                  (*p == '.' && p + 1 < end && std::isdigit(static_cast<unsigned char>(p[1]))));
  if (!digits) return negative ? -0.0f : 0.0f;
  double value = 0.0;
  const auto result = std::from_chars(p, end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: decide by the decimal exponent.
    const char* q = p;
    int exponent10 = 0;
    bool seenNonZero = false;
    for (; q < end && std::isdigit(static_cast<unsigned char>(*q)); ++q)
      if (seenNonZero || *q != '0') seenNonZero = true, ++exponent10;
    if (!seenNonZero && q < end && *q == '.')
      for (++q; q < end && *q == '0'; ++q) --exponent10;
    const char* e = std::find_if(q, result.ptr, [](char ch) { return ch == 'e' || ch == 'E'; });
    long long written = 0;
    if (e < result.ptr) std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, written);
    value = exponent10 + written > 0 ? HUGE_VAL : 0.0;
  }
  const float number = static_cast<float>(value);
  return negative ? -number : number;
}

}  // namespace

void gsCast(gsContext* context, gsValue* cell, int target, const gsString* format) {
  if (target == GS_STRING && (cell->tag == GS_NUMBER || cell->tag == GS_INTEGER)) {
    Conversion c;
    const bool valid = parseFormat(format, &c) && (cell->tag == GS_NUMBER || !c.isFloat());
    std::string text;
    if (!valid) {
      text = cell->tag == GS_NUMBER ? gsFormatNumber(cell->number) : std::to_string(cell->integer);
    } else if (c.isFloat()) {
      const double value = cell->number;
      text = c.before + pad(c, formatFloat(c, value), std::isfinite(value)) + c.after;
    } else {
      const int32_t value = cell->tag == GS_NUMBER ? gsTruncInt(cell->number) : cell->integer;
      text = c.before + pad(c, formatInteger(c, value), c.precision < 0) + c.after;
    }
    becomeText(context, cell, text);
  } else if (target == GS_NUMBER && cell->tag == GS_STRING) {
    const gsString* s = cell->string;
    const float number = parseNumber(s->text, s->text + s->length);
    gsReleaseString(context->heap, &cell->string);
    *cell = gsMakeNumber(number);
  }
}
