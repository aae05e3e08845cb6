// The GUI designer page driven by real clicks and keys and by its command
// table: the stored entry's round trip (also through a project file and the
// find window's search), the ribbon's states, ordering, duplicate and paste,
// undo and redo across manager switches and deletions, copy and paste
// between two pages through the system clipboard, the property pane, the
// grid and size fields, the context menu; and the page as a PNG.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "CountingHost.h"
#include "FindModel.h"
#include "GuiClipboard.h"
#include "GUIEditor.h"
#include "GalleryChoice.h"
#include "RibbonClicks.h"
#include "GuiCommand.h"
#include "GuiControlPainter.h"
#include "GuiSystemClipboard.h"
#include "MouseInput.h"
#include "PaintCount.h"
#include "PeakResident.h"
#include "PixelProbe.h"
#include "savedformats/GuiCreator.h"
#include "seams/MessageSink.h"
#include "seams/Progress.h"
#include "projectfile/ProjectFile.h"
#include "model/ProjectModel.h"
#include "RecordedMessages.h"

namespace ORV {
namespace {

using namespace GUIEDITOR;
using kittest::MouseInput;

// A 1000 x 640 page with a counting owner.
struct Page {
  Page() : page(&host), mouse(page) {
    page.SetRect(0, 0, 1000, 640);
    page.show();
    page.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&page, 1000));
    page.SyncLayout();
  }
  // A point of the canvas's view in the page's coordinates.
  QPoint OnCanvas(QPoint p) {
    Center& c = page.Canvas();
    return c.mapTo(&page, c.GetView().topLeft() + p);
  }
  QPoint Middle(Upp::Ctrl& ctrl) { return ctrl.mapTo(&page, ctrl.rect().center()); }
  void ClickCanvas(QPoint p, Qt::KeyboardModifiers m = {}) { mouse.Click(OnCanvas(p), Qt::LeftButton, m); }
  // A click on row `row` of the manager list, under its header.
  void ClickManager(int row) {
    mouse.Click(page.ManagerList().mapTo(&page, QPoint(40, SettingsTable::kRowHeight * (row + 1) + 10)));
  }
  // A click in the middle of the current manager's control `index`: it
  // picks the control and gives the canvas the keys.
  void ClickControl(int index) {
    const GuiControlRecord& c = Design().Controls().at(std::size_t(index));
    mouse.Click(OnCanvas(GuiCanvasRect(c.rect, page.Canvas().Scroll()).center()));
  }
  // The selected control's label typed into its row of the property pane,
  // after a click into the field.
  void TypeLabel(const QString& text) {
    Upp::EditString* label = page.Properties().LabelField();
    ASSERT_NE(label, nullptr) << "the selected control has a label row";
    mouse.Click(Middle(*label));
    QTest::keyClicks(label, text);
  }
  // A field of the ribbon's Setting tab: a click into it, Ctrl+A over its
  // text, then the new text key by key. The click goes through the window
  // system, as the text line's focus on a click is the window system's.
  void TypeSetting(GUI_EX::EditIntExt& field, const QString& text) {
    ShowTab(3);
    QTest::mouseClick(&field.Line(), Qt::LeftButton, {}, field.Line().rect().center());
    ASSERT_TRUE(field.Line().hasFocus()) << "the click puts the caret in the field";
    QTest::keyClick(&field.Line(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field.Line(), text);
  }
  // A ribbon button clicked, its tab clicked first when another one shows.
  void Press(GUIEditor::ButtonId id) {
    ShowTab(id <= GUIEditor::kDeleteAll ? 0 : id <= GUIEditor::kRedo ? 1 : 2);
    mouse.Click(Middle(page.Button(id)));
  }
  void ShowTab(int tab) {
    if (page.RibbonBar().GetTab() != tab) testing::ClickTab(page, page.RibbonBar(), tab);
  }
  // Arms the kind with a click on its gallery entry (on the first tab) and
  // draws it on the canvas.
  void Create(GuiKind kind, QPoint at) {
    ShowTab(0);
    testing::ChooseInGallery(page, page.Palette(), PaletteIndex(kind));
    ClickCanvas(at);
  }
  static int PaletteIndex(GuiKind kind) {
    constexpr std::array<GuiKind, 7> order{GuiKind::Button, GuiKind::Option, GuiKind::Switch,
                                           GuiKind::Input,  GuiKind::TabBar, GuiKind::Progress,
                                           GuiKind::Slider};
    return int(std::ranges::find(order, kind) - order.begin());
  }
  // The open context menu's item `row`, chosen with a click on it.
  void ChooseInMenu(int row) {
    GUI_EX::ContextMenu& menu = page.Menu();
    ASSERT_TRUE(menu.IsMenuOpen());
    kittest::Grab(menu);  // the rows' places come from the last paint
    const QPoint at = menu.items.items.at(std::size_t(row)).label.rect.center();
    MouseInput in(menu);
    in.Move(at);
    in.Click(at);
  }
  void Key(int key, Qt::KeyboardModifiers m = Qt::ControlModifier) {
    QTest::keyClick(&page.Canvas(), Qt::Key(key), m);
  }
  // The controls' kinds and ids in drawing order.
  std::vector<int> Kinds() {
    std::vector<int> kinds;
    for (const GuiControlRecord& c : Design().Controls()) kinds.push_back(c.kind);
    return kinds;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const GuiControlRecord& c : Design().Controls()) ids.push_back(c.id);
    return ids;
  }
  const GuiDesign& Design() { return page.Design(); }

  ORV::testing::CountingHost host;
  GUIEditor page;
  MouseInput mouse;
};

TEST(GuiDesignerPage, AScreenDrawnOnTheCanvasIsStoredAndLoadsBack) {
  Page p;
  p.mouse.Click(p.Middle(p.page.Button(GUIEditor::kAdd)));
  ASSERT_EQ(p.Design().Current(), 0);
  EXPECT_EQ(p.page.ManagerList().rows.at(0).at(0), "gui_mng0");
  EXPECT_EQ(p.page.PageWidth().GetText(), "640");
  p.Create(GuiKind::Button, {37, 50});
  p.Create(GuiKind::Slider, {40, 120});
  p.Create(GuiKind::TabBar, {200, 120});
  EXPECT_EQ(p.Kinds(), (std::vector<int>{0, 4, 3}));
  EXPECT_GT(p.host.modified, 0);
  const std::string entry = p.page.Store();
  // The core's reader sees the same screen: ids 0 (manager), 1, 2, 3.
  auto data = ReadGuiCreator(entry);
  ASSERT_TRUE(data && data->screens.size() == 1);
  const GuiScreen& s = data->screens[0];
  EXPECT_EQ(s.name, "gui_mng0");
  EXPECT_EQ(s.controls.size(), 3u);
  EXPECT_EQ((std::array<int, 4>{s.controls[0].x, s.controls[0].y, s.controls[0].width, s.controls[0].height}),
            (std::array<int, 4>{32, 48, 132, 70}));
  EXPECT_EQ(GuiCreatorNextId(data->tail), 4);

  Page q;
  q.page.Load(entry);
  EXPECT_EQ(q.Design().Current(), -1);  // loading selects nothing
  EXPECT_EQ(q.host.modified, 0);
  q.page.SelectGUIManager(1);  // no such row: ignored
  EXPECT_EQ(q.Design().Current(), -1);
  q.page.SelectGUIManager(0);
  EXPECT_EQ(q.Design().Current(), 0);
  EXPECT_EQ(q.page.ManagerList().current, 0);
  EXPECT_EQ(q.Kinds(), (std::vector<int>{0, 4, 3}));
  EXPECT_EQ(q.page.Store(), entry);
  // The next id goes on from the stored counter.
  q.Create(GuiKind::Input, {300, 200});
  EXPECT_EQ(q.Design().Controls().back().id, 4);
}

TEST(GuiDesignerPage, AnEntryItCannotReadIsStoredBackUntilTheUserChangesSomething) {
  Page p;
  p.Press(GUIEditor::kAdd);
  p.Create(GuiKind::Button, {40, 40});
  const std::string entry = p.page.Store();
  const std::string damaged = entry.substr(0, entry.size() - 9);
  Page q;
  EXPECT_FALSE(q.page.LoadAsset(damaged));
  EXPECT_TRUE(q.Design().Managers().empty());
  EXPECT_EQ(q.page.Store(), damaged);
  q.Press(GUIEditor::kAdd);
  EXPECT_NE(q.page.Store(), damaged);
  // A good entry loaded afterwards is the page's again.
  EXPECT_TRUE(q.page.LoadAsset(entry));
  EXPECT_EQ(q.page.Store(), entry);
}

TEST(GuiDesignerPage, TheScreenSurvivesAProjectFileAndIsFoundByName) {
  Page p;
  p.Press(GUIEditor::kAdd);
  p.Create(GuiKind::Button, {40, 40});
  p.Create(GuiKind::Slider, {40, 100});
  p.Create(GuiKind::TabBar, {40, 160});
  ProjectModel project;
  project.OtherEntry(kOtherGuiCreator) = p.page.Store();
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("gui.orv").toStdString();
  ORV::testing::RecordedMessages sink{ORV::testing::Unexpected::Fails};
  NoProgress progress;
  ASSERT_EQ(SaveProject(path, project, progress, sink), SaveResult::Ok);
  ProjectModel reopened;
  ASSERT_EQ(OpenProject(path, reopened, progress, sink), OpenResult::Ok);
  const std::vector<FindResult> found = FindResources(reopened, "gui_mng");
  const auto screen = std::ranges::find_if(found, [](const FindResult& r) { return r.guiScreen; });
  ASSERT_NE(screen, found.end());
  EXPECT_EQ(screen->name, "gui_mng0");
  Page q;
  q.page.Load(reopened.OtherEntry(kOtherGuiCreator));
  q.page.SelectGUIManager(screen->screen);
  EXPECT_EQ(q.Kinds(), (std::vector<int>{0, 4, 3}));
}

TEST(GuiDesignerPage, RibbonStatesFollowTheManagerTheSelectionTheStacksAndTheClipboard) {
  QGuiApplication::clipboard()->clear();
  Page p;
  auto enabled = [&p](GUIEditor::ButtonId id) { return p.page.Button(id).IsEnabled(); };
  EXPECT_FALSE(enabled(GUIEditor::kDelete) || enabled(GUIEditor::kDeleteAll) || p.page.Palette().IsEnabled());
  EXPECT_FALSE(p.page.PageWidth().IsEnabled());
  p.Press(GUIEditor::kAdd);
  EXPECT_TRUE(enabled(GUIEditor::kDelete) && enabled(GUIEditor::kDeleteAll) && p.page.Palette().IsEnabled());
  EXPECT_TRUE(p.page.PageWidth().IsEnabled());
  EXPECT_FALSE(enabled(GUIEditor::kMoveUp) || enabled(GUIEditor::kCopy) || enabled(GUIEditor::kUndo));
  EXPECT_FALSE(enabled(GUIEditor::kPaste));
  p.Create(GuiKind::Button, {40, 40});
  EXPECT_TRUE(enabled(GUIEditor::kMoveUp) && enabled(GUIEditor::kMoveToBack) && enabled(GUIEditor::kCopy));
  EXPECT_TRUE(enabled(GUIEditor::kUndo));
  EXPECT_FALSE(enabled(GUIEditor::kRedo));
  p.Press(GUIEditor::kCopy);
  EXPECT_TRUE(enabled(GUIEditor::kPaste));
  p.Press(GUIEditor::kUndo);
  EXPECT_TRUE(enabled(GUIEditor::kRedo));
  EXPECT_FALSE(enabled(GUIEditor::kMoveUp));  // the undo left nothing selected
  p.ClickCanvas({300, 300});                  // a miss
  EXPECT_FALSE(p.page.PropertiesShown());
  p.Press(GUIEditor::kDeleteAll);
  EXPECT_FALSE(enabled(GUIEditor::kDelete) || p.page.Palette().IsEnabled() || enabled(GUIEditor::kPaste));
  EXPECT_EQ(p.page.PageWidth().GetText(), "0");
}

TEST(GuiDesignerPage, TheCanvasRefreshesTheRibbonAfterADragAndACtrlClick) {
  Page p;
  p.Press(GUIEditor::kAdd);
  p.Create(GuiKind::Button, {40, 40});
  Page q;
  q.page.Load(p.page.Store());
  q.ClickManager(0);
  ASSERT_EQ(q.Design().Current(), 0);
  auto enabled = [&q](GUIEditor::ButtonId id) { return q.page.Button(id).IsEnabled(); };
  ASSERT_FALSE(enabled(GUIEditor::kUndo));
  // A drag leaves a snapshot: Undo is offered at the release.
  q.mouse.Press(q.OnCanvas({60, 40}));
  q.mouse.Move(q.OnCanvas({100, 80}));
  q.mouse.Release(q.OnCanvas({100, 80}));
  EXPECT_TRUE(enabled(GUIEditor::kUndo));
  // Ctrl+click leaves a multiple selection and no single one: Copy and Cut
  // are offered, the property pane goes.
  q.ClickCanvas({300, 300});
  EXPECT_FALSE(enabled(GUIEditor::kCopy));
  q.ClickCanvas({100, 80}, Qt::ControlModifier);
  EXPECT_EQ(q.Design().Multi(), (std::vector<int>{0}));
  EXPECT_TRUE(enabled(GUIEditor::kCopy) && enabled(GUIEditor::kCut));
  EXPECT_FALSE(q.page.PropertiesShown());
}

TEST(GuiDesignerPage, OrderingCommands) {
  struct Case {
    int command;
    int selected;  // before
    std::vector<int> ids;
    int after;
  };
  // Three controls with ids 1, 2, 3 in drawing order.
  const std::vector<Case> cases = {
      {kCmdMoveUp, 0, {2, 1, 3}, 1},      {kCmdMoveUp, 2, {1, 2, 3}, 2},
      {kCmdMoveDown, 2, {1, 3, 2}, 1},    {kCmdMoveDown, 0, {1, 2, 3}, 0},
      {kCmdMoveToFront, 0, {3, 2, 1}, 2}, {kCmdMoveToBack, 2, {3, 2, 1}, 0},
      {kCmdMoveToBack, 1, {2, 1, 3}, 0},
  };
  for (const Case& k : cases) {
    Page p;
    p.Press(GUIEditor::kAdd);
    for (int i = 0; i < 3; ++i) p.Create(GuiKind::Input, {40 + 120 * i, 40});
    p.ClickControl(k.selected);
    ASSERT_EQ(p.Design().Selected(), k.selected);
    const int modified = p.host.modified;
    p.Press(k.command == kCmdMoveUp        ? GUIEditor::kMoveUp
            : k.command == kCmdMoveDown    ? GUIEditor::kMoveDown
            : k.command == kCmdMoveToFront ? GUIEditor::kMoveToFront
                                           : GUIEditor::kMoveToBack);
    EXPECT_EQ(p.Ids(), k.ids) << k.command << " from " << k.selected;
    EXPECT_EQ(p.Design().Selected(), k.after) << k.command << " from " << k.selected;
    EXPECT_GT(p.host.modified, modified);
    // The order is undone in one step.
    p.Press(GUIEditor::kUndo);
    EXPECT_EQ(p.Ids(), (std::vector<int>{1, 2, 3}));
  }
}

TEST(GuiDesignerPage, KeysDuplicateSelectAllUndoAndRedo) {
  Page p;
  p.Press(GUIEditor::kAdd);
  p.Create(GuiKind::Button, {40, 40});
  p.Key(Qt::Key_D);
  ASSERT_EQ(p.Design().Controls().size(), 2u);
  EXPECT_EQ(p.Design().Controls()[1].id, p.Design().Controls()[0].id);
  EXPECT_EQ(p.Design().Controls()[1].rect, p.Design().Controls()[0].rect);
  EXPECT_EQ(p.Design().Selected(), 0);  // the selection stays on the source
  p.Key(Qt::Key_A);
  EXPECT_EQ(p.Design().Multi(), (std::vector<int>{0, 1}));
  p.Key(Qt::Key_Z);
  EXPECT_EQ(p.Design().Controls().size(), 1u);
  p.Key(Qt::Key_Y);
  EXPECT_EQ(p.Design().Controls().size(), 2u);
}

TEST(GuiDesignerPage, UndoAndRedoGoBackIntoTheirOwnManagerAcrossSwitchesAndDeletions) {
  Page p;
  p.Press(GUIEditor::kAdd);  // gui_mng0
  p.Create(GuiKind::Button, {40, 40});
  p.Press(GUIEditor::kAdd);  // gui_mng1, current
  p.Create(GuiKind::Slider, {40, 40});
  p.Create(GuiKind::Slider, {40, 100});
  // Back on the first manager by a click on its row.
  p.ClickManager(0);
  ASSERT_EQ(p.Design().Current(), 0);
  // The newest snapshot is the second manager's: undo restores it there and
  // shows that manager.
  p.Press(GUIEditor::kUndo);
  EXPECT_EQ(p.Design().Current(), 1);
  EXPECT_EQ(p.page.ManagerList().current, 1);
  EXPECT_EQ(p.Kinds(), (std::vector<int>{4}));
  // The first manager's button is untouched; redo brings the slider back.
  EXPECT_EQ(p.Design().Managers()[0].controls.size(), 1u);
  p.Press(GUIEditor::kRedo);
  EXPECT_EQ(p.Kinds(), (std::vector<int>{4, 4}));
  // Deleting the second manager drops its snapshots: undo goes on with the
  // first manager's.
  p.Press(GUIEditor::kDelete);
  EXPECT_EQ(p.page.ManagerList().rows.size(), 1u);
  EXPECT_EQ(p.Design().Current(), -1);
  p.Press(GUIEditor::kUndo);
  EXPECT_EQ(p.Design().Current(), 0);
  EXPECT_TRUE(p.Design().Managers()[0].controls.empty());
  EXPECT_EQ(p.Design().Managers().size(), 1u);
}

TEST(GuiDesignerPage, CopyAndPasteBetweenTwoPagesThroughTheSystemClipboard) {
  QGuiApplication::clipboard()->clear();
  Page a, b;
  a.Press(GUIEditor::kAdd);
  a.Create(GuiKind::Button, {40, 40});
  a.Create(GuiKind::Option, {40, 100});
  a.ClickControl(0);
  a.TypeLabel("Start");
  ASSERT_EQ(a.Design().Controls()[0].text, "Start");
  a.ClickCanvas({300, 300});  // a miss: the canvas takes the keys
  a.Key(Qt::Key_A);
  EXPECT_EQ(a.Design().Multi(), (std::vector<int>{0, 1}));
  a.Key(Qt::Key_C);
  ASSERT_TRUE(HasGuiClipboard());
  b.Press(GUIEditor::kAdd);
  EXPECT_TRUE(b.page.Button(GUIEditor::kPaste).IsEnabled());
  b.ClickCanvas({300, 300});  // a miss: the canvas takes the keys
  b.Key(Qt::Key_V);
  ASSERT_EQ(b.Design().Controls().size(), 2u);
  EXPECT_EQ(b.Design().Controls(), a.Design().Controls());
  EXPECT_EQ(b.Design().Multi(), (std::vector<int>{0, 1}));
  EXPECT_EQ(b.Design().Selected(), 1);
  // The pasted ids are taken: the next control gets a fresh one.
  b.Create(GuiKind::Input, {300, 300});
  EXPECT_GT(b.Design().Controls().back().id, a.Design().Controls()[1].id);
  // Cut in the second page, paste in the first.
  b.ClickControl(2);
  ASSERT_EQ(b.Design().Selected(), 2);
  b.Press(GUIEditor::kCut);
  EXPECT_EQ(b.Design().Controls().size(), 2u);
  a.Press(GUIEditor::kPaste);
  EXPECT_EQ(a.Design().Controls().size(), 3u);
  EXPECT_EQ(a.Design().Selected(), 2);
  EXPECT_EQ(a.Design().Controls()[2].kind, int(GuiKind::Input));
  // Damaged "gui" data pastes nothing.
  std::string damaged = *WriteGuiClipboard({a.Design().Controls()[0]});
  damaged[0] = char(0x7F);  // a count the bytes cannot hold
  PutGuiClipboard(damaged);
  const int modified = a.host.modified;
  a.Press(GUIEditor::kPaste);
  EXPECT_EQ(a.Design().Controls().size(), 3u);
  EXPECT_EQ(a.host.modified, modified);
}

TEST(GuiDesignerPage, ThePropertyPaneShowsTheControlAndAppliesOnlyTheLabel) {
  Page p;
  p.Press(GUIEditor::kAdd);
  EXPECT_FALSE(p.page.PropertiesShown());
  p.Create(GuiKind::Slider, {40, 40});
  ASSERT_TRUE(p.page.PropertiesShown());
  const auto& rows = p.page.Properties().Table().rows;
  std::vector<QString> names, values;
  for (const auto& r : rows) names.push_back(r.at(0)), values.push_back(r.at(1));
  EXPECT_EQ(names, (std::vector<QString>{"Name", "lock", "X", "Y", "Width", "Height"}));
  EXPECT_EQ(values, (std::vector<QString>{"Slider", "false", "32", "32", "100", "22"}));
  EXPECT_EQ(p.page.Properties().LabelField(), nullptr);  // nothing to edit on a slider
  p.Create(GuiKind::Button, {40, 120});
  Upp::EditString* label = p.page.Properties().LabelField();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(rows.at(1).at(0), "Label");
  EXPECT_TRUE(label->IsVisible());
  const int modified = p.host.modified;
  p.mouse.Click(p.Middle(*label));
  QTest::keyClicks(label, "Go");
  EXPECT_EQ(p.Design().Controls()[1].text, "Go");
  EXPECT_GT(p.host.modified, modified);
  // Moving the control refreshes the rows; the field keeps its text.
  p.ClickControl(1);
  ASSERT_EQ(p.Design().Selected(), 1);
  QTest::keyClick(&p.page.Canvas(), Qt::Key_Right);
  EXPECT_EQ(rows.at(3).at(1), "48");
  EXPECT_EQ(label->GetText(), "Go");
}

TEST(GuiDesignerPage, GridAndSizeFieldsKeepTheirLimits) {
  Page p;
  p.Press(GUIEditor::kAdd);
  GUI_EX::EditIntExt& snap = p.page.SnapX();
  p.TypeSetting(snap, "2");
  EXPECT_EQ(p.Design().snap.x, 4);
  EXPECT_EQ(snap.GetText(), "2");  // still being typed
  QTest::keyClick(&snap.Line(), Qt::Key_Return);
  EXPECT_EQ(snap.GetText(), "4");
  p.TypeSetting(snap, "24");
  EXPECT_EQ(p.Design().snap.x, 24);
  ASSERT_TRUE(p.page.MoveToGrid().checked);
  p.mouse.Click(p.Middle(p.page.MoveToGrid()));
  EXPECT_FALSE(p.Design().snap.toGrid);
  EXPECT_TRUE(p.Design().snap.showGrid);
  struct Case {
    const char* typed;
    int stored;
    const char* shown;
  };
  for (const Case& k : {Case{"-5", 0, "0"}, Case{"40000", 32767, "32767"}, Case{"800", 800, "800"}}) {
    p.TypeSetting(p.page.PageWidth(), QString::fromLatin1(k.typed));
    EXPECT_EQ(p.Design().CurrentManager()->width, k.stored) << k.typed;
    EXPECT_EQ(p.page.PageWidth().GetText(), k.shown) << k.typed;
  }
  EXPECT_EQ(p.Design().CurrentManager()->height, 480);
}

TEST(GuiDesignerPage, TheContextMenuDeletesAndLocksTheControlUnderTheRightButton) {
  Page p;
  p.Press(GUIEditor::kAdd);
  p.Create(GuiKind::Button, {40, 40});
  p.Create(GuiKind::Input, {40, 100});
  p.page.Menu().fadeMs = 0;
  p.mouse.Click(p.OnCanvas({60, 50}), Qt::RightButton);
  ASSERT_TRUE(p.page.Menu().IsMenuOpen());
  ASSERT_EQ(p.page.Menu().items.items.size(), 2u);
  EXPECT_EQ(p.page.Menu().items.items[1].label.text, "lock");
  p.ChooseInMenu(1);
  EXPECT_FALSE(p.page.Menu().IsMenuOpen());
  EXPECT_TRUE(p.Design().Controls()[0].lock);
  // Locked: the left button passes it by, the right button still reaches it.
  p.ClickCanvas({60, 50});
  EXPECT_EQ(p.Design().Selected(), -1);
  p.mouse.Click(p.OnCanvas({60, 50}), Qt::RightButton);
  ASSERT_TRUE(p.page.Menu().IsMenuOpen());
  EXPECT_EQ(p.page.Menu().items.items.at(1).label.text, "unlock");
  p.ChooseInMenu(0);  // "Delete"
  EXPECT_EQ(p.Kinds(), (std::vector<int>{int(GuiKind::Input)}));
}

TEST(GuiDesignerPage, SaveAndExitGoToTheOwner) {
  Page p;
  p.mouse.Click(p.Middle(p.page.Button(GUIEditor::kSave)));
  p.mouse.Click(p.Middle(p.page.Button(GUIEditor::kExit)));
  EXPECT_EQ(p.host.saved, 1);
  EXPECT_EQ(p.host.closed, 1);
  EXPECT_EQ(p.host.modified, 0);
  auto made = GuiDesignerPageMaker()(p.host);
  ASSERT_NE(made, nullptr);
  made->Load(p.page.Store());
  EXPECT_EQ(made->Store(), std::string(8, '\0'));
}

// A shown screen is painted once and then left alone: its paint must not
// ask for another, also with scroll bars (a screen larger than the view).
// Rounds of the event loop are counted, not time, so a slow machine sees
// the same.
TEST(GuiDesignerPage, AShownScreenRestsWithoutPainting) {
  Page p;
  p.Press(GUIEditor::kAdd);
  p.Create(GuiKind::Button, {40, 40});
  p.TypeSetting(p.page.PageWidth(), QStringLiteral("3000"));
  QTest::keyClick(&p.page.PageWidth().Line(), Qt::Key_Return);
  ASSERT_EQ(p.Design().CurrentManager()->width, 3000);
  kittest::PaintCounter count(p.page.Canvas());
  const auto rounds = [](int n) {
    for (int i = 0; i < n; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  };
  p.page.Canvas().Refresh();
  rounds(5);
  ASSERT_GT(count.count, 0) << "the canvas is shown";
  const int settled = count.count;
  rounds(20);
  EXPECT_EQ(count.count, settled) << "the canvas paints again and again while nothing changes";
}

// A label of millions of characters is painted for the part the canvas
// shows: the paint holds nothing near the label's size.
TEST(GuiDesignerPage, AVeryLongLabelCostsThePaintWhatShows) {
  Page p;
  GuiCreatorData data;
  data.screens.push_back({"screen", 1, 640, 480, {}});
  data.screens[0].controls.push_back({1, 2, 10, 10, 200, 40, 0, std::string(std::size_t{4} << 20, 'c')});
  data.tail = std::string(4, '\0');
  ASSERT_TRUE(p.page.LoadAsset(WriteGuiCreator(data)));
  p.ClickManager(0);
  ASSERT_EQ(p.Design().Controls().size(), 1u);
  p.page.SyncLayout();
  ORV::testing::ResetPeakResident();
  const QImage shown = kittest::Grab(p.page);
  EXPECT_LT(ORV::testing::PeakResidentGrowth(), std::size_t{16} << 20);
  EXPECT_FALSE(shown.isNull());
}

TEST(GuiDesignerPage, RendersAScreenOfControls) {
  Page p;
  p.Press(GUIEditor::kAdd);
  const std::vector<std::pair<GuiKind, QPoint>> controls = {
      {GuiKind::Button, {40, 40}},  {GuiKind::Option, {40, 90}},  {GuiKind::Switch, {40, 130}},
      {GuiKind::TabBar, {200, 40}}, {GuiKind::Slider, {200, 90}}, {GuiKind::Progress, {200, 130}},
      {GuiKind::Input, {200, 180}},
  };
  for (const auto& [kind, at] : controls) {
    p.Create(kind, at);
    if (GuiKindHasLabel(int(kind))) p.TypeLabel(QString::fromLatin1(GuiKindName(int(kind))));
  }
  p.ClickControl(0);
  ASSERT_TRUE(p.page.PropertiesShown());
  p.page.SyncLayout();
  const QImage img = kittest::Grab(p.page);
  EXPECT_TRUE(kittest::SavePng(img, "gui_designer.png"));
  // The other tabs' groups, cut to the ribbon.
  for (int tab : {1, 2, 3}) {
    p.ShowTab(tab);
    const QImage ribbon = kittest::Grab(p.page).copy(0, 0, 700, 120);
    EXPECT_TRUE(kittest::SavePng(ribbon, "gui_designer_tab" + std::to_string(tab) + ".png"));
  }
}

}  // namespace
}  // namespace ORV
