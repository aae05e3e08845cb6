#pragma once
// What the map editor window's tests share: a scripted colour chooser,
// clicks and typing as a user gives them (real Qt events), the ribbon's
// tabs picked by a click, and a modal run that a script plays instead of a
// person.
#include <gtest/gtest.h>

#include <QColor>
#include <QLineEdit>
#include <QTest>

#include <deque>
#include <functional>
#include <vector>

#include "ColorChooser.h"
#include "EditIntExt.h"
#include "LayerView.h"
#include "MouseInput.h"
#include "QuestionBoxAnswers.h"
#include "RibbonClicks.h"

namespace ORV::testing {

// Answers every call with `answer`, or with the initial colour (a cancel)
// while `answer` is invalid; remembers what it was asked.
struct ScriptedColors final : ColorChooser {
  QColor Choose(const QColor& initial, QWidget* owner) override {
    asked.push_back(initial);
    owners.push_back(owner);
    return answer.isValid() ? answer : initial;
  }
  QColor answer;
  std::vector<QColor> asked;
  std::vector<QWidget*> owners;
};

// A left click (with modifiers) in the middle of a control of the window,
// or at a point of the control.
using kittest::ClickAt;
using kittest::ClickOn;

// Replaces the field's text by typing, key by key.
inline void TypeInto(GUI_EX::EditIntExt& field, const QString& text) {
  field.Line().selectAll();
  QTest::keyClick(&field.Line(), Qt::Key_Delete);
  QTest::keyClicks(&field.Line(), text);
}

// Picks a ribbon tab by clicking its label on the strip.
inline void ClickTab(LAYER::LayerView& w, int tab) { ClickTab(w, w.ribbon, tab); }

// Shows the window with its layout done, active, as a user sees it.
inline void Show(LAYER::LayerView& w) {
  w.show();
  w.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 1000));
  w.SyncLayout();
}

// Runs the window modally; `script` plays the user inside the run. The
// result is the run's exit code.
// A question box the script brings up is answered from `answers` by a
// click in the box, and recorded in `asked` when given.
inline int RunScripted(GUI_EX::TopWindowEx& window, const std::function<void()>& script,
                       std::deque<int> answers = {},
                       std::vector<QuestionBoxAnswers::Asked>* asked = nullptr) {
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    static_cast<GUI_EX::TopWindowEx&>(w).SyncLayout();
    script();
  });
  QuestionBoxAnswers box(std::move(answers));
  const int result = window.Execute();
  if (asked) *asked = box.asked;
  return result;
}

enum Tab : int { kHomeTab, kObjectTab, kBackgroundTab, kTileTab, kViewsTab, kSettingTab };

}  // namespace ORV::testing
