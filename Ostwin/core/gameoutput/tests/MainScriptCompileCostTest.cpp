// What the player's compile of the main script keeps for the densest script
// text a project can hold: no more than the open charges a byte of it
// (kScriptCost), so that the player stays within what the account admits.
// The text goes into the project as a person's script or event, through
// Run's writer into main.script, and is compiled as the player compiles it.
// Memory is the peak the compile adds to what was resident; the sanitizers
// keep freed memory resident a while, so there the texts only compile.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <string>

#include "PeakResident.h"
#include "gameoutput/RunFiles.h"
#include "playerhost.h"
#include "projectfile/FileBytes.h"
#include "projectfile/ProjectLimits.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasured = false;
#else
constexpr bool kMeasured = true;
#endif

// `head`, then `unit` as often as fits in `bytes` with `tail` after it.
std::string Repeated(const std::string& head, const std::string& unit, const std::string& tail,
                     std::size_t bytes) {
  std::string text = head;
  text.reserve(bytes);
  while (text.size() + unit.size() + tail.size() <= bytes) text += unit;
  return text + tail;
}

// Empty functions of names no other global has, the script's own function
// closed before them and a last one opened for its closing brace.
std::string EmptyFunctions(std::size_t bytes) {
  static constexpr char kFirst[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr char kNext[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
  std::string text = "}\n";
  text.reserve(bytes);
  for (std::size_t i = 0; text.size() + 16 < bytes; ++i) {
    text += kFirst[i % 26];
    for (std::size_t rest = i / 26; rest > 0; rest /= 63) text += kNext[rest % 63];
    text += "(){}";
  }
  return text + "\nLast(){";
}

struct DenseText {
  const char* shape;
  std::function<std::string(std::size_t bytes)> text;
  bool inEvent = false;  // an object's event rather than a script
};

TEST(MainScriptCompileCost, TheDensestScriptKeepsNoMoreThanItIsCharged) {
  const DenseText cases[] = {
      {"a = a+a+...+a;", [](std::size_t n) { return Repeated("a=a", "+a", ";", n); }},
      {"a = a+a+...+a; in an object's event", [](std::size_t n) { return Repeated("a=a", "+a", ";", n); },
       true},
      {"a = a+1+1...;", [](std::size_t n) { return Repeated("a=a", "+1", ";", n); }},
      {"a = - -a- -a...;", [](std::size_t n) { return Repeated("a=a", "- -a", ";", n); }},
      {"a = a[a][a]...;", [](std::size_t n) { return Repeated("a=a", "[a]", ";", n); }},
      {"a=a;a=a;...", [](std::size_t n) { return Repeated("", "a=a;", "", n); }},
      {"empty functions", EmptyFunctions},
  };
  // Large enough that what the compile keeps apart from the text is lost in
  // what the text makes it keep.
  const std::size_t bytes = kMeasured ? std::size_t{4} << 20 : std::size_t{256} << 10;
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path folder = dir.path().toStdString();
  for (const DenseText& c : cases) {
    SCOPED_TRACE(c.shape);
    std::string mainScript;
    std::size_t textBytes = 0;
    {
      ProjectModel m;
      SetStatics(m, {{"a", "0"}});
      const std::string text = c.text(bytes);
      textBytes = text.size();
      if (c.inEvent)
        AddObject(m, "o", {"", text, "", ""});
      else
        AddScript(m, "s", text);
      NoProgress none;
      const RunFilesResult written = WriteRunFiles(folder, m, DefaultImages{}, none);
      ASSERT_EQ(written.status, RunFilesResult::Status::Ok) << written.message;
      mainScript = ReadFileBytes(folder / "main.script").value_or("");
    }
    PlayerHost player;
    ResetPeakResident();
    EXPECT_EQ(player.Compile(mainScript), 0);
    const std::size_t growth = PeakResidentGrowth();
    if (kMeasured) {
      EXPECT_LE(growth, kScriptCost.perByte * textBytes)
          << double(growth) / double(textBytes) << " bytes a byte of script";
    }
  }
}

}  // namespace
}  // namespace ORV
