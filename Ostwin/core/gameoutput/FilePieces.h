#pragma once
// A run file's bytes as they are made, for one write (WriteFileReplacing):
// what is made is copied into blocks that never move, so nothing made is
// copied again as the file grows; a text made elsewhere is taken over, and a
// text the project holds is referred to, without a copy. Integers are
// little-endian.
//
// Invariants: Parts() are the bytes in order and Size() their total; a piece
// never moves once made; a text referred to (Refer) must stay as it is until
// the pieces are written. A FilePieces owns its blocks and the texts it took.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

class FilePieces {
 public:
  FilePieces() = default;
  // The moved-from pieces are empty, as if new: the blocks, and the place
  // being filled in the last of them, go to the new owner alone.
  FilePieces(FilePieces&& other) noexcept { Swap(other); }
  FilePieces& operator=(FilePieces&& other) noexcept;

  void Put(std::string_view bytes) {
    if (std::size_t(end_ - at_) < bytes.size()) return PutInNewBlocks(bytes);
    if (bytes.empty()) return;
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
    size_ += bytes.size();
  }
  void Put8(std::uint8_t v) { Put(std::string_view(reinterpret_cast<const char*>(&v), 1)); }
  void Put16(std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    Put(std::string_view(b, 2));
  }
  void Put32(std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    Put(std::string_view(b, 4));
  }
  // Room for a 32-bit value that is known only later: where to Fill32 it.
  char* Hold32();
  static void Fill32(char* at, std::uint32_t v);

  // A text the caller keeps unchanged until the pieces are written.
  void Refer(std::string_view text);
  // A text made for the file, kept with the pieces.
  void Take(std::string text);
  // Keeps a text with the pieces, to Refer to parts of it.
  std::string_view Keep(std::string text);

  std::uint64_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  // The bytes in order; the last is the block being filled.
  std::vector<std::string_view> Parts() const;

  // Texts shorter than this are copied: a piece of their own (and a write of
  // its own) would cost more. So copies of names stay below 512 bytes a name.
  static constexpr std::size_t kReferAtLeast = 512;

 private:
  static constexpr std::size_t kFirstBlock = 4096;
  void Swap(FilePieces& other) noexcept;
  void PutInNewBlocks(std::string_view bytes);
  // Ends the block being filled: what it holds becomes a finished part.
  void CloseBlock();

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::deque<std::string> taken_;        // never moves what it holds
  std::vector<std::string_view> parts_;  // finished, before the block being filled
  char* start_ = nullptr;                // the first byte of the block being filled not in parts_
  char* at_ = nullptr;
  char* end_ = nullptr;
  std::size_t nextBlock_ = kFirstBlock;  // doubles up to kLargestBlock
  std::uint64_t size_ = 0;
};

}  // namespace ORV
