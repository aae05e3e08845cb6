#include "projectfile/PngString.h"

#include <png.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "model/ImageHelpers.h"

namespace ORV {

namespace {
// Decoding refuses anything whose pixels would need more than this.
constexpr int kPngAllocationLimitMiB = 256;
}  // namespace

std::string ImageToPng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(ToEditorImage(image))) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage PngToImage(std::string_view png) {
  QByteArray bytes = QByteArray::fromRawData(png.data(), static_cast<qsizetype>(png.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  // Only the PNG reader: left to guess, it first asks every installed image
  // plugin, loading each and its libraries (the editor's start reads the
  // default images this way).
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(kPngAllocationLimitMiB);
  QImage img;
  if (!reader.read(&img)) return {};
  return ToEditorImage(img);
}

namespace {

// What libpng's callbacks reach. Everything with a destructor lives outside
// the function that sets the return point, so a longjmp skips none.
struct StripEncode {
  const std::vector<QImage>* frames = nullptr;  // each null or RGBA8888
  const PngBytesOut* out = nullptr;
  std::uint8_t* row = nullptr;  // one row of the strip
  bool cellsFilled = false;     // every frame fills its whole cell
  char why[128] = {};           // libpng's error, kept without allocating
};

void StripError(png_structp png, png_const_charp message) {
  auto* encode = static_cast<StripEncode*>(png_get_error_ptr(png));
  std::snprintf(encode->why, sizeof encode->why, "%s", message);
  png_longjmp(png, 1);
}

// Warnings change nothing written.
void StripWarning(png_structp, png_const_charp) {}

void StripWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* encode = static_cast<StripEncode*>(png_get_io_ptr(png));
  bool written = true;
  try {
    (*encode->out)(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (const std::bad_alloc&) {
    written = false;  // no exception may cross libpng
  }
  if (!written) png_error(png, "Out of memory");
}

void StripFlush(png_structp) {}

// Row y of the strip: each frame's row y clipped to its cell, transparent
// where the frame does not reach.
void FillRow(const StripEncode& encode, int width, int y) {
  const auto& frames = *encode.frames;
  const std::size_t cell = std::size_t(width) * 4;
  if (!encode.cellsFilled) std::memset(encode.row, 0, cell * frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const QImage& f = frames[i];
    if (f.isNull() || y >= f.height()) continue;
    std::memcpy(encode.row + i * cell, f.constScanLine(y), std::size_t(std::min(width, f.width())) * 4);
  }
}

// The strip goes only to the player through the run folder, so it is
// written fast rather than small: one filter (each pixel less the one to its
// left) and zlib's fastest level. On 64 MiB of pixels that takes 0.4 s
// blank, 1.4 s like a photograph and 2.6 s of noise, where libpng's choice
// of filter for every row and the default level take 2, 20 and 6 s, for a
// file at most a third larger but blank (0.3 MiB against 0.06).
bool Encode(png_structp png, png_infop info, StripEncode& encode, png_uint_32 width, int height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_write_fn(png, &encode, StripWrite, StripFlush);
  png_set_IHDR(png, info, width, png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  const int cellWidth = int(width / encode.frames->size());
  for (int y = 0; y < height; ++y) {
    FillRow(encode, cellWidth, y);
    png_write_row(png, encode.row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string FramesToPngStrip(const std::vector<QImage>& frames, const PngBytesOut& out) {
  if (frames.empty() || frames[0].isNull()) return "no frames to write";
  const int w = frames[0].width(), h = frames[0].height();
  const std::uint64_t width = std::uint64_t(w) * frames.size();
  if (width > PNG_UINT_31_MAX) return "the strip is wider than a PNG";
  // Frames of another format are converted once; the others are used as they are.
  std::vector<QImage> rgba(frames.size());
  bool cellsFilled = true;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    rgba[i] = ToEditorImage(frames[i]);
    if (rgba[i].isNull() && !frames[i].isNull()) return "a frame cannot be converted";
    cellsFilled = cellsFilled && rgba[i].width() >= w && rgba[i].height() >= h;
  }
  std::vector<std::uint8_t> row;
  try {
    row.resize(std::size_t(width) * 4);
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  }
  StripEncode encode{&rgba, &out, row.data(), cellsFilled};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encode, StripError, StripWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool done = info && Encode(png, info, encode, png_uint_32(width), h);
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (done) return {};
  return encode.why[0] ? encode.why : "Out of memory";
}

}  // namespace ORV
