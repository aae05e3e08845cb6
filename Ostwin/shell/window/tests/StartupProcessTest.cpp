// The program over its command line, as a subprocess on the offscreen
// platform with private XDG folders: the projects named are opened before
// the window shows; one that cannot be opened ends the editor without a
// window and with a non-zero exit code.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "projectfile.h"
#include "RecordedMessages.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// What one run left behind: its exit code and everything it wrote to standard output and standard
// error.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

class StartupProcess : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const {
    return (dir.path() + "/" + QString::fromStdString(name)).toStdString();
  }

  // Orvane with the arguments, quitting as soon as its window shows.
  Outcome Start(const QStringList& arguments) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each XDG folder is redirected into this test's temporary folder, so runs touch none of the
    // user's real configuration, cache or data.
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
      env.insert(QString::fromLatin1(xdg), dir.path() + "/" + QString::fromLatin1(xdg));
    // The offscreen platform lets the window be made with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORV_QUIT_AFTER_START"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVANE_PATH), arguments);
    // A run still going after 60 seconds fails this check, yet its exit code and output are still
    // read and returned.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
  }

  // Saves a one-script project under the given name; if the save fails, the assertion returns only
  // from this helper, not from the test.
  void WriteProject(const std::string& name, const std::string& script) const {
    ProjectModel m;
    AddScript(m, script);
    NoProgress progress;
    RecordedMessages messages;
    ASSERT_EQ(SaveProject(Path(name), m, progress, messages), SaveResult::Ok);
  }

  // Each test gets a fresh folder, which is removed with its files when the fixture ends.
  QTemporaryDir dir;
};

TEST_F(StartupProcess, OpensTheCommandLineBeforeShowingTheWindow) {
  WriteProject("first.orv", "a");
  WriteProject("second.orv", "b");
  struct Case {
    const char* name;
    QStringList arguments;
    std::string out;
  } cases[] = {
      {"no argument", {}, "Orvane\nmaximized\n"},
      {"an empty argument", {QString()}, "Orvane\nmaximized\n"},
      {"two projects: the second shows",
       {QString::fromStdString(Path("first.orv")), QString::fromStdString(Path("second.orv"))},
       "Orvane - [second]\nmaximized\n"},
  };
  // Standard output carries the title and then "maximized"; with two projects the title names the
  // second, the last one opened.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Start(c.arguments);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

TEST_F(StartupProcess, AProjectThatCannotBeOpenedEndsTheEditorWithoutAWindow) {
  // A file that exists but is not a project, checked beside one that does not exist at all.
  std::ofstream(Path("notes.txt")) << "not a project";
  struct Case {
    const char* name;
    QStringList arguments;
    std::string error;
  } cases[] = {
      {"not a project", {QString::fromStdString(Path("notes.txt"))}, Path("notes.txt") + "\n Error file"},
      {"a missing file", {QString::fromStdString(Path("missing.orv"))}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Start(c.arguments);
    // Empty standard output means neither the title nor the maximised line was printed, so the
    // window never showed.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.out, "") << "no window was shown";
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace ORV
