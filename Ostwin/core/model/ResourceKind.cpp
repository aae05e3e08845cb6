/*
 * Display name and key of each resource kind in page order, so row k belongs to ResourceKind value
 * k.
 */
#include "model/ResourceKind.h"

namespace ORV {

const std::array<ResourceKindEntry, kKindCount> ResourceKindTable = {{
    {"Image", "image"},
    {"Sprite", "sprite"},
    {"Animation", "animation"},
    {"Particle", "particle"},
    {"Font", "font"},
    {"Sound", "sound"},
    {"Script", "script"},
    {"Object", "object"},
    {"Layer", "layer"},
    {"Other", "other"},
}};

}  // namespace ORV
