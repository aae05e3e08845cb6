#include "projectfile/ZCodec.h"

#include <libdeflate.h>
#include <zlib.h>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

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

std::atomic<std::uint64_t> g_inflated{0};

// n more bytes inflated; answers n.
std::size_t Inflated(std::size_t n) {
  g_inflated.fetch_add(n, std::memory_order_relaxed);
  return n;
}

}  // namespace

std::uint64_t ZInflatedBytes() { return g_inflated.load(std::memory_order_relaxed); }

std::string ZCompress(std::string_view bytes) {
  return ZCompressPieces(1, [bytes](std::size_t) { return bytes; });
}

std::string ZCompressPieces(std::size_t n, const std::function<std::string_view(std::size_t)>& piece) {
  struct Stream {
    z_stream zs{};
    bool ok = deflateInit(&zs, Z_DEFAULT_COMPRESSION) == Z_OK;
    ~Stream() { deflateEnd(&zs); }
  };
  thread_local Stream stream;
  if (!stream.ok || deflateReset(&stream.zs) != Z_OK) return {};
  z_stream& zs = stream.zs;
  // The output grows by what each deflate call hands out, never to a bound
  // worked out in advance, whose pages the stream may never reach. It
  // gathers in memory the thread keeps, touched by its earlier streams, and
  // is copied out at its size: a save of many pictures takes no fresh pages
  // for each. A stream larger than what is kept is handed out as it grew.
  constexpr std::size_t kKeptBytes = std::size_t{4} << 20;
  thread_local std::string out;
  out.clear();
  for (std::size_t i = 0; i <= n; ++i) {
    std::string_view in = i < n ? piece(i) : std::string_view();
    const int flush = i < n ? Z_NO_FLUSH : Z_FINISH;
    int rc;
    do {
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
      zs.avail_in = PieceOf(in.size());
      const uInt given = zs.avail_in;
      do {
        char buffer[1 << 16];
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = deflate(&zs, in.size() > given ? Z_NO_FLUSH : flush);
        if (rc == Z_STREAM_ERROR) return {};
        out.append(buffer, sizeof buffer - zs.avail_out);
      } while (zs.avail_out == 0 && rc != Z_STREAM_END);
      in.remove_prefix(given);
    } while (!in.empty());
    if (flush == Z_FINISH && rc != Z_STREAM_END) return {};
  }
  if (out.size() > kKeptBytes) return std::exchange(out, {});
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

ZPiecesStream::ZPiecesStream(const std::vector<ZPiece>& pieces) {
  z_stream zs{};
  // Raw deflate: the zlib header and checksum are written here, since the
  // stored pieces never pass through zlib.
  bool ok = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  std::string out = "\x78\x9C";  // deflate, 32 KiB window, default level; a multiple of 31
  const auto deflateAll = [&](std::string_view in, int flush) {
    while (ok) {
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
      zs.avail_in = PieceOf(in.size());
      const uInt given = zs.avail_in;
      int rc;
      do {
        char buf[1 << 16];
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = deflate(&zs, in.size() > given ? Z_NO_FLUSH : flush);
        ok = rc != Z_STREAM_ERROR;  // Z_BUF_ERROR: nothing left to do
        out.append(buf, sizeof buf - zs.avail_out);
      } while (ok && (zs.avail_out == 0 || zs.avail_in > 0) && rc != Z_STREAM_END);
      in.remove_prefix(given);
      if (in.empty()) return;
    }
  };
  std::uint32_t sum = kZChecksumStart;
  for (const ZPiece& p : pieces) {
    if (p.bytes.empty()) continue;
    sum = p.checksum ? static_cast<std::uint32_t>(
                           adler32_combine(sum, *p.checksum, static_cast<z_off_t>(p.bytes.size())))
                     : ZChecksum(sum, p.bytes);
    if (!p.stored) {
      deflateAll(p.bytes, Z_NO_FLUSH);
      continue;
    }
    // A full flush ends the compressed data on a byte boundary and forgets
    // it, so that what is compressed later never refers back across the
    // stored bytes, which the compressor does not see.
    deflateAll({}, Z_FULL_FLUSH);
    for (std::string_view rest = p.bytes; !rest.empty();) {
      const std::size_t n = std::min<std::size_t>(rest.size(), 0xFFFF);
      // A stored block, not the last: three header bits 000 padded to a
      // byte, then its length and the length's complement.
      out += '\0';
      for (const std::size_t v : {n, ~n & 0xFFFF}) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8 & 0xFF);
      }
      Emit(std::move(out));
      out.clear();
      slices_.push_back(rest.substr(0, n));
      size_ += n;
      rest.remove_prefix(n);
    }
  }
  deflateAll({}, Z_FINISH);
  deflateEnd(&zs);
  for (const int shift : {24, 16, 8, 0}) out += static_cast<char>(sum >> shift & 0xFF);
  Emit(std::move(out));
  if (!ok) {
    slices_.clear();
    size_ = 0;
  }
}

void ZPiecesStream::Emit(std::string bytes) {
  if (bytes.empty()) return;
  own_.push_back(std::move(bytes));  // a deque: the strings already kept stay where they are
  slices_.push_back(own_.back());
  size_ += own_.back().size();
}

struct ZInflater::State {
  z_stream zs{};
  std::string_view left;
  // With a source: where its pieces are read into, each in turn.
  ZSource source;
  std::unique_ptr<char[]> buffer;
};

namespace {
// Small enough to stay in the processor's cache between the read and the
// inflate, large enough that reading costs few calls.
constexpr std::size_t kZSourceBuffer = std::size_t{256} << 10;
}  // namespace

ZInflater::ZInflater(std::string_view bytes) : state_(new State{{}, bytes, {}, {}}) {
  ok_ = inflateInit(&state_->zs) == Z_OK;
}

ZInflater::ZInflater(ZSource source)
    : state_(new State{{}, {}, std::move(source), std::make_unique<char[]>(kZSourceBuffer)}) {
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
    if (zs.avail_in == 0 && state_->left.empty() && state_->source)
      state_->left = {state_->buffer.get(), state_->source(state_->buffer.get(), kZSourceBuffer)};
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
  return Inflated(filled);
}

std::size_t ZInflatePrefix(std::string_view bytes, char* out, std::size_t n) {
  // A fresh zlib state takes two allocations, its window 32 KiB; a project
  // reads the first bytes of every picture string, which may be millions.
  struct Stream {
    z_stream zs{};
    bool ok = inflateInit(&zs) == Z_OK;
    ~Stream() { inflateEnd(&zs); }
  };
  thread_local Stream stream;
  if (!stream.ok || inflateReset(&stream.zs) != Z_OK) return 0;
  z_stream& zs = stream.zs;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = PieceOf(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out);
  zs.avail_out = PieceOf(n);
  // Z_SYNC_FLUSH hands out what is inflated so far, and inflate stops once
  // the output is full.
  inflate(&zs, Z_SYNC_FLUSH);
  return Inflated(n - zs.avail_out);
}

ZInflated ZInflateInto(std::string_view bytes, char* out, std::size_t size) {
  // libdeflate inflates the same streams as zlib, several times faster,
  // when the whole output has its place; each thread keeps its state. It
  // hands out nothing of a stream that does not fill the place exactly,
  // which zlib then inflates as far as it goes.
  struct Free {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
  };
  thread_local const std::unique_ptr<libdeflate_decompressor, Free> inflater(libdeflate_alloc_decompressor());
  if (!inflater) throw std::bad_alloc();
  std::size_t taken = 0;
  if (libdeflate_zlib_decompress_ex(inflater.get(), bytes.data(), bytes.size(), out, size, &taken, nullptr) ==
      LIBDEFLATE_SUCCESS)
    return {Inflated(size), taken};
  return {ZInflatePrefix(bytes, out, size), 0};
}

namespace {

// What InflateInto makes of a stream.
enum class InflateStatus { Ok, Damaged, OverCap };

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

}  // namespace ORV
