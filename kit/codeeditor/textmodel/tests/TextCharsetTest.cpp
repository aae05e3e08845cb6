/*
 * Tests the byte codec of the text model. SetBytes decodes a file's bytes into lines and a line
 * ending, and GetBytes encodes them back. Every byte sequence, valid UTF-8 or not, must come back
 * unchanged. Fixed cases show how CR and LF bytes split lines and choose the ending. A random test
 * stresses the codec with high and line-break bytes, and a Latin-1 test shows that charset holding
 * only code points up to 0xFF.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TextCharset.h"
#include "TextModel.h"

namespace {

using GUI_EX::Charset;
using GUI_EX::LineEnding;
using GUI_EX::TextModel;

using namespace std::string_literals;

// Bytes set into the model and read back must come back unchanged, whatever
// they hold; the line split shows how line breaks were understood.
struct RoundTrip {
  const char* name;
  std::string bytes;
  int lines;
  LineEnding ending;
};

TEST(TextCharset, BytesSurviveSetAndGet) {
  // In these rows a lone CR splits no line, and mixing CRLF with LF gives Lf. In "cr before crlf"
  // the extra CR stays in the first line and the ending is still CrLf.
  const RoundTrip cases[] = {
      {"plain", "abc", 1, LineEnding::Lf},
      {"lf", "a\nb\n", 3, LineEnding::Lf},
      {"crlf", "a\r\nb\r\n", 3, LineEnding::CrLf},
      {"crlf with a lone cr inside", "a\rx\r\nb\r\n", 3, LineEnding::CrLf},
      {"crlf and lf mixed", "a\r\nb\nc", 3, LineEnding::Lf},
      {"lone cr only", "a\rb\r", 1, LineEnding::Lf},
      {"cr before crlf", "a\r\r\nb", 2, LineEnding::CrLf},
      {"tabs and nul", "\tx\0y\t\0"s, 1, LineEnding::Lf},
      {"latin-1 bytes", "caf\xe9 na\xefve\r\n", 2, LineEnding::CrLf},
      {"overlong nul", "\xc0\x80", 1, LineEnding::Lf},
      {"encoded surrogate", "\xed\xa0\x80", 1, LineEnding::Lf},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 1, LineEnding::Lf},
      {"cut sequence at the end", "x\xe2\x82", 1, LineEnding::Lf},
      {"stray continuation", "\x80\xbf", 1, LineEnding::Lf},
      {"valid multibyte", "\xe2\x82\xac \xf0\x9f\x98\x80", 1, LineEnding::Lf},
      {"everything", "if (a)\r\n\t{\xff\x00\"\xe9t\xe9\"\r}\r\n\xe2\x82\xac"s, 3, LineEnding::CrLf},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel m;
    m.SetBytes(c.bytes);
    EXPECT_EQ(m.GetBytes(), c.bytes);
    EXPECT_EQ(m.GetLineCount(), c.lines);
    EXPECT_EQ(m.GetLineEnding(), c.ending);
    // Decoding and encoding under Latin-1 alone also keeps every case's bytes.
    EXPECT_EQ(GUI_EX::EncodeText(GUI_EX::DecodeText(c.bytes, Charset::Latin1), Charset::Latin1), c.bytes);
  }
}

TEST(TextCharset, InvalidBytesBecomeLoneSurrogatesAndValidOnesCharacters) {
  // Each byte outside valid UTF-8 becomes one lone low surrogate, 0xDC00 plus the byte. For
  // example, 0xE9 becomes U+DCE9, and each byte of the overlong pair becomes its own unit. The
  // valid sequences decode to their characters in one or two UTF-16 units.
  const QString text = GUI_EX::DecodeText("a\xe9\xe2\x82\xac\xc0\x80\xf0\x9f\x98\x80");
  EXPECT_EQ(text, QString::fromUtf16(u"a\xDCE9\x20AC\xDCC0\xDC80\xD83D\xDE00"));
  // Whatever is typed is written as UTF-8; a typed lone surrogate keeps its
  // three-byte form.
  EXPECT_EQ(GUI_EX::EncodeText(QString::fromUtf16(u"\x00E9\xD800")), "\xc3\xa9\xed\xa0\x80");
}

TEST(TextCharset, RandomBytesRoundTrip) {
  std::mt19937 rng(19);
  for (int round = 0; round < 500; ++round) {
    // Lengths from 0 to 63 bytes.
    std::string bytes(static_cast<size_t>(rng() % 64), '\0');
    for (char& b : bytes) {
      // Mostly high bytes and line-break bytes, where the codec decides.
      const unsigned pick = rng() % 8;
      // One pick in eight is CR, one is LF, one is an ASCII byte, and the other five are bytes
      // from 0x80 to 0xFF.
      b = static_cast<char>(pick == 0   ? '\r'
                            : pick == 1 ? '\n'
                            : pick == 2 ? rng() % 128
                                        : 0x80 + rng() % 128);
    }
    TextModel m;
    m.SetBytes(bytes);
    ASSERT_EQ(m.GetBytes(), bytes) << "round " << round;
  }
}

TEST(TextCharset, Latin1HoldsOnlyItsOwnCharacters) {
  TextModel m;
  m.SetBytes("caf\xe9", Charset::Latin1);
  EXPECT_EQ(m.GetLine(0), QString::fromUtf16(u"caf\x00E9"));
  EXPECT_EQ(m.GetBytes(Charset::Utf8), "caf\xc3\xa9");
  // A character Latin-1 cannot hold is written as '?', so such text does not round-trip under that
  // charset.
  EXPECT_EQ(GUI_EX::EncodeText(QString::fromUtf16(u"\x20AC"), Charset::Latin1), "?");
  EXPECT_TRUE(GUI_EX::CharsetHolds(Charset::Latin1, 0xFF));
  EXPECT_FALSE(GUI_EX::CharsetHolds(Charset::Latin1, 0x100));
  EXPECT_TRUE(GUI_EX::CharsetHolds(Charset::Utf8, 0x20AC));
}

}  // namespace
