// The cast operator: numbers to text (optionally through a printf-like format
// written in the script) and text to numbers. Formats come from script text,
// so they are parsed here and never handed to printf: a format is text with
// at most one conversion, which must fit the value; anything else counts as
// no format. Output is bounded and built in fixed buffers (no allocation);
// nothing depends on the C locale.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "gsMachine.h"
#include "gsOperators.h"

namespace {

constexpr int kMaxCastText = 64;
constexpr int kMaxField = 64;  // width and precision above this are refused

// A text of at most kMaxCastText bytes; appends beyond that are cut.
struct Text {
  char bytes[kMaxCastText];
  int length = 0;
  void add(char c) {
    if (length < kMaxCastText) bytes[length++] = c;
  }
  void add(const char* s, const char* end) {
    for (; s < end; ++s) add(*s);
  }
  void repeat(char c, int count) {
    for (; count > 0; --count) add(c);
  }
};

struct Conversion {
  const char* start = nullptr;  // the '%' of the conversion
  const char* end = nullptr;    // after its letter
  bool left = false, plus = false, space = false, zero = false;
  int width = 0;
  int precision = -1;
  char kind = 0;  // f F g G, or d i u x X o
  bool isFloat() const { return kind && std::strchr("fFgG", kind) != nullptr; }
  bool isSigned() const { return isFloat() || kind == 'd' || kind == 'i'; }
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

// Length modifiers change nothing here: the value is converted as its kind
// says ("%lf" is a double conversion as "%f" is).
void skipLengthModifier(const char*& p) {
  if ((p[0] == 'h' && p[1] == 'h') || (p[0] == 'l' && p[1] == 'l'))
    p += 2;
  else if (*p && std::strchr("hlLjzt", *p))
    ++p;
}

// Text with at most one conversion of the accepted kinds: flags "-+ 0",
// width and precision up to 64, an ignored length modifier, no '*', no '#'.
// Without a conversion `c->start` stays null: the text is printed as it is.
bool parseFormat(const gsString* format, Conversion* c) {
  if (!format || static_cast<int>(std::strlen(format->text)) != format->length) return false;
  for (const char* p = format->text; *p;) {
    if (*p++ != '%') continue;
    if (*p == '%') {
      ++p;
      continue;
    }
    if (c->start) return false;
    c->start = p - 1;
    for (;; ++p) {
      if (*p == '-')
        c->left = true;
      else if (*p == '+')
        c->plus = true;
      else if (*p == ' ')
        c->space = true;
      else if (*p == '0')
        c->zero = true;
      else
        break;
    }
    if (!readNumber(p, &c->width)) return false;
    if (*p == '.') {
      ++p;
      if (!readNumber(p, &c->precision)) return false;
    }
    skipLengthModifier(p);
    if (!*p || !std::strchr("fFgGdiuxXo", *p)) return false;
    c->kind = *p++;
    c->end = p;
  }
  return true;
}

// Literal format text, "%%" read as one '%'.
void addLiteral(Text* out, const char* p, const char* end) {
  while (p < end) {
    out->add(*p);
    p += *p == '%' ? 2 : 1;
  }
}

void toUpper(char* p, char* end) {
  for (; p < end; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

// The digits of the conversion (with a leading '-' for negative values) in
// `digits`; returns their end.
char* convertFloat(const Conversion& c, double value, char* digits, char* last) {
  const int precision = c.precision < 0 ? 6 : c.precision;
  const bool general = c.kind == 'g' || c.kind == 'G';
  char* end =
      std::to_chars(digits, last, value, general ? std::chars_format::general : std::chars_format::fixed,
                    general && precision == 0 ? 1 : precision)
          .ptr;
  if (c.kind == 'F' || c.kind == 'G') toUpper(digits, end);
  return end;
}

char* convertInteger(const Conversion& c, int32_t value, char* digits, char* last) {
  const bool negative = c.isSigned() && value < 0;
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const int base = c.kind == 'x' || c.kind == 'X' ? 16 : (c.kind == 'o' ? 8 : 10);
  char* p = digits;
  if (negative) *p++ = '-';
  char raw[40];
  char* rawEnd = std::to_chars(raw, raw + sizeof raw, magnitude, base).ptr;
  if (c.precision == 0 && magnitude == 0) rawEnd = raw;
  for (int pad = c.precision - static_cast<int>(rawEnd - raw); pad > 0 && p < last; --pad) *p++ = '0';
  for (const char* r = raw; r < rawEnd && p < last; ++r) *p++ = *r;
  if (c.kind == 'X') toUpper(digits, p);
  return p;
}

// Sign flags and width padding around the converted digits.
void addField(Text* out, const Conversion& c, const char* digits, const char* end, bool zeroPadAllowed) {
  const bool negative = digits < end && *digits == '-';
  char sign = negative ? '-' : 0;
  if (!negative && c.isSigned()) sign = c.plus ? '+' : (c.space ? ' ' : 0);
  if (negative) ++digits;
  const int length = static_cast<int>(end - digits) + (sign ? 1 : 0);
  const int fill = c.width > length ? c.width - length : 0;
  if (!c.left && !(c.zero && zeroPadAllowed)) out->repeat(' ', fill);
  if (sign) out->add(sign);
  if (!c.left && c.zero && zeroPadAllowed) out->repeat('0', fill);
  out->add(digits, end);
  if (c.left) out->repeat(' ', fill);
}

void becomeText(gsContext* context, gsValue* cell, const char* text, int length) {
  if (gsString* s = gsInternString(context->heap, std::min(length, kMaxCastText), text))
    *cell = gsMakeString(s);
}

// Decimal text to number: leading white space, sign, digits, fraction,
// exponent; stops at the first other character; no digits gives 0. No hex,
// no inf or nan words.
float parseNumber(const char* p, const char* end) {
  while (p < end && *p && std::strchr(" \t\n\v\f\r", *p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const auto digit = [&](const char* q) { return q < end && std::isdigit(static_cast<unsigned char>(*q)); };
  if (!digit(p) && !(p < end && *p == '.' && digit(p + 1))) return negative ? -0.0f : 0.0f;
  double value = 0.0;
  const auto result = std::from_chars(p, end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: decide by the decimal exponent.
    const char* q = p;
    int exponent10 = 0;
    bool seenNonZero = false;
    for (; digit(q); ++q)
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
    Text out;
    if (!parseFormat(format, &c) || (cell->tag == GS_INTEGER && c.isFloat())) {
      const char* text = cell->tag == GS_NUMBER ? gsFormatNumber(cell->number) : nullptr;
      char digits[16];
      const char* end =
          text ? text + std::strlen(text) : std::to_chars(digits, digits + sizeof digits, cell->integer).ptr;
      out.add(text ? text : digits, end);
    } else {
      char digits[512];
      addLiteral(&out, format->text, c.start ? c.start : format->text + format->length);
      if (!c.start) {
        // No conversion: the format's own text, as printing it would give.
      } else if (c.isFloat()) {
        const double value = cell->number;
        addField(&out, c, digits, convertFloat(c, value, digits, digits + sizeof digits),
                 std::isfinite(value));
      } else {
        const int32_t value = cell->tag == GS_NUMBER ? gsTruncInt(cell->number) : cell->integer;
        addField(&out, c, digits, convertInteger(c, value, digits, digits + sizeof digits), c.precision < 0);
      }
      if (c.start) addLiteral(&out, c.end, format->text + format->length);
    }
    becomeText(context, cell, out.bytes, out.length);
  } else if (target == GS_NUMBER && cell->tag == GS_STRING) {
    const gsString* s = cell->string;
    const float number = parseNumber(s->text, s->text + s->length);
    gsReleaseString(context->heap, &cell->string);
    *cell = gsMakeNumber(number);
  }
}
