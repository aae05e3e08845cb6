/*
 * Searches a project for names that begin with some text, across every page's rows and then the
 * screens stored in the GUI Creator entry, and serves the find results with a status line, a
 * picture and a check that a result still holds. VisitPageNames turns a page number into its
 * kind's list and hands each row and name to a callback; FindResources and FindResultExists both
 * walk it, so a result's row is the row the pane shows. Screens are read again from the entry on
 * each call.
 */
#include "FindModel.h"

#include <optional>
#include <string_view>

#include "savedformats/GuiCreator.h"

namespace ORV {
namespace {

template <ResourceKind K, class F>
void VisitNames(const ProjectModel& project, F&& f) {
  // Rows count from 0 in list order, so a row is the record's index in project.List<K>().
  int row = 0;
  for (const auto& record : project.List<K>()) f(row++, std::string_view(record.name));
}

// Calls f(row, name) for each of a page's rows in order; the names are the
// project's own, not copied.
template <class F>
void VisitPageNames(const ProjectModel& project, int page, F&& f) {
  // The page number is cast straight to a kind; a value matching no case visits nothing.
  switch (static_cast<ResourceKind>(page)) {
    case ResourceKind::Image:
      VisitNames<ResourceKind::Image>(project, f);
      break;
    case ResourceKind::Sprite:
      VisitNames<ResourceKind::Sprite>(project, f);
      break;
    case ResourceKind::Animation:
      VisitNames<ResourceKind::Animation>(project, f);
      break;
    case ResourceKind::Particle:
      VisitNames<ResourceKind::Particle>(project, f);
      break;
    case ResourceKind::Font:
      VisitNames<ResourceKind::Font>(project, f);
      break;
    case ResourceKind::Sound:
      VisitNames<ResourceKind::Sound>(project, f);
      break;
    case ResourceKind::Script:
      VisitNames<ResourceKind::Script>(project, f);
      break;
    case ResourceKind::Object:
      VisitNames<ResourceKind::Object>(project, f);
      break;
    case ResourceKind::Layer:
      VisitNames<ResourceKind::Layer>(project, f);
      break;
    case ResourceKind::Other:
      // The Other page lists the fixed OtherEntryNames, whatever the project holds.
      for (int row = 0; row < int(OtherEntryNames.size()); ++row)
        f(row, std::string_view(OtherEntryNames[std::size_t(row)]));
      break;
  }
}

// The screens of the GUI Creator entry; none when it is empty or damaged
// (its reader checks every count against the bytes left).
std::vector<GuiScreen> Screens(const ProjectModel& project) {
  std::optional<GuiCreatorData> data = ReadGuiCreator(project.Other()[kOtherGuiCreator]);
  return data ? std::move(data->screens) : std::vector<GuiScreen>{};
}

}  // namespace

// Case-sensitive prefix test: "Sp" matches "Sprite1" but not "sp1" or "ASp".
bool NameMatches(std::string_view name, std::string_view text) { return name.starts_with(text); }

std::vector<FindResult> FindResources(const ProjectModel& project, std::string_view text) {
  std::vector<FindResult> results;
  // Pages run from 0 up, so results come ordered by page, then row, with all GUI screens after
  // them.
  for (int page = 0; page < kKindCount; ++page) {
    VisitPageNames(project, page, [&](int row, std::string_view name) {
      if (NameMatches(name, text)) results.push_back({page, row, 0, std::string(name)});
    });
  }
  const std::vector<GuiScreen> screens = Screens(project);
  for (int i = 0; i < int(screens.size()); ++i)
    if (NameMatches(screens[std::size_t(i)].name, text))
      results.push_back(
          {PageOf(ResourceKind::Other), kOtherGuiCreator, i, screens[std::size_t(i)].name, true});
  return results;
}

// For example, 3 gives "Found 3 items."
std::string FindStatusText(int count) {
  if (count == 0) return "No items.";
  if (count == 1) return "Found an item.";
  return "Found " + std::to_string(count) + " items.";
}

QImage FindResultImage(const ProjectModel& project, const FindResult& result, const FindIcons& icons) {
  const QImage& listIcon = icons.listIcons.at(std::size_t(result.page));
  const auto row = std::size_t(result.row);
  switch (static_cast<ResourceKind>(result.page)) {
    case ResourceKind::Sprite: {
      const SpriteRecord& s = project.Sprites().at(row);
      return s.frames.empty() ? listIcon : s.frames.front();
    }
    case ResourceKind::Object: {
      // An object shows its sprite's frame; with no sprite (negative) or no frames the page's list
      // icon is used, and a frame past the end falls back to frame 0.
      const auto [sprite, frame] = project.ObjectSpriteFrameByIndex(result.row);
      if (sprite < 0) return listIcon;
      const std::vector<QImage>& frames = project.Sprites().at(std::size_t(sprite)).frames;
      if (frames.empty()) return listIcon;
      return frames.at(std::size_t(frame) < frames.size() ? std::size_t(frame) : 0);
    }
    case ResourceKind::Layer:
      return project.Layers().at(row).thumbnail;
    case ResourceKind::Other:
      // Only the GUI Creator row has a picture; other rows here get a null image.
      return result.row == kOtherGuiCreator ? icons.guiCreator : QImage();
    case ResourceKind::Particle:
    case ResourceKind::Font:
    case ResourceKind::Script:
      return listIcon;
    default:
      return QImage();
  }
}

bool FindResultExists(const ProjectModel& project, const FindResult& result) {
  if (result.page < 0 || result.page >= kKindCount) return false;
  if (result.guiScreen) {
    // Both the index and the name must match, so a screen that was renamed or moved no longer
    // counts.
    const std::vector<GuiScreen> screens = Screens(project);
    return result.screen >= 0 && result.screen < int(screens.size()) &&
           screens[std::size_t(result.screen)].name == result.name;
  }
  bool same = false;
  // Row and name must match together, so a renamed or reordered item is reported gone.
  VisitPageNames(project, result.page, [&](int row, std::string_view name) {
    same = same || (row == result.row && name == result.name);
  });
  return same;
}

}  // namespace ORV
