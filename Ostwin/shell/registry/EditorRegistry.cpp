#include "EditorRegistry.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // One registration per editor window, each on its own line.
  (void)factory;
  (void)services;
}

}  // namespace ORV
