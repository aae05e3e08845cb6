#include "EditorRegistry.h"

#include "SpriteEditor.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // One registration per editor window, each on its own line.
  factory.Register(ResourceKind::Sprite,
                   SpriteEditorMaker(services.files, services.messages, services.painting));
}

}  // namespace ORV
