#pragma once
// ContainerStream: the project container's bytes as they arrive from a
// source, field by field, so that the container is never in memory whole: a
// small window over the source for the fields, and longer strings read
// straight from the source into where they are kept.
//
// Invariants: every byte the source inflates is charged to the budget once:
// a string that is kept is charged, at its cost, before it is read
// (Prepay), and every other byte (Carried::Reading) as it arrives, a window
// at a time. So what a container is charged does not depend on where the
// window stood: its bytes, and what its kept strings cost beyond one a
// byte. As ByteReader, the first read past the end fails the stream for
// good, and that read and every later one yield zeros; so does a read that
// passes the budget, which also marks the stream over budget (an over-budget
// stream is always failed). window_[at_, end_) are the bytes pulled and not
// read yet; a field never needs more than half a window at once.
//
// Ownership: the source and the budget are the caller's and outlive the
// stream; the window is the stream's own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "projectfile/ProjectLimits.h"
#include "projectfile/ZCodec.h"

namespace ORV {

class ContainerStream {
 public:
  ContainerStream(const ZSource& source, DecodeBudget& budget) : source_(source), budget_(budget) {}
  ContainerStream(const ContainerStream&) = delete;
  ContainerStream& operator=(const ContainerStream&) = delete;

  std::uint8_t Get8() { return Need(1) ? static_cast<std::uint8_t>(window_[at_++]) : 0; }
  std::uint16_t Get16() {
    if (!Need(2)) return 0;
    const std::uint16_t lo = Get8();
    return static_cast<std::uint16_t>(lo | Get8() << 8);
  }
  std::uint32_t Get32() {
    if (!Need(4)) return 0;
    const std::uint32_t lo = Get16();
    return lo | static_cast<std::uint32_t>(Get16()) << 16;
  }
  int GetI32() { return static_cast<std::int32_t>(Get32()); }
  int GetI16() { return static_cast<std::int16_t>(Get16()); }
  // A PackedString of fewer bytes stores its length in one byte, a longer
  // one in five.
  static constexpr std::size_t kShortString = 127;
  static constexpr std::size_t PackedLengthBytes(std::size_t n) { return n < kShortString ? 1 : 5; }
  // A PackedString's length, read leniently as ByteReader does: after 0xFF
  // a 32-bit length whose top bit, which writers of the long form may set,
  // is dropped; a first byte below 0xFF is the length, even one a writer
  // stores in five bytes, which is charged as five, as a save will store it.
  std::size_t GetPackedLength() {
    const std::uint32_t first = Get8();
    if (first == 0xFF) return Get32() & 0x7FFFFFFFu;
    if (ok_ && !budget_.Take(PackedLengthBytes(first) - 1, Carried::Reading)) Refuse();
    return first;
  }
  // The next n bytes into to; false, and failed, when the source ends first.
  bool Read(char* to, std::size_t n);
  // Reads as many of the next bytes as equal those of expected, up to its
  // end, and answers how many: fewer only at the first byte that differs,
  // which is left unread, or where the source ends, which fails the stream.
  // Nothing is made to compare them but the window.
  std::size_t Match(std::string_view expected);
  // How many copies of pattern (at most half a window) follow, up to most;
  // they are read.
  std::size_t SkipCopies(std::string_view pattern, std::size_t most);
  // The next n bytes are to be kept and have been charged: those not in
  // the window yet are not charged again as they arrive. Answers how many
  // are in the window already, which were charged as read.
  std::size_t Prepay(std::size_t n) {
    const std::size_t early = Buffered(n);
    prepaid_ += n - early;
    return early;
  }
  // How many of the next n bytes are in the window already.
  std::size_t Buffered(std::size_t n) const { return n < end_ - at_ ? n : end_ - at_; }
  // Reads whatever the source still holds, keeping none of it.
  void Drain();
  // True when the body could still inflate to n bytes: a string claiming
  // more than that is damaged, whatever it would cost.
  bool MayHold(std::size_t n) const;
  bool Ok() const { return ok_; }
  bool OverBudget() const { return overBudget_; }
  void Fail() { ok_ = false; }
  // Fails the stream as over budget.
  void Refuse() {
    overBudget_ = true;
    Fail();
  }

 private:
  static constexpr std::size_t kWindow = std::size_t{64} << 10;
  // Up to n bytes from the source, charged as read: none once the budget
  // refuses them.
  std::size_t Pull(char* to, std::size_t n);
  // True when at least n bytes are in the window, refilled as far as the
  // source goes; fails the stream only when the budget refuses the bytes.
  bool Has(std::size_t n) { return end_ - at_ >= n || Refill(n); }
  bool Refill(std::size_t n);
  // At least n (at most half a window) bytes in the window.
  bool Need(std::size_t n) {
    if (ok_ && Has(n)) return true;
    return Fail(), false;
  }

  const ZSource& source_;
  DecodeBudget& budget_;
  std::unique_ptr<char[]> window_ = std::make_unique_for_overwrite<char[]>(kWindow);
  std::size_t at_ = 0, end_ = 0;
  std::size_t pulled_ = 0;   // from the source, in all
  std::size_t prepaid_ = 0;  // bytes still to arrive that were charged as kept
  bool ok_ = true;
  bool overBudget_ = false;
};

}  // namespace ORV
