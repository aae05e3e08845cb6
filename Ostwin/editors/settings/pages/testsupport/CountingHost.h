#pragma once
// A settings host for page tests: counts the pages' calls into the window
// (modified, saved, closed); a test reads the counts.
#include "SettingsHost.h"

namespace ORV::testing {

struct CountingHost : SettingsHost {
  int modified = 0, saved = 0, closed = 0;
  void SaveAndExit() override { ++saved; }
  void CloseWindow() override { ++closed; }
  void SetModify(bool) override { ++modified; }
};

}  // namespace ORV::testing
