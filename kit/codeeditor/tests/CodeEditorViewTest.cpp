// The code editor on screen: the line bar, colouring, the bracket pair and its
// flash, and a rendered sample written to the build folder.
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "CodeEditor.h"
#include "EditorScript.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "Scheduler.h"

using namespace Upp;
using kittest::LoadScript;

namespace {

void Settle() {
  for (int i = 0; i < 5; i++) QCoreApplication::processEvents();
}

QString Lines(int n) {
  QStringList l;
  for (int i = 0; i < n; i++) l << QStringLiteral("x = %1;").arg(i);
  return l.join(QLatin1Char('\n'));
}

QStringList BarNumbers(EditorBar& bar) {
  RecordingDraw w;
  bar.Paint(w);
  QStringList numbers;
  for (const auto& c : w.Drawn())
    if (c.op == RecordingDraw::Op::Text) numbers << c.text;
  return numbers;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) count++;
    return false;
  }
};

TEST(CodeEditorViewTest, BarShowsTheVisibleLineNumbers) {
  CodeEditor e;
  e.resize(300, 10 * e.GetFontSize().height() + 20);
  e.SyncLayout();
  e.SetText(QStringLiteral("a\nb\nc"));
  EXPECT_EQ(e.Bar().width(), EditorBar::kWidth);
  EXPECT_TRUE(BarNumbers(e.Bar()).isEmpty()) << "numbers are off by default";
  e.LineNumbers(true);
  EXPECT_EQ(e.Bar().width(), EditorBar::kWidth);
  EXPECT_EQ(BarNumbers(e.Bar()), QStringList({"1", "2", "3"}));
  e.SetText(Lines(300));
  e.ScrollBars().y.Set(100);
  EXPECT_EQ(BarNumbers(e.Bar()).first(), QStringLiteral("101"));
}

TEST(CodeEditorViewTest, BarPassesClicksAndWheelToTheText) {
  CodeEditor e;
  e.resize(300, 200);
  e.LineNumbers(true);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetText(Lines(100));
  kittest::MouseInput mouse(e);
  const QPoint bar = e.Bar().geometry().topLeft();
  const int cy = e.GetFontSize().height();
  mouse.Click(bar + QPoint(10, 4 * cy + cy / 2));
  EXPECT_EQ(e.GetColumnLine(e.GetCursor()), QPoint(0, 4));
  mouse.Wheel(bar + QPoint(10, 10), -120);
  EXPECT_EQ(e.GetFirstVisibleLine(), 1) << "one line a wheel step";
}

TEST(CodeEditorViewTest, BarRepaintsOnCaretLineChangesButNeverFromItsOwnPaint) {
  CodeEditor e;
  e.resize(300, 200);
  e.LineNumbers(true);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetText(Lines(20));
  Settle();
  PaintCounter bar(e.Bar());
  e.Bar().Refresh();
  Settle();
  Settle();
  EXPECT_EQ(bar.count, 1) << "a paint of the bar asks for no further paint";
  e.paintCount = 0;
  e.Key(K_RIGHT, 1);
  Settle();
  EXPECT_EQ(bar.count, 1) << "a move within the line leaves the bar";
  e.Key(K_DOWN, 1);
  Settle();
  EXPECT_EQ(bar.count, 2);
  EXPECT_LE(e.paintCount, 2);
}

QColor InkOf(const RecordingDraw& w, const QString& text) {
  for (const auto& c : w.Drawn())
    if (c.op == RecordingDraw::Op::Text && c.text == text) return c.color;
  return QColor();
}

bool PaperAt(const RecordingDraw& w, QPoint p, QColor colour) {
  bool found = false;
  for (const auto& c : w.Drawn())
    if (c.op == RecordingDraw::Op::Rect && c.rect.contains(p)) found = c.color == colour;
  return found;
}

TEST(CodeEditorViewTest, ColoursThroughTheSyntaxFunctionsWhenSwitchedOn) {
  CodeEditor e;
  e.resize(400, 200);
  e.SyncLayout();
  LoadScript(e, QStringLiteral("if x \"s\" // c\n|"));
  RecordingDraw plain;
  e.Paint(plain);
  EXPECT_EQ(InkOf(plain, QStringLiteral("if x \"s\" // c")), QColor(0, 0, 0));
  e.SetHighlight(1);
  RecordingDraw w;
  e.Paint(w);
  EXPECT_EQ(InkOf(w, QStringLiteral("if")), e.Styles().keyword.colour);
  EXPECT_EQ(InkOf(w, QStringLiteral("\"s\"")), e.Styles().literal.colour);
  EXPECT_EQ(InkOf(w, QStringLiteral("// c")), e.Styles().comment.colour);
}

// A long line is coloured from its start even where only its end is shown,
// and stays so as keys are typed there.
TEST(CodeEditorViewTest, ColoursTheShownEndOfALongLineFromItsStart) {
  CodeEditor e;
  e.resize(300, 80);
  e.SetHighlight(1);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetText(QStringLiteral("a /*") + QString(20000, QLatin1Char('c')) + QStringLiteral("*/ if"));
  kittest::MouseInput mouse(e);
  mouse.Click(e.GetView().topLeft() + QPoint(2, 4));
  QTest::keyClick(&e, Qt::Key_End);
  for (const char* typed : {"", " while", " x"}) {
    QTest::keyClicks(&e, QString::fromUtf8(typed));
    RecordingDraw w;
    e.Paint(w);
    EXPECT_EQ(InkOf(w, QStringLiteral("if")), e.Styles().keyword.colour) << typed;
    QColor comment;
    for (const auto& c : w.Drawn())
      if (c.op == RecordingDraw::Op::Text && c.text.startsWith(QStringLiteral("cccc"))) comment = c.color;
    EXPECT_EQ(comment, e.Styles().comment.colour) << typed;
  }
}

TEST(CodeEditorViewTest, MarksTheBracketPairAtTheCaret) {
  CodeEditor e;
  e.resize(400, 200);
  e.SyncLayout();
  e.SetHighlight(1);
  LoadScript(e, QStringLiteral("f|(a[1]);"));
  EXPECT_EQ(e.Brackets().bracket, 1);
  EXPECT_EQ(e.Brackets().partner, 6);
  RecordingDraw w;
  e.Paint(w);
  const QSize cell = e.GetFontSize();
  const int mid = cell.height() / 2;
  EXPECT_TRUE(PaperAt(w, QPoint(cell.width() + 1, mid), e.Styles().caretBracket.colour));
  EXPECT_TRUE(PaperAt(w, QPoint(6 * cell.width() + 1, mid), e.Styles().partnerBracket.colour));
  e.Key(K_END, 1);
  EXPECT_EQ(e.Brackets().bracket, -1);
}

TEST(CodeEditorViewTest, PartnerFlashesEvery256MsInModeTwo) {
  TestScheduler clock;
  CodeEditor e;
  e.SetBracketMode(2);
  LoadScript(e, QStringLiteral("|(a)"));
  ASSERT_EQ(e.Brackets().partner, 2);
  EXPECT_TRUE(e.Brackets().flashOn);
  clock.Advance(270);  // the timer last ran at 260
  EXPECT_FALSE(e.Brackets().flashOn);
  clock.Advance(260);
  EXPECT_TRUE(e.Brackets().flashOn);
}

// Tab and Shift+Tab over selected lines change every line, and so do their
// undo and redo: the colouring must scan the syntax once for the block (at
// the repaint), not once for every changed line from the top.
TEST(CodeEditorViewTest, BlockEditsOfManyLinesScanTheSyntaxOnce) {
  constexpr int kLines = 400;
  CodeEditor e;
  e.resize(400, 200);
  e.SetHighlight(1);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetText(Lines(kLines));
  kittest::MouseInput mouse(e);
  mouse.Click(e.GetView().topLeft() + QPoint(4, 4));
  QTest::keyClick(&e, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  struct Step {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* firstLine;
  };
  const Step steps[] = {
      {"Tab", Qt::Key_Tab, {}, "\tx = 0;"},
      {"Tab again", Qt::Key_Tab, {}, "\t\tx = 0;"},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "\tx = 0;"},
      {"undo of Shift+Tab", Qt::Key_Z, Qt::ControlModifier, "\t\tx = 0;"},
      {"undo of Tab", Qt::Key_Z, Qt::ControlModifier, "\tx = 0;"},
      {"redo of Tab", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\t\tx = 0;"},
  };
  for (const Step& step : steps) {
    const long long before = e.Syntax().LinesScanned();
    QTest::keyClick(&e, step.key, step.mods);
    Settle();
    EXPECT_EQ(e.Text().GetLine(0), QString::fromUtf8(step.firstLine)) << step.name;
    EXPECT_EQ(e.Text().GetLine(kLines - 1),
              QString::fromUtf8(step.firstLine).replace(QLatin1Char('0'), QString::number(kLines - 1)))
        << step.name;
    EXPECT_LE(e.Syntax().LinesScanned() - before, 2 * kLines)
        << step.name << ": one scan of the lines, not one a line";
  }
}

// After the last occurrence Ctrl+F3 drops the selection: the screen must
// stop showing it.
TEST(CodeEditorViewTest, FindThatMissesRepaintsTheDroppedSelection) {
  CodeEditor e;
  e.resize(300, 100);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetText(QStringLiteral("ab ab"));
  kittest::MouseInput mouse(e);
  mouse.Click(e.GetView().topLeft() + QPoint(1, 4));  // before the first "ab"
  const QSize cell = e.GetFontSize();
  const QPoint second = e.GetView().topLeft() + QPoint(3 * cell.width() + cell.width() / 2, 1);
  QTest::keyClick(&e, Qt::Key_F3, Qt::ControlModifier);
  QTest::keyClick(&e, Qt::Key_F3, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(e.Text().GetSelectedText(), QStringLiteral("ab"));
  ASSERT_EQ(kittest::PixelHex(kittest::GrabShown(e), second.x(), second.y()), "#3399ff");
  QTest::keyClick(&e, Qt::Key_F3, Qt::ControlModifier);  // nothing more
  Settle();
  ASSERT_FALSE(e.IsSelection());
  EXPECT_EQ(kittest::PixelHex(kittest::GrabShown(e), second.x(), second.y()), "#ffffff");
}

TEST(CodeEditorViewTest, RendersAColouredScriptWithNumbersSelectionAndBrackets) {
  CodeEditor e;
  e.resize(420, 230);
  e.LineNumbers(true);
  e.SetHighlight(1);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  e.SetFocus();
  e.SetText(
      QString::fromUtf8("// Moves the hero one step \xf0\x9f\x98\x80 \xe4\xb8\xad.\n"
                        "function step(dx, dy) {\n"
                        "\tif (dx != 0) {\n"
                        "\t\tx = x + dx * 16;\n"
                        "\t}\n"
                        "\tname = \"hero\";\n"
                        "\treturn [x, y];\n"
                        "}\n"));
  // The pair shows only without a selection: the sample is two grabs, the
  // caret on the if's '(' above, a selection below.
  e.PlaceCaret(e.Text().GetPos(2) + 4);
  Settle();
  const QImage pair = kittest::Grab(e);
  e.SetSelection(e.Text().GetPos(3) + 2, e.Text().GetPos(5) + 5);
  Settle();
  const QImage selection = kittest::Grab(e);
  QImage sample(pair.width(), pair.height() * 2, QImage::Format_ARGB32);
  {
    QPainter p(&sample);
    p.drawImage(0, 0, pair);
    p.drawImage(0, pair.height(), selection);
  }
  EXPECT_TRUE(kittest::SavePng(sample, "code_editor.png"));
  const QSize cell = e.GetFontSize();
  const QPoint view = e.GetView().topLeft();
  // The brackets' cells (a tab is four columns), probed at their top edge.
  const QPoint open = view + QPoint(7 * cell.width() + 3, 2 * cell.height() + 1);
  const QPoint close = view + QPoint(15 * cell.width() + 1, 2 * cell.height() + 1);
  EXPECT_EQ(kittest::PixelHex(pair, open.x(), open.y()), kittest::Hex(e.Styles().caretBracket.colour));
  EXPECT_EQ(kittest::PixelHex(pair, close.x(), close.y()), kittest::Hex(e.Styles().partnerBracket.colour));
  const QPoint selected = view + QPoint(10 * cell.width(), 4 * cell.height() + 1);
  EXPECT_EQ(kittest::PixelHex(selection, selected.x(), selected.y()), "#3399ff");
  EXPECT_EQ(kittest::PixelHex(pair, selected.x(), selected.y()), "#ffffff");
}

TEST(CodeEditorViewTest, RendersTheContextMenuWithImagesAndKeyHints) {
  CodeEditor e;
  LoadScript(e, QStringLiteral("a^bc|d"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  GUI_EX::ContextMenu menu;
  menu.fadeMs = 0;
  menu.PopUp(QPoint(10, 10), [&e](GUI_EX::BarEx& bar) { e.CodeEditorMenu(bar); });
  ASSERT_TRUE(menu.IsMenuOpen());
  Settle();
  const QImage img = kittest::Grab(menu);
  EXPECT_TRUE(kittest::SavePng(img, "code_editor_menu.png"));
  const int cut = menu.items.items[3].label.rect.center().y() + 2;  // Undo, Redo, separator, Cut
  bool hint = false;
  for (int x = img.width() / 2; x < img.width() - 4; x++) hint = hint || qGray(img.pixel(x, cut)) < 128;
  EXPECT_TRUE(hint) << "the hint's dark text at the right of the Cut row";
  menu.Close();
}

}  // namespace
