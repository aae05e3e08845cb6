#pragma once
// zlib in the standard format (header and checksum, default settings), as the
// project file, RawImageString and "default.bin" use it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ORV {

// No single inflate may produce more than this; a project whose container or
// image would need more is refused rather than exhausting memory.
inline constexpr std::size_t kInflateCap = std::size_t{512} << 20;

std::string ZCompress(std::string_view bytes);
// The whole decompressed stream, or empty when the bytes are not one complete
// zlib stream or would inflate to more than cap bytes. The output grows with
// what actually inflates, never with what a header claims.
std::optional<std::string> ZInflate(std::string_view bytes, std::size_t cap = kInflateCap);

}  // namespace ORV
