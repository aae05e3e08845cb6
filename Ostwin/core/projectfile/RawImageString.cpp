#include "projectfile/RawImageString.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/ImageHelpers.h"
#include "projectfile/ProjectLimits.h"
#include "projectfile/ZCodec.h"

namespace ORV {

namespace {

constexpr std::size_t kHeaderSize = kRawHeaderBytes;

struct Header {
  int w = 0, h = 0;
  std::size_t bytes = 0;  // header and pixels; 0 when nothing is announced
};

// Width and height, 16 bits each, low byte first; the image is at most
// 65535 x 65535.
std::array<char, kHeaderSize> RawHeader(const QImage& img) {
  return {static_cast<char>(img.width() & 0xFF), static_cast<char>(img.width() >> 8),
          static_cast<char>(img.height() & 0xFF), static_cast<char>(img.height() >> 8)};
}

// The header as the string's first bytes inflate to; no bytes when the
// reader decodes no such picture, or when the string is too short ever to
// inflate to it.
Header ReadHeader(std::string_view raw) {
  unsigned char b[kHeaderSize];
  if (ZInflatePrefix(raw, reinterpret_cast<char*>(b), kHeaderSize) != kHeaderSize) return {};
  Header h{b[0] | b[1] << 8, b[2] | b[3] << 8};
  if (PictureAdmitted(h.w, h.h) && PictureBytes(h.w, h.h) <= MostInflatedFrom(raw.size()))
    h.bytes = PictureBytes(h.w, h.h);
  return h;
}

// Blocks double from the smallest to the largest, so that a few small
// pictures touch a page or two; the largest hold most pictures by the
// dozen, and a picture larger than half of one gets a block of its own.
constexpr std::size_t kRawSmallestBlock = std::size_t{1} << 20;
constexpr std::size_t kRawBlockBytes = std::size_t{32} << 20;
constexpr std::size_t kRawPictureAlign = 64;
// Before each picture's pixels: room for a RawImageString's header, so that
// the string inflates whole into place (see PictureMemory::Image).
constexpr std::size_t kRawRoomBefore = kRawPictureAlign;
static_assert(kRawRoomBefore >= kHeaderSize);
// A block's memory goes back to the system in regions of a huge page's
// size, each once no picture lies in it any more: a huge page is never
// split, and pictures replaced or deleted one by one do not keep their
// memory until the block goes.
constexpr std::size_t kRawRegionBytes = std::size_t{2} << 20;

}  // namespace

// A block of address space; the last picture (or the memory filling it) to
// let go unmaps it. The counts of pictures per region and the bump position
// change under the block's mutex, so that a region is never given back
// while a new picture is placed in it.
struct PictureMemory::Block {
  char* data;
  std::size_t size;
  std::size_t used = 0;
  std::atomic<int> users{1};
  std::mutex mutex{};
  std::vector<int> regionPictures{};

  static Block* Map(std::size_t size) {
    void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(at, size, MADV_HUGEPAGE);  // only advice: refused, the pages are the small ones
#endif
    auto* block = new Block{static_cast<char*>(at), size};
    block->regionPictures.resize((size + kRawRegionBytes - 1) / kRawRegionBytes);
    return block;
  }
  void Release() {
    if (users.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    munmap(data, size);
    delete this;
  }
  // The regions that bytes [at, at + n) of the block lie in.
  std::pair<std::size_t, std::size_t> Regions(std::size_t at, std::size_t n) const {
    return {at / kRawRegionBytes, (at + std::max<std::size_t>(n, 1) - 1) / kRawRegionBytes + 1};
  }
};

// What an image over picture memory gives back when it goes.
struct PictureMemory::Piece {
  Block* block;
  std::size_t at, bytes;
};

void PictureMemory::ReleasePicture(void* info) {
  auto* piece = static_cast<Piece*>(info);
  Block* block = piece->block;
  {
    std::lock_guard lock(block->mutex);
    const auto [first, end] = block->Regions(piece->at, piece->bytes);
    for (std::size_t r = first; r < end; ++r) {
      // A region no picture uses any more, and none will: it lies wholly
      // before the bump position. Not worth it when the block goes anyway.
      if (--block->regionPictures[r] == 0 && (r + 1) * kRawRegionBytes <= block->used &&
          block->users.load(std::memory_order_relaxed) > 1)
        madvise(block->data + r * kRawRegionBytes, kRawRegionBytes, MADV_DONTNEED);
    }
  }
  block->Release();
  delete piece;
}

PictureMemory::PictureMemory() : block_(nullptr) {}

PictureMemory::~PictureMemory() {
  if (block_) block_->Release();
}

QImage PictureMemory::Image(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  // The pixels follow room of their own, aligned as the pixels are.
  const std::size_t span =
      kRawRoomBefore + (bytes + kRawPictureAlign - 1) / kRawPictureAlign * kRawPictureAlign;
  // Places the picture at the block's bump position.
  const auto place = [&](Block* block) {
    std::lock_guard lock(block->mutex);
    const std::size_t at = block->used;
    block->used += span;
    const auto [first, end] = block->Regions(at, span);
    for (std::size_t r = first; r < end; ++r) ++block->regionPictures[r];
    return at;
  };
  Block* block = nullptr;
  std::size_t at = 0;
  if (span > kRawBlockBytes / 2) {
    // A block of its own, which the picture alone uses.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    block = Block::Map((span + page - 1) / page * page);
    if (!block) return {};
    at = place(block);
  } else {
    std::lock_guard lock(mutex_);
    if (!block_ || block_->size - block_->used < span) {
      const std::size_t size = block_ ? std::min(block_->size * 2, kRawBlockBytes) : kRawSmallestBlock;
      Block* fresh = Block::Map(std::max(size, span));
      if (!fresh) return {};
      if (block_) block_->Release();
      block_ = fresh;
    }
    block = block_;
    block->users.fetch_add(1, std::memory_order_relaxed);
    at = place(block);
  }
  auto* piece = new Piece{block, at, span};
  QImage img(reinterpret_cast<uchar*>(block->data + at + kRawRoomBefore), w, h, static_cast<qsizetype>(w) * 4,
             QImage::Format_RGBA8888, ReleasePicture, piece);
  if (img.isNull()) ReleasePicture(piece);
  return img;
}

std::string ImageToRawString(const QImage& image) {
  QImage img = ToEditorImage(image);
  if (img.width() > 0xFFFF || img.height() > 0xFFFF) return {};
  // The bytes are gathered in a buffer the thread keeps (see
  // kZKeptBufferBytes), not in fresh memory for every picture.
  thread_local std::string kept;
  std::string once;
  const std::size_t rowBytes = static_cast<std::size_t>(img.width()) * 4;
  const std::size_t size = kHeaderSize + rowBytes * static_cast<std::size_t>(img.height());
  std::string& raw = size <= kZKeptBufferBytes ? kept : once;
  raw.assign(RawHeader(img).data(), kHeaderSize);
  // RGBA8888 rows are already the bytes red, green, blue, alpha.
  for (int y = 0; y < img.height(); ++y)
    raw.append(reinterpret_cast<const char*>(img.constScanLine(y)), rowBytes);
  return ZCompress(raw);
}

bool RawStringMatches(std::string_view raw, const QImage& image) {
  const std::optional<std::uint32_t> stored = ZStreamChecksum(raw);
  const QImage img = ToEditorImage(image);
  if (!stored || img.width() > 0xFFFF || img.height() > 0xFFFF) return false;
  std::uint32_t sum = ZChecksum(kZChecksumStart, {RawHeader(img).data(), kHeaderSize});
  for (int y = 0; y < img.height(); ++y)
    sum = ZChecksum(sum, {reinterpret_cast<const char*>(img.constScanLine(y)),
                          static_cast<std::size_t>(img.width()) * 4});
  return sum == *stored;
}

QSize RawImageSize(std::string_view raw) {
  const Header h = ReadHeader(raw);
  return h.bytes > 0 ? QSize(h.w, h.h) : QSize();
}

QImage RawStringToImage(std::string_view raw, PictureMemory& memory) {
  const Header header = ReadHeader(raw);
  if (header.bytes == 0) return {};
  // The picture is allocated before the stream has proved whole, but never
  // larger than the stream could possibly inflate to.
  QImage img = memory.Image(header.w, header.h);
  if (img.isNull() || img.bytesPerLine() != static_cast<qsizetype>(header.w) * 4) return {};
  // The header inflates into the room before the pixels, which lie back
  // to back in rows of w * 4 bytes.
  char* at = reinterpret_cast<char*>(img.bits()) - kHeaderSize;
  if (ZInflateExactly(raw, at, header.bytes) != InflateStatus::Ok) return {};
  return img;
}

}  // namespace ORV
