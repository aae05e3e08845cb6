// The multi-line editor's cell geometry, mouse and repainting.
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "EditorScript.h"
#include "LineEdit.h"
#include "MouseInput.h"

using namespace Upp;
using GUI_EX::LineEdit;
using kittest::LoadScript;
using kittest::ShowScript;

namespace {

// Collects the regions the editor is painted in.
class PaintSpy : public QObject {
 public:
  // Filters the widget's events: each paint adds its region's bounding rect, and returning false
  // lets the paint go ahead.
  explicit PaintSpy(QWidget& w) { w.installEventFilter(this); }
  std::vector<QRect> rects;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->region().boundingRect());
    return false;
  }
};

// Five rounds of event processing, so queued repaints are done before the checks.
void ViewSettle() {
  for (int i = 0; i < 5; i++) QCoreApplication::processEvents();
}

TEST(LineEditViewTest, ColumnsOfTabsAndDoubleWidthCharacters) {
  LineEdit e;
  e.SetText(QStringLiteral("abc\tx\nabcd\ty\n\u4e2d\u6587z"));
  const struct {
    int pos, column, line;
  } cases[] = {{4, 4, 0}, {11, 8, 1}, {10, 4, 1}, {13, 0, 2}, {14, 2, 2}, {15, 4, 2}, {99, 5, 2}};
  for (const auto& c : cases) EXPECT_EQ(e.GetColumnLine(c.pos), QPoint(c.column, c.line)) << c.pos;
  EXPECT_EQ(e.GetColumnPos(0, 3), 3) << "a column inside a tab gives the tab";
  EXPECT_EQ(e.GetColumnPos(2, 1), 13) << "the right half of a wide character gives the character";
  EXPECT_EQ(e.GetColumnPos(9, 0), 13) << "the line is clamped";
}

TEST(LineEditViewTest, HorizontalTotalCoversOnlyTheVisibleLines) {
  LineEdit e;
  e.resize(300, 200);
  e.SyncLayout();
  QStringList lines(10000, QStringLiteral("short"));
  lines[5000] = QString(300, QLatin1Char('w'));
  e.SetText(lines.join(QLatin1Char('\n')));
  EXPECT_EQ(e.ScrollBars().x.GetTotal(), 6);
  e.ScrollBars().y.Set(4990);
  EXPECT_EQ(e.ScrollBars().x.GetTotal(), 301) << "the long line came into view";
}

TEST(LineEditViewTest, ChangeAndSelectionCallbacks) {
  LineEdit e;
  int changes = 0, selections = 0;
  e.WhenChange = [&] { changes++; };
  e.WhenSel = [&] { selections++; };
  // SetText counts one change; placing the caret fires only the selection callback; the typed x
  // and its undo add one change each, reaching 3.
  e.SetText(QStringLiteral("abc"));
  EXPECT_EQ(changes, 1);
  e.PlaceCaret(2);
  EXPECT_EQ(changes, 1);
  EXPECT_GE(selections, 1);
  e.Key('x', 1);
  e.Key(K_CTRL_('Z'), 1);
  EXPECT_EQ(changes, 3);
}

TEST(LineEditViewTest, MouseClicksPlaceSelectAndDrag) {
  LineEdit e;
  e.resize(400, 200);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetText(QStringLiteral("one two\n\u4e2d\u6587\nthird line"));
  const QSize cell = e.GetFontSize();
  const QPoint origin = e.GetView().topLeft();
  auto at = [&](int column, int line, int dx = 1) {
    return origin + QPoint(column * cell.width() + dx, line * cell.height() + cell.height() / 2);
  };
  kittest::MouseInput mouse(e);
  mouse.Click(at(1, 0));
  EXPECT_EQ(ShowScript(e), QStringLiteral("o|ne two\n\u4e2d\u6587\nthird line"));
  mouse.Click(at(1, 1, cell.width() / 2 + 1));
  EXPECT_EQ(e.GetCursor(), 9) << "the right half of the first wide character gives the position after it";
  // A double click selects the word, a triple click the whole line without its newline.
  mouse.DoubleClick(at(5, 0));
  EXPECT_EQ(ShowScript(e), QStringLiteral("one ^two|\n\u4e2d\u6587\nthird line"));
  mouse.TripleClick(at(2, 2));
  EXPECT_EQ(ShowScript(e), QStringLiteral("one two\n\u4e2d\u6587\n^third line|"));
  mouse.Press(at(0, 0));
  mouse.Move(at(3, 0));
  mouse.Move(at(2, 2));
  mouse.Release(at(2, 2));
  EXPECT_EQ(ShowScript(e), QStringLiteral("^one two\n\u4e2d\u6587\nth|ird line"));
  mouse.Click(at(1, 2), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(ShowScript(e), QStringLiteral("^one two\n\u4e2d\u6587\nt|hird line"));
}

TEST(LineEditViewTest, WheelScrollsThreeLines) {
  LineEdit e;
  e.resize(300, 100);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  QStringList lines;
  for (int i = 0; i < 50; i++) lines << QString::number(i);
  e.SetText(lines.join(QLatin1Char('\n')));
  kittest::MouseInput mouse(e);
  // One downward notch, -120, scrolls three lines and leaves the caret at 0.
  mouse.Wheel(QPoint(20, 20), -120);
  EXPECT_EQ(e.GetFirstVisibleLine(), 3);
  EXPECT_EQ(e.GetCursor(), 0);
}

TEST(LineEditViewTest, ACaretMoveRepaintsOnlyTheCaretCells) {
  LineEdit e;
  e.resize(400, 300);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetFocus();
  e.SetText(QStringLiteral("first line\nsecond line\nthird line"));
  ViewSettle();
  PaintSpy spy(e);
  e.paintCount = 0;
  e.Key(K_RIGHT, 1);
  ViewSettle();
  EXPECT_LE(e.paintCount, 1);
  ASSERT_FALSE(spy.rects.empty());
  // Right moves the caret one cell, so a repainted region spans at most the cell it left and the
  // cell it entered.
  for (const QRect& r : spy.rects)
    EXPECT_LE(r.width(), 2 * e.GetFontSize().width()) << "only the caret cells";
  spy.rects.clear();
  e.Key('x', 1);
  ViewSettle();
  for (const QRect& r : spy.rects)
    EXPECT_LE(r.height(), e.GetFontSize().height()) << "a typed character: its line";
}

TEST(LineEditViewTest, PaintsTextSelectionAndCaretInCells) {
  LineEdit e;
  e.resize(300, 120);
  LoadScript(e, QStringLiteral("ab^cd|ef"));
  RecordingDraw w;
  e.SyncLayout();
  e.Paint(w);
  const int cx = e.GetFontSize().width();
  bool selected = false;
  QStringList texts;
  for (const auto& c : w.Drawn()) {
    if (c.op == RecordingDraw::Op::Text) texts << c.text;
    if (c.op == RecordingDraw::Op::Rect && c.color == QColor(51, 153, 255))
      selected = c.rect == QRect(2 * cx, 0, 2 * cx, e.GetFontSize().height());
  }
  EXPECT_EQ(texts, QStringList({"ab", "cd", "ef"}));
  EXPECT_TRUE(selected);
}

// Colours every 'x' red through the highlight hook.
class RedX : public LineEdit {
 protected:
  void HighlightLine(int, std::vector<GUI_EX::HighlightCell>& cells, int) override {
    for (auto& cell : cells)
      if (cell.chr == u'x') cell.ink = Qt::red;
  }
};

TEST(LineEditViewTest, HookTabSignsAndBorderColumnInThePaint) {
  RedX e;
  e.resize(300, 120);
  e.SyncLayout();
  // The tab after "ax" covers columns 2 and 3; its sign is a 1-pixel line at half height, inset 2
  // pixels each side, and the border a 1-pixel green line at column 6.
  e.SetText(QStringLiteral("ax\tb"));
  e.ShowTabs();
  e.SetBorderColumn(6, Qt::green);
  RecordingDraw w;
  e.Paint(w);
  const int cx = e.GetFontSize().width(), cy = e.GetFontSize().height();
  QStringList texts;
  bool sign = false, border = false;
  for (const auto& c : w.Drawn()) {
    if (c.op == RecordingDraw::Op::Text) texts << c.text + (c.color == Qt::red ? "*" : "");
    if (c.op == RecordingDraw::Op::Rect && c.rect == QRect(2 * cx + 2, cy / 2, 2 * cx - 4, 1)) sign = true;
    if (c.op == RecordingDraw::Op::Rect && c.color == Qt::green && c.rect == QRect(6 * cx, 0, 1, cy))
      border = true;
  }
  EXPECT_EQ(texts, QStringList({"a", "x*", "b"})) << "runs split where the hook changed the ink";
  EXPECT_TRUE(sign) << "a tab sign across the tab's two columns";
  EXPECT_TRUE(border);
}

// Remembers the largest set of cells a paint hands to the colouring.
class CellCounter : public LineEdit {
 public:
  size_t most = 0;
  QString lastCells;  // the characters of the last line's cells, 0 for the line end

 protected:
  void HighlightLine(int, std::vector<GUI_EX::HighlightCell>& cells, int) override {
    most = std::max(most, cells.size());
    lastCells.clear();
    for (const auto& c : cells) lastCells += c.chr ? QChar(c.chr) : QLatin1Char('$');
  }
};

// A line far wider than the view costs what is visible: its cells, not its
// length, both at its start and, after End and a key, at its end.
TEST(LineEditViewTest, PaintsALongLineByItsVisibleColumnsOnly) {
  CellCounter e;
  e.resize(300, 80);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetText(QString(20000, QLatin1Char('a')) + QStringLiteral("bc"));
  kittest::MouseInput mouse(e);
  // The click near the top-left puts the caret at the line start, so the first paint shows the
  // line's beginning.
  mouse.Click(e.GetView().topLeft() + QPoint(2, 4));
  const size_t columns = size_t(e.GetSize().width() / e.GetFontSize().width());
  RecordingDraw start;
  e.Paint(start);
  EXPECT_LE(e.most, columns + 3);
  QTest::keyClick(&e, Qt::Key_End);
  // End and X scroll the view to the line end, whose last cells must be "abc", the typed x and the
  // line end; 20000 a's, "bc" and "x" put the caret at column 20003.
  QTest::keyClick(&e, Qt::Key_X);
  e.most = 0;
  RecordingDraw w;
  e.Paint(w);
  EXPECT_LE(e.most, columns + 3);
  EXPECT_TRUE(e.lastCells.endsWith(QStringLiteral("abcx$"))) << e.lastCells.toStdString();
  EXPECT_EQ(e.GetColumnLine(e.GetCursor()), QPoint(20003, 0));
}

}  // namespace
