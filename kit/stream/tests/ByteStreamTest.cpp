/*
 * Pins the byte layouts of the stream and of control values with literal bytes, then reads each
 * one back. It covers integers, packed numbers and packed strings, and the lenient reading of
 * lengths that writers would not produce. It also covers the failed state that sticks after a
 * short read, and the three stored kinds of control value together with the input they reject.
 */
#include <gtest/gtest.h>

#include <string>

#include "bytestream.h"
#include "controlvalue.h"

namespace {

using GUI_EX::ByteReader;
using GUI_EX::ByteWriter;

// Each value in the list is cut to one byte.
std::string Bytes(std::initializer_list<unsigned> list) {
  std::string s;
  for (unsigned b : list) s.push_back(static_cast<char>(b));
  return s;
}

TEST(ByteStream, IntegersAreLittleEndian) {
  ByteWriter w;
  w.Put8(0xAB);
  w.Put16(0x1234);
  w.Put32(0xDEADBEEF);
  w.PutPacked(254);
  w.PutPacked(255);
  EXPECT_EQ(w.Bytes(), Bytes({0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0x00, 0x00, 0x00}));
  ByteReader r(w.Bytes());
  EXPECT_EQ(r.Get8(), 0xAB);
  EXPECT_EQ(r.Get16(), 0x1234);
  EXPECT_EQ(r.Get32(), 0xDEADBEEFu);
  EXPECT_EQ(r.GetPacked(), 254u);
  EXPECT_EQ(r.GetPacked(), 255u);
  EXPECT_TRUE(r.Ok());
  EXPECT_TRUE(r.AtEnd());
}

TEST(ByteStream, SignedReadsSignExtend) {
  // FF FF reads as -1, and FB FF FF FF is 0xFFFFFFFB, which reads as -5.
  const std::string bytes = Bytes({0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF});
  ByteReader r(bytes);
  EXPECT_EQ(r.GetI16(), -1);
  EXPECT_EQ(r.GetI32(), -5);
}

TEST(ByteStream, PackedStringUsesOneLengthByteBelow127) {
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0x00})},
      {126, Bytes({0x7E})},
      {127, Bytes({0xFF, 0x7F, 0x00, 0x00, 0x00})},
      {254, Bytes({0xFF, 0xFE, 0x00, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  // 127 is the first length in the long form; 70000 is 0x11170, written as 70 11 01 00 after the
  // FF.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'x');
    ByteWriter w;
    w.PutPackedString(text);
    EXPECT_EQ(w.Bytes(), c.prefix + text);
    ByteReader r(w.Bytes());
    EXPECT_EQ(r.GetPackedString(), text);
    EXPECT_TRUE(r.Ok() && r.AtEnd());
    // The length alone is the same prefix; the view reads the same bytes
    // in place.
    ByteWriter lengthOnly;
    lengthOnly.PutPackedLength(c.length);
    EXPECT_EQ(lengthOnly.Bytes(), c.prefix);
    ByteReader v(w.Bytes());
    const std::string_view view = v.GetPackedView();
    EXPECT_EQ(view, text);
    // The view points into the writer's own buffer just past the prefix, so no bytes were copied.
    EXPECT_EQ(view.data(), w.Bytes().data() + c.prefix.size());
  }
}

TEST(ByteStream, PackedStringReadsLeniently) {
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    std::string text;
  } cases[] = {
      {"one-byte length of 200", Bytes({200}) + std::string(200, 'a'), true, std::string(200, 'a')},
      {"long form with the top bit set", Bytes({0xFF, 0x03, 0, 0, 0x80}) + "abc", true, "abc"},
      {"long form for a short text", Bytes({0xFF, 0x02, 0, 0, 0}) + "ab", true, "ab"},
      {"length beyond the bytes left", Bytes({0x05}) + "abc", false, ""},
      {"huge long form, no bytes", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), false, ""},
      {"cut inside the long length", Bytes({0xFF, 0x01, 0x00}), false, ""},
      {"nothing at all", "", false, ""},
  };
  // Lengths a writer would not produce (200 in one byte, 2 in the long form, the top bit set) are
  // still read. A length beyond the data fails with empty text, and 0x7FFFFFFF with no bytes after
  // it fails before anything is allocated.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteReader r(c.bytes);
    EXPECT_EQ(r.GetPackedString(), c.text);
    EXPECT_EQ(r.Ok(), c.ok);
    ByteReader v(c.bytes);
    EXPECT_EQ(v.GetPackedView(), c.text);
    EXPECT_EQ(v.Ok(), c.ok);
  }
}

TEST(ByteStream, FirstShortReadFailsEveryLaterRead) {
  const std::string bytes = Bytes({0x01, 0x02, 0x03});
  ByteReader r(bytes);
  // Get32 needs four bytes and only three exist, so it fails without consuming any of them.
  EXPECT_EQ(r.Get32(), 0u);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.Get8(), 0u);  // the three bytes are still there, but the reader stays failed
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_TRUE(r.GetRaw(1).empty());
}

TEST(ControlValue, EncodesTheThreeStoredKinds) {
  struct Case {
    const char* what;
    GUI_EX::ControlValue value;
    std::string bytes;
  } cases[] = {
      {"void", GUI_EX::ControlValue{}, Bytes({0x01})},
      {"integer", GUI_EX::ControlValue{std::int32_t{12}}, Bytes({0x02, 12, 0, 0, 0})},
      {"negative integer", GUI_EX::ControlValue{std::int32_t{-2}}, Bytes({0x02, 0xFE, 0xFF, 0xFF, 0xFF})},
      {"wide string", GUI_EX::ControlValue{std::u16string(u"a\u00e9")},
       Bytes({0x09, 0x02, 0x61, 0x00, 0xE9, 0x00})},
      {"empty wide string", GUI_EX::ControlValue{std::u16string()}, Bytes({0x09, 0x00})},
  };
  // Each case is written and must match its bytes, then read back to an equal value with nothing
  // left over; the unit 0xE9 is written as E9 00.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteWriter w;
    GUI_EX::PutControlValue(w, c.value);
    EXPECT_EQ(w.Bytes(), c.bytes);
    ByteReader r(c.bytes);
    auto back = GUI_EX::GetControlValue(r);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.value);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(ControlValue, RejectsUnknownTypesAndShortData) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown type code", Bytes({0x03, 0, 0, 0, 0})},
      {"integer cut short", Bytes({0x02, 1, 2})},
      {"wide string longer than its bytes", Bytes({0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x61, 0x00})},
      {"empty", ""},
  };
  // The wide string case asks for 0x7FFFFFFF units with only two bytes left, so it is rejected
  // before the string is allocated.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteReader r(c.bytes);
    EXPECT_FALSE(GUI_EX::GetControlValue(r).has_value());
    EXPECT_FALSE(r.Ok());
  }
}

}  // namespace
