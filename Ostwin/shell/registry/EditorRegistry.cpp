#include "EditorRegistry.h"

#include "AnimationView.h"
#include "FontView.h"
#include "LayerEditor.h"
#include "OtherView.h"
#include "ParticleView.h"
#include "SoundView.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // One registration per editor window, each on its own line.
  factory.Register(ResourceKind::Layer, LAYER::LayerEditorMaker({services.colors, &services.messages}));
  factory.Register(ResourceKind::Other, [&services](EditorHost&) {
    return std::make_unique<OtherView>(services.guiDesigner, services.guiTheme, &services.messages);
  });
  factory.Register(ResourceKind::Animation, MakeAnimationView);
  factory.Register(ResourceKind::Particle, MakeParticleView);
  factory.Register(ResourceKind::Font, MakeFontView);
  factory.Register(ResourceKind::Sound, MakeSoundView);
}

}  // namespace ORV
