// The code editor's mouse: the tip its owner fills, the middle-click sign and
// the cursor that points away from it, and the clicks that remove the sign.
#include <QTest>
#include <gtest/gtest.h>

#include "CodeEditor.h"
#include "DEF.h"
#include "EditorScript.h"
#include "MouseInput.h"

using namespace Upp;
using kittest::LoadScript;
using kittest::ShowScript;

namespace {

// An editor shown on screen at 300 by 200 with two lines of text, and a mouse driver aimed at it;
// each test builds its own.
struct Shown {
  CodeEditor e;
  // Members are built in declaration order, so e is complete before the mouse driver is given it.
  kittest::MouseInput mouse{e};
  Shown() {
    e.resize(300, 200);
    e.show();
    // EXPECT rather than ASSERT: gtest's ASSERT macros return from the enclosing function and
    // cannot be used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&e));
    e.SetText(QStringLiteral("alpha beta\ngamma\n"));
  }
  QPoint At(int column, int line) const {
    const QSize cell = e.GetFontSize();
    return e.GetView().topLeft() +
           QPoint(column * cell.width() + 1, line * cell.height() + cell.height() / 2);
  }
};

// Records where and what it was asked to paint.
class RecordingDisplay : public Upp::Display {
 public:
  mutable QRect rect;
  mutable QString text;
  void Paint(Draw&, const QRect& r, const Value& v, QColor, QColor, dword) const override {
    rect = r;
    text = v.ToString();
  }
};

TEST(CodeEditorMouseTest, TheTipShowsWhatTheOwnerGivesBelowTheMouse) {
  Shown s;
  s.mouse.Move(s.At(2, 1));
  EXPECT_EQ(s.e.GetTipPos(), 13);
  EXPECT_FALSE(s.e.GetTip().IsOpen()) << "no callback, no tip";

  RecordingDisplay display;
  std::vector<int> asked;
  bool give = true;
  // The callback sees the text position under the mouse and fills in what to show, how to paint it
  // and its size; its return value decides whether a tip opens at all.
  s.e.WhenTip = [&](CodeEditor::MouseTip& tip) {
    asked.push_back(tip.pos);
    tip.value = Value(QStringLiteral("pos %1").arg(tip.pos));
    tip.display = &display;
    tip.sz = QSize(40, 14);
    return give;
  };
  s.mouse.Move(s.At(3, 0));
  ASSERT_TRUE(s.e.GetTip().IsOpen());
  EXPECT_EQ(asked, std::vector<int>{3});
  EXPECT_EQ(s.e.GetTip().GetValue().ToString(), QStringLiteral("pos 3"));
  // The 40 by 14 size from the callback grows by one pixel on each side, giving 42 by 16.
  EXPECT_EQ(s.e.GetTip().GetRect(), QRect(s.e.mapToGlobal(s.At(3, 0)) + QPoint(0, 24), QSize(42, 16)))
      << "24 pixels below the mouse, the content and its 1-pixel frame";
  EXPECT_EQ(s.e.CursorImage(s.At(3, 0), 0).shape(), Qt::ArrowCursor) << "an arrow while the tip is open";
  RecordingDraw w;
  const_cast<CodeEditor::Tip&>(s.e.GetTip()).Paint(w);
  EXPECT_EQ(display.rect, QRect(1, 0, 39, 14)) << "the display paints right of the first column";
  EXPECT_EQ(display.text, QStringLiteral("pos 3"));

  s.e.SetSelection(0, 2);
  s.mouse.Move(s.At(1, 1));
  EXPECT_EQ(asked.size(), 1u) << "with a selection the tip is left as it is";
  // Placing the caret drops the selection, so the next moves reach WhenTip again.
  s.e.PlaceCaret(0);
  give = false;
  s.mouse.Move(s.At(1, 1));
  EXPECT_FALSE(s.e.GetTip().IsOpen()) << "the owner has nothing for this place";
  give = true;
  s.mouse.Move(s.At(2, 1));
  ASSERT_TRUE(s.e.GetTip().IsOpen());
  s.e.MouseLeave();
  EXPECT_EQ(s.e.GetTipPos(), -1);
  EXPECT_FALSE(s.e.GetTip().IsOpen()) << "leaving the editor closes the tip";
}

// The sign sits at the middle of a 200 by 100 view; (113, 63), 13 pixels off on both axes, still
// gets the centre image, while (114, 50), 14 pixels to the right, already gets the right arrow,
// and the corners get arrows too.
TEST(CodeEditorMouseTest, TheSignsCursorPointsFromTheSignToTheMouse) {
  const QSize view(200, 100);
  const QPoint sign(100, 50);
  const struct {
    QPoint p;
    QImage image;
  } cases[] = {
      {{113, 63}, DEF::array_center2()}, {{87, 37}, DEF::array_center2()}, {{86, 50}, DEF::array_left()},
      {{114, 50}, DEF::array_right()},   {{190, 90}, DEF::array_right()},  {{100, 5}, DEF::array_up()},
      {{100, 95}, DEF::array_down()},    {{5, 50}, DEF::array_left()},     {{200, 0}, DEF::array_right()},
      {{0, 0}, DEF::array_up()},         {{0, 100}, DEF::array_down()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CodeEditor::SignCursor(sign, c.p, view), c.image) << c.p.x() << "," << c.p.y();
}

TEST(CodeEditorMouseTest, TheMiddleSignShowsUntilALeftOrRightClickOrTheWheel) {
  Shown s;
  LoadScript(s.e, QStringLiteral("alpha |beta\ngamma\n"));
  const QPoint at = s.At(3, 1);
  s.mouse.Click(at, Qt::MiddleButton);
  // The sign is kept relative to the view's top-left corner, not the widget's.
  ASSERT_EQ(s.e.GetMiddleSign(), at - s.e.GetView().topLeft());
  RecordingDraw w;
  s.e.Paint(w);
  const QImage centre = DEF::array_center();
  EXPECT_EQ(w.Drawn().back().op, RecordingDraw::Op::Image) << "the sign is drawn over the text";
  // The image is centred on the sign by subtracting half its width and height.
  EXPECT_EQ(w.Drawn().back().rect,
            QRect(*s.e.GetMiddleSign() - QPoint(centre.width() / 2, centre.height() / 2), centre.size()));
  // A point level with the sign and well to its right.
  const QCursor far = s.e.CursorImage(QPoint(250, s.e.GetMiddleSign()->y()), 0);
  EXPECT_EQ(far.hotSpot(), QPoint(2, 7));
  EXPECT_EQ(ShowScript(s.e), QStringLiteral("alpha |beta\ngamma\n")) << "the sign does not move the caret";

  // The first left click is spent on removing the sign; only the second one at the same cell moves
  // the caret after the 'a'.
  s.mouse.Click(s.At(1, 0));
  EXPECT_FALSE(s.e.GetMiddleSign());
  EXPECT_EQ(ShowScript(s.e), QStringLiteral("alpha |beta\ngamma\n")) << "the click only removed the sign";
  s.mouse.Click(s.At(1, 0));
  EXPECT_EQ(ShowScript(s.e), QStringLiteral("a|lpha beta\ngamma\n"));

  s.mouse.Click(at, Qt::MiddleButton);
  s.mouse.Click(at, Qt::RightButton);
  EXPECT_FALSE(s.e.GetMiddleSign());
  EXPECT_FALSE(QApplication::activePopupWidget()) << "the right click only removed the sign";

  s.mouse.Click(at, Qt::MiddleButton);
  // One wheel step down while the sign shows also removes it.
  s.mouse.Wheel(at, -120);
  EXPECT_FALSE(s.e.GetMiddleSign());
}

}  // namespace
