#include "FindModel.h"

#include <optional>

#include "savedformats/GuiCreator.h"

namespace ORV {
namespace {

template <ResourceKind K>
void AppendNames(const ProjectModel& project, std::vector<std::string>& names) {
  for (const auto& record : project.List<K>()) names.push_back(record.name);
}

// The texts of a page's rows in order.
std::vector<std::string> PageNames(const ProjectModel& project, int page) {
  std::vector<std::string> names;
  switch (static_cast<ResourceKind>(page)) {
    case ResourceKind::Image:
      AppendNames<ResourceKind::Image>(project, names);
      break;
    case ResourceKind::Sprite:
      AppendNames<ResourceKind::Sprite>(project, names);
      break;
    case ResourceKind::Animation:
      AppendNames<ResourceKind::Animation>(project, names);
      break;
    case ResourceKind::Particle:
      AppendNames<ResourceKind::Particle>(project, names);
      break;
    case ResourceKind::Font:
      AppendNames<ResourceKind::Font>(project, names);
      break;
    case ResourceKind::Sound:
      AppendNames<ResourceKind::Sound>(project, names);
      break;
    case ResourceKind::Script:
      AppendNames<ResourceKind::Script>(project, names);
      break;
    case ResourceKind::Object:
      AppendNames<ResourceKind::Object>(project, names);
      break;
    case ResourceKind::Layer:
      AppendNames<ResourceKind::Layer>(project, names);
      break;
    case ResourceKind::Other:
      names.assign(OtherEntryNames.begin(), OtherEntryNames.end());
      break;
  }
  return names;
}

// The screens of the GUI Creator entry; none when it is empty or damaged
// (its reader checks every count against the bytes left).
std::vector<GuiScreen> Screens(const ProjectModel& project) {
  std::optional<GuiCreatorData> data = ReadGuiCreator(project.Other()[kOtherGuiCreator]);
  return data ? std::move(data->screens) : std::vector<GuiScreen>{};
}

}  // namespace

bool NameMatches(std::string_view name, std::string_view text) { return name.starts_with(text); }

std::vector<FindResult> FindResources(const ProjectModel& project, std::string_view text) {
  std::vector<FindResult> results;
  for (int page = 0; page < kKindCount; ++page) {
    const std::vector<std::string> names = PageNames(project, page);
    for (int row = 0; row < int(names.size()); ++row)
      if (NameMatches(names[std::size_t(row)], text))
        results.push_back({page, row, 0, names[std::size_t(row)]});
  }
  const std::vector<GuiScreen> screens = Screens(project);
  for (int i = 0; i < int(screens.size()); ++i)
    if (NameMatches(screens[std::size_t(i)].name, text))
      results.push_back(
          {PageOf(ResourceKind::Other), kOtherGuiCreator, i, screens[std::size_t(i)].name, true});
  return results;
}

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
      const auto [sprite, frame] = project.ObjectSpriteFrameByIndex(result.row);
      if (sprite < 0) return listIcon;
      const std::vector<QImage>& frames = project.Sprites().at(std::size_t(sprite)).frames;
      if (frames.empty()) return listIcon;
      return frames.at(std::size_t(frame) < frames.size() ? std::size_t(frame) : 0);
    }
    case ResourceKind::Layer:
      return project.Layers().at(row).thumbnail;
    case ResourceKind::Other:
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
    const std::vector<GuiScreen> screens = Screens(project);
    return result.screen >= 0 && result.screen < int(screens.size()) &&
           screens[std::size_t(result.screen)].name == result.name;
  }
  const std::vector<std::string> names = PageNames(project, result.page);
  return result.row >= 0 && result.row < int(names.size()) && names[std::size_t(result.row)] == result.name;
}

}  // namespace ORV
