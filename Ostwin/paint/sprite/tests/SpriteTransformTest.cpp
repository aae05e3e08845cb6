// The transforms and the painter: each through its dialog (replaced by
// scripted answers), sizes that cannot be stored refused, and every frame
// at the frame size afterwards.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"

namespace ORV {
namespace {

using namespace ORV::testing;

// QRgb values as 0xAARRGGBB: opaque red and blue, and one with alpha 0x80 to show that a
// translucent pixel survives.
constexpr QRgb kTransformRed = 0xffff0000, kTransformBlue = 0xff0000ff, kTransformHalf = 0x80102030;

// Each row loads two solid frames, scripts the dialog, presses one button, then checks which
// dialog was asked, the frame size, the modified flag and frame 1's thumbnail. A row whose lambda
// sets nothing leaves the dialog unanswered.
TEST(SpriteTransformTest, TransformsGoThroughTheDialogsAndKeepTheFrameSize) {
  struct T {
    const char* name;
    QSize before;
    std::function<void(ScriptedDialogs&)> answer;
    // Pointer to member, applied to each row's own fixture as f.view.*c.button.
    GUI_EX::RibbonButton SpriteView::*button;
    QSize after;
    bool modified;
    std::string dialog;
  };
  const T cases[] = {
      {"Resize canvas 32 x 16",
       {64, 48},
       [](auto& d) {
         d.canvas = PAINTVIEW::CanvasChoice{{32, 16}, 8};
       },
       &SpriteView::resizeCanvas,
       {32, 16},
       true,
       "Resize Canvas"},
      {"Resize canvas cancelled still sets modified",
       {64, 48},
       [](auto&) {},
       &SpriteView::resizeCanvas,
       {64, 48},
       true,
       "Resize Canvas"},
      {"Resize canvas to a side of 0 is refused",
       {64, 48},
       [](auto& d) {
         d.canvas = PAINTVIEW::CanvasChoice{{0, 16}, 0};
       },
       &SpriteView::resizeCanvas,
       {64, 48},
       true,
       "Resize Canvas"},
      {"Resize image 16 x 12",
       {64, 48},
       [](auto& d) { d.resize = QSize(16, 12); },
       &SpriteView::resizeImage,
       {16, 12},
       true,
       "Resize"},
      {"Resize image cancelled", {64, 48}, [](auto&) {}, &SpriteView::resizeImage, {64, 48}, false, "Resize"},
      {"Resize image to 0 x 5 is refused",
       {64, 48},
       [](auto& d) { d.resize = QSize(0, 5); },
       &SpriteView::resizeImage,
       {64, 48},
       false,
       "Resize"},
      {"Resize image past 65535 is refused",
       {64, 48},
       [](auto& d) { d.resize = QSize(65536, 1); },
       &SpriteView::resizeImage,
       {64, 48},
       false,
       "Resize"},
      {"Crop to 32 x 16",
       {64, 48},
       [](auto& d) { d.crop = QRect(0, 0, 32, 16); },
       &SpriteView::crop,
       {32, 16},
       true,
       "Crop Image"},
      {"Crop past the frame keeps the part inside",
       {64, 48},
       [](auto& d) { d.crop = QRect(32, 0, 100, 100); },
       &SpriteView::crop,
       {32, 48},
       true,
       "Crop Image"},
      {"Crop to nothing is refused",
       {64, 48},
       [](auto& d) { d.crop = QRect(0, 0, 0, 10); },
       &SpriteView::crop,
       {64, 48},
       false,
       "Crop Image"},
      {"Rotate 90 turns and swaps",
       {64, 48},
       [](auto& d) { d.angle = 90; },
       &SpriteView::rotate,
       {48, 64},
       true,
       "Rotate Image"},
      {"Rotate 45 keeps the size",
       {64, 48},
       [](auto& d) { d.angle = 45; },
       &SpriteView::rotate,
       {64, 48},
       true,
       "Rotate Image"},
      {"Rotate cancelled", {64, 48}, [](auto&) {}, &SpriteView::rotate, {64, 48}, false, "Rotate Image"},
  };
  for (const T& c : cases) {
    // All rows share one TEST, so the trace names the failing row.
    SCOPED_TRACE(c.name);
    const QSize s = c.before;
    ViewFixture f(
        {Solid(s.width(), s.height(), kTransformRed), Solid(s.width(), s.height(), kTransformBlue)});
    c.answer(f.dialogs);
    f.Press(f.view.*c.button);
    EXPECT_EQ(f.dialogs.asked, std::vector<std::string>{c.dialog});
    EXPECT_TRUE(Consistent(f.view));
    EXPECT_EQ(f.view.frames.FrameSize(), c.after);
    EXPECT_EQ(f.view.modified, c.modified);
    // boundedTo takes the smaller value of each side, so a 48 x 64 result expects a 48 x 64
    // thumbnail. Every row stays under 93, and the check shows that frame 1's thumbnail was
    // rebuilt.
    EXPECT_EQ(f.view.list.Item(1).thumbnail.size(), c.after.boundedTo(QSize(93, 93)));
  }
}

// Nothing is scripted, so each dialog goes unanswered and the frames stay 200 x 100 for the next
// press.
TEST(SpriteTransformTest, DialogsAreOfferedTheFrameSizeAndAPreviewOfFrameZero) {
  ViewFixture f({Solid(200, 100, kTransformRed), Solid(200, 100, kTransformBlue)});
  f.Press(f.view.crop);
  EXPECT_EQ(f.dialogs.cropOffered, QRect(0, 0, 200, 100));
  f.Press(f.view.resizeImage);
  EXPECT_EQ(f.dialogs.current, QSize(200, 100));
  f.Press(f.view.rotate);
  // The 200 x 100 frame comes back as a 64 x 32 preview, keeping its 2:1 shape. The red pixel
  // shows the preview is frame 0, not the blue frame 1.
  EXPECT_EQ(f.dialogs.rotatePreview.size(), QSize(64, 32));
  EXPECT_EQ(Pixel(f.dialogs.rotatePreview, 10, 10), "#ff0000");
}

TEST(SpriteTransformTest, EditingAFrameInThePainterFitsEveryFrameToWhatComesBack) {
  ViewFixture f(Three(64, 64));
  f.Select(1);
  // The painter hands back a 40 x 20 image, a different size from the 64 x 64 frames.
  f.painter.answer = Solid(40, 20, kTransformHalf);
  // The cell centre is in the list's coordinates and must be mapped into the view's, where the
  // mouse input is sent.
  kittest::MouseInput(f.view).DoubleClick(f.view.list.mapTo(&f.view, f.view.list.CellRect(1).center()));
  EXPECT_EQ(f.painter.calls, 1);
  EXPECT_EQ(f.painter.title, "walk");
  EXPECT_FALSE(f.painter.handles);
  // The painter is given the selected frame 1, which is the green one.
  EXPECT_EQ(Pixel(f.painter.given, 0, 0), "#00ff00");
  EXPECT_TRUE(Consistent(f.view));
  EXPECT_EQ(f.view.frames.FrameSize(), QSize(40, 20));
  // Frame 1 takes the painted image. Frame 0, refitted to 40 x 20, still reads red at its far
  // corner.
  EXPECT_EQ(Pixel(f.view.frames.At(1), 39, 19), "#80102030");
  EXPECT_EQ(Pixel(f.view.frames.At(0), 39, 19), "#ff0000");
  EXPECT_TRUE(f.view.modified);

  // Cancelled: nothing changes.
  ViewFixture g(Three());
  g.Press(g.view.edit);
  EXPECT_EQ(g.painter.calls, 1);
  EXPECT_FALSE(g.view.modified);
  EXPECT_EQ(g.view.frames.FrameSize(), QSize(64, 64));
}

TEST(SpriteTransformTest, EditWithoutAPainterDoesNothing) {
  ScriptedDialogs dialogs;
  ScriptedFiles files;
  RecordedMessages messages;
  // The fourth service, the painter, is null, so the kEdit action must leave the sprite alone.
  SpriteView view(SpriteViewServices{dialogs, files, messages, nullptr});
  view.LoadAsset(Three());
  view.OnAction(SpriteView::kEdit);
  EXPECT_FALSE(view.modified);
  EXPECT_EQ(view.frames.Count(), 3);
}

}  // namespace
}  // namespace ORV
