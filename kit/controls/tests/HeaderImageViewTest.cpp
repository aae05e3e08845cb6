// The header strip (its image and label, the click) and the image view
// (centring, panning by dragging, zoom steps and their limits), and the
// label control.
#include <gtest/gtest.h>

#include "FrameCtrl.h"
#include "Header.h"
#include "ImageView.h"
#include "LabelCtrl.h"
#include "MouseInput.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using I = GUI_EX_O2010B;
using kittest::Host;
using kittest::MouseInput;

// Returns a w x h RGBA image filled with one colour, so any pixel drawn from it can be recognised
// by colour alone.
QImage SolidImage(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(c);
  return img;
}

TEST(HeaderImageViewTest, HeaderDrawsItsImageAndClicksWhenEnabled) {
  TestSkinScope skin;
  for (bool enabled : {true, false}) {
    Host host;
    Header h;
    h.label.SetText(QStringLiteral("Title"));
    int clicks = 0;
    h.WhenClick = [&] { ++clicks; };
    // The header sits at y 100 in the host. The probes at (1, 101) and (198, 120) are one pixel
    // inside its top-left and bottom-right corners.
    host.Place(h, QRect(0, 100, 200, 22));
    h.Enable(enabled);
    const QImage img = kittest::Grab(host);
    EXPECT_EQ(kittest::SkinAt(img, 1, 101), I::I_Header);
    EXPECT_EQ(kittest::SkinAt(img, 198, 120), I::I_Header);
    MouseInput in(host);
    // (50, 110) is inside the header; a click there is expected to count only when it is enabled.
    in.Click(QPoint(50, 110));
    EXPECT_EQ(clicks, enabled ? 1 : 0);
  }
}

TEST(HeaderImageViewTest, HeaderPaintsItsLabelInsideItself) {
  Host host;
  Header h;
  h.label.SetText(QStringLiteral("Title"));
  host.Place(h, QRect(0, 100, 200, 22));
  kittest::Grab(host);
  // The label's rectangle is in the header's own coordinates, (0, 0) and not the host's (0, 100),
  // and it fills the header. The grab above paints first, which is what sets the rectangle.
  EXPECT_EQ(h.label.rect, QRect(0, 0, 200, 22));
}

TEST(HeaderImageViewTest, HeaderAsATopFrame) {
  TestSkinScope skin;
  struct Pane : Upp::Ctrl {
    Upp::FrameTop<Header> header;
  } pane;
  // With a height of 22, the top frame takes the pane's first 22 rows, leaving a 120 x 58 view.
  // (119, 21) is the strip's bottom-right pixel.
  pane.header.Height(22);
  pane.AddFrame(pane.header);
  pane.SetRect(0, 0, 120, 80);
  pane.show();
  pane.SyncLayout();
  EXPECT_EQ(pane.GetView(), QRect(0, 22, 120, 58));
  EXPECT_EQ(kittest::SkinAt(kittest::Grab(pane), 119, 21), I::I_Header);
}

TEST(HeaderImageViewTest, ImageViewCentresPansAndZooms) {
  Host host(QSize(120, 100));
  ImageView v;
  host.Place(v, QRect(0, 0, 102, 82));  // a 100 x 80 view inside the thin border
  v.SetImage(SolidImage(40, 20, Qt::red));
  // The 40 x 20 image is centred in the 100 x 80 view: (100 - 40) / 2 = 30 and (80 - 20) / 2 = 30.
  // The pixel checks add 1 for the border.
  EXPECT_EQ(v.ImageRect(), QRect(30, 30, 40, 20));
  QImage img = kittest::Grab(host);
  EXPECT_EQ(QColor(img.pixel(1 + 30, 1 + 30)), QColor(Qt::red));
  EXPECT_NE(QColor(img.pixel(1 + 29, 1 + 30)), QColor(Qt::red));

  MouseInput in(host);
  // Dragging from (50, 50) to (60, 55) moves the image by (10, 5), from (30, 30) to (40, 35). The
  // drag goes through an intermediate point.
  in.Press(QPoint(50, 50));
  in.Move(QPoint(55, 52));
  in.Move(QPoint(60, 55));
  in.Release(QPoint(60, 55));
  EXPECT_EQ(v.ImageRect(), QRect(40, 35, 40, 20)) << "the image follows the mouse";
  img = kittest::Grab(host);
  EXPECT_EQ(QColor(img.pixel(1 + 40, 1 + 35)), QColor(Qt::red));

  // One notch up gives zoom 1.1, making the image 44 x 22. It is centred again at (100 - 44) / 2 =
  // 28 and (80 - 22) / 2 = 29, so the earlier pan is dropped.
  in.Wheel(QPoint(50, 50), 120);
  EXPECT_FLOAT_EQ(v.zoom, 1.1f);
  EXPECT_EQ(v.ImageRect(), QRect(28, 29, 44, 22)) << "zooming centres again";
}

TEST(HeaderImageViewTest, ZoomStopsAtItsLimits) {
  struct Case {
    int steps, delta;
    float zoom;
  };
  // Each wheel event is expected to change zoom by 0.1 in the sign of the delta, whatever its
  // size: three events of -1 give 0.7, and eight of +1 give 1.8. Ten steps down would reach 0 from
  // 1.0 but stop at 0.2; forty steps up give 5.0.
  for (const Case& c : {Case{10, -120, 0.2f}, Case{40, 120, 5.0f}, Case{3, -1, 0.7f}, Case{8, 1, 1.8f}}) {
    Host host;
    ImageView v;
    host.Place(v, QRect(0, 0, 100, 100));
    v.SetImage(SolidImage(10, 10, Qt::red));
    MouseInput in(host);
    for (int i = 0; i < c.steps; ++i) in.Wheel(QPoint(50, 50), c.delta);
    EXPECT_FLOAT_EQ(v.zoom, c.zoom) << c.steps << " x " << c.delta;
  }
}

TEST(HeaderImageViewTest, CheckerboardOf16PixelSquares) {
  Host host;
  ImageView v;
  // The 66 x 66 control leaves a 64 x 64 view inside its 1-pixel border. The probes sit on either
  // side of the 16-pixel square edges: (0, 0) and (16, 16) are dark, and (16, 0) and (15, 16) are
  // light.
  host.Place(v, QRect(0, 0, 66, 66));
  const QImage img = kittest::Grab(host);
  const QColor light(200, 200, 200), dark(100, 100, 100);
  EXPECT_EQ(QColor(img.pixel(1 + 0, 1 + 0)), dark);
  EXPECT_EQ(QColor(img.pixel(1 + 16, 1 + 0)), light);
  EXPECT_EQ(QColor(img.pixel(1 + 15, 1 + 16)), light);
  EXPECT_EQ(QColor(img.pixel(1 + 16, 1 + 16)), dark);
}

TEST(HeaderImageViewTest, LabelCtrlSetTextMeasuresAndPaintsLeftAligned) {
  Host host;
  LabelCtrl l;
  host.Place(l, QRect(10, 10, 100, 20));
  // SetText returns the label it filled, which has measured a nonzero width and has no gap. After
  // a paint its text starts at x 0, so it is drawn left-aligned.
  LabelEx& label = l.SetText(QStringLiteral("Name"));
  EXPECT_GT(label.textWidth, 0);
  EXPECT_EQ(label.gap, 0);
  kittest::Grab(host);
  EXPECT_EQ(label.textPos.x(), 0);
}

}  // namespace
}  // namespace GUI_EX
