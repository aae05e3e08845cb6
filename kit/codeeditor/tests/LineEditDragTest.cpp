// Drag and drop of the multi-line editor: its selection dragged with the
// mouse and dropped onto itself (moved, copied with Ctrl, copied onto its own
// selection), text dropped from elsewhere, the drop caret while a drag
// hovers, and scrolling while it hovers at the bottom edge.
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include "DragInput.h"
#include "EditorScript.h"
#include "LineEdit.h"
#include "MouseInput.h"
#include "Scheduler.h"

using namespace Upp;
using GUI_EX::LineEdit;
using kittest::DragInput;
using kittest::LoadScript;
using kittest::ShowScript;

namespace {

// Every test builds its editors from this: a shown 300 by 120 widget, waited on until exposed so
// that mouse presses and drops reach it.
struct DragFixture {
  LineEdit e;
  DragFixture() {
    e.resize(300, 120);
    e.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&e));
  }
  // The middle of a cell, in the widget's coordinates.
  QPoint At(int column, int line) const {
    const QSize cell = e.GetFontSize();
    return e.GetView().topLeft() +
           QPoint(column * cell.width() + 1, line * cell.height() + cell.height() / 2);
  }
};

std::unique_ptr<QMimeData> Text(const QString& s) {
  auto d = std::make_unique<QMimeData>();
  d->setText(s);
  return d;
}

TEST(LineEditDragTest, DraggingTheSelectionMovesItCopiesWithCtrlAndOntoItselfCopies) {
  const struct {
    const char* name;
    int dropColumn;
    Qt::DropAction proposed;  // a plain drag proposes a move, one with Ctrl a copy
    const char* after;
  } cases[] = {
      {"move after it", 11, Qt::MoveAction, "abc  ghi^def|"},
      {"move before it", 0, Qt::MoveAction, "^def|abc  ghi"},
      {"copy with Ctrl", 11, Qt::CopyAction, "abc def ghi^def|"},
      {"onto its own selection", 5, Qt::MoveAction, "abc ^def| ghi"},
  };
  for (const auto& c : cases) {
    DragFixture f;
    LoadScript(f.e, QStringLiteral("abc ^def| ghi"));
    // Stays DND_NONE when no drag starts, so the check after the release then fails.
    dword result = DND_NONE;
    kittest::ScopedDragDriver driver([&](Ctrl& source, QMimeData& data, dword actions) {
      EXPECT_EQ(&source, &f.e);
      EXPECT_EQ(data.text(), QStringLiteral("def"));
      EXPECT_EQ(actions, DND_COPY | DND_MOVE);
      DragInput in(f.e);
      // Hovering first gives the editor a drop caret, which must be gone once the drop is done.
      in.Hover(f.At(c.dropColumn, 0), data, c.proposed);
      result = kittest::DropActionCode(in.Drop(f.At(c.dropColumn, 0), data, c.proposed));
      return result;
    });
    kittest::MouseInput mouse(f.e);
    mouse.Press(f.At(5, 0));
    // The press at column 5 falls inside the selected "def" (columns 4 to 6); moving away starts
    // the drag, and the driver runs within this move.
    mouse.Move(f.At(9, 0));
    mouse.Release(f.At(9, 0));
    EXPECT_EQ(result, DND_COPY) << c.name << ": the drop did the move itself, the source removes nothing";
    EXPECT_EQ(ShowScript(f.e), QString::fromUtf8(c.after)) << c.name;
    EXPECT_FALSE(f.e.GetDropCaret()) << c.name;
    // The drop undoes as one step: a single Undo restores the text from before the drag in each
    // case.
    f.e.Undo();
    EXPECT_EQ(f.e.GetText(), QStringLiteral("abc def ghi")) << c.name << ": one undo step";
  }
}

TEST(LineEditDragTest, AMoveIntoAnotherEditorRemovesTheSourceSelection) {
  DragFixture from, to;
  LoadScript(from.e, QStringLiteral("abc ^def| ghi"));
  LoadScript(to.e, QStringLiteral("xy|"));
  // A plain drop into to; its action code goes back to from, which then deletes its own selection.
  // No release is needed, as the drag completes inside the move.
  kittest::ScopedDragDriver driver([&](Ctrl&, QMimeData& data, dword) {
    return kittest::DropActionCode(DragInput(to.e).Drop(to.At(1, 0), data));
  });
  kittest::MouseInput mouse(from.e);
  mouse.Press(from.At(5, 0));
  mouse.Move(from.At(9, 0));
  EXPECT_EQ(ShowScript(from.e), QStringLiteral("abc | ghi"));
  EXPECT_EQ(ShowScript(to.e), QStringLiteral("x^def|y"));
}

TEST(LineEditDragTest, DroppedTextIsInsertedAndSelectedWithoutCarriageReturns) {
  DragFixture f;
  LoadScript(f.e, QStringLiteral("ab|c\nline"));
  int actions = 0;
  f.e.WhenAction = [&] { actions++; };
  // The drop lands between "l" and "ine": the text goes in without its "\r", is left selected, and
  // WhenAction fires once for it.
  EXPECT_EQ(DragInput(f.e).Drop(f.At(1, 1), *Text(QStringLiteral("X\r\nY"))), Qt::MoveAction);
  EXPECT_EQ(ShowScript(f.e), QStringLiteral("abc\nl^X\nY|ine"));
  EXPECT_EQ(actions, 1);
  f.e.SetReadOnly();
  EXPECT_EQ(DragInput(f.e).Drop(f.At(1, 0), *Text(QStringLiteral("Z"))), Qt::IgnoreAction);
}

TEST(LineEditDragTest, AHoveringDragShowsTheDropCaretUntilItLeaves) {
  DragFixture f;
  f.e.SetText(QStringLiteral("abc\n\tdef"));
  const auto text = Text(QStringLiteral("X"));
  DragInput in(f.e);
  ASSERT_TRUE(in.Hover(f.At(2, 0), *text));
  EXPECT_EQ(f.e.GetDropCaret(), QPoint(2, 0));
  EXPECT_TRUE(in.Hover(f.At(2, 1), *text));
  EXPECT_EQ(f.e.GetDropCaret(), QPoint(0, 1)) << "inside a tab the caret stands before it";
  RecordingDraw w;
  f.e.Paint(w);
  const int cy = f.e.GetFontSize().height();
  int dots = 0;
  for (const auto& c : w.Drawn())
    if (c.op == RecordingDraw::Op::Rect && c.rect.width() == 1 && c.rect.height() == 1 && c.rect.x() == 0 &&
        c.rect.y() >= cy && c.rect.y() < 2 * cy)
      dots++;
  EXPECT_EQ(dots, cy) << "a checkered caret one cell high";
  in.Leave();
  EXPECT_FALSE(f.e.GetDropCaret());
  EXPECT_EQ(f.e.GetText(), QStringLiteral("abc\n\tdef"));
}

TEST(LineEditDragTest, AHoverAtTheBottomEdgeScrollsDown) {
  TestScheduler clock;
  DragFixture f;
  QStringList lines;
  for (int i = 0; i < 100; i++) lines << QString::number(i);
  f.e.SetText(lines.join(QLatin1Char('\n')));
  DragInput in(f.e);
  const QRect view = f.e.GetView();
  // Hovering on the view's last pixel row counts as the bottom edge; five repeat periods there
  // scroll at least five lines.
  ASSERT_TRUE(in.Hover(QPoint(view.x() + 10, view.y() + view.height() - 1), *Text(QStringLiteral("X"))));
  clock.Advance(5 * Ctrl::kDragRepeatMs);
  EXPECT_GE(f.e.GetFirstVisibleLine(), 5);
  // After Leave the repeat stops: further periods leave the first visible line where it was.
  in.Leave();
  const int top = f.e.GetFirstVisibleLine();
  clock.Advance(5 * Ctrl::kDragRepeatMs);
  EXPECT_EQ(f.e.GetFirstVisibleLine(), top);
}

TEST(LineEditDragTest, TheSampleShowsTheTextInBlackOnTransparency) {
  const QImage img = LineEdit::DragSample(QStringLiteral("WWWW\nMMMM"));
  EXPECT_EQ(img.size(), QSize(126, 106));
  // Every pixel with any alpha must be pure black, more than 20 must carry ink, and (100, 100)
  // must be transparent.
  int ink = 0;
  for (int y = 0; y < img.height(); y++)
    for (int x = 0; x < img.width(); x++) {
      const QColor c = img.pixelColor(x, y);
      if (c.alpha() > 0) {
        ink++;
        EXPECT_EQ(c.red() + c.green() + c.blue(), 0);
      }
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(img.pixelColor(100, 100).alpha(), 0);
}

}  // namespace
