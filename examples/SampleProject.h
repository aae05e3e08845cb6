#pragma once
// The sample game as an editor project: what a person makes in the editor's
// windows (three sprites, five objects with their events, three script
// items, the static variables, the game settings and one layer), built here
// through the editor's own project model and blob writers so that the
// checked-in "sample.orv" can be made again byte for byte
// (orv_make_sample_project).
//
// The game: two bouncing balls that change their frame at every bounce, a
// circling star, crates and stars placed on the layer, text, shapes and an
// effect, and at the top right a menu of the player's GUI controls. Esc
// ends it.
#include "model/ProjectModel.h"

namespace ORV {

// Replaces the model's contents with the sample game.
void BuildSampleProject(ProjectModel& model);

}  // namespace ORV
