#include "EditorSession.h"

#include "EditorResources.h"
#include "Startup.h"

namespace ORV::testing {

EditorSession::EditorSession(const std::filesystem::path& editorFolder,
                             const std::vector<std::string>& arguments) {
  LoadEditorResources(editorFolder, images, catalogue, messages);
  windowServices = std::make_unique<EditorWindowServices>(
      EditorWindowServices{files, questions, messages, images, catalogue});
  windowServices->colors = &colors;
  RegisterEditorWindows(factory, *windowServices);
  editor = std::make_unique<Editor>(
      session, factory,
      EditorServices{
          files, questions, messages, progress, launcher, images, {editorFolder, editorFolder / "cache"}});
  outcome = OpenCommandLineProjects(arguments, session, progress, messages);
  if (outcome.showWindow) editor->ProjectReplaced();
}

}  // namespace ORV::testing
