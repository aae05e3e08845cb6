#pragma once
// What the settings window tests share: a project whose Other entries are
// opened through the framework's ItemOpener from a factory that makes the
// settings window as the program does, with the GUI pages the program
// hosts and fake services, a modal run that a script plays
// instead of a person, and the user's mouse and keys as real Qt events.
#include <QApplication>
#include <QTest>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "EditorFactory.h"
#include "GUIEditor.h"
#include "GUITheme.h"
#include "ItemOpener.h"
#include "MouseInput.h"
#include "OtherWindow.h"
#include "RecordedMessages.h"
#include "ShowMessage.h"
#include "resources/DefaultBin.h"
#include "model/ProjectModel.h"
#include "resources/ScriptApi.h"
#include "ScriptedFiles.h"
#include "ScriptedQuestions.h"
#include "QuestionBoxAnswers.h"

namespace ORV::testing {

// The window of the run in progress, as the modal driver hands it over.
using Script = std::function<void(OtherView&)>;

struct Project {
  Project() : opener(project, factory, {}) {
    // The makers are read when a window is made, so a test may replace
    // them before it opens an entry.
    factory.Register(ResourceKind::Other, [this](EditorHost&) {
      return std::make_unique<OtherWindow>(services.guiDesigner, services.guiTheme);
    });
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
    QuestionBoxAnswers box(std::move(answers), Unexpected::Allowed);
    running_ = &box;
    const bool stored = opener.Open(ResourceKind::Other, entry);
    running_ = nullptr;
    for (const QuestionBoxAnswers::Asked& q : box.asked) asked_.push_back(Text(q));
    answers = std::move(box.answers);
    return stored;
  }
  // The close questions asked so far, in this run and the ones before it
  // ("title: text"), first to last.
  std::vector<std::string> Asked() const {
    std::vector<std::string> all = asked_;
    if (running_)
      for (const QuestionBoxAnswers::Asked& q : running_->asked) all.push_back(Text(q));
    return all;
  }

  ProjectModel project;
  ScriptedFiles files;
  ScriptedQuestions questions;
  ORV::testing::RecordedMessages messages;
  DefaultImages images;
  ScriptApiCatalogue catalogue;
  // The pages of the GUI Creator and GUI Theme entries.
  struct Pages {
    HostedPageMaker guiDesigner, guiTheme;
  };
  Pages services{GuiDesignerPageMaker(), GuiThemePageMaker(images, nullptr, messages)};
  EditorFactory factory;
  ItemOpener opener;
  // The answers to the close questions still to give (Upp::IDYES, IDNO,
  // IDCANCEL; a question beyond them is cancelled), clicked in the real box.
  std::deque<int> answers;

 private:
  static std::string Text(const QuestionBoxAnswers::Asked& q) {
    return (q.title + ": " + q.text).toStdString();
  }
  std::vector<std::string> asked_;
  const QuestionBoxAnswers* running_ = nullptr;  // the answers of the run in progress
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

}  // namespace ORV::testing
