#include "TextCharset.h"

namespace GUI_EX {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + byte (0x80..0xFF)

bool IsEscape(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence starting at s[i], or 0 when the byte
// there does not start one. Overlong forms, encoded surrogates and code
// points past U+10FFFF are invalid, so that decoding and encoding are exact
// inverses on every byte string.
int ValidSequence(std::string_view s, size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  const size_t left = s.size() - i;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if (b0 >= 0xC2 && b0 <= 0xDF && left >= 2) {
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (!IsContinuation(b1)) return 0;
    cp = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF && left >= 3) {
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    const auto b2 = static_cast<unsigned char>(s[i + 2]);
    if (!IsContinuation(b1) || !IsContinuation(b2)) return 0;
    if (b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
    if (b0 == 0xED && b1 >= 0xA0) return 0;  // a surrogate
    cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4 && left >= 4) {
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    const auto b2 = static_cast<unsigned char>(s[i + 2]);
    const auto b3 = static_cast<unsigned char>(s[i + 3]);
    if (!IsContinuation(b1) || !IsContinuation(b2) || !IsContinuation(b3)) return 0;
    if (b0 == 0xF0 && b1 < 0x90) return 0;   // overlong
    if (b0 == 0xF4 && b1 >= 0x90) return 0;  // past U+10FFFF
    cp = ((b0 & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
    return 4;
  }
  return 0;
}

QString DecodeUtf8(std::string_view s) {
  QString out(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  qsizetype n = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      d[n++] = static_cast<unsigned char>(s[i++]);
      continue;
    }
    char32_t cp;
    const int len = ValidSequence(s, i, cp);
    if (len == 0) {
      d[n++] = kEscapeBase + static_cast<unsigned char>(s[i]);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {  // four bytes give two UTF-16 units: never longer
      cp -= 0x10000;
      d[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      d[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      d[n++] = static_cast<char16_t>(cp);
    }
    i += len;
  }
  out.resize(n);
  return out;
}

// Writes one code point at d and gives the position after it.
char* PutUtf8(char* d, char32_t cp) {
  if (cp < 0x80) {
    *d++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *d++ = static_cast<char>(0xC0 | (cp >> 6));
    *d++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *d++ = static_cast<char>(0xE0 | (cp >> 12));
    *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *d++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *d++ = static_cast<char>(0xF0 | (cp >> 18));
    *d++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *d++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return d;
}

void AppendUtf8(std::string& out, QStringView text) {
  const auto* s = reinterpret_cast<const char16_t*>(text.data());
  const qsizetype n = text.size();
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(n) * 3);  // no unit takes more than three bytes
  char* d = out.data() + start;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c < 0x80) {
      *d++ = static_cast<char>(c);
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      d = PutUtf8(d, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (IsEscape(c)) {
      *d++ = static_cast<char>(c - kEscapeBase);
    } else {
      // Any other lone surrogate is typed or pasted text; it keeps its
      // three-byte form, which reads back as three escaped bytes.
      d = PutUtf8(d, c);
    }
  }
  out.resize(static_cast<size_t>(d - out.data()));
}

void AppendLatin1(std::string& out, QStringView text) {
  for (QChar q : text) {
    const char16_t c = q.unicode();
    if (c < 0x100)
      out.push_back(static_cast<char>(c));
    else if (IsEscape(c))
      out.push_back(static_cast<char>(c - kEscapeBase));
    else
      out.push_back('?');
  }
}

}  // namespace

QString DecodeText(std::string_view bytes, Charset charset) {
  if (charset == Charset::Utf8) return DecodeUtf8(bytes);
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  for (size_t i = 0; i < bytes.size(); ++i) d[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

void AppendText(std::string& out, QStringView text, Charset charset) {
  if (charset == Charset::Utf8)
    AppendUtf8(out, text);
  else
    AppendLatin1(out, text);
}

std::string EncodeText(QStringView text, Charset charset) {
  std::string out;
  AppendText(out, text, charset);
  return out;
}

bool CharsetHolds(Charset charset, char32_t ch) { return charset == Charset::Utf8 || ch < 0x100; }

}  // namespace GUI_EX
