// The main window's commands and keys: the title with the modified flag,
// the close and New questions, the button states by page and cursor, the
// recent list, running a game with F7, and the keys the window passes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <deque>
#include <filesystem>

#include "EditorFixture.h"
#include "MainWindowClicks.h"
#include "GameRun.h"
#include "MouseInput.h"
#include "OptionView.h"
#include "Prompt.h"
#include "RunFolder.h"
#include "Scheduler.h"

namespace ORV {
namespace {

using namespace ORV::testing;
namespace fs = std::filesystem;

// The window title as a std::string, so the checks compare plain strings.
std::string Title(const Editor& e) { return e.GetTitle().toStdString(); }
// The save question in the form Asked() records it: the title, ": ", then the text.
const std::string kQuestion = std::string(kSaveQuestionTitle) + ": " + kSaveQuestion;

TEST(Editor, TitleFollowsTheFileAndTheModifiedFlag) {
  EditorFixture f;
  Editor& e = *f.editor;
  ShowEditor(e);
  EXPECT_EQ(Title(e), "Orvane");
  // The pane's modify hook marks the project changed and adds the star.
  e.pane.WhenModify();
  EXPECT_EQ(Title(e), "Orvane*");
  EXPECT_TRUE(e.modified);

  // A project never saved asks where to save it.
  f.files.answers = {f.Path("space.orv")};
  // With no file yet, Save opens a save dialog, answered with space.orv; the title then shows the
  // file's stem in brackets.
  ChooseInAppMenu(e, kSaveRow);
  EXPECT_EQ(f.files.ProjectDialogs(), std::vector<std::string>{"save"});
  EXPECT_EQ(Title(e), "Orvane - [space]");
  EXPECT_FALSE(e.modified);
  EXPECT_TRUE(fs::exists(f.Path("space.orv")));

  ClickCreate(e, PageOf(ResourceKind::Script));
  EXPECT_EQ(Title(e), "Orvane - [space]*");
  // Ctrl+S on a project that has a file saves there, so ProjectDialogs still holds one entry.
  PressKey(e, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Title(e), "Orvane - [space]");
  EXPECT_EQ(f.files.ProjectDialogs().size(), 1u) << "a project with a file saves without asking";
  EXPECT_TRUE(f.messages.shown.empty());
}

// Each case answers the close question and, for Yes, the save dialog; the window stays open unless
// the changes were saved or dropped with No.
TEST(Editor, CloseAsksAboutChangesAndKeepsTheWindowUnlessTheyAreDealtWith) {
  struct Case {
    const char* name;
    int answer;
    std::string saveAs;  // the file dialog's answer, "" = cancelled
    bool open, modified, written;
  } cases[] = {
      {"Cancel", Upp::IDCANCEL, "", true, true, false},
      {"No", Upp::IDNO, "", false, false, false},
      {"Yes, save as cancelled", Upp::IDYES, "", true, true, false},
      {"Yes, saved", Upp::IDYES, "game.orv", false, false, true},
  };
  // A fresh fixture per case, so no answer, file or open window carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f;
    Editor& e = *f.editor;
    ShowEditor(e);
    // One new script is enough to make closing ask.
    ClickCreate(e, PageOf(ResourceKind::Script));
    f.answers = {c.answer};
    if (!c.saveAs.empty()) f.files.answers = {f.Path(c.saveAs)};
    ClickInAppMenu(e, &GUI_EX::RibbonMenu::exit);
    EXPECT_EQ(f.Asked(), std::vector<std::string>{kQuestion});
    EXPECT_EQ(e.IsOpen(), c.open);
    // The modified flag is checked only while the window stays open.
    if (c.open) {
      EXPECT_EQ(f.session.Modified(), c.modified);
    }
    EXPECT_EQ(fs::exists(f.Path("game.orv")), c.written);
    // The model keeps its one script in every case; closing removes nothing from it.
    EXPECT_EQ(f.project.Count(ResourceKind::Script), 1);
  }
}

TEST(Editor, AnUnchangedProjectClosesWithoutAQuestion) {
  EditorFixture f;
  ShowEditor(*f.editor);
  // Exit goes straight through because nothing was modified.
  ClickInAppMenu(*f.editor, &GUI_EX::RibbonMenu::exit);
  EXPECT_TRUE(f.Asked().empty());
  EXPECT_FALSE(f.editor->IsOpen());
}

TEST(Editor, NewAsksBeforeDroppingChanges) {
  struct Case {
    const char* name;
    int answer;
    std::string saveAs;
    int scripts;
    std::string title;
  } cases[] = {
      {"Cancel", Upp::IDCANCEL, "", 1, "Orvane*"},
      {"No", Upp::IDNO, "", 0, "Orvane"},
      {"Yes, save as cancelled", Upp::IDYES, "", 1, "Orvane*"},
      {"Yes, saved", Upp::IDYES, "kept.orv", 0, "Orvane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f;
    Editor& e = *f.editor;
    ShowEditor(e);
    ClickCreate(e, PageOf(ResourceKind::Script));
    f.answers = {c.answer};
    if (!c.saveAs.empty()) f.files.answers = {f.Path(c.saveAs)};
    ChooseInAppMenu(e, kNewRow);
    // New empties the project only after No or a completed save; Cancel or a cancelled dialog
    // keeps the script and the star.
    EXPECT_EQ(f.project.Count(ResourceKind::Script), c.scripts);
    EXPECT_EQ(Title(e), c.title);
    EXPECT_EQ(e.pane.GetCount(), c.scripts);
    // kept.orv exists only in the case whose dialog gave a name.
    EXPECT_EQ(fs::exists(f.Path("kept.orv")), !c.saveAs.empty());
  }
}

TEST(Editor, ButtonStatesFollowPageCursorAndRows) {
  EditorFixture f;
  Editor& e = *f.editor;
  ShowEditor(e);
  // Two images and one layer, made through the "Create" tab.
  ClickCreate(e, 0);
  ClickCreate(e, 0);
  ClickCreate(e, 8);

  struct Case {
    int page, cursor;
    // add edit rename duplicate delete clear left right
    const char* items;
    const char* status;
  } cases[] = {
      {0, 0, "11111101", "Image count: 2"},  {0, 1, "11111110", "Image count: 2"},
      {0, -1, "10000100", "Image count: 2"}, {1, -1, "10000000", "Sprite count: 0"},
      {8, 0, "11111100", "Layer count: 1"},  {9, 0, "00000000", "Other count: 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "page " << c.page << " cursor " << c.cursor);
    ClickPage(e, c.page);
    ASSERT_EQ(e.pane.GetPage(), c.page);
    // The cursor -1 case leaves no row picked, which switches off everything but Add and Clear.
    ClickItem(e, c.cursor);
    ASSERT_EQ(e.pane.GetCursor(), c.cursor);
    std::string items;
    for (const GUI_EX::RibbonButton* b : {&e.addButton, &e.editButton, &e.renameButton, &e.duplicateButton,
                                          &e.deleteButton, &e.clearButton, &e.leftButton, &e.rightButton})
      items += b->IsEnabled() ? '1' : '0';
    EXPECT_EQ(items, c.items);
    EXPECT_TRUE(e.runButton.IsEnabled());
    EXPECT_TRUE(e.debugButton.IsEnabled());
    EXPECT_TRUE(e.buildButton.IsEnabled());
    EXPECT_EQ(e.status.text.toStdString(), c.status);
    // Only the current page's zoom control is shown.
    for (int i = 0; i < kListKindCount; ++i) EXPECT_EQ(e.pane.zoom[size_t(i)].IsShown(), i == c.page) << i;
  }
  // The Other page keeps the "Add" tip of the page before.
  EXPECT_EQ(e.addButton.toolTip().toStdString(), "Add new layer");
}

// "Clear" deletes every item of the page only after Yes to its question;
// No leaves the items, the other pages and the title as they were.
TEST(Editor, ClearAsksBeforeDeletingEveryItemOfThePage) {
  EditorFixture f;
  Editor& e = *f.editor;
  ShowEditor(e);
  // Two objects on page 7 and one image on page 0, so Clear can be checked against a page it must
  // leave alone.
  ClickCreate(e, 7);
  ClickCreate(e, 7);
  ClickCreate(e, 0);
  ClickPage(e, 7);
  const std::string title = Title(e);
  // The kit's yes/no prompt, answered No and then Yes with a click on its
  // button.
  std::deque<int> answers = {1, 0};
  std::vector<std::string> asked;
  kittest::ScopedModalDriver prompt([&](Upp::Ctrl& w) {
    auto& box = dynamic_cast<GUI_EX::PromptBox&>(w);
    asked.push_back((box.GetTitle() + ": " + box.lines.join(QLatin1Char('\n'))).toStdString());
    box.SyncLayout();
    kittest::ClickOn(box, box.buttons.at(std::size_t(answers.front())));
    answers.pop_front();
  });
  kittest::ClickOn(e, e.clearButton);
  // The title and the lines of the prompt exactly as the box shows them.
  const std::vector<std::string> question = {"Warming: Are you sure you want to delete all the objects?"};
  EXPECT_EQ(asked, question);
  EXPECT_EQ(f.project.Objects().size(), 2u);
  EXPECT_EQ(e.pane.GetCount(), 2);
  EXPECT_EQ(Title(e), title);
  kittest::ClickOn(e, e.clearButton);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(f.project.Objects().empty());
  EXPECT_EQ(e.pane.GetCount(), 0);
  // The image on the other page survives Clear.
  EXPECT_EQ(f.project.Images().size(), 1u);
  // With the page empty there is nothing left to clear.
  EXPECT_FALSE(e.clearButton.IsEnabled());
}

TEST(Editor, KeysRunTheirCommands) {
  struct Case {
    Upp::dword key;
    bool handled;
    std::vector<std::string> dialogs;
    // Filled by the driver below with the title of each modal window run during the key.
    std::vector<std::string> modal;  // the titles of the modal windows run
  } cases[] = {
      {CtrlKey('O'), true, {"open"}, {}},
      {CtrlKey('S'), true, {"save"}, {}},
      {CtrlKey('S', true), true, {"save"}, {}},
      {Upp::K_F9, true, {}, {}},
      {Upp::K_F5, true, {}, {}},
      {CtrlKey('F'), true, {}, {"Finding..."}},
      {Upp::dword('a'), false, {}, {}},
      {Upp::K_F8, false, {}, {}},
  };
  std::vector<std::string> modal;
  // One driver for all cases; it records each modal window's title and returns, leaving the window
  // to end on its own.
  const kittest::ScopedModalDriver driver([&](Upp::Ctrl& window) {
    modal.push_back(dynamic_cast<GUI_EX::TopWindowEx&>(window).GetTitle().toStdString());
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    modal.clear();
    // The window is never shown here; OnKey is called directly.
    EditorFixture f;
    // OnKey returns whether the key was used; 'a' and F8 are not.
    EXPECT_EQ(f.editor->OnKey(c.key), c.handled);
    // Ctrl+O and both Ctrl+S forms open a file dialog; with no answers queued, each dialog is
    // cancelled.
    EXPECT_EQ(f.files.ProjectDialogs(), c.dialogs);
    EXPECT_EQ(modal, c.modal);
    // No key changes the project, so the title keeps no star and no file name.
    EXPECT_EQ(Title(*f.editor), "Orvane");
  }
}

TEST(Editor, RecentListOpensItsProjects) {
  EditorFixture f;
  Editor& e = *f.editor;
  ShowEditor(e);
  // Each pass starts a new project, adds a script and saves it under its own name.
  for (const char* name : {"first", "second"}) {
    ChooseInAppMenu(e, kNewRow);
    ClickCreate(e, PageOf(ResourceKind::Script));
    f.files.answers = {f.Path(std::string(name) + ".orv")};
    ChooseInAppMenu(e, kSaveAsRow);
  }
  // Saving does not add to the list; opening does.
  EXPECT_EQ(e.recentList.GetCount(), 0);
  for (const char* name : {"first", "second"}) {
    f.files.answers = {f.Path(std::string(name) + ".orv")};
    // Opening each file adds it to the recent list.
    ChooseInAppMenu(e, kOpenRow);
  }
  ASSERT_EQ(e.recentList.GetCount(), 2);
  EXPECT_EQ(Title(e), "Orvane - [second]");
  // Row 0 holds first.orv, the file opened earlier.
  ChooseRecent(e, 0);
  EXPECT_EQ(Title(e), "Orvane - [first]");
  // The reopened project shows its one script.
  EXPECT_EQ(e.pane.GetCount(), 1);
}

TEST(Editor, OptionsRunTheSettingsDialogModallyAndChangeNothing) {
  EditorFixture f;
  ShowEditor(*f.editor);
  QString title;
  int rows = 0;
  // The previous driver is kept and put back after the click, so the driver set here does not stay
  // in place after this test.
  const auto previous = Upp::Ctrl::SetModalDriver([&](Upp::Ctrl& window) {
    auto& options = dynamic_cast<OptionView&>(window);
    title = options.GetTitle();
    rows = options.list.GetCount();
    options.SyncLayout();
    // The middle of row 2: 64 * 2 + 32 = 160 pixels down, with the row height OptionView sets.
    kittest::ClickAt(options, options.list, QPoint(20, options.list.lineCy * 2 + options.list.lineCy / 2));
    EXPECT_EQ(options.list.GetCursor(), 2) << "a click picks the row";
    kittest::ClickOn(options, options.ok);
  });
  ClickInAppMenu(*f.editor, &GUI_EX::RibbonMenu::options);
  Upp::Ctrl::SetModalDriver(previous);
  EXPECT_EQ(title, QStringLiteral("Orvane::Setting"));
  EXPECT_EQ(rows, 3);
  // The dialog leaves the project unmodified, so the title keeps no star.
  EXPECT_EQ(Title(*f.editor), "Orvane");
}

// Keys the window does not use itself reach its controls: Ctrl+F1, pressed
// after a click in the pane, minimises the ribbon and restores it.
TEST(Editor, CtrlF1TogglesTheRibbon) {
  // A test clock, so the ribbon's timed resize runs only as far as the loop below advances it.
  Upp::TestScheduler clock;
  EditorFixture f;
  Editor& e = *f.editor;
  ShowEditor(e);
  const int full = e.ribbon.size;
  // The click puts focus inside the pane; the key must travel from there up to the ribbon.
  kittest::ClickOn(e, e.pane);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  for (bool minimized : {true, false}) {
    QTest::keyClick(focus, Qt::Key_F1, Qt::ControlModifier);
    // Ticks until the ribbon has no timer left, at most 100 of them, so a stuck animation cannot
    // loop forever.
    for (int i = 0; i < 100 && e.ribbon.ExistsTimeCallback(); ++i) clock.Advance(Upp::Scheduler::kTickMs);
    EXPECT_EQ(e.ribbon.minimized, minimized);
    EXPECT_EQ(e.ribbon.size < full, minimized);
  }
}

TEST(Editor, F7WithoutALayerChangesNothingAndIsConsumed) {
  EditorFixture f;
  Editor& e = *f.editor;
  ShowEditor(e);
  ClickCreate(e, PageOf(ResourceKind::Script));
  // No file answer is queued, so the save dialog is cancelled and the project stays modified.
  ChooseInAppMenu(e, kSaveRow);  // cancelled: stays modified
  const std::string title = Title(e);
  // Without a layer there is nothing to run.
  EXPECT_FALSE(e.runButton.IsEnabled());
  // F7 is still consumed even though it does nothing.
  EXPECT_TRUE(e.OnKey(Upp::K_F7));
  EXPECT_TRUE(f.launcher.started.empty());
  // No run folder is made beside the editor.
  EXPECT_FALSE(fs::exists(f.Folder() / kRunFolderName));
  EXPECT_EQ(Title(e), title);
  EXPECT_TRUE(f.messages.shown.empty());

  // After a layer is made, F7 runs the player's copy and shows the window again.
  ShowEditor(e);
  ClickCreate(e, PageOf(ResourceKind::Layer));
  EXPECT_TRUE(e.runButton.IsEnabled());
  EXPECT_TRUE(e.OnKey(Upp::K_F7));
  // On failure the first recorded message tells why nothing started.
  ASSERT_EQ(f.launcher.started.size(), 1u) << (f.messages.shown.empty() ? "" : f.messages.shown[0]);
  // The launcher gets the player's copy named kRunProgramName, not the player file in the editor
  // folder.
  EXPECT_EQ(f.launcher.started[0].filename(), kRunProgramName);
  EXPECT_TRUE(e.IsShown());
  EXPECT_TRUE(e.isVisible()) << "a hidden top window must open again";
}

}  // namespace
}  // namespace ORV
