#pragma once
// RawImageString: how the project file stores a picture, a sprite frame or a
// layer thumbnail: zlib of a 16-bit width, a 16-bit height and the pixels
// row by row from the top left as red, green, blue, alpha (straight alpha).
#include <QImage>

#include <cstddef>
#include <string>
#include <string_view>

#include "projectfile/BlockMemory.h"

namespace ORV {

// An image wider or higher than 65535 cannot be encoded: it gives "".
std::string ImageToRawString(const QImage& image);
// True when raw, a whole RawImageString, holds image as it is now: its
// checksum matches the bytes ImageToRawString would compress (a different
// picture matching it only by a checksum collision).
bool RawStringMatches(std::string_view raw, const QImage& image);
// The width and height a RawImageString claims, read from its header
// alone: an empty size when the header does not inflate, when the reader
// never decodes a picture that large (PictureAdmitted), or when the string
// is too short ever to inflate that far.
QSize RawImageSize(std::string_view raw);
// The picture of the size the string claims (RawImageSize), its pixels as
// far as the stream holds them: a stream that goes on past its claim gives
// the claim's picture (the rest is never inflated), and one that ends early
// or is damaged leaves the rest of the picture zero. A null image when the
// string claims no picture the reader decodes. The pixels lie in memory.
// With wholeStream: set to the bytes the zlib stream takes at the start of
// raw when it inflates to exactly the claim and ends there whole, checksum
// and all; 0 otherwise. Bytes after that end are no part of the picture.
QImage RawStringToImage(std::string_view raw, BlockMemory& memory, std::size_t* wholeStream = nullptr);

}  // namespace ORV
