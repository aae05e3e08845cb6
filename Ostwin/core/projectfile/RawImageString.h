#pragma once
// RawImageString: how the project file stores a picture, a sprite frame or a
// layer thumbnail: zlib of a 16-bit width, a 16-bit height and the pixels
// row by row from the top left as red, green, blue, alpha (straight alpha).
#include <QImage>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "projectfile/ZCodec.h"

namespace ORV {

// Memory for the pixels of many pictures decoded together (a project's),
// taken from the system in blocks backed by huge pages where it offers
// them: filling a picture then costs one fault per huge page rather than
// one per small page, which on a virtual machine costs far more than
// decoding the bytes. The images are ordinary RGBA8888 images over this
// memory: a picture's pages go back to the system when its last image goes,
// and a block's address space when its last picture does. Safe on any
// thread; the images may outlive it.
class PictureMemory {
 public:
  PictureMemory();
  ~PictureMemory();
  PictureMemory(const PictureMemory&) = delete;
  PictureMemory& operator=(const PictureMemory&) = delete;
  // A w x h image in Format_RGBA8888 with rows of w * 4 bytes, its pixels
  // unset; a null image when it cannot be had. The 64 bytes before its
  // pixels are the image's too, for a RawImageString's header to inflate
  // into.
  QImage Image(int w, int h);

 private:
  struct Block;
  struct Piece;
  static void ReleasePicture(void* piece);

  std::mutex mutex_;
  Block* block_;  // the block being filled, or null; holds one reference to it
};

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
// A null image unless the data inflates to exactly the header and the
// pixels it claims (RawImageSize), which lie in memory. A stream is inflated
// no further than that: one that holds more is not read to its end.
QImage RawStringToImage(std::string_view raw, PictureMemory& memory);

}  // namespace ORV
