// The code editor on screen: the line bar, colouring, the bracket pair and its
// flash, and a rendered sample written to the build folder.
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "CodeEditor.h"
#include "EditorScript.h"
#include "LineSplice.h"
#include "MouseInput.h"
#include "PaintCount.h"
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
  kittest::PaintCounter bar(e.Bar());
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

// A Delete leaves the caret where it was: the pair must still follow the
// text, also on a line with no line below it.
TEST(CodeEditorViewTest, ThePairFollowsADeleteThatLeavesTheCaret) {
  CodeEditor e;
  e.resize(400, 200);
  e.SyncLayout();
  e.SetHighlight(1);
  LoadScript(e, QStringLiteral("|f(a)"));
  ASSERT_EQ(e.Brackets().bracket, -1);
  QTest::keyClick(&e, Qt::Key_Delete);
  ASSERT_EQ(kittest::ShowScript(e), QStringLiteral("|(a)"));
  EXPECT_EQ(e.Brackets().bracket, 0);
  EXPECT_EQ(e.Brackets().partner, 2);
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

// The flash timer wakes the editor only while a partner flashes: an editor
// at rest, in the other modes or with no bracket at the caret, has nothing
// pending.
TEST(CodeEditorViewTest, TheFlashTimerRunsOnlyWhileAPartnerFlashes) {
  TestScheduler clock;
  CodeEditor e;
  e.resize(400, 200);
  e.SyncLayout();
  LoadScript(e, QStringLiteral("|(a) b"));
  ASSERT_EQ(e.Brackets().partner, 2);
  EXPECT_EQ(clock.PendingCount(), 0) << "mode 1 marks the pair without a flash";
  e.SetBracketMode(2);
  EXPECT_EQ(clock.PendingCount(), 1) << "mode 2 flashes the partner";
  QTest::keyClick(&e, Qt::Key_End);
  ASSERT_EQ(e.Brackets().bracket, -1);
  EXPECT_EQ(clock.PendingCount(), 0) << "no bracket at the caret";
  QTest::keyClick(&e, Qt::Key_Home);
  EXPECT_EQ(clock.PendingCount(), 1);
  e.SetBracketMode(0);
  EXPECT_EQ(clock.PendingCount(), 0) << "mode 0 marks nothing";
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

// A script with colours, brackets, a block comment and a line longer than
// the view, for the paint tests.
QString ViewScript() {
  QStringList l;
  for (int i = 0; i < 30; i++) {
    l << QStringLiteral("function f%1(a) {").arg(i) << QStringLiteral("\tx = a + %1; // note").arg(i)
      << QStringLiteral("\treturn [x, \"s\"];") << QStringLiteral("}");
    if (i == 0)
      l << QStringLiteral("long = ") + QStringLiteral("word ").repeated(60) + QStringLiteral("end;");
  }
  return l.join(QLatin1Char('\n'));
}

// What a person does to the editor, one key, click or wheel turn a step;
// clicks and turns at a text cell (column, row of the view).
class ViewSteps {
 public:
  using Step = std::function<void(CodeEditor&)>;
  ViewSteps& Type(const char* text) {
    for (const char* c = text; *c; c++)
      steps.push_back([ch = *c](CodeEditor& e) { QTest::keyClick(&e, ch); });
    return *this;
  }
  ViewSteps& Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    steps.push_back([=](CodeEditor& e) { QTest::keyClick(&e, key, mods); });
    return *this;
  }
  ViewSteps& Click(int column, int row) {
    steps.push_back([=](CodeEditor& e) { kittest::MouseInput(e).Click(At(e, column, row)); });
    return *this;
  }
  ViewSteps& Wheel(int delta) {
    steps.push_back([=](CodeEditor& e) { kittest::MouseInput(e).Wheel(At(e, 2, 2), delta); });
    return *this;
  }
  std::vector<Step> steps;

 private:
  static QPoint At(CodeEditor& e, int column, int row) {
    const QSize cell = e.GetFontSize();
    return e.GetView().topLeft() + QPoint(column * cell.width() + 1, row * cell.height() + cell.height() / 2);
  }
};

void SetUpViewEditor(CodeEditor& e) {
  e.resize(320, 12 * e.GetFontSize().height() + 30);
  e.LineNumbers(true);
  e.SetHighlight(1);
  e.SyncLayout();
  e.SetText(ViewScript());
}

// The view keeps what it drew and draws a row again only when it would look
// different: after steps each followed by a paint of the whole editor, it
// must show what an editor that never painted before shows for the same
// text, caret, selection and scroll position, line bar included.
TEST(CodeEditorViewTest, KeptRowsShowWhatAFirstPaintShows) {
  struct Case {
    const char* name;
    ViewSteps steps;
  };
  const Case cases[] = {
      {"letters typed in a line", ViewSteps().Click(4, 2).Type("ab")},
      {"Return and Backspace move the rows below",
       ViewSteps().Click(0, 3).Key(Qt::Key_Return).Key(Qt::Key_Return).Key(Qt::Key_Backspace)},
      {"a block comment opened and closed again at the top",
       ViewSteps().Click(0, 0).Type("/*").Key(Qt::Key_Backspace).Key(Qt::Key_Backspace)},
      {"a selection grown with Shift+Down, then dropped by a click", ViewSteps()
                                                                         .Click(1, 1)
                                                                         .Key(Qt::Key_Down, Qt::ShiftModifier)
                                                                         .Key(Qt::Key_Down, Qt::ShiftModifier)
                                                                         .Click(3, 6)},
      {"the bracket pair at the caret, then off it",
       ViewSteps().Click(11, 0).Key(Qt::Key_Right).Key(Qt::Key_Right)},
      {"the wheel, typing, the wheel back", ViewSteps().Wheel(-120).Type("z").Wheel(120)},
      {"End of a long line scrolls sideways, Home back",
       ViewSteps().Click(0, 4).Key(Qt::Key_End).Key(Qt::Key_Home)},
      {"the text's end, then everything deleted", ViewSteps()
                                                      .Key(Qt::Key_End, Qt::ControlModifier)
                                                      .Key(Qt::Key_A, Qt::ControlModifier)
                                                      .Key(Qt::Key_Delete)
                                                      .Type("q")},
      {"Tab over every line and its undo",
       ViewSteps().Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Tab).Key(Qt::Key_Z, Qt::ControlModifier)},
  };
  for (const Case& c : cases) {
    CodeEditor painted, fresh;
    SetUpViewEditor(painted);
    SetUpViewEditor(fresh);
    painted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&painted));
    for (const ViewSteps::Step& step : c.steps.steps) {
      step(painted);
      step(fresh);
      kittest::Grab(painted);
    }
    // Another window taken up: neither editor shows a caret.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(painted.HasFocus());
    ASSERT_EQ(kittest::ShowScript(painted), kittest::ShowScript(fresh)) << c.name;
    ASSERT_EQ(painted.GetScrollPos(), fresh.GetScrollPos()) << c.name;
    ASSERT_EQ(fresh.paintCount, 0) << c.name;
    const QImage shown = kittest::Grab(painted), first = kittest::Grab(fresh);
    EXPECT_TRUE(shown == first) << c.name;
    if (shown != first) {
      kittest::SavePng(shown, "kept_rows_shown.png");
      kittest::SavePng(first, "kept_rows_first.png");
    }
  }
}

// The bench's typing: every key followed by a paint of the whole editor. A
// letter redraws its own row only, a Return the rows from its line down, and
// a paint with nothing changed draws no row.
TEST(CodeEditorViewTest, AKeyDrawsOnlyTheRowsItChanges) {
  CodeEditor e;
  SetUpViewEditor(e);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  kittest::MouseInput(e).Click(e.GetView().topLeft() + QPoint(1, 5 * e.GetFontSize().height() + 2));
  kittest::Grab(e);
  const int rows = e.GetPageLines() + 1;
  ASSERT_GE(rows, 12);
  e.rowsDrawn = 0;
  kittest::Grab(e);
  EXPECT_EQ(e.rowsDrawn, 0) << "nothing changed";
  for (const char c : {'a', 'b', 'c'}) {
    e.rowsDrawn = 0;
    QTest::keyClick(&e, c);
    kittest::Grab(e);
    EXPECT_EQ(e.rowsDrawn, 1) << c;
  }
  e.rowsDrawn = 0;
  QTest::keyClick(&e, Qt::Key_Return);
  kittest::Grab(e);
  EXPECT_GE(e.rowsDrawn, 2);
  EXPECT_LE(e.rowsDrawn, rows - 5) << "the rows above the Return stay";
}

// A key in a long line with lines below it on screen: the line is read
// by the paint (the lines below need the syntax state after it), not also
// twice more to compare the states before and after the key.
TEST(CodeEditorViewTest, AKeyInALongLineReadsItOnlyForThePaint) {
  CodeEditor e;
  SetUpViewEditor(e);
  e.SetText(QStringLiteral("a = 1;\nlong = [") + QStringLiteral("word, ").repeated(20000) +
            QStringLiteral("];\nb = (2);\nc = 3;"));
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  kittest::MouseInput(e).Click(e.GetView().topLeft() + QPoint(1, e.GetFontSize().height() + 2));
  const QImage before = kittest::Grab(e);
  const long long scanned = e.Syntax().LinesScanned();
  QTest::keyClick(&e, 'x');
  EXPECT_EQ(e.Syntax().LinesScanned(), scanned) << "no reading before the paint";
  const QImage after = kittest::Grab(e);
  EXPECT_LE(e.Syntax().LinesScanned() - scanned, 3);
  EXPECT_TRUE(e.Text().GetLine(1).startsWith(QStringLiteral("xlong")));
  // The lines below keep their colours: the same pixels as before the key.
  const int cy = e.GetFontSize().height();
  const QPoint view = e.GetView().topLeft();
  EXPECT_TRUE(before.copy(view.x(), view.y() + 2 * cy, e.GetSize().width(), 2 * cy) ==
              after.copy(view.x(), view.y() + 2 * cy, e.GetSize().width(), 2 * cy));
}

// Keys in the middle, at the start and at the end of a line of two million
// characters, each painted: none copies the line into a new buffer, those
// at its ends move none of it, one in its middle at most the shorter half.
// The caret gets there as a person sends it: Ctrl+Home, Ctrl+F3 twice (the
// word at the caret, then its next place, in the middle), Ctrl+Home,
// Ctrl+End.
TEST(CodeEditorViewTest, AKeyInALongLineMovesAtMostItsShorterSide) {
  CodeEditor e;
  SetUpViewEditor(e);
  const QString half = QStringLiteral("word, ").repeated(175000);
  e.SetText(QStringLiteral("middle ") + half + QStringLiteral("middle ") + half);
  e.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
  const int size = e.Text().GetLineLength(0);
  struct Place {
    const char* what;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    int from, to;  // where the caret lands
    long long movedPerKey;
  };
  // A key moves at most what was typed before it at the same place (20
  // keys), and in the middle at most half the line besides.
  const Place places[] = {
      {"middle",
       {{Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_F3, Qt::ControlModifier},
        {Qt::Key_F3, Qt::ControlModifier},
        {Qt::Key_Right, Qt::NoModifier}},
       size / 2 - 20,
       size / 2 + 20,
       size / 2 + 40},
      {"start", {{Qt::Key_Home, Qt::ControlModifier}}, 0, 0, 20},
      {"end", {{Qt::Key_End, Qt::ControlModifier}}, size + 40, size + 40, 20},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    for (const auto& [key, modifiers] : p.keys) QTest::keyClick(&e, Qt::Key(key), modifiers);
    const int at = e.Text().GetCursor();
    ASSERT_GE(at, p.from);
    ASSERT_LE(at, p.to);
    const GUI_EX::SpliceCounts before = GUI_EX::LineSpliceCounts();
    for (int k = 0; k < 20; k++) {
      QTest::keyClick(&e, 'x');
      kittest::Grab(e);
    }
    EXPECT_EQ(GUI_EX::LineSpliceCounts().allocations, before.allocations);
    EXPECT_LE(GUI_EX::LineSpliceCounts().moved - before.moved, 20 * p.movedPerKey);
    EXPECT_EQ(e.Text().GetLine(0).mid(at, 20), QStringLiteral("x").repeated(20));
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
