// A run file's bytes made in pieces: whatever the order of puts, held
// values, texts referred to and taken, the pieces are the bytes in order,
// and a long text referred to is never copied; pieces moved from keep
// nothing of what they handed on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "gameoutput/FilePieces.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

TEST(FilePieces, ThePiecesAreTheBytesPutInOrder) {
  std::mt19937 random(5);
  // Letters in a pattern that starts anywhere: a piece out of place shows.
  const auto text = [&](std::size_t n) {
    std::string s(n, '\0');
    const std::size_t start = random();
    for (std::size_t i = 0; i < n; ++i) s[i] = char('a' + (start + i * 7) % 26);
    return s;
  };
  // Sizes on both sides of a reference's threshold and of the blocks.
  const std::size_t sizes[] = {0,    1,      3, 5, FilePieces::kReferAtLeast - 1, FilePieces::kReferAtLeast,
                               5000, 3 << 20};
  std::vector<std::string> referred;
  for (int i = 0; i < 40; ++i) referred.push_back(text(sizes[std::size_t(i) % std::size(sizes)]));

  FilePieces pieces;
  std::string expected;
  // A value held two bytes before the end of the first block.
  {
    const std::string first = text(4094);
    pieces.Put(first);
    char* at = pieces.Hold32();
    pieces.Put("after");
    FilePieces::Fill32(at, 0x04030201);
    expected += first + "\x01\x02\x03\x04" + "after";
  }
  for (int round = 0; round < 4000; ++round) {
    const std::size_t size = sizes[random() % std::size(sizes)] % (round % 50 == 0 ? SIZE_MAX : 6000);
    switch (random() % 5) {
      case 0: {
        const std::string bytes = text(size);
        pieces.Put(bytes);
        expected += bytes;
        break;
      }
      case 1: {
        // Held in one block, filled after more was put.
        char* at = pieces.Hold32();
        const std::size_t place = expected.size();
        expected += std::string(4, '\0');
        const std::string after = text(random() % 9);
        pieces.Put(after);
        expected += after;
        const std::uint32_t v = random();
        FilePieces::Fill32(at, v);
        for (int b = 0; b < 4; ++b) expected[place + std::size_t(b)] = char(v >> (8 * b));
        break;
      }
      case 2: {
        const std::string& r = referred[random() % referred.size()];
        pieces.Refer(r);
        expected += r;
        break;
      }
      case 3: {
        std::string taken = text(size);
        expected += taken;
        pieces.Take(std::move(taken));
        break;
      }
      default:
        pieces.Put16(std::uint16_t(round));
        expected += char(round & 0xFF);
        expected += char(round >> 8 & 0xFF);
    }
  }
  EXPECT_EQ(pieces.Size(), expected.size());
  EXPECT_TRUE(testing::Joined(pieces) == expected);  // no diff of megabytes
  std::size_t referredParts = 0;
  for (std::string_view part : pieces.Parts()) {
    EXPECT_FALSE(part.empty());
    for (const std::string& r : referred)
      if (part.data() == r.data()) {
        EXPECT_GE(r.size(), FilePieces::kReferAtLeast);
        ++referredParts;
      }
  }
  EXPECT_GT(referredParts, 0u) << "long texts are referred to where they are";
  std::string changed = expected;
  changed.back() ^= 1;
  EXPECT_FALSE(testing::Joined(pieces) == changed);
}

// Pieces handed on by a move, made or assigned, go to the new owner alone:
// the pieces moved from are empty, and what is put in them after lands in
// blocks of their own, whether the new owner still lives or not.
TEST(FilePieces, PiecesMovedFromAreEmptyAndShareNothing) {
  const std::string referred(FilePieces::kReferAtLeast, 'r');
  struct Case {
    const char* what;
    std::function<std::unique_ptr<FilePieces>(FilePieces&)> move;
  } cases[] = {
      {"made by a move", [](FilePieces& from) { return std::make_unique<FilePieces>(std::move(from)); }},
      {"assigned by a move over pieces of their own",
       [](FilePieces& from) {
         auto to = std::make_unique<FilePieces>();
         to->Put(std::string(5000, 'o'));
         to->Take(std::string(FilePieces::kReferAtLeast, 't'));
         *to = std::move(from);
         return to;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilePieces from;
    from.Put("first");
    from.Refer(referred);
    from.Put("tail");
    std::unique_ptr<FilePieces> to = c.move(from);
    EXPECT_EQ(from.Size(), 0u);
    EXPECT_TRUE(from.Parts().empty());
    from.Put("again");
    to->Put("more");
    EXPECT_EQ(testing::Joined(from), "again");
    EXPECT_EQ(testing::Joined(*to), "first" + referred + "tail" + "more");
    to.reset();
    const std::string after(10000, 'a');
    from.Put(after);
    EXPECT_EQ(testing::Joined(from), "again" + after);
  }
}

}  // namespace
}  // namespace ORV
