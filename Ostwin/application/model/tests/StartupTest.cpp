// The start over the command line: which projects open, what is shown,
// whether the window comes up and with which exit code; the session's
// title and the recent list it leaves.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

#include "projectfile/FileBytes.h"
#include "RecordedMessages.h"
#include "runprojectbuilder.h"
#include "Startup.h"

namespace ORV {
namespace {

using namespace ORV::testing;

using Messages = RecordedMessages;

// Project files named after the one script each holds, and files that are
// no project or cannot be read as one.
class Files {
 public:
  Files() {
    for (const char* name : {"first", "second"}) {
      ProjectModel m;
      AddScript(m, name);
      NoProgress none;
      Messages messages;
      EXPECT_EQ(SaveProject(Path(name), m, none, messages), SaveResult::Ok);
    }
    EXPECT_TRUE(WriteFileChecked(Path("text"), "not a project"));
    EXPECT_TRUE(WriteFileChecked(Path("newer"), std::string("orv\x02\x00", 5) + "later"));
    EXPECT_TRUE(WriteFileChecked(Path("damaged"), std::string("orv\x01\x00\x05", 6) + "ab"));
  }
  // "" stays ""; a name without a file is a missing file.
  std::string Path(const std::string& name) const {
    return name.empty() ? name : root_.path().toStdString() + "/" + name + ".orv";
  }

 private:
  QTemporaryDir root_;
};

// The open project's one script names it; "" for an empty project.
std::string Loaded(const ProjectModel& m) { return m.Scripts().empty() ? "" : m.Scripts()[0].name; }

TEST(Startup, CommandLineProjectsOpenInOrderBeforeTheWindow) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    bool show;
    const char* loaded;                  // the project the window would show
    std::vector<std::string> recent;     // by name, in order
    std::vector<std::string> errorsFor;  // the error boxes, in order
  } cases[] = {
      {"no arguments", {}, true, "", {}, {}},
      {"an empty argument", {""}, true, "", {}, {}},
      {"two projects", {"first", "second"}, true, "second", {"first", "second"}, {}},
      {"the same project twice", {"first", "second", "first"}, true, "first", {"first", "second"}, {}},
      {"a file that is no project ends at once",
       {"first", "text", "second"},
       false,
       "first",
       {"first"},
       {"text"}},
      {"a missing file ends at once", {"missing", "first"}, false, "", {}, {"missing"}},
      {"a newer version only counts", {"newer", "first"}, false, "first", {"first"}, {"newer"}},
      {"a damaged file only counts", {"first", "damaged", ""}, false, "first", {"first"}, {"damaged"}},
      {"each failure says why",
       {"newer", "damaged", "text", "first"},
       false,
       "",
       {},
       {"newer", "damaged", "text"}},
  };
  // The line after the path and " Error file".
  const std::map<std::string, std::string> why = {
      {"text", "This file is not an Orvane project file."},
      {"missing", "This file cannot be read: No such file or directory."},
      {"newer",
       "This file was made by a newer version of Orvane: it is a version 2 project file, and this "
       "editor opens up to version 1."},
      {"damaged", "This file is truncated: its header announces 5 bytes of project, and only 2 follow."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Files files;
    std::vector<std::string> arguments;
    for (const std::string& name : c.arguments) arguments.push_back(files.Path(name));
    ProjectModel project;
    ProjectSession session(project);
    NoProgress none;
    Messages messages;
    const StartupOutcome outcome = OpenCommandLineProjects(arguments, session, none, messages);
    EXPECT_EQ(outcome.showWindow, c.show);
    // A failure must not end the editor as if it had succeeded.
    EXPECT_EQ(outcome.exitCode, c.show ? 0 : kExitProjectNotOpened);
    EXPECT_EQ(Loaded(project), c.loaded);
    std::vector<std::string> recent;
    for (const std::string& name : c.recent) recent.push_back(files.Path(name));
    EXPECT_EQ(session.Recent().Paths(), recent);
    EXPECT_EQ(session.Recent().Rows(), c.recent);
    EXPECT_EQ(session.Path(), c.recent.empty() ? "" : files.Path(c.loaded));
    EXPECT_FALSE(session.Modified());
    std::vector<std::string> errors;
    for (const std::string& name : c.errorsFor)
      errors.push_back(files.Path(name) + "\n Error file\n" + why.at(name));
    EXPECT_EQ(messages.shown, errors);
  }
}

// A failed open keeps the open project, its path and its modified flag.
TEST(ProjectSession, AFailedOpenKeepsTheProjectItsPathAndItsChanges) {
  Files files;
  ProjectModel project;
  ProjectSession session(project);
  NoProgress none;
  Messages messages;
  ASSERT_EQ(session.Open(files.Path("first"), none, messages), OpenResult::Ok);
  AddScript(project, "added");
  session.SetModified(true);
  for (const char* name : {"text", "newer", "damaged", "missing"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(session.Open(files.Path(name), none, messages), OpenResult::Ok);
    EXPECT_EQ(project.Count(ResourceKind::Script), 2);
    EXPECT_EQ(session.Path(), files.Path("first"));
    EXPECT_TRUE(session.Modified());
    EXPECT_EQ(session.Recent().Rows(), std::vector<std::string>{"first"});
  }
}

TEST(ProjectSession, TheWindowTitleShowsTheFileTitleAndTheChanges) {
  Files files;
  ProjectModel project;
  ProjectSession session(project);
  NoProgress none;
  Messages messages;
  EXPECT_EQ(session.WindowTitle(), "Orvane");
  session.SetModified(true);
  EXPECT_EQ(session.WindowTitle(), "Orvane*");
  ASSERT_EQ(session.Open(files.Path("second"), none, messages), OpenResult::Ok);
  EXPECT_EQ(session.WindowTitle(), "Orvane - [second]");
  session.SetModified(true);
  EXPECT_EQ(session.WindowTitle(), "Orvane - [second]*");
}

}  // namespace
}  // namespace ORV
