#include "EditorRegistry.h"

#include "AnimationView.h"
#include "FontView.h"
#include "ParticleView.h"
#include "SoundView.h"

namespace ORV {

void RegisterEditorWindows(EditorFactory& factory, EditorWindowServices& services) {
  // One registration per editor window, each on its own line.
  factory.Register(ResourceKind::Animation, MakeAnimationView);
  factory.Register(ResourceKind::Particle, MakeParticleView);
  factory.Register(ResourceKind::Font, MakeFontView);
  factory.Register(ResourceKind::Sound, MakeSoundView);
  (void)factory;
  (void)services;
}

}  // namespace ORV
