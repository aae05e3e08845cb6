#pragma once
// Small pixel helpers that the project model and the editors share. Images
// are straight RGBA8888 (see Records.h).
#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

// The image in Format_RGBA8888 (straight alpha); a null image stays null.
QImage ToEditorImage(const QImage& image);
// A w x h image with every channel of every pixel 0.
QImage TransparentImage(int w, int h);

// The frames side by side in frame order, each in a cell of frame 0's size
// (frame i at x = i * width of frame 0). A frame of another size is clipped
// or padded with transparency within its cell, so the strip never
// overflows. No frames: a null image.
QImage PackFramesToStrip(const std::vector<QImage>& frames);
// Nearest-neighbour scaling to cx x cy; the image itself when the size is
// unchanged; a null image for a null source, a size below 1 or an image that
// cannot be allocated. Allocates cx x cy pixels: callers bound the size by
// what is shown, or draw a part with ResizeNearestPart.
QImage ResizeNearest(const QImage& image, int cx, int cy);
// The part `part` of the image scaled to cx x cy by nearest neighbour, part
// clipped to (0, 0, cx, cy): pixel (i, j) of the result is pixel
// (part.x + i, part.y + j) of the whole scaled image. Allocates only the
// clipped part; a null image when it is empty or cannot be allocated.
QImage ResizeNearestPart(const QImage& image, int cx, int cy, const QRect& part);
// Copies a w x h block of RGBA pixels so that source pixel (i, j) lands at
// (x + i, y + j) of the destination, whose rows are dstWidth pixels long;
// the destination holds dstWidth x dstHeight pixels and the block is
// clipped to it.
void BlitImage(std::uint32_t* dst, int dstWidth, int dstHeight, const std::uint32_t* src, int x, int y, int w,
               int h);
// True when the pixel has alpha 255; false outside the image.
bool IsOpaqueAt(const QImage& image, int x, int y);

// The file name without folder ('/' or '\') and without its last extension.
std::string FileTitle(std::string_view path);

}  // namespace ORV
