// BlockMemory: pictures and room placed in blocks shared by a load keep
// what is written into them whatever comes and goes around them, and room
// for nothing is found anywhere, even at the very end of a full block.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "projectfile/BlockMemory.h"

namespace {

using namespace ORV;

// Pictures decoded into shared memory are ordinary images: each keeps its
// own pixels while others around it are written, dropped and given back
// (a whole region of them, the pictures at its edges staying), copies
// detach on a write, and the images outlive the memory they were made from.
// Room made among them keeps its bytes as long as the memory lives.
TEST(BlockMemory, PicturesKeepTheirPixelsWhileOthersComeAndGo) {
  auto memory = std::make_unique<BlockMemory>();
  struct Made {
    QImage image;
    std::uint32_t fill;
  };
  std::vector<Made> made;
  struct Room {
    char* at;
    std::size_t n;
    char fill;
  };
  std::vector<Room> rooms;
  // 256 x 256 pictures fill regions of 2 MiB in eights; a tall one gets a
  // block of its own; frames of 64 x 64 and odd sizes fall in between, and
  // so does room of a few bytes, of a region and more, and of a block of
  // its own.
  const QSize sizes[] = {{256, 256}, {64, 64}, {3, 5}, {1, 1}, {2048, 2049}, {255, 257}};
  const std::size_t roomSizes[] = {100, std::size_t{3} << 20, 7, std::size_t{17} << 20};
  for (int i = 0; i < 240; ++i) {
    if (i % 7 == 3) {
      const std::size_t n = roomSizes[std::size_t(i / 7) % std::size(roomSizes)];
      char* at = memory->Room(n);
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % 64, 0u);
      std::fill_n(at, n, char(i));
      rooms.push_back({at, n, char(i)});
    }
    const QSize size = sizes[i % 6 == 4 && i > 6 ? 0 : i % 6];
    QImage img = memory->Image(size.width(), size.height());
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(img.format(), QImage::Format_RGBA8888);
    ASSERT_EQ(img.bytesPerLine(), size.width() * 4);
    const std::uint32_t fill =
        0x01000000u * static_cast<std::uint32_t>(i % 255 + 1) + static_cast<std::uint32_t>(i);
    img.fill(fill);
    made.push_back({std::move(img), fill});
  }
  EXPECT_TRUE(memory->Image(0, 4).isNull());
  EXPECT_TRUE(memory->Image(4, -1).isNull());
  const auto filled = [](const QImage& img, std::uint32_t fill) {
    for (int y = 0; y < img.height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
      if (std::any_of(row, row + img.width(), [&](std::uint32_t p) { return p != fill; })) return false;
    }
    return true;
  };
  // Dropped: a run of pictures that covers whole regions, and every third
  // one elsewhere; a copy of one of them is written.
  QImage copy = made[100].image;
  copy.setPixel(0, 0, 0u);
  for (std::size_t i = 0; i < made.size(); ++i)
    if ((i >= 20 && i < 90) || i % 3 == 0) made[i].image = QImage();
  for (const Room& room : rooms)
    EXPECT_TRUE(std::all_of(room.at, room.at + room.n, [&](char c) { return c == room.fill; })) << room.n;
  memory.reset();
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (made[i].image.isNull()) continue;
    SCOPED_TRACE(i);
    EXPECT_TRUE(filled(made[i].image, made[i].fill));
    made[i].image.fill(0u);  // still writable once the memory is gone
  }
  EXPECT_TRUE(filled(made[100].image, 0u));
  EXPECT_EQ(copy.pixel(0, 0), 0u);
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(copy.constScanLine(0))[1], made[100].fill);
}

// Room for no bytes (an empty picture string's) lies where the block being
// filled ends, which may be the very end of a block filled exactly, past its
// last region: it is counted in no region, and what comes after it is
// placed and given back as ever. Blocks grow from 1 MiB by doubling.
TEST(BlockMemory, RoomForNothingAtTheEndOfAFullBlockLiesInNoRegion) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  struct Case {
    const char* what;
    std::vector<std::size_t> rooms;  // in turn, each filling a block
    QSize picture;                   // then a picture filling the next, if any
  } cases[] = {
      {"a first block of 2 MiB filled by one room", {2 * kMiB}, {}},
      {"blocks of 1, 2 and 4 MiB filled in turn", {kMiB, 2 * kMiB, 4 * kMiB}, {}},
      // The 64 bytes before its pixels and 32767 x 16 pixels: 2 MiB.
      {"a block of 2 MiB filled by a picture", {kMiB}, {32767, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockMemory memory;
    for (const std::size_t n : c.rooms) ASSERT_NE(memory.Room(n), nullptr);
    QImage filling;
    if (!c.picture.isEmpty()) {
      filling = memory.Image(c.picture.width(), c.picture.height());
      ASSERT_FALSE(filling.isNull());
      filling.fill(0x01020304u);
    }
    for (int i = 0; i < 3; ++i) EXPECT_NE(memory.Room(0), nullptr);
    char* after = memory.Room(100);
    ASSERT_NE(after, nullptr);
    std::fill_n(after, 100, 'x');
    QImage next = memory.Image(64, 64);
    ASSERT_FALSE(next.isNull());
    next.fill(0x05060708u);
    filling = QImage();  // its region goes back
    EXPECT_TRUE(std::all_of(after, after + 100, [](char b) { return b == 'x'; }));
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(next.constScanLine(63))[63], 0x05060708u);
  }
}

}  // namespace
