#pragma once
// PNG strings: the bytes of a 32-bit RGBA PNG file, as the game data file and
// "default.bin" carry images.
#include <QImage>

#include <string>
#include <string_view>

namespace ORV {

std::string ImageToPng(const QImage& image);
// A null image when the bytes are no readable PNG (or an absurdly large one);
// otherwise straight RGBA8888.
QImage PngToImage(std::string_view png);

}  // namespace ORV
