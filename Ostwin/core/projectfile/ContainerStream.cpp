#include "projectfile/ContainerStream.h"

#include <algorithm>
#include <cstring>

namespace ORV {

namespace {

// How many of the n bytes at a and b are equal before the first that
// differs: memcmp over pieces narrowing down to the byte, which keeps a
// long comparison at memory speed.
std::size_t EqualPrefix(const char* a, const char* b, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t piece = std::size_t{1} << 12; piece > 0; piece /= 16)
    while (at < n && std::memcmp(a + at, b + at, std::min(piece, n - at)) == 0) at += std::min(piece, n - at);
  return at;
}

}  // namespace

bool ContainerStream::Read(char* to, std::size_t n) {
  if (!ok_) return false;
  const std::size_t early = std::min(n, end_ - at_);
  std::copy_n(window_.get() + at_, early, to);
  at_ += early;
  if (early == n) return true;
  // What is short of a window goes through the window, in fewer calls.
  if (n - early < kWindow / 2) return Need(n - early) && Read(to + early, n - early);
  for (std::size_t got = early; got < n;) {
    const std::size_t more = Pull(to + got, n - got);
    if (more == 0) return Fail(), false;
    got += more;
  }
  return true;
}

std::size_t ContainerStream::Match(std::string_view expected) {
  std::size_t same = 0;
  while (same < expected.size()) {
    if (!Need(1)) return same;
    const std::size_t n = std::min(end_ - at_, expected.size() - same);
    const std::size_t equal = EqualPrefix(window_.get() + at_, expected.data() + same, n);
    at_ += equal;
    same += equal;
    if (equal < n) break;
  }
  return same;
}

std::size_t ContainerStream::SkipCopies(std::string_view pattern, std::size_t most) {
  const std::size_t p = pattern.size();
  std::size_t copies = 0, stride = 1;
  while (copies < most && Has(p) && std::equal(pattern.begin(), pattern.end(), window_.get() + at_)) {
    // The copies after this one in a single comparison: bytes that
    // repeat themselves one pattern further on. The stride doubles while
    // it holds, so that a long run takes few comparisons and a short one
    // no long comparison.
    std::size_t k = std::min({stride, most - copies, (end_ - at_) / p});
    while (k > 1 && std::memcmp(window_.get() + at_ + p, window_.get() + at_, (k - 1) * p) != 0) k /= 2;
    stride = k == stride ? stride * 2 : 1;
    at_ += k * p;
    copies += k;
  }
  return copies;
}

void ContainerStream::Drain() {
  at_ = end_;
  while (ok_ && Pull(window_.get(), kWindow) > 0) {
  }
}

bool ContainerStream::MayHold(std::size_t n) const {
  const std::size_t most = MostInflatedFrom(budget_.Body()), read = pulled_ - (end_ - at_);
  return read <= most && n <= most - read;
}

std::size_t ContainerStream::Pull(char* to, std::size_t n) {
  const std::size_t got = source_(to, n);
  pulled_ += got;
  const std::size_t paid = std::min(got, prepaid_);
  prepaid_ -= paid;
  if (!budget_.Take(got - paid, Carried::Reading)) return Refuse(), 0;
  return got;
}

bool ContainerStream::Refill(std::size_t n) {
  if (!ok_) return false;
  std::copy(window_.get() + at_, window_.get() + end_, window_.get());
  end_ -= at_;
  at_ = 0;
  while (end_ < n) {
    const std::size_t more = Pull(window_.get() + end_, kWindow - end_);
    if (more == 0) return false;
    end_ += more;
  }
  return true;
}

}  // namespace ORV
