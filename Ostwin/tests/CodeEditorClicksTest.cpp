// A click in a code editor leaves the mouse to whatever is clicked next:
// in the real main window with the registry's windows, a person clicks
// into an object's event text and types, then clicks the outlook bar's next
// event, its text, and "Save"; into a script's text, its menu, then "Save"; into the
// calculator console, then the main window's ribbon and outlook bar. Each
// of those clicks must reach its control (the code editor once kept the
// mouse after its first click).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "EditorSession.h"
#include "ObjectView.h"
#include "PersonSteps.h"
#include "ScriptView.h"
#include "savedformats/ObjectBlob.h"

namespace ORV {
namespace {

namespace fs = std::filesystem;
using namespace ORV::testing;
using K = ResourceKind;
using kittest::ClickOn;

// Types into whatever the person's click gave the focus.
void Type(const char* text) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "the click gave nothing the focus";
  QTest::keyClicks(focus, QString::fromLatin1(text));
}

// The window a modal run opened, once the window system has made it the
// active one (a person clicks into it then).
template <class View>
View& Active(Upp::Ctrl& w) {
  View& view = As<View>(w);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&view, 2000));
  return view;
}

struct Session {
  QTemporaryDir dir;
  EditorSession s{MakeEditorFolder(dir.path().toStdString(), fs::path(ORVPLAYER_PATH).parent_path()), {}};
  Editor& e = *s.editor;
  Session() { ShowEditor(e); }
};

TEST(CodeEditorClicks, AnObjectsEventTextThenTheNextEventAndSave) {
  Session t;
  Editor& e = t.e;
  ModalSteps modal;
  ClickTab(e, e.ribbon, 1);
  modal.steps.push_back(CloseUnchanged);
  ClickOn(e, e.createButtons[std::size_t(PageOf(K::Object))]);
  ClickPage(e, PageOf(K::Object));
  modal.steps.push_back([](Upp::Ctrl& w) {
    ObjectView& view = Active<ObjectView>(w);
    ClickOn(view, view.Pane(0).editor);
    Type("x = 1;");
    ClickOutlookRow(view, view.outlook, 1);
    EXPECT_EQ(view.GetPage(), 1) << "the click on the Run event reached the outlook bar";
    ClickOn(view, view.Pane(1).editor);
    Type("x = x + 1;");
    ClickOn(view, view.save);
    EXPECT_EQ(view.GetExitCode(), 1) << "the click on Save reached it";
  });
  ClickItem(e, 0, 2);
  EXPECT_TRUE(modal.steps.empty());
  ASSERT_EQ(t.s.project.Objects().size(), 1u);
  const auto blob = ReadObjectBlob(t.s.project.Objects()[0].blob);
  ASSERT_TRUE(blob.has_value());
  ASSERT_GE(blob->events.size(), 2u);
  EXPECT_EQ(blob->events[0], "x = 1;");
  EXPECT_EQ(blob->events[1], "x = x + 1;");
}

TEST(CodeEditorClicks, AScriptsTextThenSave) {
  Session t;
  Editor& e = t.e;
  ModalSteps modal;
  ClickTab(e, e.ribbon, 1);
  modal.steps.push_back([](Upp::Ctrl& w) {
    ScriptView& view = Active<ScriptView>(w);
    ClickOn(view, view.pane.editor);
    Type("return 1;");
    // Its menu opens on a right click; the click on Save closes it.
    kittest::MouseInput(view).Click(view.pane.editor.mapTo(&view, QPoint(5, 5)), Qt::RightButton);
    ClickOn(view, view.save);
    EXPECT_EQ(view.GetExitCode(), 1) << "the click on Save reached it";
  });
  ClickOn(e, e.createButtons[std::size_t(PageOf(K::Script))]);
  EXPECT_TRUE(modal.steps.empty());
  ASSERT_EQ(t.s.project.Scripts().size(), 1u);
  EXPECT_EQ(t.s.project.Scripts()[0].text, "return 1;");
}

TEST(CodeEditorClicks, TheCalculatorConsoleThenTheRibbonAndTheOutlookBar) {
  Session t;
  Editor& e = t.e;
  ClickTab(e, e.ribbon, 2);
  ClickOn(e, e.calcToggle);
  e.SyncLayout();
  ASSERT_TRUE(e.IsCalculatorShown());
  ClickOn(e, e.calc);
  Type("1+1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(e.calc.GetText().toStdString(), "$1+1\n2 0x2\n");
  ClickTab(e, e.ribbon, 0);
  EXPECT_EQ(e.ribbon.GetTab(), 0) << "the click on the tab reached the ribbon";
  ClickPage(e, PageOf(K::Sound));
  EXPECT_EQ(e.pane.GetPage(), PageOf(K::Sound)) << "the click on the row reached the outlook bar";
}

}  // namespace
}  // namespace ORV
