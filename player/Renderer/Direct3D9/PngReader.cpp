#include "PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "Log.h"
#include "MessageBox.h"

namespace {

constexpr png_uint_32 kMaxSide = 8192;

void DefaultSink(const std::string& text) { ShowMessageBox(text, "", false); }

PngMessageSink g_sink = DefaultSink;

void Show(const std::string& text) { g_sink(text); }

void PngError(png_structp png, png_const_charp message) {
  Show(std::string("Error reading PNG file:\n ") + message);
  png_longjmp(png, 1);
}

// libpng 1.6 warns about ordinary files (a known-incorrect sRGB profile, for
// one); such warnings do not stop the decode, so they go to the log.
void PngWarning(png_structp, png_const_charp message) { LogPrint("Warning reading PNG file:\n %s", message); }

png_voidp PngMalloc(png_structp, png_alloc_size_t size) { return std::malloc(size); }

void PngFree(png_structp, png_voidp memory) { std::free(memory); }

void PngReadData(png_structp png, png_bytep out, png_size_t length) {
  auto* cursor = static_cast<PngCursor*>(png_get_io_ptr(png));
  if (!cursor || !cursor->next) {
    Show("No stream?");
    png_error(png, "no data to read");
  }
  if (length > cursor->left) png_error(png, "Read Error: the PNG data ends early");
  std::memcpy(out, cursor->next, length);
  cursor->next += length;
  cursor->left -= length;
}

// Everything libpng reaches after the return point is set lives here, so a
// longjmp skips no destructor.
struct Decode {
  png_structp png = nullptr;
  png_infop info = nullptr;
  uint8_t* pixels = nullptr;
  png_bytep* rows = nullptr;
};

// Chooses the transformations and returns the bytes per pixel they give.
int SetTransformations(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (bitDepth < 8) png_set_packing(png);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  // Grey is widened to RGB so the picture has the layout callers count on.
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  const bool alpha =
      colorType == PNG_COLOR_TYPE_RGB_ALPHA || colorType == PNG_COLOR_TYPE_GRAY_ALPHA || hasTrns;
  return alpha ? 4 : 3;
}

bool Run(Decode& d, PngCursor* cursor, PngImage* image) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  // Nothing larger than the device's biggest texture can be shown; refusing
  // it here keeps a forged header from asking for gigabytes.
  png_set_user_limits(d.png, kMaxSide, kMaxSide);
  png_set_read_fn(d.png, cursor, PngReadData);
  png_set_sig_bytes(d.png, 8);
  png_read_info(d.png, d.info);
  const int bytesPerPixel = SetTransformations(d.png, d.info);
  png_read_update_info(d.png, d.info);
  const size_t width = png_get_image_width(d.png, d.info);
  const size_t height = png_get_image_height(d.png, d.info);
  const size_t rowBytes = png_get_rowbytes(d.png, d.info);
  if (rowBytes != width * size_t(bytesPerPixel)) {
    // Rows of another layout would not fit the buffer: no image.
    Show(bytesPerPixel == 3 ? "Error, our rowbytes are incorrect for this transform... (3)"
                            : "Error, our rowbytes are incorrect for this transform... (4)");
    return false;
  }
  d.pixels = static_cast<uint8_t*>(std::calloc(height, rowBytes));
  d.rows = static_cast<png_bytep*>(std::calloc(height, sizeof(png_bytep)));  // one entry per row
  if (!d.pixels || !d.rows) png_error(d.png, "Out of memory");
  for (size_t i = 0; i < height; ++i) d.rows[i] = d.pixels + i * rowBytes;
  png_read_image(d.png, d.rows);
  png_read_end(d.png, nullptr);
  image->bytesPerPixel = bytesPerPixel;
  image->width = int(width);
  image->height = int(height);
  return true;
}

}  // namespace

void PngImage::Free::operator()(uint8_t* p) const { std::free(p); }

void SetPngMessageSink(PngMessageSink sink) { g_sink = sink ? sink : DefaultSink; }

bool PngHeaderSize(const void* bytes, size_t size, uint32_t* width, uint32_t* height) {
  // Signature, then the first chunk: length, "IHDR", width and height big-endian.
  const auto* b = static_cast<const uint8_t*>(bytes);
  if (!b || size < 24 || png_sig_cmp(b, 0, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  *width = png_get_uint_32(b + 16);
  *height = png_get_uint_32(b + 20);
  return true;
}

std::optional<PngImage> readPNG(PngCursor* cursor) {
  std::optional<PngImage> result;
  uint8_t signature[8];
  if (!cursor || !cursor->next || cursor->left < 8 ||
      (std::memcpy(signature, cursor->next, 8), png_sig_cmp(signature, 0, 8) != 0)) {
    Show("readPNG: stream doesn't contain a PNG");
    if (cursor) *cursor = PngCursor{};
    return result;
  }
  cursor->next += 8;
  cursor->left -= 8;

  Decode d;
  d.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning, nullptr, PngMalloc,
                                   PngFree);
  if (d.png) d.info = png_create_info_struct(d.png);
  if (d.png && d.info) {
    PngImage image;
    if (Run(d, cursor, &image)) {
      image.pixels.reset(d.pixels);
      d.pixels = nullptr;
      result = std::move(image);
    }
  }
  png_destroy_read_struct(d.png ? &d.png : nullptr, d.info ? &d.info : nullptr, nullptr);
  std::free(d.pixels);
  std::free(d.rows);
  *cursor = PngCursor{};
  return result;
}
