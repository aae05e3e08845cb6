#pragma once
// The main window under test: a fresh project and session, scripted file
// dialogs, the kit's question box answered from a queue, recorded messages,
// no progress window, a recording player launcher, an editor folder of its
// own that holds a stand-in player, and item windows that record their
// openings. Without a configuration path the window keeps none; a player
// launcher or a progress given replaces the recording one or the silent one;
// a check given answers whether the run folder may go beside the editor.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Editor.h"
#include "MainWindowClicks.h"
#include "RecordedMessages.h"
#include "ShellProviders.h"
#include "QuestionBoxAnswers.h"
#include "ScriptedFiles.h"

namespace ORV::testing {

struct RecordingLauncher final : PlayerLauncher {
  std::optional<PlayerEnd> RunAndWait(const std::filesystem::path& program) override {
    started.push_back(program);
    return PlayerEnd{};
  }
  std::vector<std::filesystem::path> started;
};

// An item window that records each opening ("Image image1", "Other GUI
// Creator row 2" with the GUI Creator's manager row) and stores nothing.
class RecordingWindow final : public EditorWindow {
 public:
  RecordingWindow(ResourceKind kind, std::vector<std::string>& openings) : kind_(kind), openings_(openings) {}
  void SetItemName(const std::string& name) override { name_ = name; }
  void Load(ItemValue copy) override {
    std::string seen = std::string(ResourceKindTable[std::size_t(PageOf(kind_))].displayName) + " " + name_;
    if (const auto* other = std::get_if<OtherItem>(&copy); other && other->entry == kOtherGuiCreator)
      seen += " row " + std::to_string(other->managerRow);
    openings_.push_back(seen);
  }
  int Execute() override { return 0; }
  ItemValue Store() override { return OtherItem{}; }

 private:
  ResourceKind kind_;
  std::vector<std::string>& openings_;
  std::string name_;
};

struct EditorFixture {
  explicit EditorFixture(
      QString configPath = {}, PlayerLauncher* player = nullptr, Progress* bar = nullptr,
      std::function<bool(const std::filesystem::path&)> mayWriteBeside = IsOwnWritableFolder)
      : session(project) {
    std::ofstream(Folder() / kPlayerName) << "stand-in";
    for (int page = 0; page < kKindCount; ++page)
      factory.Register(ResourceKind(page), [this, page](EditorHost&) {
        return std::make_unique<RecordingWindow>(ResourceKind(page), openings);
      });
    editor =
        std::make_unique<Editor>(session, factory,
                                 EditorServices{files,
                                                questions,
                                                messages,
                                                bar ? *bar : progress,
                                                player ? *player : launcher,
                                                images,
                                                {Folder(), Folder() / "cache", std::move(mayWriteBeside)},
                                                std::move(configPath)});
  }
  // The window shown, the file opened by the application menu's Open and
  // the window the active one again once the menu is gone, as on a desktop.
  void OpenFromMenu(const std::string& file) {
    ShowEditor(*editor);
    files.answers = {file};
    ChooseInAppMenu(*editor, kOpenRow);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get(), 2000));
    QApplication::processEvents();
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
  // The main window's questions, answered by clicks in the real box: the
  // answers still to give (Upp::IDYES, IDNO, IDCANCEL; beyond them a
  // question is cancelled), and the questions asked ("title: text").
  QuestionBoxAnswers box{{}, Unexpected::Allowed};
  std::deque<int>& answers = box.answers;
  std::vector<std::string> Asked() const {
    std::vector<std::string> asked;
    for (const QuestionBoxAnswers::Asked& q : box.asked)
      asked.push_back((q.title + ": " + q.text).toStdString());
    return asked;
  }
  std::vector<std::string> openings;  // what the item windows were given
  std::unique_ptr<Editor> editor;
};

}  // namespace ORV::testing
