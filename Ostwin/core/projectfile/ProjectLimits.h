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

// Picture strings shorter than this are deflated again with the rest of the
// container, longer ones stored in the body as they are (storing a short
// one apart would cost more than it saves). So a longer string lies in the
// file byte for byte, and a shorter one may lie there in fewer bytes.
inline constexpr std::size_t kStoreApartFrom = 1024;

// What reading keeps for each picture string beside its bytes: its entry in
// the load's list of strings (32 bytes), the record Qt keeps for a decoded
// picture (176 bytes with the allocator's own), the memory's room and
// alignment before the pixels (up to 128), and its entry among the strings
// the next save reuses (about 72). Measured by the budget's tests against
// what an open really keeps.
inline constexpr std::size_t kPictureRecordBytes = 512;

// What a project holds, by what carries it after the open: each is charged
// to the account what it costs in the stage that carries it most dearly.
enum class Carried {
  Reading,   // every byte inflated from the body, kept or not
  Pictures,  // picture strings, what is kept for each, pixels, fitted frames
  Records,   // the items of every page and the sprites' frames
  Names,     // the items' names
  Scripts,   // what becomes the game's main script: scripts, object events,
             // static variables, the game's settings
  Maps,      // the layers' maps: instances and tiles
  Data,      // whatever else an item or a settings page stores
};
inline constexpr int kCarriedKinds = 7;

// What a byte of a stored string costs the account, and what it counts
// as: the most that a byte of it makes any stage after the open keep (the
// figures below), so that the charge bounds every stage at once.
struct ByteCost {
  Carried what;
  std::size_t perByte;
};

// What carries each kind most dearly, and what it keeps there (measured on
// the optimised build, at totals of tens or hundreds of MiB or millions of
// items; a stage also holds the project itself, one byte a byte). Each
// charge below is the dearest figure of its kind, rounded up; tests hold
// the densest script text to its charge through the player's compile, and
// the densest Game Info and GUI Creator entries through their window:
// - Script text (scripts, objects' event scripts, the game's settings): the
//   player's compile keeps 52 to 53 bytes a byte of many empty functions
//   (`Abcd(){}`: each a function record, its code, its name and its global;
//   from 4 to 32 MiB of them) and 45 to 49 of the densest expressions (`a =
//   a+a+...+a;`, `-a`, `+1`, `+!a`, in a script or an event: a node of 48
//   bytes and one of 32 for every two bytes, and the code); the code editor
//   31 of lines of one character or none, a script's window as an object's
//   (a line's string and its place); Run's writer 1 (3 for a title of
//   quotes, escaped).
// - The static variables: their page keeps 286 bytes a variable, stored in
//   2 bytes at the least, 143 a byte; a value's byte 4; each becomes a line
//   of the main script.
// - Names: the main window nothing a byte; Run's writer 3 (names under 512
//   bytes are copied); the player twice each object's name in the main
//   script, about 9 a byte of it.
// - Maps: the map window keeps 83 bytes an instance (9 stored), 131 a tile
//   (17 stored); the player 32 an instance; Run's writer 18.
// - The game's information: its page keeps 31 bytes a byte of lines of one
//   character, 30 of empty lines (a line's string and its place).
// - The GUI Creator: its page keeps 17 bytes a byte of screens of nothing
//   (17 stored: about 290 kept, the screen, its row and, while it is saved,
//   the entry written), 12.5 of controls of nothing (18 stored).
// - Other item data: the font, version, statistics, language and theme
//   pages up to 6 a byte, the sound, particle and animation windows and the
//   painter's settings 1; the plug-ins' page 120 bytes a function, stored
//   in 4 at the least.
inline constexpr ByteCost kNameCost{Carried::Names, 16};
inline constexpr ByteCost kScriptCost{Carried::Scripts, 56};
inline constexpr ByteCost kStaticCost{Carried::Scripts, 150};
inline constexpr ByteCost kMapCost{Carried::Maps, 12};
inline constexpr ByteCost kDataCost{Carried::Data, 8};
inline constexpr ByteCost kInfoCost{Carried::Data, 32};
inline constexpr ByteCost kDesignCost{Carried::Data, 20};  // the GUI Creator
inline constexpr ByteCost kPlugInCost{Carried::Data, 32};
inline constexpr ByteCost kPictureByteCost{Carried::Pictures, 1};

// What one item costs beside its strings, by its kind's page (0..8), and
// one sprite's frame beside its pixels: the main window keeps 66 bytes a
// row; the map window 5.2 KB an image (a picture and its greyed copy a row)
// and 0.5 KB an object; the player 1.6 KB an object's class, 0.8 KB a
// script's function, 1 KB a sprite, 54 bytes a layer; Run's writer 445
// bytes an object, 149 a sprite; the sprite window 325 bytes a frame.
inline constexpr std::size_t kRecordCost[] = {
    6144,  // image
    1024,  // sprite
    512,   // animation
    512,   // particle
    512,   // font
    512,   // sound
    1024,  // script
    2048,  // object
    256,   // layer
};
inline constexpr std::size_t kFrameEntryBytes = 384;

// The account of one open of a project file: what it reads, what it keeps
// and what the stages after it (the main window, the item windows, Save,
// Run's writer, the player) will cost for what it admits, each charged
// before it is read or made, against what the file's pictures back. The
// reader charges as it reads; the writer charges the same amounts for the
// file it writes, so that a file that opens saves again and a file Save
// writes opens.
//
// kAllowance: a blank or one-coloured picture deflates about a thousand
// times, so an ordinary project's file can be far smaller than its pixels
// (34 blank 500 x 500 frames make a file of 250 bytes). Whatever its
// pictures hold, any file may therefore be charged 1.5 GiB: 1 GiB of pixels
// and half as much again for what is kept beside them. Every stage after
// the open keeps at most what the open was charged and its own fixed costs,
// so each stays under 2.5 GB.
//
// kBacking: beyond the allowance a file is charged what its pictures'
// strings back: each string backs kBacking times the bytes of its zlib
// stream, but never more than the stream and the picture it claims, and all
// of them together never more than kBacking times the file's body. That is
// what real pictures reach: noise deflates to about its own size and a
// photograph to a half or a third, so a string backing three times its
// bytes pays for itself and twice as many bytes of pixels, and a project of
// such pictures opens whatever its size; a file is charged at most the
// allowance and three times its body. A string pays for its stream and its
// own picture and never for anything else, so bytes that only pad it back
// nothing: nor do bytes after its stream's end, bytes that are never read
// (after the body), that are no picture's (inside other entries) or that may
// lie in the file in fewer bytes (short strings, deflated again). Whether a
// stream ends whole, and where, is known once it is decoded: the reader
// judges the pictures by their strings' lengths before it makes them, and
// by their streams' once they are made.
class DecodeBudget {
 public:
  static constexpr std::size_t kAllowance = std::size_t{3} << 29;  // 1.5 GiB
  static constexpr std::size_t kBacking = 3;

  // body: the length of the file's body, which caps what its strings back;
  // the writer, which learns it only once the container is compressed,
  // leaves it open and judges with it afterwards (JudgeProjectFile).
  explicit DecodeBudget(std::size_t body = SIZE_MAX) : body_(body) {}

  // Charges bytes of the account: false, and exceeded for good, once all
  // that is charged passes the most that a file of this body may be
  // charged (the allowance and kBacking times the body), so that a reader
  // never goes further; whether what is charged fits what the pictures back
  // is judged once they have all been read (Fits).
  bool Take(std::size_t bytes, Carried what = Carried::Pictures) {
    taken_ = Sum(taken_, bytes);
    per_[static_cast<int>(what)] = Sum(per_[static_cast<int>(what)], bytes);
    exceeded_ = exceeded_ || taken_ > Sum(kAllowance, Times(body_));
    return !exceeded_;
  }
  // Charges n bytes at what each costs.
  bool Carry(ByteCost cost, std::size_t n) {
    return Take(n > SIZE_MAX / cost.perByte ? SIZE_MAX : n * cost.perByte, cost.what);
  }
  // A picture's zlib stream of streamBytes that claims a picture of
  // pictureBytes (0: none it can hold) has been read.
  void Back(std::size_t streamBytes, std::size_t pictureBytes) {
    if (streamBytes >= kStoreApartFrom)
      backed_ = Sum(backed_, std::min(Times(streamBytes), Sum(streamBytes, pictureBytes)));
  }
  // Forgets what was backed, for the pictures to back it again by what
  // their streams turned out to hold.
  void ClearBacking() { backed_ = 0; }
  // True when all that was taken fits the allowance and what the pictures
  // back, in a file of this body and of the one the budget was made with.
  bool Fits(std::size_t body = SIZE_MAX) const {
    return !exceeded_ && taken_ <= Sum(kAllowance, std::min({backed_, Times(body_), Times(body)}));
  }
  // The body's length the budget was made with.
  std::size_t Body() const { return body_; }
  // What was charged the most: what a refusal names.
  Carried Largest() const {
    int most = 0;
    for (int k = 1; k < kCarriedKinds; ++k)
      if (per_[k] > per_[most]) most = k;
    return static_cast<Carried>(most);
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
  std::size_t per_[kCarriedKinds] = {};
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
