// The registry puts a window of the right class into the factory for every
// kind of item, over the services main gives it.
#include <gtest/gtest.h>

#include <functional>

#include "AnimationWindow.h"
#include "EditorRegistry.h"
#include "FontWindow.h"
#include "ImagePaintEditor.h"
#include "LayerWindow.h"
#include "ObjectWindow.h"
#include "OtherWindow.h"
#include "ParticleWindow.h"
#include "RecordedMessages.h"
#include "ScriptWindow.h"
#include "ScriptedFiles.h"
#include "ScriptedQuestions.h"
#include "SoundWindow.h"
#include "SpriteEditor.h"

namespace ORV {
namespace {

using K = ResourceKind;

// True only when the window is of this class or derives from it; a null window from an
// unregistered kind casts to null, so the check fails instead of crashing.
template <class Window>
bool RegistryMadeA(EditorWindow* w) {
  return dynamic_cast<Window*>(w) != nullptr;
}

TEST(EditorRegistry, MakesTheWindowOfEveryKind) {
  const struct {
    K kind;
    std::function<bool(EditorWindow*)> is;
  } cases[] = {
      {K::Image, RegistryMadeA<ImagePaintEditor>},    {K::Sprite, RegistryMadeA<SpriteEditor>},
      {K::Animation, RegistryMadeA<AnimationWindow>}, {K::Particle, RegistryMadeA<ParticleWindow>},
      {K::Font, RegistryMadeA<FontWindow>},           {K::Sound, RegistryMadeA<SoundWindow>},
      {K::Script, RegistryMadeA<ScriptWindow>},       {K::Object, RegistryMadeA<ObjectWindow>},
      {K::Layer, RegistryMadeA<LAYER::LayerWindow>},  {K::Other, RegistryMadeA<OtherWindow>},
  };
  // Ties the table to the kind count, so a kind added without a row here stops the build.
  static_assert(std::size(cases) == kKindCount);
  testing::ScriptedFiles files;
  testing::ScriptedQuestions questions;
  testing::RecordedMessages messages;
  DefaultImages images;
  const ScriptApiCatalogue catalogue;
  // Only the five reference services are given; the pointers stay null and the two page makers
  // empty, so RegisterEditorWindows fills in its own GUI pages, and every window must build
  // without a painter, colour chooser or text file chooser.
  EditorWindowServices services{files, questions, messages, images, catalogue};
  EditorFactory factory;
  RegisterEditorWindows(factory, services);
  ProjectModel project;
  EditorHost host{project, {}, {}};
  for (const auto& c : cases) {
    // Names the kind number in any failure, so the failing row is known.
    SCOPED_TRACE(int(c.kind));
    const std::unique_ptr<EditorWindow> window = factory.Make(c.kind, host);
    EXPECT_TRUE(c.is(window.get()));
  }
}

}  // namespace
}  // namespace ORV
