#pragma once
// The main window's project commands without the window: new, open through
// the file dialog, open a recent project, save, save as, and the question
// before closing. Each answers whether it went through. Refers to the
// session and to the shell's providers (file dialog, question box, message
// box, progress dialog), all owned by main and outliving it.
//
// The save question is asked only for a modified project. Cancel stops the
// command; No goes on; Yes goes on only when the save succeeded, so that a
// cancelled "Save as" or a failed write leaves the project, its path and
// its modified flag as they were.
#include <string>

#include "seams/FileChooser.h"
#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "ProjectSession.h"
#include "seams/Questions.h"

namespace ORV {

inline constexpr const char* kSaveQuestion = "Game has been changed. Save Changes?";
inline constexpr const char* kSaveQuestionTitle = "Confirm";

class ProjectCommands {
 public:
  ProjectCommands(ProjectSession& session, FileChooser& files, Questions& questions, MessageSink& messages,
                  Progress& progress);

  // An empty, unmodified project without a file.
  bool New();
  // The project file the dialog names, in place of the open one.
  bool Open();
  // Row `row` of the recent list.
  bool OpenRecent(int row);
  // The file at `path` (a dropped one), without the save question. Every
  // failure but a cancel is reported; the open project then stays as it was.
  bool OpenPath(const std::string& path);
  // To the project's file; a project without one asks for it as SaveAs.
  bool Save();
  // To the file the dialog names; the session then follows that file.
  bool SaveAs();
  // Whether the window may close now: asks to save a modified project.
  bool MayClose() { return SaveQuestion(); }

 private:
  bool SaveQuestion();
  bool SaveTo(const std::string& path);

  ProjectSession& session_;
  FileChooser& files_;
  Questions& questions_;
  MessageSink& messages_;
  Progress& progress_;
};

}  // namespace ORV
