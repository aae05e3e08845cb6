// The registry puts a window of the right class into the factory for every
// kind of item, over the services main gives it.
#include <gtest/gtest.h>

#include <functional>

#include "AnimationView.h"
#include "EditorRegistry.h"
#include "FontView.h"
#include "ImagePaintEditor.h"
#include "LayerEditor.h"
#include "ObjectWindow.h"
#include "OtherView.h"
#include "ParticleView.h"
#include "RecordedMessages.h"
#include "ScriptWindow.h"
#include "ScriptedFiles.h"
#include "ScriptedQuestions.h"
#include "SoundView.h"
#include "SpriteEditor.h"

namespace ORV {
namespace {

using K = ResourceKind;

template <class Window>
bool RegistryMadeA(EditorWindow* w) {
  return dynamic_cast<Window*>(w) != nullptr;
}

TEST(EditorRegistry, MakesTheWindowOfEveryKind) {
  const struct {
    K kind;
    std::function<bool(EditorWindow*)> is;
  } cases[] = {
      {K::Image, RegistryMadeA<ImagePaintEditor>},
      {K::Sprite, RegistryMadeA<SpriteEditor>},
      {K::Animation, RegistryMadeA<AnimationView>},
      {K::Particle, RegistryMadeA<ParticleView>},
      {K::Font, RegistryMadeA<FontView>},
      {K::Sound, RegistryMadeA<SoundView>},
      {K::Script, RegistryMadeA<ScriptWindow>},
      {K::Object, RegistryMadeA<ObjectWindow>},
      {K::Layer, RegistryMadeA<LAYER::LayerEditor>},
      {K::Other, RegistryMadeA<OtherView>},
  };
  static_assert(std::size(cases) == kKindCount);
  testing::ScriptedFiles files;
  testing::ScriptedQuestions questions;
  testing::RecordedMessages messages;
  DefaultImages images;
  const ScriptApiCatalogue catalogue;
  EditorWindowServices services{files, questions, messages, images, catalogue};
  EditorFactory factory;
  RegisterEditorWindows(factory, services);
  ProjectModel project;
  EditorHost host{project, {}, {}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    const std::unique_ptr<EditorWindow> window = factory.Make(c.kind, host);
    EXPECT_TRUE(c.is(window.get()));
  }
}

}  // namespace
}  // namespace ORV
