// Searching from the main window: Enter in the ribbon's field runs the find
// window over the project; a double click on a result opens that item in
// its editor with the pane on its page (a GUI screen opens the designer on
// that screen, once); a search from the main window while the find window
// runs fills it again without a second modal loop; an item opened from the
// find window opens in front of it.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "EditorFixture.h"
#include "FindFixture.h"
#include "MainWindowClicks.h"
#include "MouseInput.h"

namespace ORV {
namespace {

using namespace ORV::testing;

std::vector<std::string> Rows(const FindView& v) {
  std::vector<std::string> rows;
  for (int i = 0; i < v.list.GetCount(); ++i) rows.push_back(v.list.Row(i).text.toStdString());
  return rows;
}

struct Shown : EditorFixture {
  Shown() {
    project = testing::Project();
    editor->ProjectReplaced();
    editor->SetRect(0, 0, 1000, 700);
    editor->Open();
    editor->SyncLayout();
  }
  // Clicks into the ribbon's field, deletes what it holds, types and
  // presses Enter, with real keys.
  void Search(const char* text) {
    kittest::ClickOn(*editor, editor->search);
    QTest::keyClick(&editor->search, Qt::Key_End);
    for (qsizetype i = editor->search.GetText().size(); i > 0; --i)
      QTest::keyClick(&editor->search, Qt::Key_Backspace);
    ASSERT_TRUE(editor->search.GetText().isEmpty());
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
      e.find->SyncLayout();
      kittest::ClickOn(*e.find, e.find->exit);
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
    e.find->SyncLayout();
    kittest::ClickOn(*e.find, e.find->exit);
  });
  f.Search("ob");
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(f.openings, (std::vector<std::string>{"Object ob", "Other GUI Creator row 1"}));

  // The screen was for that one opening: the pane opens the entry on row 0.
  // "Edit" is off on the Other page: the entry opens by a double click.
  ClickPage(e, PageOf(ResourceKind::Other));
  EXPECT_FALSE(e.editButton.IsEnabled());
  ClickItem(e, kOtherGuiCreator, 2);
  EXPECT_EQ(f.openings.back(), "Other GUI Creator row 0");

  // The window stays for the next search.
  const FindView* first = e.find.get();
  f.Search("");
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(e.find.get(), first);
  EXPECT_EQ(e.find->list.GetCount(), 19);
}

// An item window that really runs: a kit top window.
class RunningWindow final : public EditorWindow, public GUI_EX::TopWindowEx {
 public:
  void SetItemName(const std::string& name) override { SetTitle(QString::fromStdString(name)); }
  void Load(ItemValue) override {}
  int Execute() override { return GUI_EX::TopWindowEx::Execute(); }
  ItemValue Store() override { return ObjectRecord{}; }
};

// The find window is kept on top; an item opened from it belongs to it, so
// that it comes in front of it (a window manager keeps a window above the
// one it belongs to).
TEST(MainWindowFind, AnItemOpenedFromTheFindWindowComesInFrontOfIt) {
  Shown f;
  Editor& e = *f.editor;
  f.factory.Register(ResourceKind::Object, [](EditorHost&) { return std::make_unique<RunningWindow>(); });
  std::vector<std::string> runs;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    if (&w == e.find.get()) {
      runs.push_back("find");
      f.Choose(3);  // the object "ob"
      e.find->SyncLayout();
      kittest::ClickOn(*e.find, e.find->exit);
      return;
    }
    runs.push_back("item");
    EXPECT_EQ(w.GetOwner(), e.find.get());
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_EQ(w.windowHandle()->transientParent(), e.find->windowHandle());
    EXPECT_TRUE(w.isVisible());
    w.Break(Upp::IDCANCEL);
  });
  f.Search("ob");
  EXPECT_EQ(runs, (std::vector<std::string>{"find", "item"}));
}

}  // namespace
}  // namespace ORV
