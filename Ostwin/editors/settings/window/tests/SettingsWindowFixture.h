#pragma once
// What the settings window tests share: a project whose Other entries are
// opened through the shell's ItemOpener and the factory filled by the
// editor registry (with fake services), a modal run that a script plays
// instead of a person, and the user's mouse and keys as real Qt events.
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "EditorRegistry.h"
#include "ItemOpener.h"
#include "MouseInput.h"
#include "OtherView.h"
#include "RecordedMessages.h"
#include "ShowMessage.h"
#include "projectmodel.h"
#include "ScriptedFiles.h"
#include "ScriptedQuestions.h"

namespace ORV::testing {

// The window of the run in progress, as the modal driver hands it over.
using Script = std::function<void(OtherView&)>;

struct Project {
  Project() : services{files, questions, messages, images, catalogue}, opener(project, factory, {}) {
    RegisterEditorWindows(factory, services);
  }

  // Opens the entry; the script plays the user inside the window's run.
  // The driver also serves nested runs (the "Function" dialog): `nested`
  // plays those.
  bool Open(int entry, const Script& script, const std::function<void(Upp::Ctrl&)>& nested = {}) {
    kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
      if (auto* view = dynamic_cast<OtherView*>(&w)) {
        view->SyncLayout();
        script(*view);
      } else if (nested) {
        nested(w);
      }
    });
    return opener.Open(ResourceKind::Other, entry);
  }

  ProjectModel project;
  ScriptedFiles files;
  ScriptedQuestions questions;
  ORV::testing::RecordedMessages messages;
  DefaultImages images;
  ScriptApiCatalogue catalogue;
  EditorWindowServices services;
  EditorFactory factory;
  ItemOpener opener;
};

using kittest::ClickOn;

// A double click on a cell of a table of the window.
inline void DoubleClickCell(QWidget& window, SettingsTable& table, int row, int column) {
  kittest::MouseInput mouse(window);
  mouse.DoubleClick(table.mapTo(&window, table.CellRect(row, column).center() + table.GetView().topLeft()));
}

// Types into the cell editor that is open now and presses Enter.
inline void TypeIntoCell(SettingsTable& table, const QString& text) {
  QLineEdit& line = table.TextEditor().IsShown() ? table.TextEditor().Line() : table.NumberEditor().Line();
  line.selectAll();
  QTest::keyClick(&line, Qt::Key_Delete);
  QTest::keyClicks(&line, text);
  QTest::keyClick(&line, Qt::Key_Return);
}

// Double-clicks the cell, types the text, presses Enter.
inline void EditCell(QWidget& window, SettingsTable& table, int row, int column, const QString& text) {
  DoubleClickCell(window, table, row, column);
  TypeIntoCell(table, text);
}

// Answers the close question from a list and counts the questions.
struct ScriptedAnswers {
  explicit ScriptedAnswers(std::vector<int> answers)
      : answers_(std::move(answers)), hook_([this](const QString& text, const QString& title) {
          asked.push_back((title + ": " + text).toStdString());
          const int a = next_ < answers_.size() ? answers_[next_] : Upp::IDCANCEL;
          ++next_;
          return a;
        }) {}
  std::vector<std::string> asked;

 private:
  std::vector<int> answers_;
  std::size_t next_ = 0;
  GUI_EX::QuestionHook hook_;
};

}  // namespace ORV::testing
