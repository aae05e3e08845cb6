#pragma once
// What a project file's reader admits and what reading it may keep, as
// functions of sizes alone. The writer keeps the same account as it writes,
// field by field in the reader's order (DecodeBudget), and asks the same
// verdict (JudgeProjectFile) before it writes: no file is saved that would
// not open again, and a file that opens saves again.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "projectfile/ZCodec.h"

namespace ORV {

// A RawImageString's width and height, before its pixels.
inline constexpr std::size_t kRawHeaderBytes = 4;
// The widest and highest picture a RawImageString holds (16-bit sizes).
inline constexpr int kMaxPictureSide = 0xFFFF;

// What a w x h picture's RawImageString inflates to: header and pixels.
constexpr std::size_t PictureBytes(int w, int h) {
  return kRawHeaderBytes + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}
// True when the reader decodes a w x h picture: both sides in
// 1..kMaxPictureSide and no more than one inflate's cap in all.
constexpr bool PictureAdmitted(int w, int h) {
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && PictureBytes(w, h) <= kInflateCap;
}

// The body's length is a PackedString's: after 0xFF, 32 bits whose top bit
// writers of the long form may set and every reader drops.
inline constexpr std::size_t kMaxBodyBytes = 0x7FFFFFFF;
// The signature, the version and the body's packed length.
inline constexpr std::size_t kMaxProjectHeadBytes = 3 + 2 + 5;

// What may inflate in a body after its container has been read: nothing
// that a writer writes. It is neither read nor kept, so this bounds only
// the time an open spends on it; a body holding more is refused.
inline constexpr std::size_t kMostAfterContainer = kInflateCap;

// Picture strings shorter than this are deflated again with the rest of the
// container, longer ones stored in the body as they are (storing a short
// one apart would cost more than it saves). So a longer string lies in the
// file byte for byte, and a shorter one may lie there in fewer bytes.
inline constexpr std::size_t kStoreApartFrom = 1024;

// What reading keeps for each picture string beside its bytes: its entry in
// the load's list of strings (32 bytes), the record Qt keeps for a decoded
// picture (176 bytes with the allocator's own), the picture memory's piece
// and its room and alignment before the pixels (up to 160), and its entry
// among the strings the next save reuses (about 72). Measured by the
// budget's tests against what an open really keeps.
inline constexpr std::size_t kPictureRecordBytes = 512;
// A sprite's frame in its list: one QImage.
inline constexpr std::size_t kFrameEntryBytes = 24;

// What one open of a project file keeps in memory, counted before it is
// made, and what the file's pictures back. The reader takes what it keeps as
// it reads; the writer takes the same amounts in the same order for the
// file it writes.
//
// kAllowance: a blank or one-coloured picture deflates about a thousand
// times, so an ordinary project's file can be far smaller than its pixels
// (34 blank 500 x 500 frames make a file of 250 bytes). Whatever its
// pictures hold, any file may therefore keep 1.5 GiB: 1 GiB of pixels and
// half as much again for what is kept beside them (the strings, the lists,
// frames fitted to their sprite's size). With what the editor holds beside
// it (bounded per page) an open stays under 2.5 GB.
//
// kBacking: beyond the allowance a file keeps what its pictures' strings
// back: each string backs kBacking times its bytes, but never more than
// itself and the picture it claims, and all of them together never more
// than kBacking times the file's body. That is what real pictures reach:
// noise deflates to about its own size and a photograph to a half or a
// third, so a string backing three times its bytes pays for itself and
// twice as many bytes of pixels, and a project of such pictures opens
// whatever its size; a file keeps at most the allowance and three times its
// body. A string pays for itself and its own picture and never for anything
// else, so bytes that only pad it back nothing; nor do bytes that are never
// read (after the body), that are no picture's (inside other entries) or
// that may lie in the file in fewer bytes (short strings, deflated again).
class DecodeBudget {
 public:
  static constexpr std::size_t kAllowance = std::size_t{3} << 29;  // 1.5 GiB
  static constexpr std::size_t kBacking = 3;

  // body: the length of the file's body, which caps what its strings back;
  // the writer, which learns it only once the container is compressed,
  // leaves it open and judges with it afterwards (JudgeProjectFile).
  explicit DecodeBudget(std::size_t body = SIZE_MAX) : body_(body) {}

  // Takes bytes before they are kept: false, and exceeded for good, once
  // all that is taken passes the most that a file of this body may keep
  // (the allowance and kBacking times the body), so that a reader never
  // keeps more; whether what is taken fits what the pictures back is judged
  // once they have all been read (JudgeProjectFile).
  bool Take(std::size_t bytes) {
    taken_ = Sum(taken_, bytes);
    exceeded_ = exceeded_ || taken_ > Sum(kAllowance, Times(body_));
    return !exceeded_;
  }
  // A picture's string of stringBytes that claims a picture of
  // pictureBytes (0: none it can hold) has been read.
  void Back(std::size_t stringBytes, std::size_t pictureBytes) {
    if (stringBytes >= kStoreApartFrom)
      backed_ = Sum(backed_, std::min(Times(stringBytes), Sum(stringBytes, pictureBytes)));
  }
  // True when all that was taken fits the allowance and what the pictures
  // back, in a file of this body and of the one the budget was made with.
  bool Fits(std::size_t body = SIZE_MAX) const {
    return !exceeded_ && taken_ <= Sum(kAllowance, std::min({backed_, Times(body_), Times(body)}));
  }

 private:
  static constexpr std::size_t Sum(std::size_t a, std::size_t b) {
    return b > SIZE_MAX - a ? SIZE_MAX : a + b;
  }
  static constexpr std::size_t Times(std::size_t n) {
    return n > SIZE_MAX / kBacking ? SIZE_MAX : n * kBacking;
  }
  std::size_t body_;
  std::size_t taken_ = 0;
  std::size_t backed_ = 0;
  bool exceeded_ = false;
};

enum class ProjectFileVerdict {
  Admitted,
  BodyTooLong,     // the header cannot hold the body's length
  TooMuchToDecode  // what reading it keeps passes what its pictures back (DecodeBudget)
};
// The verdict on a file of this body, with the budget its container's
// reading took (the whole of it; the reader asks with an empty one on
// meeting the header).
ProjectFileVerdict JudgeProjectFile(std::size_t body, const DecodeBudget& budget);

}  // namespace ORV
