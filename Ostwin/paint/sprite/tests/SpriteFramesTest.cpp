// The frames' one rule, that every frame has the sprite's frame size: the
// fits of the model in a table, then random sequences of every command that
// changes frames, given to the window with random sizes and answers, the
// rule checked after each step.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <random>

#include "ImageLoader.h"

#include "SpriteTestSupport.h"

namespace ORV {
namespace {

using namespace ORV::testing;
using SPRITE::InsertChoice;
using SPRITE::SpriteFrames;

// Opaque colours in QRgb's 0xAARRGGBB order. Every case starts from red and adds blue, so one
// pixel shows which image it came from.
constexpr QRgb kRed = 0xffff0000, kBlue = 0xff0000ff;

// Each case starts from one 48 x 32 red frame and runs one change. It then checks what the change
// returned, the frame size, the count, that every frame has the frame size and, when asked, one
// pixel of frame 1.
TEST(SpriteFramesTest, EveryChangeKeepsOneFrameSize) {
  struct Case {
    const char* name;
    std::function<bool(SpriteFrames&)> change;
    // The expected return of the change; the false cases also expect the size and count to stay at
    // 48 x 32 and 1.
    bool changed;
    // After Replace(0, 8 x 50) the frame size follows frame 0, and the appended 48 x 32 blue frame
    // is fitted to 8 x 50, so its (7, 31) stays blue.
    QSize size;
    int count;
    // Frame 1's pixel at (x, y), "" to skip.
    QPoint at;
    std::string hex;
  };
  // With KeepSize the 64 x 16 image is fitted into 48 x 32, so (47, 20) lies below its 16 rows and
  // is transparent; with MaxSize the size is 64 x 32 and (63, 16) is again just below it. Cropping
  // QRect(40, 30, 20, 20) keeps its overlap with 48 x 32, which is 8 x 2, while x = 48 starts past
  // the last column. A 10 x 4 strip cut in 3 gives frames 10 / 3 = 3 wide.
  const Case cases[] = {
      {"append of the frame size",
       [](auto& f) { return f.Append(Solid(48, 32, kBlue), InsertChoice::KeepSize); },
       true,
       {48, 32},
       2,
       {47, 31},
       "#0000ff"},
      {"append keeping the size cuts",
       [](auto& f) { return f.Append(Solid(64, 16, kBlue), InsertChoice::KeepSize); },
       true,
       {48, 32},
       2,
       {47, 20},
       "#00000000"},
      {"append with the new size",
       [](auto& f) { return f.Append(Solid(64, 16, kBlue), InsertChoice::NewSize); },
       true,
       {64, 16},
       2,
       {63, 15},
       "#0000ff"},
      {"append with the maximal size",
       [](auto& f) { return f.Append(Solid(64, 16, kBlue), InsertChoice::MaxSize); },
       true,
       {64, 32},
       2,
       {63, 16},
       "#00000000"},
      {"append of nothing",
       [](auto& f) { return f.Append(QImage(), InsertChoice::NewSize); },
       false,
       {48, 32},
       1,
       {},
       ""},
      {"append past 65535",
       [](auto& f) { return f.Append(Solid(65536, 1, kBlue), InsertChoice::NewSize); },
       false,
       {48, 32},
       1,
       {},
       ""},
      {"replace with another size fits the others",
       [](auto& f) { return f.Append(Solid(48, 32, kBlue), {}) && f.Replace(0, Solid(8, 50, kBlue)); },
       true,
       {8, 50},
       2,
       {7, 31},
       "#0000ff"},
      {"crop to the inside part",
       [](auto& f) { return f.Crop(QRect(40, 30, 20, 20)); },
       true,
       {8, 2},
       1,
       {},
       ""},
      {"crop outside", [](auto& f) { return f.Crop(QRect(48, 0, 5, 5)); }, false, {48, 32}, 1, {}, ""},
      {"resize image to 0", [](auto& f) { return f.ResizeImage(QSize(0, 0)); }, false, {48, 32}, 1, {}, ""},
      {"resize canvas to 0 x 1",
       [](auto& f) { return f.ResizeCanvas(QSize(0, 1)); },
       false,
       {48, 32},
       1,
       {},
       ""},
      {"quarter turn", [](auto& f) { return f.Rotate(-90); }, true, {32, 48}, 1, {}, ""},
      {"half turn", [](auto& f) { return f.Rotate(180); }, true, {48, 32}, 1, {}, ""},
      {"strip of 3 of 10 x 4",
       [](auto& f) { return f.FromStrip(Solid(10, 4, kBlue), 3); },
       true,
       {3, 4},
       3,
       {2, 3},
       "#0000ff"},
      {"strip count above the width",
       [](auto& f) { return f.FromStrip(Solid(10, 4, kBlue), 11); },
       false,
       {48, 32},
       1,
       {},
       ""},
      {"strip count 0",
       [](auto& f) { return f.FromStrip(Solid(10, 4, kBlue), 0); },
       false,
       {48, 32},
       1,
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteFrames f;
    f.Load({Solid(48, 32, kRed)});
    EXPECT_EQ(c.change(f), c.changed);
    EXPECT_EQ(f.FrameSize(), c.size);
    EXPECT_EQ(f.Count(), c.count);
    // The rule itself: each frame, old or new, has the frame size.
    for (const QImage& frame : f.Frames()) EXPECT_EQ(frame.size(), f.FrameSize());
    if (!c.hex.empty()) {
      // In every case that checks a pixel, frame 1 holds blue from the change, never the red
      // original.
      EXPECT_EQ(Pixel(f.At(1), c.at.x(), c.at.y()), c.hex);
    }
  }
}

// Load takes its size from the first image. The 4 x 20 blue one is fitted to 16 x 8, so it is blue
// at (3, 7) and transparent from x = 4. The null image is not kept, giving 2 frames. Loading
// nothing leaves no frames and a 64 x 64 size.
TEST(SpriteFramesTest, LoadFitsStraysToFrameZeroAndStartsAt64WithNone) {
  SpriteFrames f;
  f.Load({Solid(16, 8, kRed), Solid(4, 20, kBlue), QImage()});
  EXPECT_EQ(f.FrameSize(), QSize(16, 8));
  ASSERT_EQ(f.Count(), 2);
  EXPECT_EQ(f.At(1).size(), QSize(16, 8));
  EXPECT_EQ(Pixel(f.At(1), 3, 7), "#0000ff");
  EXPECT_EQ(Pixel(f.At(1), 4, 0), "#00000000");
  f.Load({});
  EXPECT_EQ(f.FrameSize(), QSize(64, 64));
  EXPECT_EQ(f.Count(), 0);
}

// Random commands with random answers; after each one the window's rules
// hold. Sizes stay small so that a long run stays quick under the sanitizer.
TEST(SpriteFramesTest, RandomCommandSequencesKeepEveryFrameAtTheFrameSize) {
  // The commands given to OnAction, one picked at random at each step.
  const int commands[] = {SpriteView::kAdd,         SpriteView::kDuplicate,    SpriteView::kDelete,
                          SpriteView::kClear,       SpriteView::kEdit,         SpriteView::kPaste,
                          SpriteView::kCut,         SpriteView::kLeft,         SpriteView::kRight,
                          SpriteView::kLoad,        SpriteView::kFromStrip,    SpriteView::kResizeCanvas,
                          SpriteView::kResizeImage, SpriteView::kCrop,         SpriteView::kRotate,
                          SpriteView::kClockwise,   SpriteView::kAntiClockwise};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Fixed seeds make a failing run repeatable; the assertion prints the seed, step and command.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Either side may be 0, so the dialogs and painter also answer with empty sizes.
    auto size = [&] { return QSize(pick(0, 40), pick(0, 40)); };
    ViewFixture f({Solid(pick(1, 40), pick(1, 40), kRed)});
    // -1 answers the insert question with no choice; 0 to 2 become InsertChoice values.
    f.view.askInsert = [&]() -> std::optional<InsertChoice> {
      const int a = pick(-1, 2);
      if (a < 0) return std::nullopt;
      return InsertChoice(a);
    };
    // "Delete all" is answered Yes or No at random.
    const GUI_EX::PromptSoundFn sound = GUI_EX::SetPromptSound([] {});
    // Each modal prompt gets a real click on button 0 or 1.
    kittest::ScopedModalDriver answer([&](Upp::Ctrl& w) {
      auto& box = dynamic_cast<GUI_EX::PromptBox&>(w);
      box.SyncLayout();
      ClickOn(box, box.buttons[std::size_t(pick(0, 1))]);
    });
    for (int step = 0; step < 60; ++step) {
      const int command = commands[pick(0, int(std::size(commands)) - 1)];
      const QSize s = size();
      // Every answer is set before the command, whichever of them it ends up asking for.
      f.dialogs.resize = s;
      f.dialogs.canvas = PAINTVIEW::CanvasChoice{s, pick(0, 8)};
      // Origin and size go down to -5, so crops that are partly or wholly outside the frames
      // occur.
      f.dialogs.crop = QRect(pick(-5, 40), pick(-5, 40), pick(-5, 40), pick(-5, 40));
      f.dialogs.angle = pick(0, 8) * 45;
      // With an empty s the painter gives no picture; otherwise it gives a blue one of that size.
      f.painter.answer = s.isEmpty() ? std::optional<QImage>() : Solid(s.width(), s.height(), kBlue);
      // The clipboard and file images get at least 1 pixel per side even when s has a zero side.
      QGuiApplication::clipboard()->setImage(Solid(std::max(1, s.width()), std::max(1, s.height()), kBlue));
      const QString file = dir.filePath(QStringLiteral("s_strip%1.png").arg(pick(-2, 50)));
      WritePngFile(Solid(std::max(1, s.width()), std::max(1, s.height()), kRed), file);
      f.files.imageAnswers = {file.toStdString()};
      // -1 leaves no frame selected, so commands also run without a cursor.
      if (f.view.frames.Count() > 0) f.view.list.SetCursor(pick(-1, f.view.frames.Count() - 1));
      f.view.OnAction(command);
      ASSERT_TRUE(Consistent(f.view)) << "seed " << seed << ", step " << step << ", command " << command;
      // No command may leave the sprite with no frames.
      ASSERT_GE(f.view.frames.Count(), 1);
      // Keep the run small: too many frames are dropped from the end.
      while (f.view.frames.Count() > 12) {
        f.view.list.SetCursor(f.view.frames.Count() - 1);
        f.view.OnAction(SpriteView::kDelete);
      }
    }
    GUI_EX::SetPromptSound(sound);
  }
}

}  // namespace
}  // namespace ORV
