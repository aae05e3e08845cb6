// The border frames (view rectangle, added size, the image drawn around) and
// the aligned frame (its strip, margin and added size on each side).
#include <gtest/gtest.h>

#include "AlignedFrame.h"
#include "BorderFrame.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using I = GUI_EX_O2010B;

// Popup border cases: 3 x 3 is left as it is; 4 x 4 loses 2 on each side, giving (2, 2, 0, 0); 100
// x 50 becomes (2, 2, 96, 46). 100 x 3 is left whole because its height has no room, so the border
// needs room on both axes. FrameAddSize is expected to add 2 per axis for the popup border and 1
// for the thin one.
TEST(FrameTest, BorderFrameTakesItsWidthOnlyWhenThereIsRoom) {
  struct Case {
    QRect in;
    QRect out;
  };
  for (const Case& c : {Case{{0, 0, 3, 3}, {0, 0, 3, 3}}, Case{{0, 0, 4, 4}, {2, 2, 0, 0}},
                        Case{{0, 0, 100, 50}, {2, 2, 96, 46}}, Case{{0, 0, 100, 3}, {0, 0, 100, 3}}}) {
    QRect r = c.in;
    PopUpBorderFrame().FrameLayout(r);
    EXPECT_EQ(r, c.out) << c.in.width() << "x" << c.in.height();
  }
  QSize sz(100, 50);
  PopUpBorderFrame().FrameAddSize(sz);
  EXPECT_EQ(sz, QSize(102, 52));
  sz = QSize(100, 50);
  Border2Frame().FrameAddSize(sz);
  EXPECT_EQ(sz, QSize(101, 51));
}

TEST(FrameTest, BorderFramesDrawTheirSkinImageAroundTheView) {
  TestSkinScope skin;
  struct Case {
    BorderFrame* frame;
    int image, width;
  };
  for (const Case& c :
       {Case{&PopUpBorderFrame(), I::I_PopUpBorder, 2}, Case{&Border2Frame(), I::I_Border2, 1}}) {
    // A 40 x 30 host. The view is expected to be inset by the frame width on each side: (2, 2, 36,
    // 26) for the popup border and (1, 1, 38, 28) for the thin one.
    kittest::Host host(QSize(40, 30));
    host.SetFrame(*c.frame);
    host.show();
    host.SyncLayout();
    EXPECT_EQ(host.GetView(), QRect(c.width, c.width, 40 - 2 * c.width, 30 - 2 * c.width));
    const QImage img = kittest::Grab(host);
    // The two far corners and the last border column (width - 1) at mid-height carry the frame's
    // image.
    EXPECT_EQ(kittest::SkinAt(img, 0, 0), c.image);
    EXPECT_EQ(kittest::SkinAt(img, 39, 29), c.image);
    EXPECT_EQ(kittest::SkinAt(img, c.width - 1, 15), c.image);
    EXPECT_EQ(kittest::SkinAt(img, c.width, 15), -1) << "the view is the control's own";
  }
}

// An owner with one aligned frame.
struct Docked : Upp::Ctrl {
  // The frame is set up before AddFrame, and layout is synced at 100 x 80, so the strip and view
  // are settled before any check.
  Docked(int side, int size, int margin) {
    frame.side = side;
    frame.size = size;
    frame.margin = margin;
    AddFrame(frame);
    SetRect(0, 0, 100, 80);
    show();
    SyncLayout();
  }
  AlignedFrame frame;
};

TEST(FrameTest, AlignedFrameStripMarginAndAddedSize) {
  struct Case {
    int side, size, margin;
    QRect strip, view;
    QSize added;  // to a 10 x 10 view
  };
  // For LEFT 4 with margin 2, the view is x 4 + 2 = 6, y 2, width 100 - 4 - 4 = 92, height 80 - 4
  // = 76, and a 10 x 10 view grows to 18 x 14. For RIGHT 5 with margin 1, the strip starts at 95,
  // the view is 100 - 5 - 2 = 93 wide, and the size grows to 17 x 12. The margin applies on all
  // four sides of the view, and the strip is counted only along its own axis.
  const Case cases[] = {
      {AlignedFrame::LEFT, 4, 0, {0, 0, 4, 80}, {4, 0, 96, 80}, {14, 10}},
      {AlignedFrame::LEFT, 4, 2, {0, 0, 4, 80}, {6, 2, 92, 76}, {18, 14}},
      {AlignedFrame::TOP, 10, 0, {0, 0, 100, 10}, {0, 10, 100, 70}, {10, 20}},
      {AlignedFrame::RIGHT, 5, 1, {95, 0, 5, 80}, {1, 1, 93, 78}, {17, 12}},
      {AlignedFrame::BOTTOM, 30, 0, {0, 50, 100, 30}, {0, 0, 100, 50}, {10, 40}},
  };
  for (const Case& c : cases) {
    Docked d(c.side, c.size, c.margin);
    EXPECT_EQ(d.frame.geometry(), c.strip) << c.side << " " << c.margin;
    EXPECT_EQ(d.GetView(), c.view) << c.side << " " << c.margin;
    QSize sz(10, 10);
    d.frame.FrameAddSize(sz);
    EXPECT_EQ(sz, c.added) << c.side << " " << c.margin;
  }
}

TEST(FrameTest, AlignedFrameRelaysItsOwnerOnSizeAndSide) {
  Docked d(AlignedFrame::TOP, 10, 0);
  int hooks = 0;
  // AlignChanged is expected to run once when SetAlign is called on a frame that has no owner.
  struct Hooked : AlignedFrame {
    int* hooks;
    void AlignChanged() override { ++*hooks; }
  };
  // SetSize lays the owner out again at once, so the view starts at y 20.
  d.frame.SetSize(20);
  EXPECT_EQ(d.GetView(), QRect(0, 20, 100, 60));
  // With false the size of 30 is stored without a relayout, and the later SetAlign lays out with
  // it, giving a view from x 30.
  d.frame.SetSize(30, false);
  EXPECT_EQ(d.GetView(), QRect(0, 20, 100, 60)) << "no relayout asked";
  d.frame.SetAlign(AlignedFrame::LEFT);
  EXPECT_EQ(d.GetView(), QRect(30, 0, 70, 80));
  Hooked h;
  h.hooks = &hooks;
  h.SetAlign(AlignedFrame::RIGHT);
  EXPECT_EQ(hooks, 1);
}

}  // namespace
}  // namespace GUI_EX
