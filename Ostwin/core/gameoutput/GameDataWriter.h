#pragma once
// The game data file "data" that the player reads from its run folder:
// "orv", version 1, 0; the sprites as PNG strips; the objects; the layers
// with their instances and background colours; the particle sheet and the
// eight GUI skins. No compression, little-endian, names as an 8-bit length
// and that many bytes. Sprites and objects are referred to by their
// positions in the project's lists, never by ids.
#include <string>

#include "resources/DefaultBin.h"
#include "gameoutput/FilePieces.h"
#include "model/ProjectModel.h"
#include "gameoutput/RunStatus.h"

namespace ORV {

struct GameDataBuild {
  using Status = RunStatus;  // Ok, Cancelled, Refused or Failed
  Status status = Status::Ok;
  FilePieces bytes;     // the whole file when Ok
  std::string message;  // why it was refused or failed
};

// "" when the game data file can carry the project to the player; otherwise
// the message that refuses the run: a count past its 16-bit field
// (ProjectModel::CheckLimits), or a sprite whose frames the player cannot
// hold in one texture (orv::contract::SpriteTextureGrid), named with why.
std::string CheckGameData(const ProjectModel& model);

// Builds the file in memory, each sprite's strip encoded straight from its
// frames. Refused as CheckGameData says, before anything is built; Failed
// when a strip cannot be encoded (the message names the sprite). A sprite
// without frames or with an empty first frame is written as one 1 x 1
// transparent frame so that the positions objects refer to stay right;
// frames of another size than frame 0 are fitted into its cells; names
// longer than 255 bytes are cut to 255; instances of deleted objects are
// left out. One progress step per sprite, object, layer and GUI image. Time
// and memory follow the project's size: every id is looked up in a table
// made once.
GameDataBuild WriteGameData(const ProjectModel& model, const GameImages& images, Progress& progress);

// The progress steps WriteGameData takes for a model it does not refuse.
int GameDataSteps(const ProjectModel& model, const GameImages& images);

}  // namespace ORV
