// The program over its command line, as a subprocess on the offscreen
// platform with private XDG folders: the projects named are opened before
// the window shows; one that cannot be opened ends the editor without a
// window and with a non-zero exit code. Its "config.cfg" carries the recent
// list from one start to the next; the file type is registered at start
// unless the environment switches it off.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "DamagedProjects.h"
#include "projectfile/ProjectFile.h"
#include "RecordedMessages.h"
#include "runprojectbuilder.h"
#include "XvfbServer.h"

namespace ORV {
namespace {

using namespace ORV::testing;

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

class StartupProcess : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const {
    return (dir.path() + "/" + QString::fromStdString(name)).toStdString();
  }

  // Orvane with the arguments, quitting as soon as its window shows (or
  // after `quitAfterMs`); `extra` adds to or replaces its environment.
  Outcome Start(const QStringList& arguments, const QProcessEnvironment& extra = {},
                int quitAfterMs = 1) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
      env.insert(QString::fromLatin1(xdg), dir.path() + "/" + QString::fromLatin1(xdg));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORV_QUIT_AFTER_START"), QString::number(quitAfterMs));
    for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVANE_PATH), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
  }

  QString ConfigPath() const { return dir.path() + QStringLiteral("/XDG_CONFIG_HOME/Orvane/config.cfg"); }

  void WriteProject(const std::string& name, const std::string& script) const {
    ProjectModel m;
    AddScript(m, script);
    NoProgress progress;
    RecordedMessages messages;
    ASSERT_EQ(SaveProject(Path(name), m, progress, messages), SaveResult::Ok);
  }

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
      {"no argument", {}, "Orvane\nmaximized\n\n"},
      {"an empty argument", {QString()}, "Orvane\nmaximized\n\n"},
      {"two projects: the second shows, both are recent",
       {QString::fromStdString(Path("first.orv")), QString::fromStdString(Path("second.orv"))},
       "Orvane - [second]\nmaximized\nfirst|second\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(ConfigPath());
    const Outcome r = Start(c.arguments);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

TEST_F(StartupProcess, TheRecentListComesBackAtTheNextStart) {
  WriteProject("first.orv", "a");
  WriteProject("second.orv", "b");
  WriteProject("third.orv", "c");
  const auto project = [this](const char* name) { return QString::fromStdString(Path(name)); };
  Start({project("first.orv"), project("second.orv")});
  QFile file(ConfigPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "written in the configuration folder";
  EXPECT_TRUE(file.readAll().startsWith(QByteArray("data\x02", 5)));
  file.close();

  Outcome r = Start({project("third.orv"), project("first.orv")});
  EXPECT_EQ(r.out, "Orvane - [first]\nmaximized\nfirst|second|third\n");
  r = Start({});
  EXPECT_EQ(r.out, "Orvane\nmaximized\nfirst|second|third\n");

  // A file of a later version is not read; the start is as without one.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.seek(4);
  file.write("\x03", 1);
  file.close();
  r = Start({});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Orvane\nmaximized\n\n");
}

TEST_F(StartupProcess, RegistersTheFileTypeUnlessSwitchedOff) {
  const QString data = dir.path() + QStringLiteral("/XDG_DATA_HOME");
  const QString mime = data + QStringLiteral("/mime/packages/orvane-project.xml");
  const QString entry = data + QStringLiteral("/applications/orvane.desktop");
  QProcessEnvironment off;
  off.insert(QStringLiteral("ORV_NO_REGISTER"), QStringLiteral("1"));
  EXPECT_EQ(Start({}, off).exitCode, 0);
  EXPECT_FALSE(QFile::exists(mime));
  EXPECT_FALSE(QFile::exists(entry));

  QProcessEnvironment on;
  on.insert(QStringLiteral("ORV_NO_REGISTER"), QStringLiteral("0"));
  EXPECT_EQ(Start({}, on).exitCode, 0);
  ASSERT_TRUE(QFile::exists(mime));
  QFile desktop(entry);
  ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
  const QByteArray text = desktop.readAll();
  EXPECT_TRUE(text.contains("Exec=\"" + QByteArray(ORVANE_PATH) + "\" %f")) << text.constData();
}

// Each says why on its way out (here on stderr, where the desktop shows a
// message box).
TEST_F(StartupProcess, AProjectThatCannotBeOpenedEndsTheEditorWithoutAWindow) {
  std::ofstream(Path("notes.txt")) << "not a project";
  struct Case {
    std::string name;
    std::string error;
  };
  std::vector<Case> cases = {
      {"notes.txt", "This file is not an Orvane project file."},
      {"missing.orv", "This file cannot be read: No such file or directory."},
  };
  for (const DamagedProject& p : DamagedProjects()) {
    ASSERT_TRUE(WriteFileChecked(Path(p.name), p.bytes));
    cases.push_back({p.name, p.why});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = Start({QString::fromStdString(Path(c.name))});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.out, "") << "no window was shown";
    EXPECT_NE(r.err.find(Path(c.name) + "\n Error file\n" + c.error + "\n"), std::string::npos) << r.err;
  }
}

// Under a real X server (Xvfb, started here, without a window manager) the
// editor fills the screen with a project from the command line; the
// screenshot (screen_xvfb.png in the build folder) shows the ribbon, the
// outlook bar and the pane.
TEST_F(StartupProcess, FillsARealScreen) {
  const kittest::XvfbServer xvfb;
  if (!xvfb.Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
  ASSERT_FALSE(xvfb.Display().isEmpty()) << xvfb.Failure().toStdString();

  WriteProject("shown.orv", "a");
  const QString shot = dir.path() + QStringLiteral("/screen.png");
  QProcessEnvironment env;
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), xvfb.Display());
  env.insert(QStringLiteral("ORV_SCREENSHOT"), shot);
  const Outcome r = Start({QString::fromStdString(Path("shown.orv"))}, env, 1500);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Orvane - [shown]\nmaximized\nshown\n");

  const QImage screen(shot);
  ASSERT_EQ(screen.size(), QSize(1024, 700));
  screen.save(QStringLiteral(ORV_SHEET_DIR "/screen_xvfb.png"));
  // Without the window every pixel would be the server's black root.
  const QColor ribbon = screen.pixelColor(600, 100), pane = screen.pixelColor(600, 400),
               outlook = screen.pixelColor(70, 600), bar = screen.pixelColor(600, 690);
  EXPECT_GT(ribbon.lightness(), 200) << "the ribbon's page";
  EXPECT_GT(pane.lightness(), 200) << "the pane";
  EXPECT_NE(outlook, QColor(Qt::black)) << "the outlook bar";
  EXPECT_NE(bar, QColor(Qt::black)) << "the status bar";
}

}  // namespace
}  // namespace ORV
