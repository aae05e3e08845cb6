#pragma once
// The editor's main window over a session, as a benchmark opens and saves
// projects in it: no dialog asks for a file, no player runs, messages go to
// the standard error.
#include <QApplication>
#include <QEventLoop>
#include <QString>
#include <QWindow>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Editor.h"
#include "ShellProviders.h"

namespace BENCH {

struct NoFiles final : ORV::FileChooser {
  std::string ChooseProjectFile(std::string_view, bool, bool) override { return {}; }
  std::string ChooseImageFile(std::string_view, bool, bool) override { return {}; }
};

struct NoPlayer final : ORV::PlayerLauncher {
  std::optional<ORV::PlayerEnd> RunAndWait(const std::filesystem::path&) override { return std::nullopt; }
};

// folder: where a run would go.
struct EditorWindow {
  explicit EditorWindow(ORV::ProjectSession& session, const QString& folder)
      : editor(session, factory,
               {files, questions, messages, progress, launcher, images, {folder.toStdString(), {}}, {}}) {}
  // The window shown on a screen of 1920 x 1080, once it is exposed (5 s
  // at the most).
  void Show() {
    editor.SetRect(0, 0, 1920, 1080);
    editor.Open();
    for (int i = 0; i < 100 && !(editor.windowHandle() && editor.windowHandle()->isExposed()); ++i)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ORV::EditorFactory factory;
  NoFiles files;
  ORV::KitQuestions questions;
  ORV::StderrMessages messages;
  ORV::NoProgress progress;
  NoPlayer launcher;
  ORV::DefaultImages images;
  ORV::Editor editor;
};

}  // namespace BENCH
