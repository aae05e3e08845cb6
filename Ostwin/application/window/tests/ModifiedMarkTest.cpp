// The main window's title mark and its close question follow the project's
// revision: whatever a person does through the window, "*" stands behind the
// title and closing asks exactly when the project differs from its file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>

#include "EditorFixture.h"
#include "MainWindowClicks.h"
#include "PixelProbe.h"

namespace ORV {
namespace {

using namespace ORV::testing;

constexpr int kScriptPage = PageOf(ResourceKind::Script);

// A script window that ends with "Save and Exit": its copy is stored back.
class StoringWindow final : public EditorWindow {
 public:
  void SetItemName(const std::string&) override {}
  void Load(ItemValue copy) override { copy_ = std::move(copy); }
  int Execute() override { return 1; }
  ItemValue Store() override { return copy_; }

 private:
  ItemValue copy_;
};

// The first script, picked on its page with a click.
void PickFirstScript(Editor& e) {
  ClickPage(e, kScriptPage);
  ClickItem(e, 0);
}

// Two scripts made on the "Create" tab and saved with Ctrl+S into
// "game.orv", the first one picked.
void SavedGame(EditorFixture& f) {
  Editor& e = *f.editor;
  ClickCreate(e, kScriptPage);
  ClickCreate(e, kScriptPage);
  f.files.answers = {f.Path("game.orv")};
  PressKey(e, Qt::Key_S, Qt::ControlModifier);
  PickFirstScript(e);
}

// The ribbon's "Rename" clicked, `typed` typed into the name field, then
// `end` pressed (Return keeps the name, Escape drops it).
void RenameOnRibbon(EditorFixture& f, const char* typed, Qt::Key end) {
  kittest::ClickOn(*f.editor, f.editor->renameButton);
  QTest::keyClicks(QApplication::focusWidget(), typed);
  PressKey(*f.editor, end);
}

// The first script's menu opened with a right click and its "Rename"
// clicked, then a click on the empty space below the items, which ends the
// rename with the name unchanged.
void RenameFromMenuAndClickAway(EditorFixture& f) {
  Editor& e = *f.editor;
  GUI_EX::ListView& list = e.pane.List(kScriptPage);
  list.menu.fadeMs = 0;
  const QRect item = list.ItemRect(0);
  const QPoint icon = list.mapTo(
      &e, list.GetView().topLeft() + QPoint(item.x() + item.width() / 2, item.y() + item.width() / 2));
  kittest::MouseInput mouse(e);
  mouse.Press(icon, Qt::RightButton);
  mouse.Release(icon, Qt::RightButton);
  GUI_EX::ContextMenu& menu = list.menu;
  ASSERT_TRUE(menu.IsMenuOpen());
  kittest::Grab(menu);  // the rows' places come from the last paint
  const auto& rows = menu.items.items;
  const auto rename = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
    return !row.separator && row.label.text == QStringLiteral("Rename");
  });
  ASSERT_NE(rename, rows.end());
  const QPoint at = rename->label.rect.center();
  kittest::MouseInput inMenu(menu);
  inMenu.Move(at);
  inMenu.Click(at);
  ASSERT_TRUE(list.renaming);
  ClickItem(e, -1);
  ASSERT_FALSE(list.renaming);
}

TEST(ModifiedMark, TitleAndCloseQuestionFollowTheProjectsRevision) {
  struct Case {
    const char* name;
    std::function<void(EditorFixture&)> steps;
    const char* title;
    bool underlined;  // the first script's row, after the steps
  } cases[] = {
      {"nothing done", [](EditorFixture&) {}, "Orvane", false},
      {"a script created", [](EditorFixture& f) { ClickCreate(*f.editor, kScriptPage); }, "Orvane*", false},
      {"created and saved with Ctrl+S", SavedGame, "Orvane - [game]", false},
      // Beginning a rename marks the project, however the rename ends; only
      // a new name underlines the row.
      {"saved, a rename begun on the ribbon and dropped with Escape",
       [](EditorFixture& f) {
         SavedGame(f);
         RenameOnRibbon(f, "", Qt::Key_Escape);
       },
       "Orvane - [game]*", false},
      {"saved, a rename ended with the same name",
       [](EditorFixture& f) {
         SavedGame(f);
         RenameOnRibbon(f, "", Qt::Key_Return);
       },
       "Orvane - [game]*", false},
      {"saved, a rename begun from the item's menu and left by a click elsewhere",
       [](EditorFixture& f) {
         SavedGame(f);
         RenameFromMenuAndClickAway(f);
       },
       "Orvane - [game]*", false},
      {"saved, renamed on the ribbon",
       [](EditorFixture& f) {
         SavedGame(f);
         RenameOnRibbon(f, "intro", Qt::Key_Return);
       },
       "Orvane - [game]*", true},
      {"saved, stored by its window",
       [](EditorFixture& f) {
         SavedGame(f);
         f.factory.Register(ResourceKind::Script,
                            [](EditorHost&) { return std::make_unique<StoringWindow>(); });
         ClickItem(*f.editor, 0, 2);
       },
       "Orvane - [game]*", true},
      {"saved, opened and closed without storing",
       [](EditorFixture& f) {
         SavedGame(f);
         ClickItem(*f.editor, 0, 2);
       },
       "Orvane - [game]", false},
      {"saved, moved right",
       [](EditorFixture& f) {
         SavedGame(f);
         kittest::ClickOn(*f.editor, f.editor->rightButton);
       },
       "Orvane - [game]*", false},
      {"saved, deleted with the Delete key",
       [](EditorFixture& f) {
         SavedGame(f);
         PressKey(*f.editor, Qt::Key_Delete);
       },
       "Orvane - [game]*", false},
      {"saved, renamed, Save as cancelled",
       [](EditorFixture& f) {
         SavedGame(f);
         RenameOnRibbon(f, "intro", Qt::Key_Return);
         PressKey(*f.editor, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
       },
       "Orvane - [game]*", true},
      {"saved, renamed, saved again",
       [](EditorFixture& f) {
         SavedGame(f);
         RenameOnRibbon(f, "intro", Qt::Key_Return);
         PressKey(*f.editor, Qt::Key_S, Qt::ControlModifier);
       },
       "Orvane - [game]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f;
    Editor& e = *f.editor;
    ShowEditor(e);
    c.steps(f);
    EXPECT_EQ(e.GetTitle().toStdString(), c.title);
    if (e.pane.List(kScriptPage).GetCount() > 0) {
      EXPECT_EQ(e.pane.List(kScriptPage).items[0].modified, c.underlined);
    }
    EXPECT_TRUE(f.messages.shown.empty());

    // Closing asks exactly for a title with the mark; Cancel keeps the window.
    const std::size_t before = f.Asked().size();
    f.answers = {Upp::IDCANCEL};
    ClickInAppMenu(e, &GUI_EX::RibbonMenu::exit);
    const bool marked = std::string(c.title).ends_with('*');
    EXPECT_EQ(f.Asked().size(), before + (marked ? 1 : 0));
    EXPECT_EQ(e.IsOpen(), marked);
  }
}

}  // namespace
}  // namespace ORV
