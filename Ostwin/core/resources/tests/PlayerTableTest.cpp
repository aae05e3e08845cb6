// The manifest that "class.bin" and the check before Run are made from,
// against the player's own registration table: the same engine names in the
// same order, both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFunctions.h"
#include "scriptapi.h"

namespace {

TEST(ScriptApiManifestPlayer, EngineGroupsHoldThePlayersRegistrationsInOrder) {
  // A name registered again rebinds its first global and counts once.
  std::vector<std::string> registered;
  for (const EngineFunction& f : EngineFunctionTable())
    if (std::find(registered.begin(), registered.end(), f.name) == registered.end())
      registered.push_back(f.name);

  std::vector<std::string> manifest;
  for (const auto& g : ORV::ScriptApiManifest())
    if (g.origin == ORV::ScriptApiOrigin::Engine)
      for (const auto& f : g.group.functions) manifest.push_back(f.name);

  EXPECT_EQ(manifest, registered);
}

}  // namespace
