#pragma once
// What a person does on the main window in its tests: the window shown and
// active; the application menu opened by its "Menu" button and a row or
// button of it clicked, a row of its recent list; a page picked on the outlook bar, an item clicked
// on the pane; a kind's button on the "Create" tab clicked; a key pressed
// where the focus is. Everything acts on a window the test owns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstddef>

#include "Editor.h"
#include "MouseInput.h"
#include "OutlookClicks.h"
#include "RibbonClicks.h"

namespace ORV::testing {

// The main window open at 1000 x 700 and active, as a person finds it.
inline void ShowEditor(Editor& e) {
  e.SetRect(0, 0, 1000, 700);
  e.Open();
  e.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e, 2000));
  e.SyncLayout();
}

// The application menu, opened by a click on its "Menu" button.
inline GUI_EX::RibbonMenu& OpenAppMenu(Editor& e) {
  GUI_EX::Button2& button = e.ribbon.menuButton;
  kittest::MouseInput(e).Click(button.mapTo(&e, button.rect().center()));
  EXPECT_TRUE(e.ribbon.menu.open) << "the Menu button opens the application menu";
  return e.ribbon.menu;
}

// A row of the application menu (New, Open, Save, Save as...), clicked.
enum AppMenuRow { kNewRow, kOpenRow, kSaveRow, kSaveAsRow };
inline void ChooseInAppMenu(Editor& e, AppMenuRow row) {
  GUI_EX::RibbonMenu& menu = OpenAppMenu(e);
  kittest::MouseInput(menu).Click(
      menu.list.mapTo(&menu, QPoint(40, menu.list.lineCy * row + menu.list.lineCy / 2)));
}

// The application menu's "Exit" or "Options" button, clicked.
inline void ClickInAppMenu(Editor& e, GUI_EX::ButtonEx GUI_EX::RibbonMenu::*button) {
  GUI_EX::RibbonMenu& menu = OpenAppMenu(e);
  kittest::MouseInput(menu).Click((menu.*button).mapTo(&menu, (menu.*button).rect().center()));
}

// A row of the recent list on the application menu's pane, clicked.
inline void ChooseRecent(Editor& e, int row) {
  GUI_EX::RibbonMenu& menu = OpenAppMenu(e);
  menu.SyncLayout();
  kittest::MouseInput(menu).Click(
      e.recentList.mapTo(&menu, QPoint(40, e.recentList.lineCy * row + e.recentList.lineCy / 2)));
}

// A page's row on the outlook bar, clicked.
inline void ClickPage(Editor& e, int page) { ClickOutlookRow(e, e.look, page); }

// An item's icon on the pane's current page clicked once or twice, or (row
// -1) the empty space below the items clicked.
inline void ClickItem(Editor& e, int row, int clicks = 1) {
  GUI_EX::ListView& list = e.pane.List(e.pane.GetPage());
  QPoint at = list.GetView().bottomLeft() + QPoint(20, -20);
  if (row >= 0) {
    const QRect it = list.ItemRect(row);
    at = list.GetView().topLeft() + QPoint(it.x() + it.width() / 2, it.y() + it.width() / 2);
  }
  kittest::MouseInput in(e);
  if (clicks == 2)
    in.DoubleClick(list.mapTo(&e, at));
  else
    in.Click(list.mapTo(&e, at));
}

// A key pressed in the window, where the focus is.
inline void PressKey(Editor& e, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : &e, key, modifiers);
}

// A kind's button on the "Create" tab, clicked; the "Home" tab picked again.
inline void ClickCreate(Editor& e, int page) {
  ClickTab(e, e.ribbon, 1);
  kittest::ClickOn(e, e.createButtons.at(std::size_t(page)));
  ClickTab(e, e.ribbon, 0);
}

}  // namespace ORV::testing
