#pragma once
// The editor as main builds it, for an end-to-end session: the editor's
// resource files read from a folder of its own that also holds the real
// player, the registry's editor windows with the painter nested as main
// nests it, the real player launcher and the kit's question box and
// progress window. Only the choosers that would wait for a person are
// scripted: the file dialogs answer from queues, the colour chooser with one
// colour. Messages are recorded, and so is an action that an error stopped,
// as main reports it (the tests' application is the editor's kind).
//
// Ownership: every service is a member and outlives the main window, which
// is built last and destroyed first.
#include <QColor>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ColorChooser.h"
#include "Editor.h"
#include "EditorRegistry.h"
#include "EscapedErrors.h"
#include "ModalImagePainting.h"
#include "ShellProviders.h"
#include "Startup.h"
#include "RecordedMessages.h"
#include "ScriptedFiles.h"

namespace ORV::testing {

struct OneColor final : ColorChooser {
  QColor Choose(const QColor&, QWidget*) override { return answer; }
  QColor answer;
};

// A folder for the editor under `root`: a copy of the player and of the
// editor's resource files, all from `bin` (the build's program folder).
std::filesystem::path MakeEditorFolder(const std::filesystem::path& root, const std::filesystem::path& bin);

// The editor of one start: `editorFolder` holds "orvplayer", "default.bin"
// and "class.bin"; the arguments are the command line's project files.
struct EditorSession {
  EditorSession(const std::filesystem::path& editorFolder, const std::vector<std::string>& arguments);

  ProjectModel project;
  ProjectSession session{project};
  EditorFactory factory;
  ScriptedFiles files;
  KitQuestions questions;
  RecordedMessages messages;
  EscapedErrorReport escapedErrors;
  KitProgress progress;
  ProcessLauncher launcher;
  DefaultImages images;
  ScriptApiCatalogue catalogue;
  OneColor colors;
  ModalImagePainting painting{files, messages};
  std::unique_ptr<EditorWindowServices> windowServices;
  StartupOutcome outcome;
  std::unique_ptr<Editor> editor;
};

}  // namespace ORV::testing
