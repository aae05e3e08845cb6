#pragma once
// A page that fills the settings window for one entry and carries its own
// ribbon: the GUI screen designer (entry 7) and the GUI theme page (entry 8).
// The settings window builds it through a maker, owns it for its whole run
// and is its owner: the page's "Save" and "Exit" call back into the host,
// which outlives it.
#include <functional>
#include <memory>
#include <string>

#include "SettingsHost.h"

namespace Upp {
class Ctrl;
}

namespace ORV {

class HostedPage {
 public:
  virtual ~HostedPage() = default;
  // The control the window shows over its whole client area.
  virtual Upp::Ctrl& Control() = 0;
  // Reads the whole entry string with the page's own reader.
  virtual void Load(const std::string& entry) = 0;
  // What the entry stores on "Save and Exit" (the theme page: empty).
  virtual std::string Store() = 0;
  // The GUI designer shows that manager row; other pages ignore it.
  virtual void SelectGUIManager(int row) { (void)row; }
};

// Null makers leave the entry without a page.
using HostedPageMaker = std::function<std::unique_ptr<HostedPage>(SettingsHost& owner)>;

}  // namespace ORV
