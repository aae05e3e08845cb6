#pragma once
// ProjectContainer: the uncompressed serialisation of every resource list
// inside a project file. Writer and reader mirror each other: ten 16-bit
// counts (scripts, objects, fonts, particles, animations, layers, images,
// sprites, sounds, stored Other entries = 9); the sections in that order,
// each followed by its kind's 32-bit counter; nine 32-bit zoom values of
// pages 0..8; Other entries 1..9 as PackedStrings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProjectModel.h"
#include "projectfile/PictureStrings.h"
#include "projectfile/ProjectLimits.h"
#include "seams/Progress.h"
#include "projectfile/ZCodec.h"

namespace ORV {

enum class ContainerResult {
  Ok,
  Cancelled,  // the user pressed Cancel in the progress dialog
  Damaged,    // the bytes end early or hold impossible values
  TooLarge,   // the file is charged more than it backs (see DecodeBudget)
};

// The container's bytes in order, cut into pieces; picture: the piece is a
// picture's RawImageString (a zlib stream), the larger ones being pieces
// of their own.
struct ContainerPiece {
  SharedBytes bytes;
  bool picture = false;
  // A picture's ZChecksum from kZChecksumStart, worked out on the thread
  // that encoded it.
  std::optional<std::uint32_t> checksum{};
};
// Writes the container in pieces, which spares the copying of the pictures
// into one string. Steps: "Save..." with images + sprites + 9 steps. The
// caller checks model.CheckLimits() first; counts beyond 16 bits are not
// written here. The pictures are encoded on the thread pool; the bytes are
// the same as one thread would write. With strings: a picture listed there
// and unchanged since is not compressed again, and after a whole write
// strings lists exactly the pictures written (on Cancelled it is left as it
// was). On Ok, budget holds what reading the container is charged and what
// its pictures back (see DecodeBudget).
ContainerResult WriteProjectContainer(const ProjectModel& model, Progress& progress,
                                      std::vector<ContainerPiece>& pieces, PictureStrings* strings,
                                      DecodeBudget& budget);

// Reads into model, which must be freshly cleared, the container's bytes
// pulled from source as they are read, so that it is never in memory whole.
// On any result but Ok the model holds part of a project and must be thrown
// away. Steps: "Loading..." with Other count + sprites + images. Every
// byte read and every buffer made is charged to the budget first: a file
// that passes it is refused once it has read what passes it, and its
// pictures are judged all together before any is made, and again by what
// their streams back once they are made. What the project holds is charged
// as a save of it charges it: the Other entries the file left to their
// defaults too, and a length stored in one byte that a save stores in five
// as five. Whatever follows the container in source is inflated and charged,
// never kept. The pictures are decoded on the thread pool after the rest has
// been read. On Ok strings lists the strings of the pictures that decoded
// whole in place of what it held, and on any other result it is left as it
// was.
ContainerResult ReadProjectContainer(const ZSource& source, ProjectModel& model, Progress& progress,
                                     DecodeBudget& budget, PictureStrings& strings);

}  // namespace ORV
