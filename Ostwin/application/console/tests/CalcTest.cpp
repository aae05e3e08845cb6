// The console control under real key and mouse events: typing and Enter
// evaluate, a double click on a number copies it, a double click past a
// line's end copies nothing, results follow the control's width; and a
// rendering into calc_console.png in the build folder to judge by eye.
#include <gtest/gtest.h>

#include <QTest>

#include "Calc.h"
#include "MouseInput.h"
#include "PixelProbe.h"

namespace ORV {
namespace {

constexpr int kCalcBudgetMs = 200;

struct Shown {
  explicit Shown(int width = 420) {
    calc.SetRect(0, 0, width, 220);
    calc.show();
    calc.SyncLayout();
    calc.SetFocus();
  }
  void Type(const char* text) {
    QTest::keyClicks(&calc, QString::fromUtf8(text));
    QTest::keyClick(&calc, Qt::Key_Return);
  }
  // Just inside a character cell's left edge (the caret goes before the
  // character), in the window's coordinates.
  QPoint Cell(int line, int column) {
    const QSize cell = calc.GetFontSize();
    return calc.GetView().topLeft() +
           QPoint(column * cell.width() + 1, line * cell.height() + cell.height() / 2);
  }
  Calc calc{kCalcBudgetMs};
};

TEST(Calc, KeysEvaluateAndDoubleClickCopies) {
  Shown s;
  s.Type("1+2");
  s.Type("_*2");
  EXPECT_EQ(s.calc.GetText().toStdString(), "$1+2\n3 0x3\n$_*2\n6 0x6\n");
  kittest::MouseInput mouse(s.calc);
  mouse.DoubleClick(s.Cell(1, 0));
  EXPECT_EQ(s.calc.GetText().toStdString(), "$1+2\n3 0x3\n$_*2\n6 0x6\n3");
  // Past the end of a line the editor selects the line break: no word.
  mouse.DoubleClick(s.Cell(2, 30));
  EXPECT_EQ(s.calc.GetText().toStdString(), "$1+2\n3 0x3\n$_*2\n6 0x6\n3");
  mouse.Click(s.Cell(4, 5));  // past the input line's end
  QTest::keyClicks(&s.calc, "*7");
  QTest::keyClick(&s.calc, Qt::Key_Return);
  EXPECT_EQ(s.calc.GetText().toStdString(), "$1+2\n3 0x3\n$_*2\n6 0x6\n$3*7\n21 0x15\n");
  // Enter never types a line break, even on an earlier line.
  QTest::keyClick(&s.calc, Qt::Key_Up);
  QTest::keyClick(&s.calc, Qt::Key_Up);
  QTest::keyClick(&s.calc, Qt::Key_Return);
  EXPECT_EQ(s.calc.GetText().toStdString(), "$1+2\n3 0x3\n$_*2\n6 0x6\n$3*7\n21 0x15\n3*7");
}

TEST(Calc, NoLineBarAndResultsCutToTheWidth) {
  Shown s(150);
  EXPECT_EQ(s.calc.GetFrameCount(), 3);  // the border, the scroll bars and the margin only
  EXPECT_FALSE(s.calc.Bar().isVisible());
  const int columns = s.calc.Columns();
  EXPECT_EQ(columns, s.calc.GetSize().width() / QFontMetrics(s.calc.GetFont()).horizontalAdvance(u'x'));
  s.Type("'y'.repeat(100)");
  const QStringList lines = s.calc.GetText().split(u'\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1], "\"" + QString(columns - 1, u'y'));
}

TEST(Calc, EndlessLoopDoesNotHangTheEditor) {
  Shown s;
  s.Type("while(true){}");
  EXPECT_TRUE(s.calc.GetText().startsWith("$while(true){}\nERROR: Interrupted"));
}

TEST(Calc, Renders) {
  Shown s;
  for (const char* line : {"1+2", "_*2", "a=[1,2,'three']", "({name:'x', size:[640,480]})", "1+", "0.1+0.2",
                           "JSON.stringify(new Array(3e7))"})
    s.Type(line);
  QTest::keyClicks(&s.calc, "a.length");
  const QImage img = kittest::Grab(s.calc);
  EXPECT_TRUE(kittest::SavePng(img, "calc_console.png"));
}

}  // namespace
}  // namespace ORV
