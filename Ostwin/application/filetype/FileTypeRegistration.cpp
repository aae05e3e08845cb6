/*
 * Writes the two per-user registration files and refreshes the desktop caches for whichever of
 * them changed. Register builds the desktop entry from the editor path, writes each file through
 * WriteIfChanged, and runs a cache tool only for a file that was actually written. Tools are
 * looked up through find_ and started through run_; both can be replaced, so tests can record
 * calls instead of running real programs. RegisterAtStart checks the environment switch first,
 * then registers the running executable under the generic data location.
 */
#include "FileTypeRegistration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>
#include <utility>

#include "DesktopExec.h"

namespace ORV {
namespace {

// How long a cache tool may take before the start goes on without it.
constexpr int kToolTimeoutMs = 30000;

// Output goes to the null device and errors go to the editor's own stderr. A tool that does not
// finish within kToolTimeoutMs is killed and then waited for, so it is reaped rather than left
// running.
void RunWithQProcess(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.setProgram(program);
  p.setArguments(arguments);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start();
  // When the program fails to start, nothing is waited for and the start goes on.
  if (p.waitForStarted() && !p.waitForFinished(kToolTimeoutMs)) {
    p.kill();
    p.waitForFinished();
  }
}

}  // namespace

FileTypeRegistration::FileTypeRegistration(QString dataHome, QString editorPath)
    : dataHome_(std::move(dataHome)),
      editorPath_(std::move(editorPath)),
      run_(RunWithQProcess),
      find_([](const QString& name) { return QStandardPaths::findExecutable(name); }) {}

QByteArray FileTypeRegistration::MimePackage() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"application/x-orvane-project\">\n"
      "    <comment>Orvane File</comment>\n"
      "    <glob pattern=\"*.orv\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n");
}

// The Exec value is the quoted program followed by " %f", the field code a launcher replaces with
// one file path. An empty result tells Register to skip the desktop entry.
QByteArray FileTypeRegistration::DesktopEntry(const QString& editorPath) {
  const std::optional<QString> program = QuoteDesktopExecProgram(editorPath);
  if (!program) return {};
  QByteArray entry = QByteArrayLiteral(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.4\n"
      "Name=Orvane\n"
      "GenericName=Game Editor\n"
      "Comment=Edit Orvane game projects\n"
      "Exec=");
  entry += program->toUtf8();
  entry += QByteArrayLiteral(
      " %f\n"
      "MimeType=application/x-orvane-project;\n"
      "Terminal=false\n"
      "Categories=Development;\n");
  return entry;
}

QString FileTypeRegistration::MimePackagePath() const {
  return dataHome_ + QStringLiteral("/mime/packages/orvane-project.xml");
}

QString FileTypeRegistration::DesktopEntryPath() const {
  return dataHome_ + QStringLiteral("/applications/orvane.desktop");
}

// A missing file fails to open and is written. The full read happens only when the sizes match, so
// a differing file is usually not read at all. QSaveFile writes a new file and renames it into
// place on commit, so a failed write leaves the old file intact. `failed` is only ever set here,
// never cleared, so one flag covers both files.
bool FileTypeRegistration::WriteIfChanged(const QString& path, const QByteArray& bytes, bool& failed) {
  QFile old(path);
  if (old.open(QIODevice::ReadOnly) && old.size() == bytes.size() && old.readAll() == bytes) return false;
  // Releases the old file before QSaveFile replaces it.
  old.close();
  QSaveFile f(path);
  if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !f.open(QIODevice::WriteOnly) ||
      f.write(bytes) != bytes.size() || !f.commit()) {
    failed = true;
    return false;
  }
  return true;
}

void FileTypeRegistration::RunTool(const QString& name, const QString& folder) {
  const QString program = find_(name);
  if (!program.isEmpty()) run_(program, {folder});
}

// With no data folder, the result is all false and nothing is written. The MIME package is written
// even when the editor path cannot be quoted.
FileTypeRegistration::Result FileTypeRegistration::Register() {
  Result r;
  if (dataHome_.isEmpty()) return r;
  const QByteArray entry = DesktopEntry(editorPath_);
  r.mimeWritten = WriteIfChanged(MimePackagePath(), MimePackage(), r.failed);
  if (!entry.isEmpty()) r.desktopWritten = WriteIfChanged(DesktopEntryPath(), entry, r.failed);
  // Tools run only after both writes, one per written file: the MIME database first, then the
  // desktop database.
  if (r.mimeWritten) RunTool(QStringLiteral("update-mime-database"), dataHome_ + QStringLiteral("/mime"));
  if (r.desktopWritten)
    RunTool(QStringLiteral("update-desktop-database"), dataHome_ + QStringLiteral("/applications"));
  return r;
}

// Unset, "" and "0" all leave registration on.
bool FileTypeRegistration::SwitchedOff() {
  const QByteArray v = qgetenv(kSwitchOff);
  return !v.isEmpty() && v != "0";
}

// The Result is dropped, so a failed write does not stop the start.
void FileTypeRegistration::RegisterAtStart() {
  if (SwitchedOff()) return;
  FileTypeRegistration(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                       QCoreApplication::applicationFilePath())
      .Register();
}

}  // namespace ORV
