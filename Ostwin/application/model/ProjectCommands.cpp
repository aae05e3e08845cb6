/*
 * Carries out the project commands by sending each one that replaces or closes the project through
 * SaveQuestion first, then leaving the file work to the session with the shell's progress and
 * message providers. Open and OpenRecent end in OpenPath, and Save and SaveAs end in SaveTo.
 */
#include "ProjectCommands.h"

namespace ORV {

ProjectCommands::ProjectCommands(ProjectSession& session, FileChooser& files, Questions& questions,
                                 MessageSink& messages, Progress& progress)
    : session_(session), files_(files), questions_(questions), messages_(messages), progress_(progress) {}

bool ProjectCommands::SaveQuestion() {
  if (!session_.Modified()) return true;
  switch (questions_.Ask(kSaveQuestion, kSaveQuestionTitle)) {
    case Answer::Yes:
      return Save();
    case Answer::No:
      return true;
    case Answer::Cancel:
      return false;
  }
  // Reached only for an answer outside the three cases, which stops the command.
  return false;
}

bool ProjectCommands::New() {
  if (!SaveQuestion()) return false;
  session_.Clear();
  return true;
}

bool ProjectCommands::Open() {
  if (!SaveQuestion()) return false;
  return OpenPath(files_.ChooseProjectFile("", true, true));
}

bool ProjectCommands::OpenRecent(int row) {
  const auto& paths = session_.Recent().Paths();
  // A row outside the list opens nothing and asks no question.
  if (row < 0 || row >= static_cast<int>(paths.size())) return false;
  const std::string path = paths[static_cast<std::size_t>(row)];
  if (!SaveQuestion()) return false;
  return OpenPath(path);
}

bool ProjectCommands::OpenPath(const std::string& path) {
  // A cancelled dialog opens nothing and changes nothing.
  if (path.empty()) return false;
  // The reader says why a file does not open.
  return session_.Open(path, progress_, messages_) == OpenResult::Ok;
}

bool ProjectCommands::Save() {
  // A project that was never saved or opened has an empty path, so it asks for one as SaveAs does.
  if (session_.Path().empty()) return SaveAs();
  return SaveTo(session_.Path());
}

bool ProjectCommands::SaveAs() {
  const std::string path = files_.ChooseProjectFile("", false, true);
  return !path.empty() && SaveTo(path);
}

bool ProjectCommands::SaveTo(const std::string& path) {
  return session_.Save(path, progress_, messages_) == SaveResult::Ok;
}

}  // namespace ORV
