#pragma once
// The find window's search, without widgets: every item of the project whose
// name begins with the searched text (bytes compared exactly, so case
// matters; the empty text matches every name), page by page in row order,
// the Other page's ten fixed rows included, then the screens of the GUI
// Creator entry. Plus the status texts, the row images and the check that a
// result still names what it named when it was found.
//
// Results are plain values that refer to the project by page and row (and
// screen); they hold no pointer into it.
#include <QImage>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProjectModel.h"

namespace ORV {

struct FindResult {
  int page = 0;    // 0..9
  int row = 0;     // the row on that page
  int screen = 0;  // the GUI screen's index when guiScreen, else 0
  std::string name;
  bool guiScreen = false;  // a screen of the GUI Creator entry (page 9, row 7)
  bool operator==(const FindResult&) const = default;
};

// The images the result rows show besides the items' own pictures: each
// page's list icon and the GUI Creator row's image. Null images show none.
struct FindIcons {
  std::array<QImage, kKindCount> listIcons;
  QImage guiCreator;
};

bool NameMatches(std::string_view name, std::string_view text);
std::vector<FindResult> FindResources(const ProjectModel& project, std::string_view text);
// "No items.", "Found an item." or "Found <count> items.".
std::string FindStatusText(int count);
QImage FindResultImage(const ProjectModel& project, const FindResult& result, const FindIcons& icons);
// The result's row (and screen) still exists under the same name: items may
// be deleted or moved while the window is open, by an editor opened from it.
bool FindResultExists(const ProjectModel& project, const FindResult& result);

}  // namespace ORV
