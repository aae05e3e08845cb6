#pragma once
// BlockMemory: memory for the many pieces one load of a project makes
// together (its picture strings, its pictures' pixels), taken from the
// system in blocks backed by huge pages where it offers them: filling a
// piece then costs one fault per huge page rather than one per small page,
// which on a virtual machine costs far more than the bytes themselves.
// Blocks double from the smallest to the largest, so that a small project
// touches a page or two and a large one maps few blocks; a piece larger than
// half of the largest gets a block of its own, mapped to its size. Nothing
// is touched until it is written, so room made for a claim that the file
// does not fill costs address space, not memory.
//
// Ownership: every block the memory made stays mapped while the memory
// lives, and after it while any image made from it lives. Room stays where
// it is, as long as the memory does. An image's pages go back to the system
// when its last copy goes (a region of a huge page's size once no piece lies
// in it), and a block's address space when its last image and the memory
// have gone. Safe on any thread.
#include <QImage>

#include <cstddef>
#include <mutex>
#include <vector>

namespace ORV {

class BlockMemory {
 public:
  BlockMemory() = default;
  ~BlockMemory();
  BlockMemory(const BlockMemory&) = delete;
  BlockMemory& operator=(const BlockMemory&) = delete;

  // Room for n bytes that the caller fills, aligned to 64 bytes; null when
  // the system has no address space for it.
  char* Room(std::size_t n);
  // A w x h image in Format_RGBA8888 with rows of w * 4 bytes, its pixels
  // unset; a null image when it cannot be had. The 64 bytes before its
  // pixels are the image's too (kRoomBeforePixels), for a header to be
  // written into just before them.
  QImage Image(int w, int h);
  static constexpr std::size_t kRoomBeforePixels = 64;

 private:
  struct Block;
  // Bytes [at, at + span) of a block; no block when none could be had.
  struct Piece {
    Block* block = nullptr;
    std::size_t at = 0, span = 0;
  };
  static void ReleaseImage(void* piece);
  // Places n bytes after `before` bytes of room, aligned; image: the piece
  // holds a reference to its block until ReleaseImage.
  Piece Place(std::size_t n, std::size_t before, bool image);

  std::mutex mutex_;
  Block* filling_ = nullptr;    // the block being filled, or null
  std::vector<Block*> made_{};  // every block made, each holding one reference for the memory
};

}  // namespace ORV
