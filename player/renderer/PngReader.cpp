#include "PngReader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "GameDataFormat.h"
#include "base/Log.h"
#include "platform/sdl/MessageBox.h"
#include "device/Types.h"

using orv::d3d9::kMaxTextureSize;

namespace {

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

// A header with a side past the limit of its decode is refused before
// anything is allocated for a row: libpng's own default for a picture, the
// widest strip a sprite can have for a strip.
constexpr png_uint_32 kMaxPictureSide = 1000000;
constexpr png_uint_32 kMaxStripSide = png_uint_32(orv::contract::kStripSide);
static_assert(orv::contract::kStripSide <= PNG_UINT_31_MAX);

// Chooses the transformations; gives the bytes per pixel they produce and
// the number of interlace passes.
int SetTransformations(png_structp png, png_infop info, int* passes) {
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (bitDepth < 8) png_set_packing(png);
  *passes = png_set_interlace_handling(png);
  // Grey is widened to RGB so the picture has the layout callers count on.
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  const bool alpha =
      colorType == PNG_COLOR_TYPE_RGB_ALPHA || colorType == PNG_COLOR_TYPE_GRAY_ALPHA || hasTrns;
  return alpha ? 4 : 3;
}

// Decodes every row of every pass into one scratch row: proves the data
// decodes without keeping the picture.
void CheckRows(Decode& d, size_t rowBytes, size_t height, int passes) {
  d.pixels = static_cast<uint8_t*>(std::malloc(rowBytes));
  if (!d.pixels) png_error(d.png, "Out of memory");
  for (int pass = 0; pass < passes; ++pass)
    for (size_t y = 0; y < height; ++y) png_read_row(d.png, d.pixels, nullptr);
}

// Rows of a plain image one at a time into a buffer that grows with what was
// decoded, so a header that promises more than the data holds costs nothing.
void KeepRows(Decode& d, size_t rowBytes, size_t height) {
  size_t capacity = 0;
  for (size_t y = 0; y < height; ++y) {
    if (y == capacity) {
      capacity = std::min(height, std::max<size_t>(64, capacity * 2));
      auto* grown = static_cast<uint8_t*>(std::realloc(d.pixels, capacity * rowBytes));
      if (!grown) png_error(d.png, "Out of memory");
      d.pixels = grown;
    }
    png_read_row(d.png, d.pixels + y * rowBytes, nullptr);
  }
}

// Interlaced rows arrive in passes over the whole picture; it is allocated
// only once a first decode has shown the data to be complete.
void KeepInterlacedRows(Decode& d, size_t rowBytes, size_t height) {
  d.pixels = static_cast<uint8_t*>(std::calloc(height, rowBytes));
  d.rows = static_cast<png_bytep*>(std::calloc(height, sizeof(png_bytep)));
  if (!d.pixels || !d.rows) png_error(d.png, "Out of memory");
  for (size_t i = 0; i < height; ++i) d.rows[i] = d.pixels + i * rowBytes;
  png_read_image(d.png, d.rows);
}

enum class Outcome { Failed, Image, Checked, TooLarge };

// What a decode admits: sides past `headerSide` are no PNG it reads, sides
// past `maxSide` (or more pixels than a texture) too large.
struct Limits {
  png_uint_32 headerSide;
  int maxSide;
};

// One decode of the data at the cursor. `keep` false only checks the rows.
Outcome Run(Decode& d, PngCursor* cursor, bool keep, Limits limits, PngImage* image) {
  if (setjmp(png_jmpbuf(d.png))) return Outcome::Failed;
  png_set_user_limits(d.png, limits.headerSide, limits.headerSide);
  png_set_read_fn(d.png, cursor, PngReadData);
  png_set_sig_bytes(d.png, 8);
  png_read_info(d.png, d.info);
  int passes = 1;
  const int bytesPerPixel = SetTransformations(d.png, d.info, &passes);
  png_read_update_info(d.png, d.info);
  const size_t width = png_get_image_width(d.png, d.info);
  const size_t height = png_get_image_height(d.png, d.info);
  const size_t rowBytes = png_get_rowbytes(d.png, d.info);
  if (rowBytes != width * size_t(bytesPerPixel)) {
    // Rows of another layout would not fit the buffer: no image.
    Show(bytesPerPixel == 3 ? "Error, our rowbytes are incorrect for this transform... (3)"
                            : "Error, our rowbytes are incorrect for this transform... (4)");
    return Outcome::Failed;
  }
  const bool tooLarge = width > size_t(limits.maxSide) || height > size_t(limits.maxSide) ||
                        width * height > size_t(kMaxTextureSize) * size_t(kMaxTextureSize);
  if (tooLarge || !keep)
    CheckRows(d, rowBytes, height, passes);
  else if (passes == 1)
    KeepRows(d, rowBytes, height);
  else
    KeepInterlacedRows(d, rowBytes, height);
  png_read_end(d.png, nullptr);
  image->bytesPerPixel = bytesPerPixel;
  image->width = int(width);
  image->height = int(height);
  return tooLarge ? Outcome::TooLarge : keep ? Outcome::Image : Outcome::Checked;
}

Outcome DecodeOnce(PngCursor* cursor, bool keep, Limits limits, PngImage* image) {
  Decode d;
  Outcome outcome = Outcome::Failed;
  d.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning, nullptr, PngMalloc,
                                   PngFree);
  if (d.png) d.info = png_create_info_struct(d.png);
  if (d.png && d.info) outcome = Run(d, cursor, keep, limits, image);
  if (outcome == Outcome::Image) {
    image->pixels.reset(d.pixels);
    d.pixels = nullptr;
  }
  png_destroy_read_struct(d.png ? &d.png : nullptr, d.info ? &d.info : nullptr, nullptr);
  std::free(d.pixels);
  std::free(d.rows);
  return outcome;
}

bool IsInterlaced(const PngCursor& cursor) {
  // The interlace method is the last byte of IHDR's data, right after the
  // signature (already consumed), the chunk's length and type, and 12 bytes.
  return cursor.left > 20 && cursor.next[20] != 0;
}

}  // namespace

void PngImage::Free::operator()(uint8_t* p) const { std::free(p); }

void SetPngMessageSink(PngMessageSink sink) { g_sink = sink ? sink : DefaultSink; }

namespace {

std::optional<PngImage> ReadLimited(PngCursor* cursor, bool* tooLarge, Limits limits) {
  std::optional<PngImage> result;
  if (tooLarge) *tooLarge = false;
  uint8_t signature[8];
  if (!cursor || !cursor->next || cursor->left < 8 ||
      (std::memcpy(signature, cursor->next, 8), png_sig_cmp(signature, 0, 8) != 0)) {
    Show("readPNG: stream doesn't contain a PNG");
    if (cursor) *cursor = PngCursor{};
    return result;
  }
  cursor->next += 8;
  cursor->left -= 8;

  PngImage image;
  const PngCursor start = *cursor;
  Outcome outcome = Outcome::Checked;
  if (IsInterlaced(start)) outcome = DecodeOnce(cursor, false, limits, &image);
  if (outcome == Outcome::Checked) {
    *cursor = start;
    outcome = DecodeOnce(cursor, true, limits, &image);
  }
  if (outcome == Outcome::Image) result = std::move(image);
  if (outcome == Outcome::TooLarge) {
    if (tooLarge)
      *tooLarge = true;
    else
      Show("Error reading PNG file:\n Image is larger than any texture");
  }
  *cursor = PngCursor{};
  return result;
}

}  // namespace

std::optional<PngImage> readPNG(PngCursor* cursor, bool* tooLarge) {
  return ReadLimited(cursor, tooLarge, {kMaxPictureSide, kMaxTextureSize});
}

std::optional<PngImage> readPNGStrip(PngCursor* cursor, bool* tooLarge) {
  return ReadLimited(cursor, tooLarge, {kMaxStripSide, int(kMaxStripSide)});
}
