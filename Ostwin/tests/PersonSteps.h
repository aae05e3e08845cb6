#pragma once
// What a person does in the editor's windows, for the end-to-end tests,
// beyond the main window's own steps (MainWindowClicks.h): the steps taken
// in each window that a modal run opens (the modal driver in place while a
// ModalSteps lives). Everything acts on windows the test owns.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "MainWindowClicks.h"
#include "OutlookClicks.h"

namespace ORV::testing {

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

}  // namespace ORV::testing
