#pragma once
// zlib in the standard format (header and checksum, default settings), as the
// project file, RawImageString and "default.bin" use it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

// No single inflate may produce more than this; a project whose container or
// image would need more is refused rather than exhausting memory.
inline constexpr std::size_t kInflateCap = std::size_t{512} << 20;

// The most that n bytes of a zlib stream can inflate to: deflate codes at
// best 258 bytes in two bits, and the stream's header and checksum code
// nothing.
constexpr std::size_t MostInflatedFrom(std::size_t n) {
  return n > SIZE_MAX / 1040 ? SIZE_MAX : n * 1032 + 1032;
}

// The zlib stream of the bytes; "" when zlib fails. Safe on any thread.
std::string ZCompress(std::string_view bytes);
// Buffers up to this size, for the bytes to compress and for what they
// compress to, are kept by each thread that compresses (a picture of
// 1024 x 1024 fits), so that a save of many pictures reuses memory already
// touched instead of taking fresh pages for every one.
inline constexpr std::size_t kZKeptBufferBytes = std::size_t{4} << 20;

// The checksum (adler32) that a zlib stream of some bytes ends with, taken
// piece by piece: start from kZChecksumStart and feed the pieces in order.
inline constexpr std::uint32_t kZChecksumStart = 1;
std::uint32_t ZChecksum(std::uint32_t running, std::string_view bytes);
// The checksum a whole zlib stream ends with, read from its last four
// bytes; none when the bytes are too short to be a stream.
std::optional<std::uint32_t> ZStreamChecksum(std::string_view stream);

// s.resize(n), but a buffer of many megabytes is backed by huge pages where
// the system offers them: filling it then takes a few hundred page faults
// instead of tens of thousands, which on a virtual machine cost more than
// the copying itself.
void ResizeLarge(std::string& s, std::size_t n);

// Part of the bytes to compress; stored: kept as they are instead of
// deflated, for parts that are zlib streams already, which deflating again
// costs time and gains next to nothing.
struct ZPiece {
  std::string_view bytes;
  bool stored = false;
  // ZChecksum(kZChecksumStart, bytes) when the caller has it already (it
  // was worked out on another thread); none to have it worked out here.
  std::optional<std::uint32_t> checksum{};
};
// One zlib stream of the pieces joined in order, as ZCompress makes of the
// joined bytes but with the stored pieces kept as they are. Any inflater
// reads it as it reads ZCompress's streams.
std::string ZCompressPieces(const std::vector<ZPiece>& pieces);

// The same stream as slices to be written one after another, so that the
// stored pieces are never copied: each is a run of slices of its own bytes,
// behind the headers of its blocks; the rest is compressed into strings the
// stream owns. The pieces' bytes must outlive it. No slices when zlib
// failed.
class ZPiecesStream {
 public:
  explicit ZPiecesStream(const std::vector<ZPiece>& pieces);
  const std::vector<std::string_view>& Slices() const { return slices_; }
  std::size_t Size() const { return size_; }
  std::string Join() const;

 private:
  void Emit(std::string bytes);

  std::deque<std::string> own_;
  std::vector<std::string_view> slices_;
  std::size_t size_ = 0;
};

enum class InflateStatus { Ok, Damaged, OverCap };
// Inflates one whole zlib stream, handing each piece of output to `sink` in
// order, without keeping any of it; OverCap as soon as the output would pass
// cap (the sink has then seen at most cap bytes).
InflateStatus ZInflateEach(std::string_view bytes, std::size_t cap,
                           const std::function<void(std::string_view)>& sink);
// Inflates one whole zlib stream into the size bytes at out, which it must
// fill exactly: OverCap when it would inflate to more (what lies at out is
// then unspecified), Damaged when to less or when it is damaged.
InflateStatus ZInflateExactly(std::string_view bytes, char* out, std::size_t size);
// The whole decompressed stream, or empty when the bytes are not one complete
// zlib stream or would inflate to more than cap bytes. The output grows with
// what actually inflates, never with what a header claims.
std::optional<std::string> ZInflate(std::string_view bytes, std::size_t cap = kInflateCap);

// Where the bytes of a zlib stream come from, piece by piece: fills up to n
// bytes at `to` and answers how many, 0 once there are no more.
using ZSource = std::function<std::size_t(char* to, std::size_t n)>;

// Inflates one zlib stream into buffers the caller supplies, piece by piece.
// Owns its zlib state; the input bytes must outlive it.
class ZInflater {
 public:
  explicit ZInflater(std::string_view bytes);
  // Pulls the stream from source as it goes, through a buffer of its own,
  // so that the stream is never in memory whole.
  explicit ZInflater(ZSource source);
  ~ZInflater();
  ZInflater(const ZInflater&) = delete;
  ZInflater& operator=(const ZInflater&) = delete;

  // Fills up to n bytes of out; the number filled, which is below n only
  // when the stream ended or is damaged.
  std::size_t Read(char* out, std::size_t n);
  // True once the whole stream, checksum included, has been read.
  bool Ended() const { return ended_; }
  // False once the stream proved damaged.
  bool Ok() const { return ok_; }

 private:
  struct State;
  State* state_;
  bool ended_ = false;
  bool ok_ = true;
};

// What one load of a file may keep in memory in all: the larger of the
// file's size times kExpansion and kAllowance.
//
// kExpansion: one layer of zlib expands data at most about 1032 times, and
// a sprite frame that is one string repeated from the frame before takes
// less than a thirtieth of a byte of file but its image's place in the
// frames' list (32 bytes) and its pixels: a sprite of a million 1 x 1
// frames keeps about 1500 times its file. Twice one layer's expansion
// admits that; far more takes zlib inside zlib, upscaling or frames that
// are nothing (33,000 times), which no real project needs.
//
// kAllowance: a picture that is blank or of one colour deflates about a
// thousand times, and a picture string under 1 KiB is deflated a second
// time with the rest of the body, so an ordinary project's file can be far
// smaller than a 2,048th of its pixels (34 blank 500 x 500 frames make a
// file of 250 bytes). Whatever its pictures hold, any file may therefore
// keep 1.5 GiB: 1 GiB of pixels and half as much again for what the
// reader keeps beside them (the strings, the frames' lists, frames fitted
// to their sprite's size). It is also the most a small crafted file can
// make an open keep, which with what the resource pane's rows keep beside
// it (bounded per page) stays within what an 8 GB machine gives one
// program; the reader judges what the pictures claim before it makes any.
class DecodeBudget {
 public:
  static constexpr std::size_t kExpansion = 2048;
  static constexpr std::size_t kAllowance = std::size_t{3} << 29;  // 1.5 GiB

  explicit DecodeBudget(std::size_t fileSize)
      : left_(fileSize > SIZE_MAX / kExpansion ? SIZE_MAX : std::max(kAllowance, fileSize * kExpansion)) {}

  std::size_t Left() const { return left_; }
  // Takes bytes from what is left; false, and spent for good, when they do
  // not fit.
  bool Take(std::size_t bytes) {
    if (bytes > left_) exceeded_ = true;
    left_ = exceeded_ ? 0 : left_ - bytes;
    return !exceeded_;
  }
  // Gives back bytes taken for a decode that then produced nothing; a spent
  // budget stays spent.
  void GiveBack(std::size_t bytes) {
    if (!exceeded_) left_ += bytes;
  }
  bool Exceeded() const { return exceeded_; }

 private:
  std::size_t left_;
  bool exceeded_ = false;
};

}  // namespace ORV
