#pragma once
// ORV::FileTypeRegistration: tells the desktop that ".orv" files are the
// editor's projects, the way Linux desktops learn it: a per-user
// shared-mime-info package for the type and a desktop entry that opens such
// files with this editor, both under the user's data folder
// ($XDG_DATA_HOME). Each file is written only when its content differs from
// what is there, and only then is its cache tool (update-mime-database,
// update-desktop-database) run, when the tool is installed. The environment
// variable ORV_NO_REGISTER (any value but "" and "0") switches it all off, so
// that tests and packaged installs leave the user's folders alone.
//
// Holds the data folder, the editor's path and the tool runner; owns
// nothing else. Widget-free.
#include <QString>
#include <QStringList>

#include <functional>

namespace ORV {

class FileTypeRegistration {
 public:
  static constexpr const char* kMimeType = "application/x-orvane-project";
  static constexpr const char* kSwitchOff = "ORV_NO_REGISTER";

  // Runs a tool with an argument list; the default starts it through
  // QProcess (no shell) and waits for it.
  using ToolRunner = std::function<void(const QString& program, const QStringList& arguments)>;
  // Finds a tool on PATH; "" when it is not installed.
  using ToolFinder = std::function<QString(const QString& name)>;

  FileTypeRegistration(QString dataHome, QString editorPath);

  void SetToolRunner(ToolRunner run) { run_ = std::move(run); }
  void SetToolFinder(ToolFinder find) { find_ = std::move(find); }

  // The files' contents; the desktop entry is empty when the editor's path
  // cannot be written into one.
  static QByteArray MimePackage();
  static QByteArray DesktopEntry(const QString& editorPath);
  QString MimePackagePath() const;
  QString DesktopEntryPath() const;

  struct Result {
    bool mimeWritten = false;
    bool desktopWritten = false;
    bool failed = false;  // a file could not be written
  };
  // Writes what differs and runs the tools for what was written.
  Result Register();

  // At start: registers the running editor under the user's data folder
  // unless the environment switches it off. Failures are silent: the editor
  // starts normally.
  static void RegisterAtStart();
  static bool SwitchedOff();

 private:
  // Writes the bytes unless the file holds them already; true when written.
  bool WriteIfChanged(const QString& path, const QByteArray& bytes, bool& failed);
  void RunTool(const QString& name, const QString& folder);

  QString dataHome_;
  QString editorPath_;
  ToolRunner run_;
  ToolFinder find_;
};

}  // namespace ORV
