#include "EditorRegistry.h"

#include "AnimationWindow.h"
#include "FontWindow.h"
#include "GUIEditor.h"
#include "GUITheme.h"
#include "ImagePaintEditor.h"
#include "LayerWindow.h"
#include "ObjectWindow.h"
#include "OtherWindow.h"
#include "ParticleWindow.h"
#include "ScriptWindow.h"
#include "SoundWindow.h"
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
  // One line a kind: its window class and the services it is built from,
  // read at each opening.
  using K = ResourceKind;
  EditorWindowServices& s = services;
  factory.Register(K::Image, MakerOf<ImagePaintEditor>(s.files, s.messages));
  factory.Register(K::Sprite, MakerOf<SpriteEditor>(s.files, s.messages, s.painting));
  factory.Register(K::Animation, MakerOf<AnimationWindow>());
  factory.Register(K::Particle, MakerOf<ParticleWindow>());
  factory.Register(K::Font, MakerOf<FontWindow>());
  factory.Register(K::Sound, MakerOf<SoundWindow>());
  factory.Register(K::Script, MakerOf<ScriptWindow>(s.catalogue, s.textFiles, s.messages));
  factory.Register(K::Object, MakerOf<ObjectWindow>(s.catalogue));
  factory.Register(K::Layer, MakerOf<LAYER::LayerWindow>(s.colors, s.messages));
  factory.Register(K::Other, MakerOf<OtherWindow>(s.guiDesigner, s.guiTheme));
}

}  // namespace ORV
