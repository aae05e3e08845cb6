#pragma once
// zlib in the standard format (header and checksum, default settings), as the
// project file, RawImageString and "default.bin" use it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ORV {

// No single inflate may produce more than this; a project whose container or
// image would need more is refused rather than exhausting memory.
inline constexpr std::size_t kInflateCap = std::size_t{512} << 20;

std::string ZCompress(std::string_view bytes);

enum class InflateStatus { Ok, Damaged, OverCap };
// Inflates one whole zlib stream, handing each piece of output to `sink` in
// order, without keeping any of it; OverCap as soon as the output would pass
// cap (the sink has then seen at most cap bytes).
InflateStatus ZInflateEach(std::string_view bytes, std::size_t cap,
                           const std::function<void(std::string_view)>& sink);
// The whole decompressed stream, or empty when the bytes are not one complete
// zlib stream or would inflate to more than cap bytes. The output grows with
// what actually inflates, never with what a header claims.
std::optional<std::string> ZInflate(std::string_view bytes, std::size_t cap = kInflateCap);

// What one load of a file may decode in all. One layer of zlib expands data
// at most about 1032 times; more than that over a whole load takes zlib
// inside zlib or upscaling, which no real project needs, so a file may
// decode 1100 times its own size, and never less than a small floor that
// any small project with large flat pictures stays under.
class DecodeBudget {
 public:
  static constexpr std::size_t kExpansion = 1100;
  static constexpr std::size_t kFloor = std::size_t{32} << 20;

  explicit DecodeBudget(std::size_t fileSize)
      : left_(fileSize > SIZE_MAX / kExpansion ? SIZE_MAX : std::max(kFloor, fileSize * kExpansion)) {}

  std::size_t Left() const { return left_; }
  // Takes bytes from what is left; false, and spent for good, when they do
  // not fit.
  bool Take(std::size_t bytes) {
    if (bytes > left_) exceeded_ = true;
    left_ = exceeded_ ? 0 : left_ - bytes;
    return !exceeded_;
  }
  bool Exceeded() const { return exceeded_; }

 private:
  std::size_t left_;
  bool exceeded_ = false;
};

// ZInflate within the budget, taking what it produced; a stream that would
// produce more than is left gives none and spends the budget.
std::optional<std::string> ZInflate(std::string_view bytes, DecodeBudget& budget);

}  // namespace ORV
