#include "EditorRegistry.h"

#include "AnimationView.h"
#include "FontView.h"
#include "GUIEditor.h"
#include "GUITheme.h"
#include "ImagePaintEditor.h"
#include "LayerEditor.h"
#include "ObjectWindow.h"
#include "OtherView.h"
#include "ParticleView.h"
#include "ScriptWindow.h"
#include "SoundView.h"
#include "SpriteEditor.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // The settings window's two GUI pages, unless a caller put its own; the
  // theme page reads the painter when it is built, so main may set that
  // after this call.
  if (!services.guiDesigner) services.guiDesigner = GuiDesignerPageMaker();
  if (!services.guiTheme)
    services.guiTheme = [&services](SettingsHost& owner) {
      return GuiThemePageMaker(services.images, services.painting, services.messages)(owner);
    };
  // One registration per editor window, each on its own line.
  factory.Register(ResourceKind::Layer, LAYER::LayerEditorMaker({services.colors, &services.messages}));
  factory.Register(ResourceKind::Other, [&services](EditorHost&) {
    return std::make_unique<OtherView>(services.guiDesigner, services.guiTheme, &services.messages);
  });
  factory.Register(ResourceKind::Animation, MakeAnimationView);
  factory.Register(ResourceKind::Particle, MakeParticleView);
  factory.Register(ResourceKind::Font, MakeFontView);
  factory.Register(ResourceKind::Sound, MakeSoundView);
  factory.Register(ResourceKind::Script, [&services](EditorHost&) {
    return std::make_unique<ScriptWindow>(services.catalogue, services.textFiles, services.messages);
  });
  factory.Register(ResourceKind::Object, [&services](EditorHost& host) {
    return std::make_unique<ObjectWindow>(host, services.catalogue);
  });
  factory.Register(ResourceKind::Image, [&services](EditorHost&) {
    return MakeImagePaintEditor(services.files, services.messages);
  });
  factory.Register(ResourceKind::Sprite,
                   SpriteEditorMaker(services.files, services.messages, services.painting));
}

}  // namespace ORV
