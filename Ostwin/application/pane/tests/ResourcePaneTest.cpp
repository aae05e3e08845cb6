// The resource pane driven as a person drives it: the context menu's
// entries and their states per page and cursor, the keys, the ways to open
// an item, renaming on every page, and page switching.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "PaneFixture.h"
#include "Prompt.h"

namespace ORV::testing {
namespace {

// "Text+" for an enabled entry, "Text-" for a disabled one, "|" for a
// separator, joined by spaces.
std::string Entries(const GUI_EX::BarEx& bar) {
  std::string out;
  for (const auto& item : bar.items) {
    // A space goes only between entries, so the string has no leading or trailing space and an
    // empty bar gives "".
    if (!out.empty()) out += ' ';
    out +=
        item.separator ? std::string("|") : item.label.text.toStdString() + (item.label.enabled ? "+" : "-");
  }
  return out;
}

TEST(ResourcePaneTest, ContextMenuEntriesByPageAndCursor) {
  struct Case {
    int page;
    int rows;  // made on the page first
    bool cursor;
    const char* entries;
  };
  // Page 3 keeps Rename disabled even with a cursor, as that page does not allow renaming. Page 8
  // with no rows disables "Delete all". Page 9 shows only Open, which the cursor alone enables;
  // its rows come with the project, not from Fill.
  const Case cases[] = {
      {1, 2, true, "Open+ Create Sprite+ | Duplicate+ Delete+ Rename+ Delete all+"},
      {1, 2, false, "Open- Create Sprite+ | Duplicate- Delete- Rename- Delete all+"},
      {3, 1, true, "Open+ Create Particle+ | Duplicate+ Delete+ Rename- Delete all+"},
      {7, 1, true, "Open+ Create Object+ | Duplicate+ Delete+ Rename+ Delete all+"},
      {8, 0, false, "Open- Create Layer+ | Duplicate- Delete- Rename- Delete all-"},
      {9, 0, true, "Open+"},
      {9, 0, false, "Open-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "page " << c.page << (c.cursor ? " with" : " without") << " cursor");
    // Each case gets a fresh fixture, so one case's rows, cursor and open menu never carry into
    // the next.
    PaneFixture f;
    f.Fill(c.page, c.rows);
    if (c.cursor) {
      f.RightClick(f.OnIcon(c.page, 0));  // the click also moves the cursor
    } else {
      // Fill leaves the cursor on the last new row, so a left click on the ground first drops it
      // before the menu opens.
      f.mouse.Click(f.OnGround(c.page));  // a click on the ground drops it
      f.RightClick(f.OnGround(c.page));
    }
    const GUI_EX::ContextMenu& menu = f.pane.List(c.page).menu;
    ASSERT_TRUE(menu.IsMenuOpen());
    EXPECT_EQ(Entries(menu.items), c.entries);
    // A cursor of -1 means no row is current.
    EXPECT_EQ(f.pane.GetCursor(), c.cursor ? 0 : -1);
  }
}

TEST(ResourcePaneTest, ContextMenuEntriesDoWhatTheySay) {
  struct Case {
    const char* entry;
    int rows, deletes, opens;
    std::string names;  // of the Object page afterwards
  };
  // With the cursor on row 0 of "object0 object1", "Create Object" and Duplicate both put object2
  // after the cursor, and only the created item is opened. Delete removes object0 through
  // WhenDelete. "Delete all" leaves nothing.
  const Case cases[] = {
      {"Open", 2, 0, 1, "object0 object1"},
      {"Create Object", 3, 0, 1, "object0 object2 object1"},
      {"Duplicate", 3, 0, 0, "object0 object2 object1"},
      {"Delete", 1, 1, 0, "object1"},
      {"Delete all", 0, 0, 0, ""},
  };
  // "Delete all" asks first; the person answers Yes in the real prompt.
  std::vector<std::string> asked;
  // For every modal prompt shown while this driver lives, the callback records its title and
  // lines, then clicks the first button, which is Yes.
  kittest::ScopedModalDriver yes([&](Upp::Ctrl& w) {
    auto& box = dynamic_cast<GUI_EX::PromptBox&>(w);
    asked.push_back((box.GetTitle() + ": " + box.lines.join(QLatin1Char('\n'))).toStdString());
    box.SyncLayout();
    kittest::ClickOn(box, box.buttons[0]);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    PaneFixture f;
    f.Fill(7, 2);
    f.RightClick(f.OnIcon(7, 0));
    GUI_EX::BarEx& bar = f.pane.List(7).menu.items;
    auto item = std::find_if(bar.items.begin(), bar.items.end(),
                             [&](const auto& i) { return i.label.text.toStdString() == c.entry; });
    ASSERT_NE(item, bar.items.end());
    // The entry's action runs directly instead of through a click on the menu, and it is called
    // from a local rather than from the bar's element.
    auto action = std::move(item->action);
    action();
    std::string names;
    // Names are joined with single spaces, in the order of the Object records.
    for (const ObjectRecord& o : f.project.Objects()) names += (names.empty() ? "" : " ") + o.name;
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(f.pane.GetCount(), c.rows);
    EXPECT_EQ(f.deletes, c.deletes);
    EXPECT_EQ(int(f.opened.size()), c.opens);
    // Every entry notifies WhenAction at least once.
    EXPECT_GT(f.actions, 0);
  }
  // Over all five cases exactly one prompt is shown, because only "Delete all" asks.
  EXPECT_EQ(asked, std::vector<std::string>{"Warming: Are you sure you want to delete all the objects?"});
}

TEST(ResourcePaneTest, DeleteAndCtrlDOnlyOnTheKindPages) {
  struct Case {
    int page;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool cursor;
    int rows, deletes, modifies;
  };
  // Delete with a cursor removes one row through WhenDelete. Ctrl+D with a cursor duplicates it,
  // giving 3 rows and one modify notification. Without a cursor both keys do nothing, and on page
  // 9 neither key changes anything.
  const Case cases[] = {
      {7, Qt::Key_Delete, {}, true, 1, 1, 0},  // the main window's command sets the flag
      {7, Qt::Key_Delete, {}, false, 2, 0, 0},
      {7, Qt::Key_D, Qt::ControlModifier, true, 3, 0, 1},
      {7, Qt::Key_D, Qt::ControlModifier, false, 2, 0, 0},
      {9, Qt::Key_Delete, {}, true, 10, 0, 0},
      {9, Qt::Key_D, Qt::ControlModifier, true, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "page " << c.page << " key " << c.key << " cursor " << c.cursor);
    PaneFixture f;
    // Page 9 gets no new rows; its 10 rows belong to the project from the start.
    f.Fill(c.page, c.page == 9 ? 0 : 2);
    f.mouse.Click(c.cursor ? f.OnIcon(c.page, 0) : f.OnGround(c.page));
    // The key goes to the page's list widget, where the pane's key handling sees it.
    QTest::keyClick(&f.pane.List(c.page), c.key, c.mods);
    EXPECT_EQ(f.pane.GetCount(), c.rows);
    EXPECT_EQ(f.deletes, c.deletes);
    EXPECT_EQ(f.modifies, c.modifies);
    // The Other page keeps all 10 records and its first row "Colors" after either key.
    if (c.page == 9) {
      EXPECT_EQ(f.project.Count(ResourceKind::Other), 10);
      EXPECT_EQ(f.pane.List(9).GetText(0), "Colors");
    }
  }
}

TEST(ResourcePaneTest, DoubleClickOpenAndEnterOpenTheSameItem) {
  enum class Way { DoubleClickIcon, DoubleClickNameOfParticle, MenuOpen, Enter };
  struct Case {
    Way way;
    int page;
  };
  // Each way must produce one WhenOpen call for row 1 with the page's kind, and must not start a
  // rename.
  const Case cases[] = {{Way::DoubleClickIcon, 7},
                        {Way::DoubleClickNameOfParticle, 3},
                        {Way::MenuOpen, 7},
                        {Way::Enter, 7},
                        {Way::DoubleClickIcon, 9},
                        {Way::MenuOpen, 9},
                        {Way::Enter, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "way " << int(c.way) << " page " << c.page);
    PaneFixture f;
    // Three rows make row 1 a middle row, so an off-by-one would open a neighbour.
    f.Fill(c.page, c.page == 9 ? 0 : 3);
    switch (c.way) {
      case Way::DoubleClickIcon:
        f.mouse.DoubleClick(f.OnIcon(c.page, 1));
        break;
      // Page 3 does not allow renaming, so a double click on the name opens the item instead.
      case Way::DoubleClickNameOfParticle:  // a page without renaming opens
        f.mouse.DoubleClick(f.OnName(c.page, 1));
        break;
      case Way::MenuOpen: {
        f.RightClick(f.OnIcon(c.page, 1));
        // Entry 0 is Open on every page, as the first test shows.
        auto action = std::move(f.pane.List(c.page).menu.items.items.at(0).action);
        action();
        break;
      }
      case Way::Enter:
        f.mouse.Click(f.OnIcon(c.page, 1));
        QTest::keyClick(&f.pane.List(c.page), Qt::Key_Return);
        break;
    }
    ASSERT_EQ(f.opened.size(), 1u);
    // The page index doubles as the ResourceKind value here.
    EXPECT_EQ(f.opened[0], std::make_pair(static_cast<ResourceKind>(c.page), 1));
    EXPECT_FALSE(f.pane.List(c.page).renaming);
  }
}

TEST(ResourcePaneTest, RenamesAreStoredOnEveryPageThatAllowsThem) {
  for (int page = 0; page < kListKindCount; ++page) {
    SCOPED_TRACE(::testing::Message() << "page " << page);
    PaneFixture f;
    f.Fill(page, 2);
    f.mouse.DoubleClick(f.OnName(page, 1));
    GUI_EX::ListView& list = f.pane.List(page);
    if (!ResourcePane::AllowsRename(page)) {
      EXPECT_FALSE(list.renaming);
      EXPECT_EQ(f.opened.size(), 1u);
      continue;
    }
    ASSERT_TRUE(list.renaming);
    // The edit is cleared first so the typed text replaces whatever it held.
    list.edit.clear();
    QTest::keyClicks(&list.edit, "2nd hero");
    QTest::keyClick(&list.edit, Qt::Key_Return);
    EXPECT_FALSE(list.renaming);
    // The typed "2nd hero" is stored as "_2nd_hero": the space becomes "_" and the leading digit
    // gets a "_" in front.
    EXPECT_EQ(list.GetText(1), "_2nd_hero");
    EXPECT_TRUE(list.items[1].modified);
    EXPECT_EQ(f.modifies, 1);
    EXPECT_TRUE(f.opened.empty());
    // The record holds it: rows rebuilt from the records show it again.
    f.pane.Reload();
    EXPECT_EQ(list.GetText(1), "_2nd_hero");
    // Row 0 keeps its made name, the kind's key plus "0", for example "object0" on page 7.
    EXPECT_EQ(list.GetText(0).toStdString(), std::string(ResourceKindTable[std::size_t(page)].key) + "0");
  }
}

TEST(ResourcePaneTest, RenameStoresTheRecordNameAndKeepsNamesThatWouldBeEmpty) {
  struct Case {
    const char* typed;
    const char* name;
    bool modified;
  };
  // A path such as "gfx/ship.png" keeps only "ship". An empty name leaves "object1" in place, and
  // retyping the same name is no change, so neither marks the row modified nor notifies.
  const Case cases[] = {{"2nd hero", "_2nd_hero", true},
                        {"gfx/ship.png", "ship", true},
                        {"", "object1", false},
                        {"object1", "object1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PaneFixture f;
    f.Fill(7, 2);
    f.mouse.DoubleClick(f.OnName(7, 1));
    GUI_EX::ListView& list = f.pane.List(7);
    ASSERT_TRUE(list.renaming);
    list.edit.clear();
    QTest::keyClicks(&list.edit, c.typed);
    QTest::keyClick(&list.edit, Qt::Key_Return);
    EXPECT_EQ(f.project.Objects()[1].name, c.name);
    EXPECT_EQ(list.GetText(1).toStdString(), c.name);
    EXPECT_EQ(list.items[1].modified, c.modified);
    EXPECT_EQ(f.modifies, c.modified ? 1 : 0);
  }
}

TEST(ResourcePaneTest, SwitchingPagesShowsOnePageAndStoresARenameInProgress) {
  PaneFixture f;
  f.Fill(6, 1);
  f.Fill(1, 1);
  f.pane.SetPage(6);
  f.mouse.DoubleClick(f.OnName(6, 0));
  GUI_EX::ListView& scripts = f.pane.List(6);
  ASSERT_TRUE(scripts.renaming);
  scripts.edit.setText("intro");
  // Switching pages while the edit is open stores its text into the record and ends the rename.
  f.pane.SetPage(1);
  EXPECT_EQ(f.project.Scripts()[0].name, "intro");
  EXPECT_FALSE(scripts.renaming);
  // Only the new current page stays shown.
  for (int p = 0; p < kKindCount; ++p) EXPECT_EQ(f.pane.List(p).IsShown(), p == 1) << p;
  EXPECT_EQ(f.pane.GetPage(), 1);
  EXPECT_EQ(f.pane.GetCount(), 1);
  // Rename from the ribbon: only where the page allows it.
  f.pane.StartRename();
  EXPECT_TRUE(f.pane.List(1).renaming);
  f.Fill(3, 1);
  f.pane.StartRename();
  EXPECT_FALSE(f.pane.List(3).renaming);
}

TEST(ResourcePaneTest, NewItemsGoAfterTheCursorAndMoveSwapsRowsAndRecords) {
  PaneFixture f;
  f.Fill(6, 3);  // script0 script1 script2, cursor on script2
  f.pane.SetCursor(0);
  // With the cursor on row 0, the new script3 goes in at row 1.
  f.pane.NewItem(6);
  // With 4 rows, index 5 is clamped to the last row 3, so rows 3 and 2 swap: script2 and script1
  // change places.
  f.pane.MoveItem(5, 2);  // clamped: rows 3 and 2 swap
  std::string rows, records;
  for (int i = 0; i < f.pane.GetCount(); ++i) rows += f.pane.List(6).GetText(i).toStdString() + " ";
  for (const ScriptRecord& s : f.project.Scripts()) records += s.name + " ";
  EXPECT_EQ(rows, "script0 script3 script2 script1 ");
  // The records follow the rows in the same order.
  EXPECT_EQ(records, rows);
  // The cursor stays on row 1, where script3 was made.
  EXPECT_EQ(f.pane.GetCursor(), 1);
  EXPECT_EQ(f.modifies, 1);
}

}  // namespace
}  // namespace ORV::testing
