/*
 * Wraps a payload in the "data" tag, the "end\0" tag and a little-endian-written 32-bit count, and
 * checks that shape when reading it back. Reading takes the payload's length from the file's
 * length, and uses the count only as a check.
 */
#include "ConfigFraming.h"

#include <cstdint>
#include <limits>

#include "bytestream.h"

namespace ORV {
namespace {

constexpr std::string_view kStartTag("data", 4);
constexpr std::string_view kEndTag("end\0", 4);
// The tags around the payload; the count field follows them.
constexpr std::size_t kTagBytes = kStartTag.size() + kEndTag.size();
constexpr std::size_t kCountBytes = 4;

}  // namespace

std::string FrameConfig(std::string_view payload) {
  // The count holds the 8 tag bytes plus the payload, so a longer payload cannot be counted. The
  // empty result can never be a frame, since every frame has at least 12 bytes.
  if (payload.size() > std::numeric_limits<std::uint32_t>::max() - kTagBytes) return {};
  GUI_EX::ByteWriter w;
  w.PutRaw(kStartTag);
  w.PutRaw(payload);
  w.PutRaw(kEndTag);
  w.Put32(static_cast<std::uint32_t>(kTagBytes + payload.size()));
  return w.Take();
}

std::optional<std::string_view> UnframeConfig(std::string_view file) {
  if (file.size() < kTagBytes + kCountBytes) return std::nullopt;
  // For example, a 15-byte file gives a payload of 15 - 8 - 4 = 3 bytes, and the count must then
  // be 11.
  const std::size_t payloadSize = file.size() - kTagBytes - kCountBytes;
  GUI_EX::ByteReader r(file);
  const bool startOk = r.GetRaw(kStartTag.size()) == kStartTag;
  const std::string_view payload = r.GetRaw(payloadSize);
  const bool endOk = r.GetRaw(kEndTag.size()) == kEndTag;
  const std::uint32_t count = r.Get32();
  // The reads above run even after a failure, and their outcomes are tested together here.
  if (!r.Ok() || !startOk || !endOk || count != kTagBytes + payloadSize) return std::nullopt;
  return payload;
}

}  // namespace ORV
