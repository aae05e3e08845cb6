// The question box: its answers through real input, its size from the
// message within the screen, its title, and the hook that replaces it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <functional>
#include <vector>

#include "DrawHelpers.h"
#include "Font.h"
#include "MouseInput.h"
#include "Popup.h"
#include "ShowMessage.h"

namespace GUI_EX {
namespace {

// A screen wider than every message of these tests.
const QRect kWideScreen(0, 0, 1920, 1080);

// The target's centre is mapped into the box's coordinates, because the mouse input is bound to
// the box.
void ClickOn(CShowMessage& box, Upp::Ctrl& target) {
  kittest::MouseInput mouse(box);
  mouse.Click(target.mapTo(&box, target.rect().center()));
}

// The widget that receives keys: the focus widget, else the box.
QWidget* KeyTarget(CShowMessage& box) {
  // A focus widget counts only when it lies in the box's own window; otherwise keys go to the box
  // itself, so they are never sent to another window.
  QWidget* f = QApplication::focusWidget();
  return f && f->window() == &box ? f : &box;
}

TEST(QuestionBox, AnswersThroughRealInput) {
  struct Case {
    const char* name;
    std::function<void(CShowMessage&)> act;
    int result;
  };
  // Escape, the caption's close and a close from outside all end with 2, the same code as Cancel.
  const std::vector<Case> cases = {
      {"Yes", [](CShowMessage& b) { ClickOn(b, b.yes); }, 6},
      {"No", [](CShowMessage& b) { ClickOn(b, b.no); }, 7},
      {"Cancel", [](CShowMessage& b) { ClickOn(b, b.cancel); }, 2},
      {"Esc", [](CShowMessage& b) { QTest::keyClick(KeyTarget(b), Qt::Key_Escape); }, 2},
      {"Enter on Yes",
       [](CShowMessage& b) {
         ASSERT_EQ(KeyTarget(b), &b.yes) << "Yes has the focus";
         QTest::keyClick(KeyTarget(b), Qt::Key_Return);
       },
       6},
      {"the caption's close", [](CShowMessage& b) { ClickOn(b, b.caption.closeButton); }, 2},
      {"a close from outside",
       [](CShowMessage& b) {
         QCloseEvent e;
         QApplication::sendEvent(&b, &e);
       },
       2},
  };
  for (const Case& c : cases) {
    bool closed = false;
    // The driver runs inside ShowMessage's modal loop. It activates the box so focus and keys land
    // in it, then records whether the answer closed the box before the loop returned.
    kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
      auto& box = dynamic_cast<CShowMessage&>(w);
      QApplication::setActiveWindow(&box);
      c.act(box);
      closed = !box.IsOpen();
    });
    EXPECT_EQ(ShowMessage("Save the changes?", "Confirm"), c.result) << c.name;
    EXPECT_TRUE(closed) << c.name << ": the answer closes the box";
  }
}

// The box is 400 wide at least, even for an empty message. A wider message gives its text width
// plus 30, e.g. 80 bold W's wider than 370 give wideWidth + 30, more than 400; the height is
// always 150.
TEST(QuestionBox, SizeFollowsTheMessage) {
  const Upp::ScopedWorkArea screen(kWideScreen);
  const QFont bold = Upp::StdFontBold();
  const QString wide(80, QChar('W'));
  const int wideWidth = GetTextWidth(bold, wide);
  ASSERT_GT(wideWidth, 370);
  struct Case {
    QString message;
    int width;
  };
  const std::vector<Case> cases = {
      {"", 400},
      {"Save?", 400},
      {wide, wideWidth + 30},
  };
  for (const Case& c : cases) {
    CShowMessage box;
    box.SetMessage(c.message, "Confirm");
    EXPECT_EQ(box.width(), c.width) << c.message.toStdString();
    EXPECT_EQ(box.height(), 150) << c.message.toStdString();
  }
  CShowMessage box;
  box.SetMessage(wide, "");
  box.SyncLayout();
  // The No button takes up what the box's width leaves after 156 and 152, so it grows with the
  // box. Cancel's left edge plus 92 and 12 stays at width − 4.
  EXPECT_EQ(box.no.width(), box.GetSize().width() - 156 - 152) << "No stretches with the box";
  EXPECT_EQ(box.cancel.mapTo(&box, QPoint(0, 0)).x() + 92 + 12, box.width() - 4)
      << "Cancel stays at the right";
}

TEST(QuestionBox, TheMessageNeverCoversTheIcon) {
  const Upp::ScopedWorkArea screen(kWideScreen);
  const QFont bold = Upp::StdFontBold();
  struct Case {
    QString message;
    int y;
  };
  const std::vector<Case> cases = {
      {"Save?", 30},
      {"Map 1 has been changed. Save Changes?", 30},
      {QString(28, QChar('W')), 30 + 37 + 4},  // in a 400 box, centred, it would start over the icon
      {QString(80, QChar('W')), 30 + 37 + 4},
  };
  // A message centred at y 30 that would overlap the icon at (15, 30, 37 x 37) drops to y 71,
  // which is 30 + 37 + 4.
  for (const Case& c : cases) {
    CShowMessage box;
    box.SetMessage(c.message, "Confirm");
    box.SyncLayout();
    Upp::RecordingDraw draw;
    box.Paint(draw);
    QRect text, icon;
    for (const auto& call : draw.Drawn()) {
      if (call.op == Upp::RecordingDraw::Op::Text) text = call.rect;
      if (call.op == Upp::RecordingDraw::Op::Image) icon = call.rect;
    }
    const int width = GetTextWidth(bold, c.message);
    // The 28-W case needs the narrowest, 400-wide box, for only there would centring start the
    // text over the icon.
    if (c.message.size() == 28) {
      ASSERT_EQ(box.width(), 400) << "the case needs the narrowest box";
    }
    EXPECT_EQ(text.topLeft(), QPoint(box.GetSize().width() / 2 - width / 2, c.y)) << c.message.toStdString();
    EXPECT_EQ(icon, QRect(15, 30, 37, 37)) << c.message.toStdString();
    const QRect textCell(text.topLeft(), QSize(width, Upp::GetFontHeight(bold)));
    EXPECT_FALSE(textCell.intersects(icon)) << c.message.toStdString();
  }
}

// The box is never wider than the screen it opens on: a longer message
// shows its start and its end, what it asks, joined by an ellipsis; of a
// message of mebibytes only what shows is measured and drawn.
TEST(QuestionBox, AMessageWiderThanTheScreenKeepsItsStartAndItsEnd) {
  // An 800-wide screen caps the box: both messages are wider than it can show, so the box takes
  // the full width.
  const QRect work(0, 0, 800, 600);
  const Upp::ScopedWorkArea screen(work);
  const QFont bold = Upp::StdFontBold();
  const QString ask = QStringLiteral(" has been changed. Save Changes?");
  struct Case {
    const char* what;
    QString name;
  };
  const std::vector<Case> cases = {
      {"a name wider than the screen", QString(100, QChar('W'))},
      {"a name of mebibytes", QString(qsizetype{4} << 20, QChar('n'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CShowMessage box;
    box.SetMessage(c.name + ask, "Confirm");
    box.SyncLayout();
    // As drawn: by the font's fractional advances, not the kit's whole ones.
    const int shown = int(std::ceil(QFontMetricsF(bold).horizontalAdvance(box.message)));
    EXPECT_LE(shown, work.width() - 60 + 1) << "within the margins on both sides";
    EXPECT_GT(shown, work.width() - 90) << "the room is used";
    EXPECT_EQ(box.width(), work.width());
    // The first 10 characters of the name are kept, and a single ellipsis joins them to the name's
    // last 5 characters and the whole question.
    EXPECT_TRUE(box.message.startsWith(c.name.left(10))) << box.message.toStdString();
    EXPECT_EQ(box.message.count(QChar(0x2026)), 1) << box.message.toStdString();
    EXPECT_TRUE(box.message.endsWith(c.name.right(5) + ask)) << box.message.toStdString();
    Upp::RecordingDraw draw;
    box.Paint(draw);
    for (const auto& call : draw.Drawn())
      if (call.op == Upp::RecordingDraw::Op::Text) {
        EXPECT_EQ(call.text, box.message);
        EXPECT_GE(call.rect.x(), 0) << "the whole message shows";
        EXPECT_LE(call.rect.x() + shown, box.GetSize().width());
      }
  }
}

// An empty title shows as "Error"; before any run, result already holds 2, the code the closing
// answers give.
TEST(QuestionBox, TitleAndForm) {
  CShowMessage box;
  box.SetMessage("Overwrite?", "");
  EXPECT_EQ(box.GetTitle(), "Error") << "an empty title";
  box.SetMessage("Overwrite?", "Confirm");
  EXPECT_EQ(box.GetTitle(), "Confirm");
  EXPECT_TRUE(box.IsToolWindow());
  EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(box.result, 2);
}

// Hooks nest: destroying the inner one brings the outer back. Once none is left, the real box
// runs, the driver closes it, and the call gives 2, like any close.
TEST(QuestionBox, TheHookAnswersWhileInstalled) {
  int asked = 0;
  bool boxRan = false;
  kittest::ScopedModalDriver driver([&](Upp::Ctrl& w) {
    boxRan = true;
    w.Close();
  });
  {
    QuestionHook hook([&](const QString& text, const QString& title) {
      ++asked;
      EXPECT_EQ(text, "Quit?");
      EXPECT_EQ(title, "Confirm");
      return 7;
    });
    EXPECT_EQ(ShowMessage("Quit?", "Confirm"), 7);
    {
      QuestionHook inner([](const QString&, const QString&) { return 6; });
      EXPECT_EQ(ShowMessage("Quit?", "Confirm"), 6);
    }
    EXPECT_EQ(ShowMessage("Quit?", "Confirm"), 7) << "the inner hook restored the outer one";
  }
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(boxRan);
  EXPECT_EQ(ShowMessage("Quit?", "Confirm"), 2) << "without a hook the box runs";
  EXPECT_TRUE(boxRan);
}

}  // namespace
}  // namespace GUI_EX
