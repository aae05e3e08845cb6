#include <gtest/gtest.h>
#include <zlib.h>

#include <bytestream.h>

#include <algorithm>

#include "model/ImageHelpers.h"
#include "projectfile/PngString.h"
#include "projectfile/RawImageString.h"
#include "projectfile/ZCodec.h"

namespace {

using namespace ORV;

QImage Pixels(int w, int h, std::initializer_list<QRgb> argb) {
  QImage img(w, h, QImage::Format_RGBA8888);
  auto it = argb.begin();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, *it++);
  return img;
}

// Every pixel different, alpha included, some fully transparent with colour.
QImage Gradient(int w, int h) {
  QImage img(w, h, QImage::Format_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgba(x * 7, y * 13, x + y, (x * 31 + y) % 256));
  return img;
}

// The picture a RawImageString decodes to, in memory of its own.
QImage Decode(std::string_view raw) {
  BlockMemory memory;
  return RawStringToImage(raw, memory);
}

// The one zlib stream that the pieces' slices make, joined.
std::string Joined(const std::vector<ZPiece>& pieces) {
  std::string joined;
  const ZPiecesStream stream(pieces);
  for (const std::string_view slice : stream.Slices()) joined += slice;
  return joined;
}

// zlib's stream of the bytes at a level.
std::string Compressed(const std::string& bytes, int level) {
  uLongf size = compressBound(uLong(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            uLong(bytes.size()), level);
  out.resize(size);
  return out;
}

std::string Raw(std::initializer_list<unsigned> bytes) {
  std::string s;
  for (unsigned b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(RawImageString, TwoByOneExampleBytes) {
  QImage img = Pixels(2, 1, {qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 128)});
  std::string raw = ImageToRawString(img);
  EXPECT_EQ(ZInflate(raw), Raw({0x02, 0x00, 0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x80}));
  EXPECT_EQ(raw.substr(0, 1), Raw({0x78}));  // a standard zlib stream
  QImage back = Decode(raw);
  EXPECT_EQ(back.format(), QImage::Format_RGBA8888);
  EXPECT_EQ(back, img);
}

// The bytes a RawImageString compresses: 16-bit width and height, low byte
// first, then the RGBA rows.
std::string RawBytesOf(const QImage& img) {
  std::string bytes = Raw({unsigned(img.width() & 0xFF), unsigned(img.width() >> 8),
                           unsigned(img.height() & 0xFF), unsigned(img.height() >> 8)});
  for (int y = 0; y < img.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(img.constScanLine(y)), std::size_t(img.width()) * 4);
  return bytes;
}

// Pictures are compressed in buffers each thread keeps up to a size, and in
// buffers of their own above it: in every order of sizes, the string is
// zlib's own stream of the picture's bytes at the default level, byte for
// byte, with nothing of an earlier, larger picture in it.
TEST(RawImageString, IsZlibsStreamOfThePicturesBytesWhateverCameBefore) {
  const QSize sizes[] = {{37, 5}, {1100, 1000}, {256, 256}, {1, 1}, {1024, 1024}, {3, 2}};
  for (const QSize size : sizes) {
    const QImage img = Gradient(size.width(), size.height());
    const std::string bytes = RawBytesOf(img);
    uLongf n = compressBound(uLong(bytes.size()));
    std::string zlib(n, '\0');
    ASSERT_EQ(
        compress2(reinterpret_cast<Bytef*>(zlib.data()), &n, reinterpret_cast<const Bytef*>(bytes.data()),
                  uLong(bytes.size()), Z_DEFAULT_COMPRESSION),
        Z_OK);
    zlib.resize(n);
    EXPECT_EQ(ImageToRawString(img), zlib) << size.width() << "x" << size.height();
    EXPECT_EQ(ZCompress(bytes), zlib) << size.width() << "x" << size.height();
  }
}

TEST(RawImageString, RoundTripKeepsColourOfTransparentPixels) {
  QImage img = Gradient(37, 5);
  QImage back = Decode(ImageToRawString(img));
  ASSERT_EQ(back.size(), img.size());
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(back.pixel(x, y), img.pixel(x, y)) << x << "," << y;
  // A premultiplied source is converted to straight alpha first.
  QImage premul =
      Pixels(1, 1, {qRgba(200, 100, 50, 128)}).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  QImage straight = Decode(ImageToRawString(premul));
  EXPECT_EQ(qAlpha(straight.pixel(0, 0)), 128);
  EXPECT_NEAR(qRed(straight.pixel(0, 0)), 200, 2);
}

// A string gives the picture its header claims, its pixels as far as its
// stream holds them: a stream that goes on past its claim is not inflated
// beyond it, and one that ends early or is damaged leaves the rest zero.
// Only a stream that holds exactly the picture and ends whole tells its
// length. A string that claims no picture the reader decodes gives none.
TEST(RawImageString, GivesTheClaimedPictureAsFarAsItsStreamHoldsIt) {
  const auto stream = [](unsigned w, unsigned h, const std::string& pixels,
                         int level = Z_DEFAULT_COMPRESSION) {
    GUI_EX::ByteWriter bw;
    bw.Put16(static_cast<std::uint16_t>(w));
    bw.Put16(static_cast<std::uint16_t>(h));
    bw.PutRaw(pixels);
    return Compressed(bw.Take(), level);
  };
  const std::string grey(16, '\x7F');
  const std::string good = stream(2, 2, grey);
  std::string counting(64, '\0');
  for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = char(i + 1);
  // Stored: two header bytes, five of the block's, then the bytes as they
  // are; cut after the fifth pixel.
  const std::string cut = stream(16, 1, counting, 0).substr(0, 2 + 5 + 4 + 20);
  std::string badSum = good;
  badSum.back() = char(badSum.back() ^ 1);
  const std::string none = "none";
  struct Case {
    const char* what;
    std::string raw;
    QSize size;          // empty: a null image
    std::string pixels;  // the picture's bytes, row by row
    std::size_t whole;
  } cases[] = {
      {"a whole stream", good, {2, 2}, grey, good.size()},
      {"bytes after the stream", good + "after", {2, 2}, grey, good.size()},
      {"one pixel byte too many", stream(2, 2, grey + "\x01"), {2, 2}, grey, 0},
      {"a 1 x 1 claim and 64 MiB after it",
       stream(1, 1, std::string(std::size_t{64} << 20, '\x7F')),
       {1, 1},
       grey.substr(0, 4),
       0},
      {"one pixel byte short", stream(2, 2, grey.substr(1)), {2, 2}, grey.substr(1) + '\0', 0},
      {"cut short in its pixels", cut, {16, 1}, counting.substr(0, 20) + std::string(44, '\0'), 0},
      {"a wrong checksum", badSum, {2, 2}, grey, 0},
      {"empty string", "", {}, none, 0},
      {"not zlib", "hello, world", {}, none, 0},
      {"header cut short", ZCompress(Raw({0x02, 0x00, 0x01})), {}, none, 0},
      {"zero size", stream(0, 0, ""), {}, none, 0},
      {"65535 x 65535, more than any picture", stream(65535, 65535, ""), {}, none, 0},
      {"a claim the string is too short to hold", stream(4096, 4096, ""), {}, none, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockMemory memory;
    std::size_t whole = 1;
    const QImage img = RawStringToImage(c.raw, memory, &whole);
    EXPECT_EQ(whole, c.whole);
    if (c.size.isEmpty()) {
      EXPECT_TRUE(img.isNull());
      continue;
    }
    ASSERT_EQ(img.size(), c.size);
    EXPECT_EQ(img.format(), QImage::Format_RGBA8888);
    std::string pixels;
    for (int y = 0; y < img.height(); ++y)
      pixels.append(reinterpret_cast<const char*>(img.constScanLine(y)), std::size_t(img.width()) * 4);
    EXPECT_EQ(pixels, c.pixels);
  }
}

// A picture's string is reused by a later save only while it still holds
// the picture: whatever stream holds the same bytes, never another size or
// a changed pixel.
TEST(RawImageString, MatchesOnlyThePictureItHolds) {
  const QImage picture = Gradient(5, 3);
  const std::string raw = ImageToRawString(picture);
  const std::string bytes = *ZInflate(raw);
  QImage changed = picture.copy();
  changed.setPixel(4, 2, changed.pixel(4, 2) ^ 1u);
  const QImage wide = Pixels(2, 1, {qRgba(1, 2, 3, 4), qRgba(5, 6, 7, 8)});
  QImage tall(1, 2, QImage::Format_RGBA8888);
  tall.setPixel(0, 0, qRgba(1, 2, 3, 4));
  tall.setPixel(0, 1, qRgba(5, 6, 7, 8));
  struct Case {
    const char* what;
    std::string raw;
    QImage image;
    bool matches;
  } cases[] = {
      {"its own string", raw, picture, true},
      {"the same bytes in stored blocks", Joined({{bytes, true}}), picture, true},
      {"the same pixels in another format", raw, picture.convertToFormat(QImage::Format_ARGB32), true},
      {"one pixel changed", raw, changed, false},
      {"the same pixel bytes in another size", ImageToRawString(wide), tall, false},
      {"the last byte missing", raw.substr(0, raw.size() - 1), picture, false},
      {"bytes after the stream", raw + "x", picture, false},
      {"empty", "", picture, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RawStringMatches(c.raw, c.image), c.matches);
  }
}

TEST(ZInflate, StopsAtTheCap) {
  std::string big(1 << 20, 'z');
  std::string packed = ZCompress(big);
  EXPECT_EQ(ZInflate(packed, big.size()), big);
  EXPECT_FALSE(ZInflate(packed, big.size() - 1).has_value());
}

// Bytes that deflate does not shrink, so that stored and deflated pieces
// differ in what they cost.
std::string Noise(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (char& c : s) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return s;
}

// Pieces stored as they are and pieces deflated make one standard zlib
// stream of the joined bytes, whatever their sizes and order; the stored
// ones are not deflated again.
TEST(ZPiecesStream, InflatesToTheJoinedBytes) {
  const std::string text(200000, 'a');
  const std::string noise = Noise(300000, 5);  // beyond one stored block of 64 KiB
  const std::string zlibText = ZCompress(text);
  struct Case {
    const char* what;
    std::vector<ZPiece> pieces;
  } cases[] = {
      {"nothing", {}},
      {"one deflated piece", {{text, false}}},
      {"one stored piece", {{text, true}}},
      {"stored between deflated",
       {{"head", false}, {noise, true}, {text, false}, {text, true}, {zlibText, true}, {"tail", false}}},
      {"stored after stored, empty pieces", {{"", true}, {noise, true}, {noise, true}, {"", false}}},
      // What is deflated after a stored piece must not refer back to what
      // was deflated before it: the compressor never saw the stored bytes.
      {"the same text deflated on both sides of a stored piece", {{text, false}, {"x", true}, {text, false}}},
      {"a stored piece first and last", {{noise, true}, {text, false}, {noise, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string joined, stored;
    for (const ZPiece& p : c.pieces) {
      joined += p.bytes;
      if (p.stored) stored += p.bytes;
    }
    const std::string z = Joined(c.pieces);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(static_cast<unsigned char>(z[0]), 0x78u);
    EXPECT_EQ(ZInflate(z), joined);
    // With each piece's checksum worked out beforehand (on the threads
    // that encode the pictures), the same stream.
    std::vector<ZPiece> summed = c.pieces;
    for (ZPiece& p : summed) p.checksum = ZChecksum(kZChecksumStart, p.bytes);
    EXPECT_EQ(Joined(summed), z);
    // Stored bytes cost a little more than themselves, even the ones
    // that deflate well; deflated text almost nothing.
    EXPECT_GE(z.size(), stored.size());
    EXPECT_LT(z.size(), stored.size() + stored.size() / 100 + 1024);
  }
}

// A stream inflates into its place as far as it holds, never further: a
// whole stream that fills the place exactly says how long it is, whatever
// follows it; any other fills what it can, each byte as zlib inflates it.
TEST(ZInflateInto, FillsWhatTheStreamHoldsAndTellsAWholeStream) {
  const std::string text(200000, 'a'), noise = Noise(150000, 7);
  const auto level = Compressed;
  const std::string all = noise + text;
  const std::string z = ZCompress(all);
  std::string badSum = z, badData = z;
  badSum.back() = char(badSum.back() ^ 1);
  badData[z.size() / 2] = char(badData[z.size() / 2] ^ 0x55);
  constexpr std::size_t kSome = SIZE_MAX;  // some of the bytes, as far as they go
  struct Case {
    const char* what;
    std::string stream;
    std::string bytes;   // what it inflates to
    std::size_t place;   // the place it fills
    std::size_t filled;  // kSome: fewer than the place
    std::size_t whole;
  } cases[] = {
      {"the default level", z, all, all.size(), all.size(), z.size()},
      {"stored (level 0)", level(noise, 0), noise, noise.size(), noise.size(), level(noise, 0).size()},
      {"fastest (level 1)", level(all, 1), all, all.size(), all.size(), level(all, 1).size()},
      {"best (level 9)", level(text + noise, 9), text + noise, all.size(), all.size(),
       level(text + noise, 9).size()},
      {"pieces stored and deflated", Joined({{text, false}, {noise, true}, {text, false}}),
       text + noise + text, 2 * text.size() + noise.size(), 2 * text.size() + noise.size(),
       Joined({{text, false}, {noise, true}, {text, false}}).size()},
      {"nothing", ZCompress(""), "", 0, 0, ZCompress("").size()},
      {"bytes after the stream", z + "after", all, all.size(), all.size(), z.size()},
      {"longer than its place", z, all, all.size() - 1, all.size() - 1, 0},
      {"shorter than its place", z, all, all.size() + 1, all.size(), 0},
      {"a wrong checksum", badSum, all, all.size(), all.size(), 0},
      {"cut short", z.substr(0, z.size() / 2), all, all.size(), kSome, 0},
      {"damaged data", badData, all, all.size(), kSome, 0},
      {"not zlib", "hello, world", "", 12, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out(c.place, '\0');
    const ZInflated got = ZInflateInto(c.stream, out.data(), c.place);
    EXPECT_EQ(got.wholeStream, c.whole);
    if (c.filled != kSome) {
      EXPECT_EQ(got.bytes, c.filled);
      EXPECT_EQ(out.compare(0, got.bytes, c.bytes, 0, got.bytes), 0);
      continue;
    }
    // What precedes the cut or the damage (far into the stream) is there;
    // what a damaged stream inflates to after it is anybody's guess.
    constexpr std::size_t kBefore = 20000;
    EXPECT_GT(got.bytes, kBefore);
    EXPECT_LE(got.bytes, c.place);
    EXPECT_EQ(out.compare(0, kBefore, c.bytes, 0, kBefore), 0);
  }
}

// Whatever pages back it, the string grows as resize grows it: the old
// bytes kept, the new ones zero.
TEST(ResizeLarge, KeepsTheBytesAndZeroesTheRest) {
  for (std::size_t from : {std::size_t{0}, std::size_t{5}, std::size_t{9} << 20}) {
    for (std::size_t to : {std::size_t{3}, std::size_t{1} << 20, std::size_t{20} << 20}) {
      SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
      std::string s = Noise(from, 3);
      const std::string before = s;
      ResizeLarge(s, to);
      ASSERT_EQ(s.size(), to);
      EXPECT_EQ(s.compare(0, std::min(from, to), before, 0, std::min(from, to)), 0);
      if (to > from) {
        EXPECT_EQ(s.find_first_not_of('\0', from), std::string::npos);
      }
    }
  }
}

TEST(ZInflater, ReadsInPiecesAndTellsTheEndFromDamage) {
  const std::string bytes = Noise(100000, 9) + std::string(100000, 'q');
  const std::string z = ZCompress(bytes);
  ZInflater whole(z);
  std::string out;
  char piece[777];
  while (std::size_t n = whole.Read(piece, sizeof piece)) out.append(piece, n);
  EXPECT_EQ(out, bytes);
  EXPECT_TRUE(whole.Ended());
  EXPECT_TRUE(whole.Ok());

  ZInflater cut(std::string_view(z).substr(0, z.size() - 1));  // the checksum is short
  std::string big(bytes.size() + 10, '\0');
  EXPECT_EQ(cut.Read(big.data(), big.size()), bytes.size());
  EXPECT_FALSE(cut.Ended());
  EXPECT_FALSE(cut.Ok());
  ZInflater notZlib("hello, world");
  EXPECT_EQ(notZlib.Read(big.data(), 4), 0u);
  EXPECT_FALSE(notZlib.Ok());
}

// A stream pulled from a source in pieces of any size inflates as the same
// stream held whole; a source that ends inside the stream is damage.
TEST(ZInflater, PullsFromASourceAsFromBytesHeldWhole) {
  const std::string bytes = Noise(300000, 4) + std::string(300000, 'r');
  const std::string z = ZCompress(bytes);
  struct Case {
    const char* what;
    std::size_t piece, length;  // most the source gives at a time; how much of the stream it has
    bool whole;
  } cases[] = {
      {"one byte at a time", 1, z.size(), true},     {"odd pieces", 4097, z.size(), true},
      {"all at once", SIZE_MAX, z.size(), true},     {"ends inside the checksum", 4097, z.size() - 2, false},
      {"ends half way", 65536, z.size() / 2, false}, {"nothing", 4097, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string_view left = std::string_view(z).substr(0, c.length);
    ZInflater pulled([&](char* to, std::size_t n) {
      n = std::min({n, c.piece, left.size()});
      std::copy_n(left.data(), n, to);
      left.remove_prefix(n);
      return n;
    });
    std::string out(bytes.size() + 1, '\0');
    out.resize(pulled.Read(out.data(), out.size()));
    EXPECT_EQ(pulled.Ended(), c.whole);
    EXPECT_EQ(pulled.Ok(), c.whole);
    if (c.whole) {
      EXPECT_EQ(out, bytes);
    }
  }
}

// What a string claims, from its header alone: only sizes the reader
// decodes and the stream could possibly inflate to.
TEST(RawImageString, SizeClaimedByTheHeader) {
  const auto raw = [](unsigned w, unsigned h, std::size_t pixelBytes) {
    GUI_EX::ByteWriter bw;
    bw.Put16(static_cast<std::uint16_t>(w));
    bw.Put16(static_cast<std::uint16_t>(h));
    bw.PutRaw(std::string(pixelBytes, '\x7F'));
    return ZCompress(bw.Bytes());
  };
  struct Case {
    const char* what;
    std::string raw;
    QSize claim;
  } cases[] = {
      {"a picture", ImageToRawString(Gradient(37, 5)), {37, 5}},
      {"pixels short: still what the header says", raw(3, 3, 5), {3, 3}},
      {"pixels too many: still what the header says", raw(1, 1, 5000), {1, 1}},
      {"65535 x 65535 in a few bytes", raw(65535, 65535, 0), {}},
      {"more than one inflate's cap", raw(16384, 8192, 0), {}},
      {"zero width", raw(0, 7, 0), {}},
      {"header cut short", ZCompress(Raw({0x02, 0x00, 0x01})), {}},
      {"not zlib", "hello, world", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RawImageSize(c.raw), c.claim) << c.what;
}

// A picture decoded into shared memory is the picture it holds.
TEST(RawImageString, DecodesIntoBlockMemoryAsTheUsualImage) {
  BlockMemory memory;
  for (const QImage& picture : {Gradient(37, 5), Gradient(256, 256), Gradient(1, 1)}) {
    const std::string raw = ImageToRawString(picture);
    EXPECT_EQ(RawStringToImage(raw, memory), picture);
  }
  EXPECT_TRUE(RawStringToImage("hello, world", memory).isNull());
}

TEST(PngString, RoundTripsStraightRgba) {
  QImage img = Gradient(9, 4);
  std::string png = ImageToPng(img);
  ASSERT_EQ(png.substr(1, 3), "PNG");
  QImage back = PngToImage(png);
  EXPECT_EQ(back.format(), QImage::Format_RGBA8888);
  EXPECT_EQ(back, img);
  // Always 8-bit RGBA (colour type 6), even for an opaque picture.
  QImage opaque(3, 3, QImage::Format_RGBA8888);
  opaque.fill(QColor(10, 20, 30));
  std::string header = ImageToPng(opaque).substr(24, 2);
  EXPECT_EQ(header, std::string("\x08\x06", 2));
  EXPECT_TRUE(PngToImage("not a png").isNull());
  EXPECT_TRUE(PngToImage(png.substr(0, png.size() / 2)).isNull());
}

TEST(Strip, FramesSideBySide) {
  std::vector<QImage> frames = {Gradient(16, 8), TransparentImage(16, 8), Gradient(16, 8).mirrored()};
  QImage strip = PackFramesToStrip(frames);
  ASSERT_EQ(strip.size(), QSize(48, 8));
  for (int f = 0; f < 3; ++f)
    EXPECT_EQ(strip.copy(f * 16, 0, 16, 8), frames[static_cast<std::size_t>(f)]) << f;
  EXPECT_TRUE(PackFramesToStrip({}).isNull());
}

TEST(Strip, StrayFrameSizesStayInTheirCell) {
  QImage big(20, 12, QImage::Format_RGBA8888);
  big.fill(QColor(1, 2, 3, 255));
  QImage small(4, 4, QImage::Format_RGBA8888);
  small.fill(QColor(9, 9, 9, 255));
  QImage strip = PackFramesToStrip({TransparentImage(8, 8), big, small});
  ASSERT_EQ(strip.size(), QSize(24, 8));
  EXPECT_EQ(strip.pixel(8, 0), qRgba(1, 2, 3, 255));
  EXPECT_EQ(strip.pixel(15, 7), qRgba(1, 2, 3, 255));
  EXPECT_EQ(strip.pixel(16, 0), qRgba(9, 9, 9, 255));
  EXPECT_EQ(qAlpha(strip.pixel(20, 0)), 0);  // padding beyond the small frame
  EXPECT_EQ(qAlpha(strip.pixel(7, 7)), 0);
}

TEST(ResizeNearest, PicksSourcePixels) {
  QImage src = Gradient(4, 4);
  QImage half = ResizeNearest(src, 2, 2);
  ASSERT_EQ(half.size(), QSize(2, 2));
  EXPECT_EQ(half.pixel(0, 0), src.pixel(0, 0));
  EXPECT_EQ(half.pixel(1, 0), src.pixel(2, 0));
  EXPECT_EQ(half.pixel(0, 1), src.pixel(0, 2));
  EXPECT_EQ(half.pixel(1, 1), src.pixel(2, 2));
  QImage same = ResizeNearest(src, 4, 4);
  EXPECT_EQ(same.constBits(), src.constBits());  // the image itself, shared
  EXPECT_TRUE(ResizeNearest(src, 0, 3).isNull());
}

// A part of the scaled image is that part of the whole, clipped to it; a
// size no image can have gives a null image, never a write through one.
TEST(ResizeNearest, APartIsThatPartOfTheWholeAndAnImpossibleSizeGivesNull) {
  const QImage src = Gradient(5, 3);
  const QImage whole = ResizeNearest(src, 13, 9);
  const QRect parts[] = {{0, 0, 13, 9}, {3, 2, 5, 4}, {10, 7, 10, 10}, {-4, -4, 6, 6}};
  for (const QRect& r : parts)
    EXPECT_EQ(ResizeNearestPart(src, 13, 9, r), whole.copy(r & whole.rect())) << r.x();
  EXPECT_TRUE(ResizeNearestPart(src, 13, 9, {13, 0, 4, 4}).isNull());
  EXPECT_TRUE(ResizeNearest(src, 1 << 30, 1).isNull());  // rows longer than an image holds
  EXPECT_EQ(ResizeNearestPart(src, 1 << 30, 1, {0, 0, 7, 1}).size(), QSize(7, 1));
}

TEST(ImageHelpers, BlitClipsAndOpacityTest) {
  std::vector<std::uint32_t> dst(4 * 3, 0);
  const std::uint32_t src[] = {1, 2, 3, 4};
  BlitImage(dst.data(), 4, 3, src, 3, 2, 2, 2);  // only the top-left source pixel fits
  EXPECT_EQ(dst[2 * 4 + 3], 1u);
  EXPECT_EQ(std::count(dst.begin(), dst.end(), 0u), 11);
  BlitImage(dst.data(), 4, 3, src, -1, -1, 2, 2);
  EXPECT_EQ(dst[0], 4u);

  QImage img = Pixels(2, 1, {qRgba(0, 0, 0, 255), qRgba(255, 255, 255, 254)});
  EXPECT_TRUE(IsOpaqueAt(img, 0, 0));
  EXPECT_FALSE(IsOpaqueAt(img, 1, 0));
  EXPECT_FALSE(IsOpaqueAt(img, 2, 0));
}

TEST(FileTitle, DropsFolderAndLastExtension) {
  struct Case {
    const char* path;
    const char* title;
  } cases[] = {
      {"archive.tar.gz", "archive.tar"},
      {"/home/a/game.orv", "game"},
      {"D:\\art\\hero.bmp", "hero"},
      {"noext", "noext"},
      {"a/b", "b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FileTitle(c.path), c.title) << c.path;
}

}  // namespace
