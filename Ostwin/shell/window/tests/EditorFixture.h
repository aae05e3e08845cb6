#pragma once
// The main window under test: a fresh project and session, scripted file
// dialogs, the kit's question box answered from a queue, recorded messages,
// no progress window, a recording player launcher and an editor folder of
// its own that holds a stand-in player.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "Editor.h"
#include "RecordedMessages.h"
#include "ShellProviders.h"
#include "ShowMessage.h"

namespace ORV::testing {

// Answers the file dialogs from a queue ("" = cancelled) and records them.
struct ScriptedFiles final : FileChooser {
  std::string ChooseProjectFile(std::string_view, bool open, bool) override {
    asked.push_back(open ? "open" : "save");
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string ChooseImageFile(std::string_view, bool, bool) override { return {}; }
  std::deque<std::string> answers;
  std::vector<std::string> asked;
};

struct RecordingLauncher final : PlayerLauncher {
  bool RunAndWait(const std::filesystem::path& program) override {
    started.push_back(program);
    return true;
  }
  std::vector<std::filesystem::path> started;
};

struct EditorFixture {
  EditorFixture()
      : session(project), questionHook([this](const QString& text, const QString& title) {
          asked.push_back((title + ": " + text).toStdString());
          if (answers.empty()) return int(Upp::IDCANCEL);
          const int a = answers.front();
          answers.pop_front();
          return a;
        }) {
    std::ofstream(Folder() / kPlayerName) << "stand-in";
    editor = std::make_unique<Editor>(
        session, factory,
        EditorServices{
            files, questions, messages, progress, launcher, images, {Folder(), Folder() / "cache"}});
  }
  std::filesystem::path Folder() const { return dir.path().toStdString(); }
  std::string Path(const std::string& name) const { return (Folder() / name).string(); }

  QTemporaryDir dir;
  ProjectModel project;
  ProjectSession session;
  EditorFactory factory;
  ScriptedFiles files;
  KitQuestions questions;
  RecordedMessages messages;
  NoProgress progress;
  RecordingLauncher launcher;
  DefaultImages images;
  std::deque<int> answers;  // Upp::IDYES, IDNO, IDCANCEL
  std::vector<std::string> asked;
  GUI_EX::QuestionHook questionHook;
  std::unique_ptr<Editor> editor;
};

}  // namespace ORV::testing
