#pragma once
// An item's editor window as the shell drives it: it is given the item's
// name and a copy of the item, runs modally, and only when it ends with 1
// ("Save and Exit", or Yes to its close question) is asked for the edited
// copy. The window never touches the project's lists; what it reads of the
// project it reads through the host. Each kind's window comes with its own
// editor and is registered in the EditorFactory; the shell owns a window
// for exactly one opening.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "model/ProjectModel.h"
#include "model/Records.h"

namespace ORV {

// One settings entry of the Other page: which entry (0..9), its text, and
// for the GUI Creator entry the manager row the find window asked for.
struct OtherItem {
  int entry = 0;
  std::string text;
  int managerRow = 0;
};

// The copy handed in and the edited copy handed back; the alternative is
// fixed by the kind (DataRecord serves animations, particles and sounds).
// A layer window hands back its whole rendered map as the thumbnail; the
// shell fits it into the row's thumbnail size.
using ItemValue = std::variant<ImageRecord, SpriteRecord, DataRecord, FontRecord, ScriptRecord, ObjectRecord,
                               LayerRecord, OtherItem>;

class EditorWindow {
 public:
  virtual ~EditorWindow() = default;
  // The window's title and its close question.
  virtual void SetItemName(const std::string& name) = 0;
  // A copy of the item, its name left empty: the name comes through
  // SetItemName alone, and the window never changes it.
  virtual void Load(ItemValue copy) = 0;
  // The modal run; 1 stores the result, anything else drops it.
  virtual int Execute() = 0;
  // Asked only after Execute answered 1.
  virtual ItemValue Store() = 0;
};

// What a window may use while it runs: the project to read (never to
// change), and the object window's two ways into a nested sprite window.
// Empty callbacks do nothing.
struct EditorHost {
  const ProjectModel& project;
  std::function<void(int spriteRow)> editSprite;
  std::function<void()> newSprite;
};

}  // namespace ORV
