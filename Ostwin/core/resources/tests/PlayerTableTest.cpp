// The manifest that "class.bin" is made from, against the player's own
// registration table: the same engine names in the same order, both ways,
// each with as many arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/EngineFunctions.h"
#include "resources/ScriptApi.h"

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

// The script editor shows the catalogue's argument names; the player reads
// as many: those it needs and those it may take.
TEST(ScriptApiManifestPlayer, EngineFunctionsTakeAsManyArgumentsAsTheCatalogueNames) {
  std::map<std::string, std::size_t> catalogue;
  for (const auto& g : ORV::ScriptApiManifest())
    if (g.origin == ORV::ScriptApiOrigin::Engine)
      for (const auto& f : g.group.functions) catalogue[f.name] = f.arguments.size();

  for (const EngineFunction& f : EngineFunctionTable()) {
    ASSERT_TRUE(catalogue.count(f.name)) << f.name;
    EXPECT_EQ(std::strlen(f.arguments) + std::size_t(f.optional), catalogue[f.name]) << f.name;
  }
}

}  // namespace
