#pragma once
// zlib in the standard format (header and checksum, default settings), as the
// project file, RawImageString and "default.bin" use it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

// No picture of a project file may inflate to more than this, nor anything
// read whole (ZInflate's default): more is refused rather than exhausting
// memory.
inline constexpr std::size_t kInflateCap = std::size_t{512} << 20;

// The most that n bytes of a zlib stream can inflate to: deflate codes at
// best 258 bytes in two bits, and the stream's header and checksum code
// nothing.
constexpr std::size_t MostInflatedFrom(std::size_t n) {
  return n > SIZE_MAX / 1040 ? SIZE_MAX : n * 1032 + 1032;
}

// The zlib stream of the bytes; "" when zlib fails. Safe on any thread.
std::string ZCompress(std::string_view bytes);
// ZCompress of the n pieces piece(0), piece(1), ... joined, which are never
// joined: each is deflated as it is handed out, into output that grows as
// it is written. Beside the pieces and the output, a call keeps only what
// the thread keeps for its next call: its deflate state (a fresh one is a
// quarter of a megabyte) and the memory that an output of up to 4 MiB
// gathers in before it is copied out at its size. Safe on any thread.
std::string ZCompressPieces(std::size_t n, const std::function<std::string_view(std::size_t)>& piece);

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
// joined bytes but with the stored pieces kept as they are (any inflater
// reads it as it reads ZCompress's streams), as slices to be written one
// after another, so that the stored pieces are never copied: each is a run
// of slices of its own bytes, behind the headers of its blocks; the rest is
// compressed into strings the stream owns. The pieces' bytes must outlive
// it. No slices when zlib failed.
class ZPiecesStream {
 public:
  explicit ZPiecesStream(const std::vector<ZPiece>& pieces);
  const std::vector<std::string_view>& Slices() const { return slices_; }
  std::size_t Size() const { return size_; }

 private:
  void Emit(std::string bytes);

  std::deque<std::string> own_;
  std::vector<std::string_view> slices_;
  std::size_t size_ = 0;
};

// What inflating a zlib stream into a place of known size gave.
struct ZInflated {
  std::size_t bytes = 0;  // filled at the start of the place
  // The bytes the stream takes at the start of the input when it inflated
  // to exactly the place's size and ended there whole, checksum and all;
  // 0 otherwise.
  std::size_t wholeStream = 0;
};
// Inflates the zlib stream at the start of bytes into the size bytes at
// out, no further: a stream that holds more is not inflated beyond them,
// and one that ends early or is damaged fills what it holds. Bytes after
// the stream's end are never read. Safe on any thread.
ZInflated ZInflateInto(std::string_view bytes, char* out, std::size_t size);
// The whole decompressed stream, or empty when the bytes are not one complete
// zlib stream or would inflate to more than cap bytes. The output grows with
// what actually inflates, never with what a header claims.
std::optional<std::string> ZInflate(std::string_view bytes, std::size_t cap = kInflateCap);

// The first bytes a zlib stream inflates to, up to n at out: how many, fewer
// only when the stream ends or is damaged before. Nothing beyond is
// inflated; each thread keeps its zlib state for the next call.
std::size_t ZInflatePrefix(std::string_view bytes, char* out, std::size_t n);

// Every byte inflated by the process so far, by any of the inflaters here,
// on every thread: what a piece of work inflated, counted the same however
// loaded the machine is.
std::uint64_t ZInflatedBytes();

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

}  // namespace ORV
