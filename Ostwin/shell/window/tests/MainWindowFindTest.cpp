// Searching from the main window: Enter in the ribbon's field runs the find
// window over the project; a double click on a result opens that item in
// its editor with the pane on its page (a GUI screen opens the designer on
// that screen, once); a search from the main window while the find window
// runs fills it again without a second modal loop.
#include <gtest/gtest.h>

#include <QTest>

#include "EditorFixture.h"
#include "FindFixture.h"
#include "MouseInput.h"

namespace ORV {
namespace {

using namespace ORV::testing;

std::vector<std::string> Rows(const FindView& v) {
  std::vector<std::string> rows;
  for (const GUI_EX::LabelEx& l : v.list.items) rows.push_back(l.text.toStdString());
  return rows;
}

struct Shown : EditorFixture {
  Shown() {
    project = findtest::Project();
    editor->ProjectReplaced();
    editor->SetRect(0, 0, 1000, 700);
    editor->Open();
    editor->SyncLayout();
  }
  // Types into the ribbon's field and presses Enter, with real keys.
  void Search(const char* text) {
    editor->search.SetFocus();
    editor->search.SetText({});
    QTest::keyClicks(&editor->search, QString::fromLatin1(text));
    QTest::keyClick(&editor->search, Qt::Key_Return);
  }
  // Double-clicks the find window's result row (the window made tall
  // enough to show every row).
  void Choose(int row) {
    FindView& v = *editor->find;
    v.SetRect(0, 0, 640, 900);
    v.SyncLayout();
    kittest::MouseInput mouse(v);
    mouse.DoubleClick(v.list.mapTo(&v, QPoint(40, row * FindView::kRowHeight + 30)));
  }
};

TEST(MainWindowFind, TheRibbonFieldRunsTheFindWindowAndResultsOpenInTheirEditors) {
  Shown f;
  Editor& e = *f.editor;
  int loops = 0;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    ASSERT_EQ(&w, e.find.get());
    if (++loops > 1) {
      e.find->exit.WhenClick();
      return;
    }
    EXPECT_EQ(Rows(*e.find), (std::vector<std::string>{"object1", "obfont", "obscript", "ob", "obscreen"}));
    EXPECT_EQ(e.find->field.GetText(), QStringLiteral("ob"));

    f.Choose(3);  // "ob", row 1 of the Object page
    EXPECT_EQ(e.pane.GetPage(), PageOf(ResourceKind::Object));
    EXPECT_EQ(e.look.GetCursor(), PageOf(ResourceKind::Object)) << "the outlook bar follows the page";
    EXPECT_EQ(e.pane.GetCursor(), 1);
    EXPECT_EQ(e.status.text.toStdString(), "Object count: 2");
    f.Choose(4);  // the screen "obscreen", screen 1 of the GUI Creator entry

    // The main window's field searches again in the running window.
    f.Search("wall");
    EXPECT_EQ(Rows(*e.find), std::vector<std::string>{"wall"});
    EXPECT_TRUE(e.find->InLoop());
    e.find->exit.WhenClick();
  });
  f.Search("ob");
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(f.openings, (std::vector<std::string>{"Object ob", "Other GUI Creator row 1"}));

  // The screen was for that one opening: the pane opens the entry on row 0.
  e.look.SetCursor(PageOf(ResourceKind::Other));
  e.OnAction(Editor::kPageChange);
  e.pane.SetCursor(kOtherGuiCreator);
  e.OnAction(Editor::kEdit);
  EXPECT_EQ(f.openings.back(), "Other GUI Creator row 0");

  // The window stays for the next search.
  const FindView* first = e.find.get();
  f.Search("");
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(e.find.get(), first);
  EXPECT_EQ(e.find->list.GetCount(), 19);
}

}  // namespace
}  // namespace ORV
