#include "EditorRegistry.h"

#include "LayerEditor.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // One registration per editor window, each on its own line.
  (void)factory;
  (void)services;
  factory.Register(ResourceKind::Layer, LAYER::LayerEditorMaker({services.colors, &services.messages}));
}

}  // namespace ORV
