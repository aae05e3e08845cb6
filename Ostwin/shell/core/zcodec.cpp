#include "zcodec.h"

#include <zlib.h>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ORV {

void ResizeLarge(std::string& s, std::size_t n) {
#ifdef __linux__
  constexpr std::size_t kLarge = std::size_t{8} << 20;
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  if (n >= kLarge && n > s.capacity()) {
    s.reserve(n);
    const auto at = reinterpret_cast<std::uintptr_t>(s.data());
    const std::uintptr_t begin = (at + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (at + s.capacity()) & ~(kHugePage - 1);
    // Only advice: where it is refused the pages are the ordinary ones.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
#endif
  s.resize(n);
}

namespace {

// zlib counts in 32-bit units; longer input or output goes in pieces.
constexpr std::size_t kMaxPiece = UINT_MAX;

uInt PieceOf(std::size_t n) { return static_cast<uInt>(std::min(n, kMaxPiece)); }

// Deflates into a string that grows as the stream needs.
class Deflater {
 public:
  explicit Deflater(std::size_t expected) {
    ok_ = deflateInit(&zs_, Z_DEFAULT_COMPRESSION) == Z_OK;
    ResizeLarge(out_, std::max<std::size_t>(expected, 64));
  }
  ~Deflater() { deflateEnd(&zs_); }

  // Feeds bytes at the given level (Z_NO_COMPRESSION or
  // Z_DEFAULT_COMPRESSION), switching the level first when it differs.
  void Feed(std::string_view bytes, int level) {
    if (!ok_ || bytes.empty()) return;
    if (level != level_) {
      int rc;
      while ((rc = deflateParams(&zs_, level, Z_DEFAULT_STRATEGY)) == Z_BUF_ERROR && Room()) {
      }
      ok_ = rc == Z_OK;
      level_ = level;
    }
    while (ok_ && !bytes.empty()) {
      zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
      zs_.avail_in = PieceOf(bytes.size());
      const uInt given = zs_.avail_in;
      while (ok_ && zs_.avail_in > 0) ok_ = Room() && deflate(&zs_, Z_NO_FLUSH) != Z_STREAM_ERROR;
      bytes.remove_prefix(given);
    }
  }

  std::string Finish() {
    int rc = Z_OK;
    while (ok_ && rc == Z_OK) {
      ok_ = Room();
      rc = deflate(&zs_, Z_FINISH);
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) ok_ = false;
      if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    if (!ok_) return {};
    out_.resize(used_ + (avail_ - zs_.avail_out));
    return std::move(out_);
  }

 private:
  // Points zlib at free output space, growing the string when it is full;
  // always true (a failed growth throws).
  bool Room() {
    used_ += avail_ - zs_.avail_out;
    if (used_ == out_.size()) ResizeLarge(out_, out_.size() * 2);
    zs_.next_out = reinterpret_cast<Bytef*>(out_.data() + used_);
    zs_.avail_out = avail_ = PieceOf(out_.size() - used_);
    return true;
  }

  z_stream zs_{};
  std::string out_;
  std::size_t used_ = 0;
  uInt avail_ = 0;  // what zs_.avail_out was when Room last set it
  int level_ = Z_DEFAULT_COMPRESSION;
  bool ok_ = false;
};

}  // namespace

std::string ZCompress(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

std::uint32_t ZChecksum(std::uint32_t running, std::string_view bytes) {
  uLong sum = running;
  while (!bytes.empty()) {
    const uInt n = PieceOf(bytes.size());
    sum = adler32(sum, reinterpret_cast<const Bytef*>(bytes.data()), n);
    bytes.remove_prefix(n);
  }
  return static_cast<std::uint32_t>(sum);
}

std::optional<std::uint32_t> ZStreamChecksum(std::string_view stream) {
  // Two header bytes, at least one byte of deflate data, four of checksum.
  if (stream.size() < 7) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(stream.data() + stream.size() - 4);
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

std::string ZCompressPieces(const std::vector<ZPiece>& pieces) {
  std::size_t total = 0;
  for (const ZPiece& p : pieces) total += p.bytes.size();
  Deflater d(total + total / 64 + 1024);
  for (const ZPiece& p : pieces) d.Feed(p.bytes, p.stored ? Z_NO_COMPRESSION : Z_DEFAULT_COMPRESSION);
  return d.Finish();
}

struct ZInflater::State {
  z_stream zs{};
  std::string_view left;
};

ZInflater::ZInflater(std::string_view bytes) : state_(new State{{}, bytes}) {
  ok_ = inflateInit(&state_->zs) == Z_OK;
}

ZInflater::~ZInflater() {
  inflateEnd(&state_->zs);
  delete state_;
}

std::size_t ZInflater::Read(char* out, std::size_t n) {
  z_stream& zs = state_->zs;
  std::size_t filled = 0;
  while (ok_ && !ended_ && filled < n) {
    if (zs.avail_in == 0 && !state_->left.empty()) {
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(state_->left.data()));
      zs.avail_in = PieceOf(state_->left.size());
      state_->left.remove_prefix(zs.avail_in);
    }
    zs.next_out = reinterpret_cast<Bytef*>(out + filled);
    zs.avail_out = PieceOf(n - filled);
    const uInt room = zs.avail_out;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    filled += room - zs.avail_out;
    if (rc == Z_STREAM_END) {
      ended_ = true;
    } else if (rc != Z_OK) {
      ok_ = false;  // damaged, or the input ended inside the stream
    }
  }
  return filled;
}

InflateStatus ZInflateEach(std::string_view bytes, std::size_t cap,
                           const std::function<void(std::string_view)>& sink) {
  ZInflater z(bytes);
  std::size_t total = 0;
  char chunk[64 * 1024];
  while (z.Ok() && !z.Ended()) {
    const std::size_t produced = z.Read(chunk, sizeof chunk);
    if (produced > cap - total) return InflateStatus::OverCap;
    total += produced;
    if (produced > 0) sink({chunk, produced});
  }
  return z.Ended() ? InflateStatus::Ok : InflateStatus::Damaged;
}

namespace {

// Inflates straight into out, which grows with what inflates (from a guess
// a little above the input: the project file's container is mostly pictures
// that are zlib streams themselves), never with what the stream claims; it
// reads one byte past the cap so that a stream passing it is seen.
InflateStatus InflateInto(std::string_view bytes, std::size_t cap, std::string& out) {
  const std::size_t limit = cap < SIZE_MAX ? cap + 1 : cap;
  ZInflater z(bytes);
  ResizeLarge(out, std::min(limit, bytes.size() + bytes.size() / 4 + 4096));
  std::size_t used = 0;
  while (z.Ok() && !z.Ended() && used < limit) {
    if (used == out.size()) ResizeLarge(out, std::min(limit, out.size() + out.size() / 2));
    used += z.Read(out.data() + used, out.size() - used);
  }
  out.resize(std::min(used, cap));
  if (used > cap) return InflateStatus::OverCap;
  return z.Ended() ? InflateStatus::Ok : InflateStatus::Damaged;
}

}  // namespace

std::optional<std::string> ZInflate(std::string_view bytes, std::size_t cap) {
  std::string out;
  if (InflateInto(bytes, cap, out) != InflateStatus::Ok) return std::nullopt;
  return out;
}

std::optional<std::string> ZInflate(std::string_view bytes, DecodeBudget& budget) {
  std::string out;
  const InflateStatus status = InflateInto(bytes, std::min(budget.Left(), kInflateCap), out);
  if (status == InflateStatus::OverCap) budget.Take(SIZE_MAX);
  if (status != InflateStatus::Ok) return std::nullopt;
  budget.Take(out.size());
  return out;
}

}  // namespace ORV
