/*
 * Keeps a file's bytes as an ordered list of views: small writes are copied into heap blocks, and
 * long texts become parts of their own. Before such a part is added, CloseBlock turns the run
 * filled so far into a part, which keeps the parts in write order; later copies go on in the same
 * block. Hold32 reserves four adjacent bytes that Fill32 fills in later.
 */
#include "gameoutput/FilePieces.h"

#include <algorithm>
#include <utility>

namespace ORV {

namespace {
// Blocks grow to this, so a large file wastes at most one block's room.
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;
}  // namespace

FilePieces& FilePieces::operator=(FilePieces&& other) noexcept {
  // The old contents of this object go into taken and are freed when it goes out of scope; other
  // is left empty.
  FilePieces taken(std::move(other));
  Swap(taken);  // what this held goes with taken
  return *this;
}

void FilePieces::Swap(FilePieces& other) noexcept {
  using std::swap;
  swap(blocks_, other.blocks_);
  swap(taken_, other.taken_);
  swap(parts_, other.parts_);
  swap(start_, other.start_);
  swap(at_, other.at_);
  swap(end_, other.end_);
  swap(nextBlock_, other.nextBlock_);
  swap(size_, other.size_);
}

void FilePieces::CloseBlock() {
  if (at_ != start_) parts_.emplace_back(start_, std::size_t(at_ - start_));
  start_ = at_;
}

void FilePieces::PutInNewBlocks(std::string_view bytes) {
  while (!bytes.empty()) {
    if (at_ == end_) {
      CloseBlock();
      const std::size_t size = nextBlock_;
      // The sizes run 4096, 8192, and so on, then stay at 1 MiB.
      nextBlock_ = std::min(nextBlock_ * 2, kLargestBlock);
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      start_ = at_ = blocks_.back().get();
      end_ = at_ + size;
    }
    const std::size_t n = std::min(bytes.size(), std::size_t(end_ - at_));
    std::memcpy(at_, bytes.data(), n);
    at_ += n;
    size_ += n;
    bytes.remove_prefix(n);
  }
}

char* FilePieces::Hold32() {
  if (end_ - at_ < 4) {
    // The four bytes stay together: the rest of this block is left unused.
    CloseBlock();
    // With at_ at end_, Put32 starts a fresh block, so the four bytes never span two blocks.
    start_ = at_ = end_;
  }
  Put32(0);
  return at_ - 4;
}

void FilePieces::Fill32(char* at, std::uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  std::memcpy(at, b, 4);
}

void FilePieces::Refer(std::string_view text) {
  if (text.size() < kReferAtLeast) return Put(text);
  CloseBlock();
  parts_.push_back(text);
  size_ += text.size();
}

void FilePieces::Take(std::string text) {
  if (text.size() < kReferAtLeast) return Put(text);
  // A deque does not move its elements, so the view Refer keeps stays valid.
  taken_.push_back(std::move(text));
  Refer(taken_.back());
}

std::string_view FilePieces::Keep(std::string text) {
  taken_.push_back(std::move(text));
  return taken_.back();
}

std::vector<std::string_view> FilePieces::Parts() const {
  std::vector<std::string_view> parts = parts_;
  if (at_ != start_) parts.emplace_back(start_, std::size_t(at_ - start_));
  return parts;
}

}  // namespace ORV
