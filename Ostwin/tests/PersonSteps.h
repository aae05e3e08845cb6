#pragma once
// What a person does in the editor's windows, for the end-to-end tests: a
// click on an outlook bar's row, on a row of the main
// window's pane; the steps taken in each window that a modal run opens (the
// modal driver in place while a ModalSteps lives); the main window shown
// and active. Everything acts on windows the test owns.
#include <gtest/gtest.h>

#include <QTest>
#include <deque>
#include <functional>

#include "Editor.h"
#include "MouseInput.h"
#include "RibbonClicks.h"

namespace ORV::testing {

// An outlook bar's row, clicked.
inline void ClickRow(QWidget& window, GUI_EX::OutLook& look, int row) {
  kittest::ClickAt(window, look,
                   look.GetView().topLeft() + QPoint(40, GUI_EX::OutLook::kRowHeight * row + 16));
}

// The main window's pane: the row's icon of the current page.
inline QPoint OnRow(Editor& e, int row) {
  GUI_EX::ListView& list = e.pane.List(e.pane.GetPage());
  list.LayoutItems();
  const auto& it = list.items.at(std::size_t(row));
  return list.mapTo(&e, list.GetView().topLeft() + QPoint(it.x + it.cx / 2, it.y + it.cx / 2));
}

// The user in the window that a modal run opened; one step at a time.
using Step = std::function<void(Upp::Ctrl&)>;

struct ModalSteps {
  ModalSteps()
      : driver([this](Upp::Ctrl& w) {
          static_cast<GUI_EX::TopWindowEx&>(w).SyncLayout();
          ASSERT_FALSE(steps.empty()) << "a window opened that nobody expected";
          Step step = std::move(steps.front());
          steps.pop_front();
          step(w);
        }) {}
  std::deque<Step> steps;
  kittest::ScopedModalDriver driver;
};

// A window that was opened at its creation is closed again unchanged, as
// its caption's close button does.
inline void CloseUnchanged(Upp::Ctrl& w) { static_cast<GUI_EX::TopWindowEx&>(w).Close(); }

template <class View>
View& As(Upp::Ctrl& w) {
  View* view = dynamic_cast<View*>(&w);
  EXPECT_NE(view, nullptr) << "another window than expected";
  return *view;
}

// The main window open at 1024 x 700 and active.
inline void Show(Editor& e) {
  e.SetRect(0, 0, 1024, 700);
  e.Open();
  e.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&e, 2000));
  e.SyncLayout();
}

}  // namespace ORV::testing
