// What the settings window keeps for the densest entries a project can
// hold, opened as the shell opens them and saved: no more than the open
// charges a byte of the entry (ProjectLimits.h), above what the same window
// keeps for an empty entry. Memory is the peak the window adds to what was
// resident; the sanitizers keep freed memory resident a while, so there the
// entries only open and save.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PeakResident.h"
#include "GUIEditor.h"
#include "SettingsWindowFixture.h"
#include "projectfile/ProjectLimits.h"
#include "savedformats/GuiCreator.h"

namespace ORV {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasured = false;
#else
constexpr bool kMeasured = true;
#endif

struct DenseEntry {
  const char* shape;
  int entry;
  ByteCost cost;
  std::function<std::string(std::size_t bytes)> make;
};

std::string Repeated(const std::string& unit, std::size_t bytes) {
  std::string s;
  s.reserve(bytes);
  while (s.size() + unit.size() <= bytes) s += unit;
  return s;
}

// A GUI Creator entry of screens, or of one screen's controls, of nothing
// (no name, no text), as many as fit in `bytes`.
std::string BareGui(std::size_t bytes, bool screens) {
  GuiCreatorData d;
  const std::size_t each = screens ? 17 : 18;  // the stored sizes
  if (screens) {
    d.screens.resize(bytes / each);
  } else {
    d.screens.resize(1);
    d.screens[0].controls.resize(bytes / each);
  }
  d.tail = GuiCreatorTail(16);
  return WriteGuiCreator(d);
}

TEST(SettingsWindowCost, TheDensestEntriesKeepNoMoreThanTheyAreCharged) {
  const DenseEntry cases[] = {
      {"Game Info: lines of one character", kOtherGameInfo, kInfoCost,
       [](std::size_t n) { return Repeated("x\n", n); }},
      {"Game Info: empty lines", kOtherGameInfo, kInfoCost, [](std::size_t n) { return Repeated("\n", n); }},
      {"GUI Creator: screens of nothing", kOtherGuiCreator, kDesignCost,
       [](std::size_t n) { return BareGui(n, true); }},
      {"GUI Creator: controls of nothing", kOtherGuiCreator, kDesignCost,
       [](std::size_t n) { return BareGui(n, false); }},
  };
  const std::size_t bytes = std::size_t{kMeasured ? 8u : 1u} << 20;
  const auto saved = [](OtherView& w) {
    if (w.Kind() == kOtherGameInfo)
      ClickOn(w, w.Info().Button(InfoView::kSave));
    else
      ClickOn(w, dynamic_cast<GUIEditor&>(*w.Hosted()).Button(GUIEditor::kSave));
  };
  for (const DenseEntry& c : cases) {
    SCOPED_TRACE(c.shape);
    testing::Project p;
    // What the window keeps whatever the entry holds is not the entry's.
    p.Open(c.entry, [](OtherView&) {});
    const std::string entry = c.make(bytes);
    p.project.OtherEntry(c.entry) = entry;
    testing::ResetPeakResident();
    EXPECT_TRUE(p.Open(c.entry, saved));
    const std::size_t growth = testing::PeakResidentGrowth();
    EXPECT_EQ(p.project.Other()[std::size_t(c.entry)], entry);
    if (kMeasured) {
      EXPECT_LE(growth, c.cost.perByte * entry.size())
          << double(growth) / double(entry.size()) << " bytes a byte of the entry";
    }
  }
}

}  // namespace
}  // namespace ORV
