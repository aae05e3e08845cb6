#include "EditorRegistry.h"

#include "ObjectWindow.h"
#include "ScriptWindow.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // One registration per editor window, each on its own line.
  factory.Register(ResourceKind::Script, [&services](EditorHost&) {
    return std::make_unique<ScriptWindow>(services.catalogue, services.textFiles, services.messages);
  });
  factory.Register(ResourceKind::Object, [&services](EditorHost& host) {
    return std::make_unique<ObjectWindow>(host, services.catalogue);
  });
}

}  // namespace ORV
