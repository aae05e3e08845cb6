/*
 * Reads SVG numbers in one fixed grammar, independent of the user's locale. ReadSvgNumber scans
 * the longest form by hand: a sign, digits, a fraction and an exponent. It then converts exactly
 * that span with std::from_chars. SvgNumberPrefix uses it to take the number at the start of an
 * attribute value.
 */
#include "SvgNumber.h"

#include <charconv>
#include <string>

namespace ORV {

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

std::optional<double> ReadSvgNumber(QStringView text, qsizetype& pos) {
  qsizetype i = pos;
  const qsizetype n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  if (i < n && text[i] == u',') {
    ++i;
    while (i < n && IsBlank(text[i])) ++i;
  }
  // Scan the longest number form by hand, then convert only that span, in
  // the C locale's grammar (std::from_chars ignores the locale).
  const qsizetype start = i;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  qsizetype digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  // A lone sign or a lone '.' has no digits, so nothing is read and pos stays put.
  if (digits == 0) return std::nullopt;
  // The exponent is taken only when a digit follows the 'e' and its optional sign, so "3em" reads
  // 3 and stops at the 'e'.
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  std::string ascii;
  ascii.reserve(static_cast<std::size_t>(i - start));
  // The span holds only signs, digits, '.', 'e' and 'E', so narrowing each character to char loses
  // nothing.
  for (qsizetype k = start; k < i; ++k) ascii.push_back(static_cast<char>(text[k].unicode()));
  const char* first = ascii.data();
  if (!ascii.empty() && ascii[0] == '+') ++first;  // from_chars takes no plus sign
  double value = 0;
  auto [end, ec] = std::from_chars(first, ascii.data() + ascii.size(), value);
  // A value beyond double's range, such as 1e999, counts as no number.
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  if (ec != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  pos = i;
  return value;
}

double SvgNumberPrefix(QStringView text, double fallback) {
  qsizetype pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // Unlike ReadSvgNumber, a leading comma is refused here, so ",5" gives the fallback.
  if (pos < text.size() && text[pos] == u',') return fallback;
  return ReadSvgNumber(text, pos).value_or(fallback);
}

}  // namespace ORV
