#pragma once
// What a project file's reader admits, as functions of sizes alone: the
// writer asks the same functions before it writes, so that no file is saved
// that would not open again. The reader applies them piece by piece as it
// reads (the body's length in its header, each picture's size in its
// string, the decode budget as it goes); the writer knows every size before
// it writes and asks JudgeProjectFile once. The reader asks it too, with the
// sizes it has met so far; the decode budget it fills as it goes is the
// one JudgeProjectFile measures by.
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

// The most a file's body may inflate to. Pictures are stored in it as they
// are, so the body holds the file's size in pictures and at most one
// inflate's cap of everything else. The container is read as it inflates
// and never held whole, so this bounds the time a load takes, and the
// decode budget what it keeps.
constexpr std::size_t MostContainerBytes(std::size_t fileSize) {
  return fileSize > SIZE_MAX - kInflateCap ? SIZE_MAX : fileSize + kInflateCap;
}

// The sizes of one project file as the reader meets them.
struct ProjectFileSizes {
  std::size_t file = 0;       // the whole file
  std::size_t body = 0;       // the compressed container
  std::size_t container = 0;  // what the body inflates to
  std::size_t decoded = 0;    // what reading it keeps (see WriteProjectContainer's readingBytes)
};
enum class ProjectFileVerdict {
  Admitted,
  BodyTooLong,     // the header cannot hold the body's length
  TooMuchToDecode  // the container passes MostContainerBytes, or what it keeps the file's DecodeBudget
};
ProjectFileVerdict JudgeProjectFile(const ProjectFileSizes& sizes);

}  // namespace ORV
