// The project commands and their save question: Cancel, No, Yes with a
// save that works, fails or is cancelled in its file dialog, for New, Open
// and a recent project; save, save as and the close question.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <deque>
#include <string>
#include <vector>

#include "projectfile/FileBytes.h"
#include "ProjectCommands.h"
#include "RecentProjects.h"
#include "RecordedMessages.h"
#include "runprojectbuilder.h"
#include "ScriptedFiles.h"
#include "ScriptedQuestions.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using K = ResourceKind;

using Messages = RecordedMessages;

// Two project files, "old" and "other", each holding one script of its
// name; the session has "other" then "old" open (both in the recent list)
// and a script added to it since.
struct CommandsFixture {
  CommandsFixture() : session(project), commands(session, chooser, asker, messages, progress) {
    for (const char* name : {"other", "old"}) {
      ProjectModel m;
      AddScript(m, name);
      EXPECT_EQ(SaveProject(Path(name), m, progress, messages), SaveResult::Ok);
      EXPECT_EQ(session.Open(Path(name), progress, messages), OpenResult::Ok);
    }
    AddScript(project, "changed");
    session.SetModified(true);
  }
  // Every file dialog asks before replacing a file; every question is the
  // save question.
  ~CommandsFixture() {
    for (const ScriptedFiles::Asked& a : chooser.asked) EXPECT_TRUE(a.overwrite);
    for (const ScriptedQuestions::Asked& q : asker.asked)
      EXPECT_EQ(q, (ScriptedQuestions::Asked{std::string(kSaveQuestion), std::string(kSaveQuestionTitle)}));
  }
  std::string Path(const std::string& name) const { return root.path().toStdString() + "/" + name + ".orv"; }
  // The scripts' names in a project file, or in the open project.
  std::string OnDisk(const std::string& name) {
    ProjectModel m;
    Messages quiet;
    if (OpenProject(Path(name), m, progress, quiet) != OpenResult::Ok) return "?";
    return Scripts(m);
  }
  static std::string Scripts(const ProjectModel& m) {
    std::string names;
    for (const auto& s : m.Scripts()) names += s.name + ";";
    return names;
  }

  QTemporaryDir root;
  ProjectModel project;
  ProjectSession session;
  ScriptedFiles chooser;
  ScriptedQuestions asker;
  Messages messages;
  NoProgress progress;
  ProjectCommands commands;
};

enum class Command { New, Open, Recent };
enum class Before { Unmodified, Cancel, No, YesSaves, YesWriteFails, YesSaveAsCancelled };

TEST(ProjectCommands, TheSaveQuestionBeforeNewOpenAndRecent) {
  const struct {
    const char* what;
    Before setup;
    bool goesOn, oldFileChanged;
  } setups[] = {
      {"unmodified: no question", Before::Unmodified, true, false},
      {"Cancel", Before::Cancel, false, false},
      {"No", Before::No, true, false},
      {"Yes, saved", Before::YesSaves, true, true},
      {"Yes, the write fails", Before::YesWriteFails, false, false},
      {"Yes, never saved, Save as cancelled", Before::YesSaveAsCancelled, false, false},
  };
  for (const Command command : {Command::New, Command::Open, Command::Recent})
    for (const auto& s : setups) {
      SCOPED_TRACE(std::string(command == Command::New    ? "New"
                               : command == Command::Open ? "Open"
                                                          : "Recent") +
                   ", " + s.what);
      CommandsFixture f;
      f.asker.answer = s.setup == Before::Cancel ? Answer::Cancel
                       : s.setup == Before::No   ? Answer::No
                                                 : Answer::Yes;
      if (s.setup == Before::Unmodified) f.session.SetModified(false);
      // A project whose folder has gone since it was opened.
      if (s.setup == Before::YesWriteFails) f.session.Saved(f.Path("gone/old"));
      if (s.setup == Before::YesSaveAsCancelled) f.session.Saved("");
      if (s.setup == Before::YesWriteFails || s.setup == Before::YesSaveAsCancelled)
        f.session.SetModified(true);
      if (s.setup == Before::YesSaveAsCancelled) f.chooser.answers.push_back("");
      if (command == Command::Open) f.chooser.answers.push_back(f.Path("other"));
      const std::string before = CommandsFixture::Scripts(f.project), path = f.session.Path();
      const bool modified = f.session.Modified();

      const bool done = command == Command::New    ? f.commands.New()
                        : command == Command::Open ? f.commands.Open()
                                                   : f.commands.OpenRecent(0);
      EXPECT_EQ(done, s.goesOn);
      EXPECT_EQ(f.asker.asked.size(), s.setup == Before::Unmodified ? 0u : 1u);
      EXPECT_EQ(f.OnDisk("old"), s.oldFileChanged ? "old;changed;" : "old;");
      EXPECT_EQ(f.messages.shown.size(), s.setup == Before::YesWriteFails ? 1u : 0u);
      if (!s.goesOn) {
        EXPECT_EQ(CommandsFixture::Scripts(f.project), before);
        EXPECT_EQ(f.session.Path(), path);
        EXPECT_EQ(f.session.Modified(), modified);
        continue;
      }
      EXPECT_FALSE(f.session.Modified());
      if (command == Command::New) {
        EXPECT_EQ(CommandsFixture::Scripts(f.project), "");
        EXPECT_EQ(f.session.Path(), "");
        EXPECT_EQ(f.session.WindowTitle(), "Orvane");
      } else {
        EXPECT_EQ(CommandsFixture::Scripts(f.project), "other;");
        EXPECT_EQ(f.session.Path(), f.Path("other"));
        EXPECT_EQ(f.session.Recent().Rows(), (std::vector<std::string>{"other", "old"}));
      }
    }
}

// Opening through the dialog changes nothing when the dialog is cancelled
// or the file does not open: the project, its path and its changes stay,
// so a later save cannot write this project over another file.
// The recent list as config.cfg hands it over, oldest first: each path
// once, in the place it first took, and only the newest kMaxPaths of them,
// however many the file held (its count goes up to 65,535).
TEST(RecentProjects, KeepsEachPathOnceAndOnlyTheNewestTheMenuShows) {
  const std::size_t max = RecentProjects::kMaxPaths;
  const auto numbered = [](std::size_t from, std::size_t to) {
    std::vector<std::string> paths;
    for (std::size_t i = from; i < to; ++i) paths.push_back("/p/" + std::to_string(i) + ".orv");
    return paths;
  };
  std::vector<std::string> withRepeats = {"/a.orv", "/b.orv", "/a.orv", "/c.orv", "/b.orv"};
  std::vector<std::string> repeatedNewest = numbered(0, max + 3);
  repeatedNewest.push_back(repeatedNewest.back());
  struct Case {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"repeats keep their first place", withRepeats, {"/a.orv", "/b.orv", "/c.orv"}},
      {"one more than shown drops the oldest", numbered(0, max + 1), numbered(1, max + 1)},
      {"a repeat of a kept path changes nothing", repeatedNewest, numbered(3, max + 3)},
      {"the largest list config.cfg can hold", numbered(0, 0xFFFF), numbered(0xFFFF - max, 0xFFFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecentProjects recent;
    for (const std::string& path : c.added) recent.Add(path);
    EXPECT_EQ(recent.Paths(), c.kept);
  }
}

TEST(ProjectCommands, AnOpenThatDoesNotHappenKeepsEverything) {
  for (const char* answer : {"", "text"}) {
    SCOPED_TRACE(answer);
    CommandsFixture f;
    f.asker.answer = Answer::No;
    ASSERT_TRUE(WriteFileChecked(f.Path("text"), "no project"));
    f.chooser.answers.push_back(*answer ? f.Path(answer) : "");
    EXPECT_FALSE(f.commands.Open());
    EXPECT_EQ(f.chooser.ProjectDialogs(), std::vector<std::string>{"open"});
    EXPECT_EQ(CommandsFixture::Scripts(f.project), "old;changed;");
    EXPECT_EQ(f.session.Path(), f.Path("old"));
    EXPECT_TRUE(f.session.Modified());
    EXPECT_EQ(f.messages.shown.size(), *answer ? 1u : 0u);
  }
}

TEST(ProjectCommands, SaveAndSaveAs) {
  {
    SCOPED_TRACE("save to the project's file");
    CommandsFixture f;
    EXPECT_TRUE(f.commands.Save());
    EXPECT_TRUE(f.chooser.asked.empty());
    EXPECT_EQ(f.OnDisk("old"), "old;changed;");
    EXPECT_EQ(f.session.WindowTitle(), "Orvane - [old]");
  }
  {
    SCOPED_TRACE("save as another file: the session follows it, the recent list stays");
    CommandsFixture f;
    f.chooser.answers.push_back(f.Path("space"));
    EXPECT_TRUE(f.commands.SaveAs());
    EXPECT_EQ(f.chooser.ProjectDialogs(), std::vector<std::string>{"save"});
    EXPECT_EQ(f.OnDisk("space"), "old;changed;");
    EXPECT_EQ(f.OnDisk("old"), "old;");
    EXPECT_EQ(f.session.Path(), f.Path("space"));
    EXPECT_EQ(f.session.WindowTitle(), "Orvane - [space]");
    EXPECT_EQ(f.session.Recent().Rows(), (std::vector<std::string>{"other", "old"}));
  }
  {
    SCOPED_TRACE("a failed write is reported and keeps the changes");
    CommandsFixture f;
    f.chooser.answers.push_back(f.Path("gone/space"));
    EXPECT_FALSE(f.commands.SaveAs());
    EXPECT_EQ(f.messages.shown.size(), 1u);
    EXPECT_TRUE(f.session.Modified());
    EXPECT_EQ(f.session.Path(), f.Path("old"));
  }
}

// The session keeps the compressed pictures of the file it opened or saved
// for the next save, and lets them go with the project.
TEST(ProjectCommands, TheSessionKeepsThePicturesOfItsFileOnly) {
  CommandsFixture f;
  const int image = f.project.NewItem(K::Image, -1);
  f.project.At<K::Image>(image).picture = QImage(4, 3, QImage::Format_RGBA8888);
  f.project.At<K::Image>(image).picture.fill(Qt::red);
  // Whether the string of the project's image is kept for the next save.
  const auto listed = [&f](const QImage& picture) { return f.session.Pictures().Find(picture).has_value(); };
  EXPECT_FALSE(listed(f.project.Images()[0].picture));
  ASSERT_TRUE(f.commands.Save());
  EXPECT_TRUE(listed(f.project.Images()[0].picture));
  f.session.Pictures().Clear();
  ASSERT_EQ(f.session.Open(f.Path("old"), f.progress, f.messages), OpenResult::Ok);
  const QImage opened = f.project.Images()[0].picture;
  EXPECT_TRUE(listed(opened));
  ASSERT_TRUE(WriteFileChecked(f.Path("text"), "no project"));
  f.chooser.answers.push_back(f.Path("text"));
  EXPECT_FALSE(f.commands.Open());
  EXPECT_TRUE(listed(opened));
  ASSERT_TRUE(f.commands.New());
  EXPECT_FALSE(listed(opened));
}

TEST(ProjectCommands, TheCloseQuestion) {
  const struct {
    Answer answer;
    bool writable, closes;
  } cases[] = {
      {Answer::Cancel, true, false},
      {Answer::No, true, true},
      {Answer::Yes, true, true},
      {Answer::Yes, false, false},
  };
  for (const auto& c : cases) {
    CommandsFixture f;
    f.asker.answer = c.answer;
    if (!c.writable) {
      f.session.Saved(f.Path("gone/old"));
      f.session.SetModified(true);
    }
    EXPECT_EQ(f.commands.MayClose(), c.closes);
    EXPECT_EQ(f.session.Modified(), !(c.answer == Answer::Yes && c.writable));
  }
  CommandsFixture unmodified;
  unmodified.session.SetModified(false);
  EXPECT_TRUE(unmodified.commands.MayClose());
  EXPECT_TRUE(unmodified.asker.asked.empty());
}

}  // namespace
}  // namespace ORV
