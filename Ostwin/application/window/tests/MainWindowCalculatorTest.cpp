// The calculator toggle on the Tools tab: a click shows the console below
// the pane, right of the outlook bar and above the status bar, where it
// evaluates what is typed; a second click takes it away and the pane fills
// the place again; the console keeps its text and variables meanwhile.
#include <gtest/gtest.h>

#include <QTest>

#include "EditorFixture.h"
#include "MouseInput.h"

namespace ORV {
namespace {

using namespace ORV::testing;

QRect InWindow(const Editor& e, const QWidget& w) { return QRect(w.mapTo(&e, QPoint(0, 0)), w.size()); }

TEST(MainWindowCalculator, TheToggleShowsTheConsoleBelowThePane) {
  EditorFixture f;
  Editor& e = *f.editor;
  e.SetRect(0, 0, 1000, 700);
  e.Open();
  e.ribbon.SetTab(2);
  e.SyncLayout();
  kittest::MouseInput mouse(e);
  const QPoint toggle = InWindow(e, e.calcToggle).center();
  const QRect paneAlone = InWindow(e, e.pane);

  mouse.Click(toggle);
  e.SyncLayout();
  ASSERT_TRUE(e.IsCalculatorShown());
  ASSERT_TRUE(e.calc.isVisible());
  const QRect pane = InWindow(e, e.pane), calc = InWindow(e, e.calc), look = InWindow(e, e.look),
              bar = InWindow(e, e.bar);
  EXPECT_EQ(calc.left(), pane.left());
  EXPECT_EQ(calc.width(), pane.width());
  EXPECT_GT(calc.left(), look.right()) << "right of the outlook bar";
  EXPECT_GT(calc.top(), pane.bottom()) << "below the pane";
  EXPECT_EQ(calc.top() + calc.height() - 1, bar.top() - 1) << "on the status bar";
  EXPECT_EQ(pane.height(), paneAlone.height() - 150);

  e.calc.SetFocus();
  QTest::keyClicks(&e.calc, QStringLiteral("a=20"));
  QTest::keyClick(&e.calc, Qt::Key_Return);
  EXPECT_EQ(e.calc.GetText().toStdString(), "$a=20\n20 0x14\n");

  mouse.Click(toggle);
  e.SyncLayout();
  EXPECT_FALSE(e.IsCalculatorShown());
  EXPECT_FALSE(e.calc.isVisible());
  EXPECT_EQ(InWindow(e, e.pane), paneAlone);

  mouse.Click(toggle);
  e.SyncLayout();
  QTest::keyClicks(&e.calc, QStringLiteral("a+1"));
  QTest::keyClick(&e.calc, Qt::Key_Return);
  EXPECT_EQ(e.calc.GetText().toStdString(), "$a=20\n20 0x14\n$a+1\n21 0x15\n") << "the variables stay";
}

}  // namespace
}  // namespace ORV
