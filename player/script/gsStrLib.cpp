// The string library: fourteen natives over byte strings. Every text is
// handled by its length, so NUL bytes inside a string are ordinary bytes.
// Positions and lengths count bytes; a search that finds nothing gives -1.
// Wrong or missing arguments: nothing happens and nothing is pushed.
#include <algorithm>
#include <cstring>

#include "gs.h"
#include "gsNativeSupport.h"

namespace {

using namespace gsArgTags;

// A string argument as a pointer and a byte count. NUL bytes count like any other byte.
struct Bytes {
  const char* data;
  int length;
};

// The caller must already have checked that argument i is a string, as gsArgsAre does.
Bytes argBytes(gsContext* context, int i) {
  const gsString* s = gsArgStringRecord(context, i);
  return {s->text, s->length};
}

// Only ASCII letters are folded. All other bytes compare exactly, even in the case-insensitive
// searches.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameBytes(const char* a, const char* b, int length, bool ignoreCase) {
  if (!ignoreCase) return std::memcmp(a, b, static_cast<size_t>(length)) == 0;
  for (int i = 0; i < length; ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// An empty set contains no byte.
bool byteIn(char c, Bytes set) {
  return set.length > 0 && std::memchr(set.data, c, static_cast<size_t>(set.length)) != nullptr;
}

// First occurrence of sub in s at or after start, or -1.
int findForward(Bytes s, Bytes sub, int start, bool ignoreCase) {
  // The bound keeps the substring inside s. A substring longer than s skips the loop and gives -1.
  for (int p = start; p <= s.length - sub.length; ++p)
    if (sameBytes(s.data + p, sub.data, sub.length, ignoreCase)) return p;
  return -1;
}

void pushSearch(gsContext* context, bool ignoreCase) {
  if (!gsArgsAre(context, {S, S})) return;
  const Bytes s = argBytes(context, 0), sub = argBytes(context, 1);
  // A negative start counts as 0. A start at or past the end gives -1, even for an empty
  // substring. An empty substring is otherwise found at start. Example: strpos("abc", "", 1) gives
  // 1.
  const int start = std::max(0, gsOptInt(context, 2, 0));
  if (start >= s.length) return gsPushInt(context, -1);
  if (sub.length == 0) return gsPushInt(context, start);
  gsPushInt(context, findForward(s, sub, start, ignoreCase));
}

void pushSearchBack(gsContext* context, bool ignoreCase) {
  if (!gsArgsAre(context, {S, S})) return;
  const Bytes s = argBytes(context, 0), sub = argBytes(context, 1);
  const int start = gsOptInt(context, 2, s.length);
  // The search begins at the last place the substring can fit, but not beyond start. Example:
  // strposr("abcabc", "bc") starts at min(4, 6) = 4 and finds 4. A negative p, from a negative
  // start or a substring longer than s, gives -1.
  int p = std::min(s.length - sub.length, start);
  if (start < 0) p = -1;
  for (; p >= 0; --p)
    if (sameBytes(s.data + p, sub.data, sub.length, ignoreCase)) break;
  gsPushInt(context, p);
}

void strlen_(gsContext* context) {
  if (!gsArgsAre(context, {S})) return;
  gsPushInt(context, gsArgLength(context, 0));
}

void strpos(gsContext* context) { pushSearch(context, false); }
void stripos(gsContext* context) { pushSearch(context, true); }
void strposr(gsContext* context) { pushSearchBack(context, false); }
void striposr(gsContext* context) { pushSearchBack(context, true); }

void strchr_(gsContext* context) {
  if (!gsArgsAre(context, {S, S})) return;
  const Bytes s = argBytes(context, 0), chars = argBytes(context, 1);
  // An empty set of characters gives -1.
  int p = std::max(0, gsOptInt(context, 2, 0));
  while (p < s.length && !byteIn(s.data[p], chars)) ++p;
  gsPushInt(context, p < s.length ? p : -1);
}

void strskip(gsContext* context) {
  if (!gsArgsAre(context, {S, S})) return;
  const Bytes s = argBytes(context, 0), chars = argBytes(context, 1);
  // The result is the first byte not in the set, or the length if every byte is in it. Example:
  // strskip("  x", " ") gives 2.
  int p = std::clamp(gsOptInt(context, 2, 0), 0, s.length);
  while (p < s.length && byteIn(s.data[p], chars)) ++p;
  gsPushInt(context, p);
}

void strsub(gsContext* context) {
  if (!gsArgsAre(context, {S})) return;
  const Bytes s = argBytes(context, 0);
  const gsRange range = gsClampRange(gsOptInt(context, 1, 0), gsOptInt(context, 2, s.length), s.length);
  // An empty range pushes "" without forming a pointer from range.start.
  gsPushString(context, range.count ? s.data + range.start : "", range.count);
}

void pushConverted(gsContext* context, char (*convert)(char)) {
  if (!gsArgsAre(context, {S})) return;
  const Bytes s = argBytes(context, 0);
  char* out = gsScratchBuffer(context->heap, s.length + 1);
  // If no scratch space can be had, nothing is pushed.
  if (!out) return;
  std::transform(s.data, s.data + s.length, out, convert);
  gsPushString(context, out, s.length);
}

void strlwr(gsContext* context) { pushConverted(context, lowerAscii); }
void strupr(gsContext* context) { pushConverted(context, upperAscii); }

// Drops leading and trailing bytes found in chars; a text made only of them
// (or the empty text) gives the empty text.
void strtrim(gsContext* context) {
  if (!gsArgsAre(context, {S, S})) return;
  const Bytes s = argBytes(context, 0), chars = argBytes(context, 1);
  // Example: strtrim("--a-b--", "-") gives "a-b".
  int first = 0, end = s.length;
  while (first < end && byteIn(s.data[first], chars)) ++first;
  while (end > first && byteIn(s.data[end - 1], chars)) --end;
  gsPushString(context, end > first ? s.data + first : "", end - first);
}

void strreplace(gsContext* context) {
  if (!gsArgsAre(context, {S, S, S})) return;
  const Bytes s = argBytes(context, 0), find = argBytes(context, 1), repl = argBytes(context, 2);
  const int start = std::clamp(gsOptInt(context, 3, 0), 0, s.length);
  // The window is [start, start + count). count defaults to the rest of the text and is clamped to
  // it. An empty search text, or a window shorter than it, pushes the text unchanged.
  const int count = std::clamp(gsOptInt(context, 4, s.length), 0, s.length - start);
  if (find.length == 0 || find.length > count) {
    gsPushString(context, s.data, s.length);
    return;
  }
  gsTextBuilder out(context->heap);
  out.append(s.data, start);
  // Matches are replaced left to right without overlapping. Example: strreplace("aaaa", "aa", "b")
  // gives "bb". With start 1 and count 2, lastStart is 1, and the result is "aba".
  const int lastStart = start + count - find.length;  // an occurrence must end in the window
  int pos = start;
  for (;;) {
    const int found = findForward(s, find, pos, false);
    if (found < 0 || found > lastStart) break;
    out.append(s.data + pos, found - pos);
    out.append(repl.data, repl.length);
    pos = found + find.length;
  }
  // The bytes after the last match, both inside and outside the window, are copied unchanged.
  out.append(s.data + pos, s.length - pos);
  out.push(context);
}

void strexplode(gsContext* context) {
  if (!gsArgsAre(context, {S, N})) return;
  const Bytes s = argBytes(context, 0);
  // Only the low byte of the number is used as the separator.
  const char separator = static_cast<char>(gsArgInt(context, 1) & 0xFF);
  const char* end = s.data + s.length;
  int pieces = 0;
  if (s.length > 0) {
    // There is one more piece than separators, and an empty string gives no pieces. Example: "a,"
    // gives "a" and "". "a,,b" gives three pieces.
    pieces = 1 + static_cast<int>(std::count(s.data, end, separator));
  }
  gsTable* table = gsNewTable(context->heap, pieces);
  // The table is pushed before it is filled. A piece whose interning fails leaves its cell as
  // gsNewTable made it.
  if (!table || !gsPushCell(context, gsMakeTable(table))) return;
  const char* piece = s.data;
  for (int i = 0; i < pieces; ++i) {
    const char* stop = std::find(piece, end, separator);
    gsString* text = gsInternString(context->heap, static_cast<int>(stop - piece), piece);
    if (text) table->cells[i] = gsMakeString(text);
    if (stop != end) piece = stop + 1;
  }
}

// Joins the string elements only; other elements take no place and no
// separator.
void strimplode(gsContext* context) {
  if (!gsArgsAre(context, {T, N})) return;
  const gsTable* table = gsArgTable(context, 0);
  // Only the low byte of the number is used as the separator.
  const char separator = static_cast<char>(gsArgInt(context, 1) & 0xFF);
  gsTextBuilder out(context->heap);
  bool first = true;
  for (int i = 0; i < table->count; ++i) {
    const gsValue& cell = table->cells[i];
    if (cell.tag != GS_STRING) continue;
    if (!first) out.appendByte(separator);
    out.append(cell.string->text, cell.string->length);
    first = false;
  }
  out.push(context);
}

}  // namespace

void gsRegisterStrLibrary(gsContext* context) {
  static const gsNamedNative natives[] = {
      {"strlen", strlen_},        {"strpos", strpos},         {"stripos", stripos},
      {"strposr", strposr},       {"striposr", striposr},     {"strchr", strchr_},
      {"strskip", strskip},       {"strsub", strsub},         {"strlwr", strlwr},
      {"strupr", strupr},         {"strtrim", strtrim},       {"strreplace", strreplace},
      {"strexplode", strexplode}, {"strimplode", strimplode},
  };
  // Each native is registered under the name paired with it in the static list.
  gsRegisterNatives(context, natives);
}
