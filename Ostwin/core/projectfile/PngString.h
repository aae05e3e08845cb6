#pragma once
// PNG strings: the bytes of a 32-bit RGBA PNG file, as the game data file and
// "default.bin" carry images.
#include <QImage>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

std::string ImageToPng(const QImage& image);
// A null image when the bytes are no readable PNG (or an absurdly large one);
// otherwise straight RGBA8888.
QImage PngToImage(std::string_view png);

// Encodes the strip that PackFramesToStrip makes of the frames row by row
// from the frames themselves, without making the strip, handing the bytes to
// `out` piece by piece as they come: a PNG of that strip's pixels, 8-bit
// RGBA, written for speed rather than size, for a strip of any width a PNG
// holds (ImageToPng stops at a million pixels). Holds one row of the strip
// at a time, besides the compressor's fixed state and one chunk of its
// output; a frame of another format than RGBA8888 is converted a row at a
// time. Empty on success; otherwise why not (no frames, a null first frame,
// a strip no PNG holds, out of memory), and `out` may have had part of it.
using PngBytesOut = std::function<void(std::string_view)>;
std::string FramesToPngStrip(const std::vector<QImage>& frames, const PngBytesOut& out);

}  // namespace ORV
