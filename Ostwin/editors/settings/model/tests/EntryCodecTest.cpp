// The settings entries' bytes: golden layouts, round trips and damaged
// entries cut at every offset.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameSettingsModel.h"
#include "PlugInDeclarations.h"
#include "PlugInModel.h"
#include "StaticVariablesModel.h"
#include "VersionInfo.h"
#include "VersionModel.h"
#include "savedformats/GameSettings.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(char(v));
  return s;
}

TEST(EntryCodec, GoldenBytesOfEmptyAndDefaultEntries) {
  StaticVariablesModel stat;
  ASSERT_TRUE(stat.Load(""));
  EXPECT_EQ(stat.Store(), Bytes({0, 0, 0, 0}));

  VersionModel version;
  ASSERT_TRUE(version.Load(""));
  EXPECT_EQ(version.Store(), Bytes({1,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                    0,   0, 0, 0, 0,                                   //
                                    100, 0, 0, 0}));

  PlugInModel plugIns;
  ASSERT_TRUE(plugIns.Load(""));
  EXPECT_EQ(plugIns.Store(), Bytes({0, 0}));

  GameSettingsModel game;
  ASSERT_TRUE(game.Load(WriteGameSettings({})));
  EXPECT_EQ(game.Store(),
            Bytes({6, 'O', 'r', 'v', 'a', 'n', 'e', 0x80, 2, 0, 0, 0xE0, 1, 0, 0, 30, 0, 0, 0}));
}

TEST(EntryCodec, DeclarationExampleIsStoredAndShownAsGiven) {
  const FunctionDeclaration decl{kTypeString, "abcd", {kTypeReal, kTypeString}};
  const std::string golden = Bytes({1, 4, 'a', 'b', 'c', 'd', 2, 0, 1});
  EXPECT_EQ(EncodeDeclaration(decl), golden);
  EXPECT_EQ(DecodeDeclaration(golden), decl);
  EXPECT_EQ(DeclarationText(decl), "string abcd(real, string)");
  // Any non-zero return type is a string; argument codes are kept as read.
  auto odd = DecodeDeclaration(Bytes({7, 1, 'f', 1, 9}));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->returnType, 1);
  EXPECT_EQ(odd->args, std::vector<std::uint8_t>{9});
}

TEST(EntryCodec, TwoPlugInsStoreInOrderAndLoadBack) {
  const FunctionDeclaration a{0, "a", {}}, b{1, "bb", {0}}, c{0, "c", {1, 1}};
  const std::vector<PlugIn> plugIns{{"first", {a, b}}, {"second", {c, a, b}}};
  const std::string bytes = WritePlugIns(plugIns);
  std::string expected = Bytes({2, 0}) + Bytes({5}) + "first" + Bytes({2, 0});
  for (const auto& f : {a, b}) expected += char(EncodeDeclaration(f).size()) + EncodeDeclaration(f);
  expected += Bytes({6}) + "second" + Bytes({3, 0});
  for (const auto& f : {c, a, b}) expected += char(EncodeDeclaration(f).size()) + EncodeDeclaration(f);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(ReadPlugIns(bytes), plugIns);
}

TEST(EntryCodec, NamelessPlugInDoesNotStopTheNext) {
  const std::vector<PlugIn> plugIns{{"", {{0, "f", {}}}}, {"next", {{1, "g", {0}}}}};
  EXPECT_EQ(ReadPlugIns(WritePlugIns(plugIns)), plugIns);
}

// Full entries of every codec, each with its model's loader: a round trip
// gives the same bytes, and every cut-off prefix either loads or fails, never
// reads past its end (run under ASan).
struct FullEntry {
  const char* name;
  std::string bytes;
  std::function<bool(const std::string&, std::string*)> load;  // stores back on success
  bool countFirst;                                             // the entry opens with a count of its rows
};

template <class Model>
std::function<bool(const std::string&, std::string*)> LoaderOf() {
  return [](const std::string& bytes, std::string* back) {
    Model m;
    const bool ok = m.Load(bytes);
    *back = m.Store();
    return ok;
  };
}

TEST(EntryCodec, FullEntriesRoundTripAndCutEntriesFailCleanly) {
  VersionInfo version{2, 3, 4, 5, {"Co", "Prod", "(c)", "Desc", "Me"}, 205};
  GameSettings game{"My game", 800, 600, 60};
  const std::vector<FullEntry> entries{
      {"static", WriteStaticVariables({{"a", "1"}, {"b", "\"x\""}, {"c", "a + 1"}}),
       LoaderOf<StaticVariablesModel>(), true},
      {"game", WriteGameSettings(game), LoaderOf<GameSettingsModel>(), false},
      {"version", WriteVersionInfo(version), LoaderOf<VersionModel>(), false},
      {"plug-in", WritePlugIns({{"lib", {{1, "abcd", {0, 1}}, {0, "e", {}}}}, {"two", {{0, "f", {1}}}}}),
       LoaderOf<PlugInModel>(), true},
  };
  for (const FullEntry& e : entries) {
    SCOPED_TRACE(e.name);
    std::string back;
    ASSERT_TRUE(e.load(e.bytes, &back));
    EXPECT_EQ(back, e.bytes);
    for (std::size_t cut = 1; cut < e.bytes.size(); ++cut) {
      SCOPED_TRACE(cut);
      EXPECT_FALSE(e.load(e.bytes.substr(0, cut), &back));
    }
    if (!e.countFirst) continue;
    // Counts far larger than the bytes left are refused before allocating.
    std::string huge = e.bytes;
    huge[0] = huge[1] = char(0xFF);
    EXPECT_FALSE(e.load(huge, &back));
  }
}

}  // namespace
}  // namespace ORV
