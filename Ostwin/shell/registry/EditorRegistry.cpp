#include "EditorRegistry.h"

#include "ImagePaintEditor.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // One registration per editor window, each on its own line.
  factory.Register(ResourceKind::Image, [&services](EditorHost&) {
    return MakeImagePaintEditor(services.files, services.messages);
  });
  (void)factory;
  (void)services;
}

}  // namespace ORV
