// Orvane, the editor: the ".orv" file type told to the desktop, its
// resource files, the main window (which reads its "config.cfg" once it is
// built), the projects named on the command line (opened before the window
// is ever shown), then the window maximised until it closes.
//
// ORV_QUIT_AFTER_START=<ms> (tests only): message boxes become lines on
// stderr, and the window, that many milliseconds after its first paint is
// on the screen, writes its title, whether it is maximised and its recent
// list (the rows joined by "|") to stdout, one line each, and closes;
// ORV_SCREENSHOT=<file> then saves the screen first. ORV_EXIT_AFTER_FIRST_PAINT (bench_shell's
// start-up timing): message boxes become lines on stderr, and the editor
// writes "painted" and ends once its window's first paint is on the screen.
// ORV_NO_REGISTER leaves the file type alone.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <optional>

#include "DesktopTextFileChooser.h"
#include "Editor.h"
#include "EditorConfig.h"
#include "EditorRegistry.h"
#include "EditorResources.h"
#include "EscapedErrors.h"
#include "ModalImagePainting.h"
#include "FileTypeRegistration.h"
#include "FirstPaintExit.h"
#include "GuardedApplication.h"
#include "QtColorChooser.h"
#include "ShellProviders.h"
#include "Startup.h"

int main(int argc, char** argv) {
  // Under a file-size limit a write that passes it fails with "File too
  // large", which the save reports, instead of ending the editor.
  std::signal(SIGXFSZ, SIG_IGN);
  Upp::GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvane"));
  ORV::FileTypeRegistration::RegisterAtStart();

  const QByteArray quitAfter = qgetenv("ORV_QUIT_AFTER_START");
  ORV::FirstPaintExit firstPaintExit;
  const bool headless = !quitAfter.isEmpty() || ORV::FirstPaintExit::Wanted();
  ORV::BoxMessages boxes;
  ORV::StderrMessages lines;
  ORV::MessageSink& messages = headless ? static_cast<ORV::MessageSink&>(lines) : boxes;
  ORV::EscapedErrorReport escapedErrors(app, messages);

  const std::filesystem::path editorFolder = QCoreApplication::applicationDirPath().toStdString();
  ORV::DefaultImages images;
  ORV::ScriptApiCatalogue catalogue;
  ORV::LoadEditorResources(editorFolder, images, catalogue, messages);

  ORV::ProjectModel project;
  ORV::ProjectSession session(project);
  ORV::EditorFactory factory;
  ORV::QtFileChooser files;
  ORV::KitQuestions questions;
  ORV::KitProgress progress;
  ORV::EditorWindowServices windowServices{files, questions, messages, images, catalogue};
  ORV::QtColorChooser colors;
  windowServices.colors = &colors;
  ORV::DesktopTextFileChooser textFiles;
  windowServices.textFiles = &textFiles;
  ORV::ModalImagePainting painting(files, messages);
  windowServices.painting = &painting;
  ORV::RegisterEditorWindows(factory, windowServices);
  ORV::ProcessLauncher launcher;
  const ORV::GameRunPlaces places{
      editorFolder, QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString()};

  int exitCode = 0;
  {
    ORV::Editor editor(
        session, factory,
        {files, questions, messages, progress, launcher, images, places, ORV::EditorConfig::DefaultPath()});
    files.owner = &editor;

    std::vector<std::string> arguments;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) arguments.push_back(args[i].toStdString());
    const ORV::StartupOutcome outcome = ORV::OpenCommandLineProjects(arguments, session, progress, messages);
    if (!outcome.showWindow) return outcome.exitCode;
    editor.ProjectReplaced();

    ORV::FirstPaintExit quitAfterPaint([&editor, ms = quitAfter.toInt()] {
      QTimer::singleShot(ms, &editor, [&editor] {
        if (const QByteArray shot = qgetenv("ORV_SCREENSHOT"); !shot.isEmpty())
          QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shot));
        QStringList recent;
        for (const GUI_EX::LabelEx& row : editor.recentList.items) recent.push_back(row.text);
        std::printf("%s\n%s\n%s\n", editor.GetTitle().toUtf8().constData(),
                    editor.IsMaximized() ? "maximized" : "normal", recent.join(u'|').toUtf8().constData());
        std::fflush(stdout);
        editor.Close();
      });
    });
    if (!quitAfter.isEmpty()) editor.installEventFilter(&quitAfterPaint);
    if (ORV::FirstPaintExit::Wanted()) editor.installEventFilter(&firstPaintExit);
    editor.RunMaximized();
    exitCode = outcome.exitCode;
  }
  return exitCode;
}
