// File type registration into a temporary data folder: the files' exact
// contents, an Exec line that the desktop-file-utils validator accepts and
// that starts exactly the editor (a path with a space, quotes, `$` and `%`),
// nothing rewritten and no tool run when nothing changed, and the switch in
// the environment. No test touches the user's own folders.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopExec.h"
#include "FileTypeRegistration.h"

namespace ORV {
namespace {

// Sets an environment variable for the scope (unset: a null value).
class ScopedEnv {
 public:
  // Remembers whether the variable was set, and its value, before changing it. A null value unsets
  // the variable; an empty but non-null value sets it to "".
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    old_ = qgetenv(name);
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  // Restores the exact earlier state, including "was unset".
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// A missing file reads as empty, which then fails the comparison it feeds.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The Exec value's arguments as a launcher reads them: first the string
// escapes of the file format, then the quoting rule (written here from the
// rules, apart from the code under test).
std::vector<QString> ParseExec(const QString& value) {
  // Pass one undoes the file format's string escapes. \s, \n and \t become their characters; any
  // other escaped character is kept as is. For the path /x/"q"/e the entry holds "/x/\\"q\\"/e":
  // pass one gives "/x/\"q\"/e", and pass two gives /x/"q"/e.
  QString s;
  for (int i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      const QChar n = value[++i];
      s += n == u's' ? QChar(u' ') : n == u'n' ? QChar(u'\n') : n == u't' ? QChar(u'\t') : n;
    } else {
      s += value[i];
    }
  }
  std::vector<QString> args;
  QString cur;
  // `any` marks that an argument has begun. A quoted empty string "" therefore still yields an
  // empty argument, while a run of spaces yields none.
  bool inQuotes = false, any = false;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (inQuotes) {
      // Inside quotes a backslash takes the next character literally, which is how \" stands for a
      // quote.
      if (c == u'\\' && i + 1 < s.size())
        cur += s[++i];
      else if (c == u'"')
        inQuotes = false;
      else
        cur += c;
    } else if (c == u'"') {
      inQuotes = any = true;
    } else if (c == u' ') {
      if (any) args.push_back(std::exchange(cur, {}));
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) args.push_back(cur);
  // Literal percent signs are doubled; %f stays a field code.
  for (QString& a : args)
    if (a != QStringLiteral("%f")) a.replace(QStringLiteral("%%"), QStringLiteral("%"));
  return args;
}

// 0 when stat fails, for example when the file is missing.
ino_t Inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The value of the first Exec= line, or empty when there is none.
QString ExecValue(const QByteArray& entry) {
  for (const QByteArray& line : entry.split('\n'))
    if (line.startsWith("Exec=")) return QString::fromUtf8(line.mid(5));
  return {};
}

// A round trip: each quoted result, parsed the way a launcher reads it, must give back the path
// itself followed by %f.
TEST(DesktopExecTest, QuotesByTheDesktopEntryRules) {
  struct Case {
    QString path;
    std::optional<QString> quoted;
  };
  // The "100%f" case shows the percent doubled so that a launcher does not read it as a field
  // code. Newline, tab and the empty path are all refused.
  const Case cases[] = {
      {QStringLiteral("/usr/bin/orvane"), QStringLiteral("\"/usr/bin/orvane\"")},
      {QStringLiteral("/opt/my games/orvane"), QStringLiteral("\"/opt/my games/orvane\"")},
      {QStringLiteral("/x/\"q\"/e"), QStringLiteral("\"/x/\\\\\"q\\\\\"/e\"")},
      {QStringLiteral("/x/$HOME/e"), QStringLiteral("\"/x/\\\\$HOME/e\"")},
      {QStringLiteral("/x/`id`/e"), QStringLiteral("\"/x/\\\\`id\\\\`/e\"")},
      {QStringLiteral("/x/a\\b/e"), QStringLiteral("\"/x/a\\\\\\\\b/e\"")},
      {QStringLiteral("/x/100%f/e"), QStringLiteral("\"/x/100%%f/e\"")},
      {QStringLiteral("/x/it's/é"), QStringLiteral("\"/x/it's/é\"")},
      {QStringLiteral("/x/a\nb"), std::nullopt},
      {QStringLiteral("/x/a\tb"), std::nullopt},
      {QString(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(QuoteDesktopExecProgram(c.path), c.quoted);
    if (c.quoted) {
      const std::vector<QString> args = ParseExec(*c.quoted + QStringLiteral(" %f"));
      EXPECT_EQ(args, (std::vector<QString>{c.path, QStringLiteral("%f")}));
    }
  }
}

// A temporary data folder and an editor whose path holds a space, double
// quotes, `$` and `%`: a script that records how it was started.
QString MakeEditor(const QTemporaryDir& dir) {
  // The folder name holds a space, quotes, $HOME and %f, so every escape shows up in the real
  // entry.
  const QString folder = dir.filePath(QStringLiteral("my \"odd\" $HOME 100%f"));
  QDir().mkpath(folder);
  const QString editor = folder + QStringLiteral("/orv edit");
  QFile f(editor);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  // The script writes $0 and each argument on separate lines into the file named by
  // ORV_TEST_RECORD, which shows which program actually ran and with what.
  f.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$ORV_TEST_RECORD\"\n");
  f.close();
  // Owner execute permission, so QProcess can start the script.
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return editor;
}

struct Fixture {
  Fixture() {
    // Every tool "exists" under /tools, and the runner only records the call, so no real cache
    // tool runs.
    reg.SetToolFinder([](const QString& name) { return QStringLiteral("/tools/") + name; });
    reg.SetToolRunner([this](const QString& program, const QStringList& args) {
      runs.push_back(program + QLatin1Char(' ') + args.join(QLatin1Char(' ')));
    });
  }
  // Members are initialised in this order: the temporary folder first, then the paths built from
  // it, and the registration last, since it takes both paths.
  QTemporaryDir dir;
  QString data = dir.filePath(QStringLiteral("share"));
  QString editor = MakeEditor(dir);
  FileTypeRegistration reg{data, editor};
  std::vector<QString> runs;
};

TEST(FileTypeRegistrationTest, WritesBothFilesExactly) {
  Fixture fx;
  const FileTypeRegistration::Result r = fx.reg.Register();
  EXPECT_TRUE(r.mimeWritten);
  EXPECT_TRUE(r.desktopWritten);
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(ReadAll(fx.data + QStringLiteral("/mime/packages/orvane-project.xml")),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"application/x-orvane-project\">\n"
                       "    <comment>Orvane File</comment>\n"
                       "    <glob pattern=\"*.orv\"/>\n"
                       "  </mime-type>\n"
                       "</mime-info>\n"));
  // The Exec line begins with the temporary folder and then the odd folder, with its quotes and $
  // escaped twice and % doubled.
  const QByteArray folder = QFile::encodeName(fx.dir.path());
  EXPECT_EQ(ReadAll(fx.data + QStringLiteral("/applications/orvane.desktop")),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.4\n"
            "Name=Orvane\n"
            "GenericName=Game Editor\n"
            "Comment=Edit Orvane game projects\n"
            "Exec=\"" +
                folder +
                "/my \\\\\"odd\\\\\" \\\\$HOME 100%%f/orv edit\" %f\n"
                "MimeType=application/x-orvane-project;\n"
                "Terminal=false\n"
                "Categories=Development;\n");
  // Both files were new, so both tools ran: the MIME database first, then the desktop database,
  // each given its folder.
  EXPECT_EQ(fx.runs, (std::vector<QString>{
                         QStringLiteral("/tools/update-mime-database ") + fx.data + QStringLiteral("/mime"),
                         QStringLiteral("/tools/update-desktop-database ") + fx.data +
                             QStringLiteral("/applications")}));
}

TEST(FileTypeRegistrationTest, ExecLinePassesTheValidatorAndStartsThatProgram) {
  Fixture fx;
  ASSERT_TRUE(fx.reg.Register().desktopWritten);
  const QString entry = fx.reg.DesktopEntryPath();

  // A missing validator fails the test rather than skipping it.
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is missing: run scripts/install-deps";
  QProcess v;
  v.setProcessChannelMode(QProcess::MergedChannels);
  v.start(validator, {entry});
  ASSERT_TRUE(v.waitForFinished(30000));
  const QByteArray said = v.readAll();
  EXPECT_EQ(v.exitCode(), 0) << said.toStdString();
  // Both the exit code and the validator's text are checked, so reported errors fail the test too.
  EXPECT_FALSE(said.contains("error")) << said.toStdString();

  const std::vector<QString> args = ParseExec(ExecValue(ReadAll(entry)));
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], fx.editor);
  EXPECT_EQ(args[1], QStringLiteral("%f"));
  // Started as a launcher would, the program is exactly the editor.
  const QString record = fx.dir.filePath(QStringLiteral("record"));
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ORV_TEST_RECORD"), record);
  p.setProcessEnvironment(env);
  // Starts the parsed program directly, with one file path containing a space in place of %f.
  p.start(args[0], {QStringLiteral("/games/a b.orv")});
  ASSERT_TRUE(p.waitForFinished(30000));
  // The record holds $0, the editor's path, then the single file argument.
  EXPECT_EQ(ReadAll(record), QFile::encodeName(fx.editor) + "\n/games/a b.orv\n");
}

TEST(FileTypeRegistrationTest, SecondRunRewritesNothing) {
  Fixture fx;
  fx.reg.Register();
  // Every write puts a new file in place.
  const ino_t mime = Inode(fx.reg.MimePackagePath());
  const ino_t desktop = Inode(fx.reg.DesktopEntryPath());
  fx.runs.clear();
  const FileTypeRegistration::Result r = fx.reg.Register();
  EXPECT_FALSE(r.mimeWritten);
  EXPECT_FALSE(r.desktopWritten);
  EXPECT_FALSE(r.failed);
  EXPECT_TRUE(fx.runs.empty());
  EXPECT_EQ(Inode(fx.reg.MimePackagePath()), mime);
  EXPECT_EQ(Inode(fx.reg.DesktopEntryPath()), desktop);
}

TEST(FileTypeRegistrationTest, OnlyWhatChangedIsWrittenAndUpdated) {
  Fixture fx;
  fx.reg.Register();
  fx.runs.clear();
  // Only the editor path differs, so only the desktop entry should change.
  FileTypeRegistration moved(fx.data, QStringLiteral("/opt/orvane/orvane"));
  // Only update-desktop-database is found; the MIME tool counts as not installed.
  moved.SetToolFinder([](const QString& name) {
    return name == QStringLiteral("update-desktop-database") ? QStringLiteral("/tools/") + name : QString();
  });
  moved.SetToolRunner([&](const QString& program, const QStringList&) { fx.runs.push_back(program); });
  const FileTypeRegistration::Result r = moved.Register();
  EXPECT_FALSE(r.mimeWritten);
  EXPECT_TRUE(r.desktopWritten);
  EXPECT_EQ(fx.runs, std::vector<QString>{QStringLiteral("/tools/update-desktop-database")});
  EXPECT_EQ(ExecValue(ReadAll(moved.DesktopEntryPath())), QStringLiteral("\"/opt/orvane/orvane\" %f"));
  // No tool installed: the files are still written, nothing is run.
  fx.runs.clear();
  // Removing the MIME package forces it to be written again, now with no tool found at all.
  QFile::remove(moved.MimePackagePath());
  moved.SetToolFinder([](const QString&) { return QString(); });
  EXPECT_TRUE(moved.Register().mimeWritten);
  EXPECT_TRUE(fx.runs.empty());
}

TEST(FileTypeRegistrationTest, EnvironmentSwitchesItOff) {
  struct Case {
    QByteArray value;
    bool off;
  };
  // Unset, "" and "0" leave registration on; any other value switches it off.
  const Case cases[] = {{QByteArray(), false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.isNull() ? "unset" : c.value.constData());
    ScopedEnv sw(FileTypeRegistration::kSwitchOff, c.value);
    EXPECT_EQ(FileTypeRegistration::SwitchedOff(), c.off);
  }
}

TEST(FileTypeRegistrationTest, AtStartWritesUnderXdgDataHomeUnlessSwitchedOff) {
  int argc = 1;
  char name[] = "orvfiletype_tests";
  char* argv[] = {name, nullptr};
  // applicationFilePath reads from the application object, so one is created for this test.
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Pointing XDG_DATA_HOME at the temporary folder makes the generic data location resolve there
  // on Linux, away from the user's own folders.
  ScopedEnv home("XDG_DATA_HOME", QFile::encodeName(dir.path()));
  const QString entry = dir.filePath(QStringLiteral("applications/orvane.desktop"));
  {
    ScopedEnv off(FileTypeRegistration::kSwitchOff, "1");
    FileTypeRegistration::RegisterAtStart();
    // While switched off, the data folder stays completely empty.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries));
  }
  // A null value unsets the switch for the rest of the test.
  ScopedEnv on(FileTypeRegistration::kSwitchOff, QByteArray());
  FileTypeRegistration::RegisterAtStart();
  EXPECT_EQ(ParseExec(ExecValue(ReadAll(entry))),
            (std::vector<QString>{QCoreApplication::applicationFilePath(), QStringLiteral("%f")}));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("mime/packages/orvane-project.xml"))));
}

}  // namespace
}  // namespace ORV
