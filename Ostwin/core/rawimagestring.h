#pragma once
// RawImageString: how the project file stores a picture, a sprite frame or a
// layer thumbnail: zlib of a 16-bit width, a 16-bit height and the pixels
// row by row from the top left as red, green, blue, alpha (straight alpha).
#include <QImage>

#include <cstddef>
#include <string>
#include <string_view>

#include "zcodec.h"

namespace ORV {

// An image wider or higher than 65535 cannot be encoded: it gives "".
std::string ImageToRawString(const QImage& image);
// True when raw, a whole RawImageString, holds image as it is now: its
// checksum matches the bytes ImageToRawString would compress (a different
// picture matching it only by a checksum collision).
bool RawStringMatches(std::string_view raw, const QImage& image);
// A null image unless the data inflates to exactly the header and the
// pixels it announces. With a budget, what inflates is taken from it.
QImage RawStringToImage(std::string_view raw, DecodeBudget* budget = nullptr);

// The bytes a RawImageString inflates to when it is whole, read from its
// header alone; 0 when the header does not inflate or announces no pixels,
// or when the string is too short ever to inflate that far.
std::size_t RawImageBytes(std::string_view raw);

}  // namespace ORV
