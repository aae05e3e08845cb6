#pragma once
// The frame around the bytes of "config.cfg": the tag "data", the payload,
// the tag "end" with a zero byte, then an unsigned 32-bit count of the bytes
// from the start of the first tag to the end of the second (8 + payload
// size). Writer and reader share the tags and the count rule here.
#include <optional>
#include <string>
#include <string_view>

namespace ORV {

// The whole file for a payload; empty when the payload is too long for the
// 32-bit count.
std::string FrameConfig(std::string_view payload);
// The payload of a whole file: nothing unless both tags are in place and the
// count equals the bytes that the frame spans, with nothing after it. The
// view points into `file`.
std::optional<std::string_view> UnframeConfig(std::string_view file);

}  // namespace ORV
