// PNG decoding for the renderer's textures: a thin layer over libpng that
// reads from memory through the player's own hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Where the next unread byte is and how many are left. The read hook never
// reads past `left`; running out is a libpng error (no image).
struct PngCursor {
  const uint8_t* next = nullptr;
  size_t left = 0;
};

// A decoded picture: rows from the top, each `width * bytesPerPixel` bytes,
// red, green, blue[, alpha]. Grey images come out as RGB(A) too.
struct PngImage {
  struct Free {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t[], Free> pixels;
  int bytesPerPixel = 0;  // 3 or 4
  int width = 0;
  int height = 0;
};

// Decodes the PNG at the cursor; none when the bytes are not a complete,
// decodable PNG. Memory grows with the rows actually decoded, never with the
// size a header declares. A picture wider or taller than any texture is
// decoded row by row without being kept and gives none: with `tooLarge`
// given it is set (and no box shown), otherwise an error box says so. The
// cursor is cleared on return, success or not.
std::optional<PngImage> readPNG(PngCursor* cursor, bool* tooLarge = nullptr);

// As readPNG, for a sprite's strip of frames that the caller lays out again
// into a texture: either side may pass a texture's, up to the widest strip a
// sprite has (orv::contract::kStripSide), as long as the picture holds no
// more pixels than the largest texture.
std::optional<PngImage> readPNGStrip(PngCursor* cursor, bool* tooLarge);

// Where readPNG's message boxes go ("readPNG: stream doesn't contain a PNG",
// "Error reading PNG file:\n %s", ...). By default a player message box;
// tests redirect it. Benign libpng warnings go to the log instead.
using PngMessageSink = void (*)(const std::string& text);
void SetPngMessageSink(PngMessageSink sink);  // null restores the default
