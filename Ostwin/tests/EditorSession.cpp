/*
 * Builds the editor for an end-to-end test as main does: it loads the resources, registers the
 * editor windows, makes the main window, then opens the command line's projects.
 */
#include "EditorSession.h"

#include <QCoreApplication>

#include "EditorResources.h"
#include "Startup.h"

namespace ORV::testing {

std::filesystem::path MakeEditorFolder(const std::filesystem::path& root, const std::filesystem::path& bin) {
  const std::filesystem::path folder = root / "editor";
  std::filesystem::create_directories(folder);
  // copy_file throws if the target already exists, so each root holds only one editor folder.
  for (const char* file : {kPlayerName, "default.bin", "class.bin"})
    std::filesystem::copy_file(bin / file, folder / file);
  return folder;
}

EditorSession::EditorSession(const std::filesystem::path& editorFolder,
                             const std::vector<std::string>& arguments)
    : escapedErrors(dynamic_cast<Upp::GuardedApplication&>(*QCoreApplication::instance()), messages) {
  LoadEditorResources(editorFolder, images, catalogue, messages);
  windowServices = std::make_unique<EditorWindowServices>(
      EditorWindowServices{files, questions, messages, images, catalogue});
  windowServices->colors = &colors;
  windowServices->painting = &painting;
  RegisterEditorWindows(factory, *windowServices);
  editor = std::make_unique<Editor>(
      session, factory,
      EditorServices{files,
                     questions,
                     messages,
                     progress,
                     launcher,
                     images,
                     {editorFolder, editorFolder / "cache"},
                     QString::fromStdString((editorFolder / "config.cfg").string())});
  outcome = OpenCommandLineProjects(arguments, session, progress, messages);
  // The pane, recent list and title follow the session only when opening the projects allowed a
  // window.
  if (outcome.showWindow) editor->ProjectReplaced();
}

}  // namespace ORV::testing
