#include "EditorRegistry.h"

#include "LayerEditor.h"
#include "OtherView.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // One registration per editor window, each on its own line.
  factory.Register(ResourceKind::Layer, LAYER::LayerEditorMaker({services.colors, &services.messages}));
  factory.Register(ResourceKind::Other, [&services](EditorHost&) {
    return std::make_unique<OtherView>(services.guiDesigner, services.guiTheme, &services.messages);
  });
}

}  // namespace ORV
