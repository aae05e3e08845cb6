// Values and the two-way stream: golden bytes of the control-value codec as
// the base uses it, the integer fields, the default Serialize through
// GetData/SetData, and short reads.
#include <gtest/gtest.h>

#include "Ctrl.h"
#include "Stream.h"
#include "Value.h"

namespace {

using namespace Upp;

// Lower-case hex of each byte, separated by single spaces; the trailing space is dropped, and
// empty input gives an empty string. buf fits two digits, a space and the terminator.
std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x ", c);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// Writes v through a Stream wrapped round a byte writer and returns the bytes written, so % stores
// here rather than loads.
std::string Store(Value v) {
  GUI_EX::ByteWriter w;
  Stream s(w);
  s % v;
  return w.Bytes();
}

TEST(Value, GoldenBytes) {
  struct Case {
    const char* name;
    Value v;
    const char* bytes;
  };
  // The first byte tags the kind: 01 void, 02 an int as four little-endian bytes, 09 text. true is
  // stored as the int 1, so it reads back as Value(1), which compares equal to it.
  const std::vector<Case> cases = {
      {"void", Value(), "01"},
      {"int", Value(5), "02 05 00 00 00"},
      {"negative int", Value(-2), "02 fe ff ff ff"},
      {"null int", Value(INT_NULL), "02 00 00 00 80"},
      {"bool as the integer 1", Value(true), "02 01 00 00 00"},
      {"text", Value(QString("Hi")), "09 02 48 00 69 00"},
      {"text beyond latin-1", Value(QString::fromUtf8("\xe6\xbc\xa2")), "09 01 22 6f"},
  };
  for (const Case& c : cases) {
    std::string bytes = Store(c.v);
    EXPECT_EQ(Hex(bytes), c.bytes) << c.name;
    // Each case is also read back from its golden bytes and must compare equal, with no stream
    // error.
    GUI_EX::ByteReader r(bytes);
    Stream s(r);
    Value back;
    s % back;
    EXPECT_FALSE(s.IsError()) << c.name;
    EXPECT_EQ(back, c.v) << c.name;
  }
}

TEST(Value, Conversions) {
  EXPECT_TRUE(Value().IsNull());
  EXPECT_TRUE(Value(INT_NULL).IsNull());
  EXPECT_TRUE(Value(QString()).IsNull());
  EXPECT_FALSE(Value(0).IsNull());
  // ToInt trims surrounding spaces; text that is no number gives INT_NULL, which ToString shows as
  // an empty string.
  EXPECT_EQ(Value(" 42 ").ToInt(), 42);
  EXPECT_EQ(Value("x").ToInt(), INT_NULL);
  EXPECT_EQ(Value(7).ToString(), "7");
  EXPECT_EQ(Value(INT_NULL).ToString(), "");
  EXPECT_EQ(Value(true), Value(1));
  EXPECT_NE(Value(1), Value("1"));
}

TEST(Stream, IntegerFieldsLittleEndian) {
  GUI_EX::ByteWriter w;
  Stream out(w);
  bool b = true;
  std::uint8_t u8 = 0xAB;
  std::int16_t i16 = -2;
  std::uint16_t u16 = 0x1234;
  std::int32_t i32 = -3;
  std::uint32_t u32 = 0x01020304;
  // Each field is little-endian and a bool takes one byte: i16 -2 is fe ff, u32 0x01020304 is 04
  // 03 02 01.
  out % b % u8 % i16 % u16 % i32 % u32;
  EXPECT_EQ(Hex(w.Bytes()), "01 ab fe ff 34 12 fd ff ff ff 04 03 02 01");

  std::string bytes = w.Bytes();
  bytes[0] = 7;  // any non-zero byte reads as true
  GUI_EX::ByteReader r(bytes);
  Stream in(r);
  bool b2 = false;
  std::uint8_t u8b = 0;
  std::int16_t i16b = 0;
  std::uint16_t u16b = 0;
  std::int32_t i32b = 0;
  std::uint32_t u32b = 0;
  in % b2 % u8b % i16b % u16b % i32b % u32b;
  EXPECT_FALSE(in.IsError());
  EXPECT_TRUE(b2);
  EXPECT_EQ(u8b, 0xAB);
  EXPECT_EQ(i16b, -2);
  EXPECT_EQ(u16b, 0x1234);
  EXPECT_EQ(i32b, -3);
  EXPECT_EQ(u32b, 0x01020304u);
}

TEST(Stream, AShortReadFailsTheStream) {
  std::string bytes("\x34\x12\x00", 3);
  GUI_EX::ByteReader r(bytes);
  Stream in(r);
  std::uint16_t a = 0;
  std::uint32_t b = 99;
  in % a % b;
  EXPECT_EQ(a, 0x1234);
  EXPECT_EQ(b, 0u);
  EXPECT_TRUE(in.IsError());
}

// Holds one value, as a framework control does.
class Holder : public Ctrl {
 public:
  // Counting calls lets a test see that a failed read never reached SetData.
  void SetData(const Value& v) override {
    value = v;
    ++sets;
  }
  Value GetData() const override { return value; }
  Value value;
  int sets = 0;
};

TEST(Stream, TheDefaultSerializeStoresTheControlsData) {
  Holder a;
  a <<= Value(QString("ok"));
  GUI_EX::ByteWriter w;
  Stream out(w);
  // The default Serialize writes GetData's value, giving the same bytes that Store gives for that
  // text.
  a.Serialize(out);
  EXPECT_EQ(Hex(w.Bytes()), "09 02 6f 00 6b 00");

  Holder b;
  GUI_EX::ByteReader r(w.Bytes());
  Stream in(r);
  b.Serialize(in);
  EXPECT_EQ(~b, Value(QString("ok")));

  Holder c;
  // Three of the six bytes leave the text incomplete, so reading it must fail.
  std::string cut = w.Bytes().substr(0, 3);
  GUI_EX::ByteReader rc(cut);
  Stream inc(rc);
  c.Serialize(inc);
  EXPECT_TRUE(inc.IsError());
  EXPECT_EQ(c.sets, 0) << "a failed read leaves the control as it was";
}

}  // namespace
