#pragma once
// ProjectContainer: the uncompressed serialisation of every resource list
// inside a project file. Writer and reader mirror each other: ten 16-bit
// counts (scripts, objects, fonts, particles, animations, layers, images,
// sprites, sounds, stored Other entries = 9); the sections in that order,
// each followed by its kind's 32-bit counter; nine 32-bit zoom values of
// pages 0..8; Other entries 1..9 as PackedStrings.
#include <string>
#include <string_view>

#include "projectmodel.h"
#include "progress.h"
#include "zcodec.h"

namespace ORV {

enum class ContainerResult {
  Ok,
  Cancelled,  // the user pressed Cancel in the progress dialog
  Damaged,    // the bytes end early or hold impossible values
  TooLarge,   // decoding would pass the load's budget (see DecodeBudget)
};

// Steps: "Save..." with images + sprites + 9 steps. The caller checks
// model.CheckLimits() first; counts beyond 16 bits are not written here.
ContainerResult WriteProjectContainer(const ProjectModel& model, Progress& progress, std::string& out);
// Reads into model, which must be freshly cleared; on any result but Ok the
// model holds part of a project and must be thrown away. Steps: "Loading..."
// with Other count + sprites + images. Every picture decoded and every frame
// fitted is taken from the budget, when one is given.
ContainerResult ReadProjectContainer(std::string_view bytes, ProjectModel& model, Progress& progress,
                                     DecodeBudget* budget = nullptr);

}  // namespace ORV
