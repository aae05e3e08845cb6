// The drop-down list's popup: where it opens on an injected work area and
// at what size, and the whole round through real events: opening by click
// and Enter, choosing by mouse and keys, closing by Escape and by a click
// outside, and reopening fully visible after a fade-out.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "DropListEx.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "Popup.h"
#include "ShownText.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

const QRect kScreen(0, 0, 1000, 800);

// A window at (50, 50) holding a box; the list does not fade in tests.
struct Fixture {
  kittest::Host host{QSize(900, 740)};
  DropListEx box;
  std::string log;

  Fixture(int entries, QRect at = QRect(20, 20, 150, 22)) {
    for (int i = 0; i < entries; ++i) box.Add(QStringLiteral("Entry %1").arg(i));
    box.list.fadeMs = 0;
    box.WhenSelect = [this] { log += "select " + std::to_string(box.GetIndex()) + ","; };
    box.WhenDrop = [this] { log += "drop,"; };
    host.Place(box, at);
  }
  ~Fixture() { box.list.Close(); }
  bool Open() const { return box.list.open && box.list.isVisible(); }
  // The middle of row i of the open list, in the list's widget coordinates.
  QPoint Row(int i) const { return QPoint(40, 2 + i * DropListPopUp::kRowCy + 15); }
};

// Each case drops a freshly placed box on the 1000 x 800 work area and compares the list's whole
// screen rectangle and whether its scroll bar shows.
TEST(DropListPopUpTest, SizeAndPlacementOnTheWorkArea) {
  Upp::ScopedWorkArea area(kScreen);
  struct Case {
    const char* name;
    int entries;
    int boxY;  // in the window, which sits at y = 50
    int boxWidth;
    QRect list;
  };
  // The window sits at (50, 50), so a box at window y 20 is at screen y 70 and its 22-pixel height
  // puts a list under it at 92. With boxY = 800 - 50 - 94 - 22, a 94-high list under the box ends
  // exactly at 800 and stays there. With one pixel less subtracted, it would end at 801, so it
  // opens above the box: 685 - 94 = 591. The 20-row cases show 13 rows and are 16 pixels wider
  // than the box, room for the scroll bar.
  const Case cases[] = {
      {"3 rows under the box", 3, 20, 150, QRect(70, 92, 150, 94)},
      {"20 rows: 13 shown, room for the scroll bar", 20, 20, 150, QRect(70, 92, 166, 392)},
      {"flipped above near the bottom", 3, 690, 150, QRect(70, 740 - 94, 150, 94)},
      {"bottom exactly at the work area: stays under", 3, 800 - 50 - 94 - 22, 150,
       QRect(70, 800 - 94, 150, 94)},
      {"one pixel more: above", 3, 800 - 50 - 94 - 21, 150, QRect(70, 800 - 94 - 22 - 94 + 1, 150, 94)},
      {"20 rows flipped", 20, 650, 150, QRect(70, 700 - 392, 166, 392)},
  };
  for (const Case& c : cases) {
    Fixture f(c.entries, QRect(20, c.boxY, c.boxWidth, 22));
    f.box.Drop();
    ASSERT_TRUE(f.Open()) << c.name;
    EXPECT_EQ(f.box.list.GetScreenRect(), c.list) << c.name;
    // The scroll bar shows exactly when there are more entries than the 13 visible rows.
    EXPECT_EQ(f.box.list.scroll.IsShown(), c.entries > 13) << c.name;
  }
}

// A 60-wide box with one long entry: the list takes the measured widest entry as its width instead
// of the box's width.
TEST(DropListPopUpTest, AnEntryWiderThanTheBoxWidensTheList) {
  Upp::ScopedWorkArea area(kScreen);
  Fixture f(0, QRect(20, 20, 60, 22));
  f.box.Add(QStringLiteral("A rather long entry that does not fit"));
  f.box.Drop();
  ASSERT_TRUE(f.Open());
  EXPECT_GT(f.box.list.maxWidth, 60);
  EXPECT_EQ(f.box.list.GetScreenRect().width(), f.box.list.maxWidth);
}

// An entry of mebibytes (a name from a file): the list opens no wider than
// the work area, its row holding the entry's start.
TEST(DropListPopUpTest, AnEntryWiderThanTheScreenShowsItsStart) {
  Upp::ScopedWorkArea area(kScreen);
  Fixture f(0);
  // The entry is 4 << 20 characters. The assertion checks that the stored text was cut to at most
  // kWidestLine + 1 before the list opens.
  f.box.Add(QString(qsizetype{4} << 20, QChar('n')));
  ASSERT_LE(f.box.list.items[0].text.size(), kWidestLine + 1);
  f.box.Drop();
  ASSERT_TRUE(f.Open());
  // The width is clamped to the injected work area's 1000 pixels.
  EXPECT_EQ(f.box.list.GetScreenRect().width(), kScreen.width());
  // The grab must give an image, so painting a row holding the cut entry completes.
  EXPECT_FALSE(kittest::Grab(f.box.list).isNull());
}

TEST(DropListPopUpTest, NothingOpensWithoutEntriesOrWhenReadOnly) {
  Upp::ScopedWorkArea area(kScreen);
  Fixture empty(0);
  // A new box is disabled until its first entry, so it is enabled here to test the no-entries rule
  // itself. (60, 30) is inside the box at (20, 20, 150, 22).
  empty.box.Enable();
  kittest::MouseInput in(empty.host);
  in.Click(QPoint(60, 30));
  EXPECT_FALSE(empty.Open());
  Fixture readOnly(3);
  readOnly.box.SetReadOnly();
  kittest::MouseInput in2(readOnly.host);
  in2.Click(QPoint(60, 30));
  EXPECT_FALSE(readOnly.Open());
  // Key returning false means the key was not consumed. The empty log shows that neither WhenDrop
  // nor WhenSelect fired.
  EXPECT_FALSE(readOnly.box.Key(Upp::K_ENTER, 1)) << "a read-only box leaves keys to others";
  EXPECT_EQ(readOnly.log, "");
}

TEST(DropListPopUpTest, ClickOpensAndReleaseOnARowChooses) {
  Upp::ScopedWorkArea area(kScreen);
  Fixture f(5);
  kittest::MouseInput in(f.host);
  in.Click(QPoint(60, 30));
  ASSERT_TRUE(f.Open());
  // Opening fires WhenDrop alone. The box's pressed state is cleared once the click that opened
  // the list ends.
  EXPECT_EQ(f.log, "drop,");
  EXPECT_FALSE(f.box.pressed);
  kittest::MouseInput list(f.box.list);
  // Moving over a row makes it hot before any click, and the click's release on it chooses that
  // row and closes the list.
  list.Move(f.Row(3));
  EXPECT_EQ(f.box.list.hot, 3);
  list.Click(f.Row(3));
  EXPECT_FALSE(f.Open());
  EXPECT_EQ(f.log, "drop,select 3,");
  EXPECT_EQ(f.box.GetIndex(), 3);
  EXPECT_EQ(f.box.GetText(), QStringLiteral("Entry 3"));
}

TEST(DropListPopUpTest, EnterOpensArrowsMoveEnterChooses) {
  Upp::ScopedWorkArea area(kScreen);
  Fixture f(5);
  f.box.SetIndex(1);
  QTest::keyClick(&f.box, Qt::Key_Return);
  ASSERT_TRUE(f.Open());
  // The list opens with its cursor on the current selection, 1. Down, Down, Up then leaves it on
  // 2, which Enter chooses.
  EXPECT_EQ(f.box.list.GetCursor(), 1) << "the list opens on the selection";
  QTest::keyClick(&f.box.list, Qt::Key_Down);
  QTest::keyClick(&f.box.list, Qt::Key_Down);
  QTest::keyClick(&f.box.list, Qt::Key_Up);
  EXPECT_TRUE(f.Open());
  EXPECT_EQ(f.log, "drop,") << "moving the cursor picks nothing";
  QTest::keyClick(&f.box.list, Qt::Key_Return);
  EXPECT_FALSE(f.Open());
  EXPECT_EQ(f.log, "drop,select 2,");
  EXPECT_EQ(f.box.GetText(), QStringLiteral("Entry 2"));
}

TEST(DropListPopUpTest, EscapeAndAnOutsideClickCloseWithoutChoosing) {
  Upp::ScopedWorkArea area(kScreen);
  Fixture f(5);
  f.box.SetIndex(0);
  kittest::MouseInput in(f.host);
  in.Click(QPoint(60, 30));
  ASSERT_TRUE(f.Open());
  QTest::keyClick(&f.box.list, Qt::Key_Down);
  // Escape closes the list after the cursor moved, yet no select is logged and the index stays 0.
  QTest::keyClick(&f.box.list, Qt::Key_Escape);
  EXPECT_FALSE(f.Open());

  in.Click(QPoint(60, 30));
  ASSERT_TRUE(f.Open());
  // (600, 500) in the host is far from both the box and the list.
  in.Click(QPoint(600, 500));
  EXPECT_FALSE(f.Open()) << "a press outside the list closes it";
  EXPECT_EQ(f.log, "drop,drop,");
  EXPECT_EQ(f.box.GetIndex(), 0);
  // No popup stays registered as open after an outside click.
  EXPECT_EQ(Upp::GetOpenPopup(), nullptr);
}

TEST(DropListPopUpTest, ClickOnTheOpenBoxClosesTheListForGood) {
  Upp::ScopedWorkArea area(kScreen);
  Fixture f(5);
  kittest::MouseInput in(f.host);
  // x = 160 in the host is 140 into the 150-wide box, inside its rightmost 14 pixels where the
  // arrow is.
  in.Click(QPoint(160, 30));
  ASSERT_TRUE(f.Open());
  in.Click(QPoint(160, 30));
  EXPECT_FALSE(f.Open()) << "the release that ends the closing press does not reopen it";
  in.Click(QPoint(160, 30));
  EXPECT_TRUE(f.Open()) << "the next click opens it";
  // Only the two openings logged drop; the closing click logged nothing.
  EXPECT_EQ(f.log, "drop,drop,");
}

TEST(DropListPopUpTest, ReopensFullyVisibleAfterFadingOut) {
  Upp::ScopedWorkArea area(kScreen);
  Fixture f(3);
  // A non-zero fade is set here so closing leaves the opacity at 0. The second round checks that
  // opening again sets it back to 1.
  f.box.list.fadeMs = 20;
  for (int round = 0; round < 2; ++round) {
    f.box.Drop();
    ASSERT_TRUE(f.Open()) << round;
    EXPECT_DOUBLE_EQ(f.box.list.windowOpacity(), 1.0) << round;
    f.box.list.Deactivate();
    EXPECT_FALSE(f.Open()) << round;
    EXPECT_DOUBLE_EQ(f.box.list.windowOpacity(), 0.0) << "faded out " << round;
  }
}

}  // namespace
}  // namespace GUI_EX
