#include "projectfile/BlockMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace ORV {

namespace {

constexpr std::size_t kSmallestBlock = std::size_t{1} << 20;
constexpr std::size_t kLargestBlock = std::size_t{32} << 20;
constexpr std::size_t kAlign = 64;
static_assert(BlockMemory::kRoomBeforePixels % kAlign == 0);
// A block's memory goes back to the system in regions of a huge page's
// size, each once no image lies in it any more: a huge page is never split,
// and images replaced or deleted one by one do not keep their memory until
// the block goes.
constexpr std::size_t kRegionBytes = std::size_t{2} << 20;

constexpr std::size_t Aligned(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

}  // namespace

// A block of address space; the last of the memory and its images to let
// go unmaps it. The counts of pieces per region and the bump position change
// under the block's mutex, so that a region is never given back while a new
// piece is placed in it. Room is counted in its regions and never released,
// so a region with room in it is never given back.
struct BlockMemory::Block {
  char* data;
  std::size_t size;
  std::size_t used = 0;
  std::atomic<int> users{1};
  std::mutex mutex{};
  std::vector<int> regionPieces{};

  static Block* Map(std::size_t size) {
    void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(at, size, MADV_HUGEPAGE);  // only advice: refused, the pages are the small ones
#endif
    auto* block = new Block{static_cast<char*>(at), size};
    block->regionPieces.resize((size + kRegionBytes - 1) / kRegionBytes);
    return block;
  }
  void Release() {
    if (users.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    munmap(data, size);
    delete this;
  }
  // The regions that bytes [at, at + n) of the block lie in: none for no
  // bytes, which may lie at the very end of a full block, past its last
  // region.
  std::pair<std::size_t, std::size_t> Regions(std::size_t at, std::size_t n) const {
    if (n == 0) return {0, 0};
    return {at / kRegionBytes, (at + n - 1) / kRegionBytes + 1};
  }
  // Bytes [used, used + span) for a new piece, counted in their regions.
  std::size_t Bump(std::size_t span) {
    std::lock_guard lock(mutex);
    const std::size_t at = used;
    used += span;
    const auto [first, end] = Regions(at, span);
    for (std::size_t r = first; r < end; ++r) ++regionPieces[r];
    return at;
  }
};

void BlockMemory::ReleaseImage(void* info) {
  auto* piece = static_cast<Piece*>(info);
  Block* block = piece->block;
  {
    std::lock_guard lock(block->mutex);
    const auto [first, end] = block->Regions(piece->at, piece->span);
    for (std::size_t r = first; r < end; ++r) {
      // A region no piece uses any more, and none will: it lies wholly
      // before the bump position. Not worth it when the block goes anyway.
      if (--block->regionPieces[r] == 0 && (r + 1) * kRegionBytes <= block->used &&
          block->users.load(std::memory_order_relaxed) > 1)
        madvise(block->data + r * kRegionBytes, kRegionBytes, MADV_DONTNEED);
    }
  }
  block->Release();
  delete piece;
}

BlockMemory::~BlockMemory() {
  for (Block* block : made_) block->Release();
}

BlockMemory::Piece BlockMemory::Place(std::size_t n, std::size_t before, bool image) {
  const std::size_t span = before + Aligned(n);
  std::lock_guard lock(mutex_);
  Block* block = nullptr;
  if (span > kLargestBlock / 2) {
    // A block of its own, which nothing else shares.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    block = Block::Map((span + page - 1) / page * page);
    if (!block) return {};
    made_.push_back(block);
  } else {
    if (!filling_ || filling_->size - filling_->used < span) {
      const std::size_t size = filling_ ? std::min(filling_->size * 2, kLargestBlock) : kSmallestBlock;
      Block* fresh = Block::Map(std::max(size, span));
      if (!fresh) return {};
      made_.push_back(fresh);
      filling_ = fresh;
    }
    block = filling_;
  }
  if (image) block->users.fetch_add(1, std::memory_order_relaxed);
  return {block, block->Bump(span), span};
}

char* BlockMemory::Room(std::size_t n) {
  const Piece piece = Place(n, 0, false);
  return piece.block ? piece.block->data + piece.at : nullptr;
}

QImage BlockMemory::Image(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  const Piece placed = Place(bytes, kRoomBeforePixels, true);
  if (!placed.block) return {};
  auto* piece = new Piece(placed);
  QImage img(reinterpret_cast<uchar*>(piece->block->data + piece->at + kRoomBeforePixels), w, h,
             static_cast<qsizetype>(w) * 4, QImage::Format_RGBA8888, ReleaseImage, piece);
  if (img.isNull()) ReleaseImage(piece);
  return img;
}

}  // namespace ORV
