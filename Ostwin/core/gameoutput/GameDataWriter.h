#pragma once
// The game data file "data" that the player reads from its run folder:
// "orv", version 1, 0; the sprites as PNG strips; the objects; the layers
// with their instances and background colours; the particle sheet and the
// eight GUI skins. No compression, little-endian, names as an 8-bit length
// and that many bytes. Sprites and objects are referred to by their
// positions in the project's lists, never by ids.
#include <string>

#include "resources/DefaultBin.h"
#include "model/ProjectModel.h"
#include "gameoutput/RunStatus.h"

namespace ORV {

struct GameDataBuild {
  using Status = RunStatus;  // Ok, Cancelled or Refused
  Status status = Status::Ok;
  std::string bytes;    // the whole file when Ok
  std::string message;  // why it was refused
};

// Builds the file in memory. A sprite without frames, with an empty first
// frame or with a strip too large to encode is written as one 1 x 1
// transparent frame so that the positions objects refer to stay right;
// frames of another size than frame 0 are fitted into its cells; names
// longer than 255 bytes are cut to 255; instances of deleted objects are
// left out. One progress step per sprite, object, layer and GUI image.
GameDataBuild WriteGameData(const ProjectModel& model, const GameImages& images, Progress& progress);

// The progress steps WriteGameData takes for a model it does not refuse.
int GameDataSteps(const ProjectModel& model, const GameImages& images);

}  // namespace ORV
