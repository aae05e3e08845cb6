// The preview's speed field and its ticks, driven directly on the kit's
// test scheduler.
#include <gtest/gtest.h>

#include <QTest>

#include "Preview.h"
#include "Scheduler.h"

namespace ORV::SPRITE {
namespace {

QImage Frame(int i) {
  QImage img(4 + i, 4, QImage::Format_RGBA8888);
  img.fill(Qt::red);
  return img;
}

TEST(PreviewTest, SpeedSetsTheTimer) {
  struct Case {
    const char* typed;
    int interval;       // 0: stopped
    int ticksIn1000ms;  // the timer runs on the kit's 10 ms ticks
  } cases[] = {
      {"0", 0, 0}, {"", 0, 0}, {"7", 142, 6}, {"30", 33, 25}, {"100", 10, 100}, {"5000", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Upp::TestScheduler scheduler;
    Preview p;
    std::vector<QImage> frames = {Frame(0), Frame(1)};
    p.SetSource([&]() -> const std::vector<QImage>& { return frames; });
    p.speed.Line().selectAll();
    QTest::keyClick(&p.speed.Line(), Qt::Key_Delete);
    QTest::keyClicks(&p.speed.Line(), c.typed);
    EXPECT_EQ(p.interval, c.interval);
    EXPECT_EQ(p.ExistsTimeCallback(Preview::kTimerId), c.interval > 0);
    int ticks = 0;
    int last = p.frame;
    for (int ms = 0; ms < 1000; ms += 10) {
      scheduler.Advance(10);
      if (p.frame != last) ++ticks, last = p.frame;
    }
    // Every tick with two frames changes the frame shown; a period runs at
    // the first 10 ms tick at or after it (142 ms: every 150 ms).
    EXPECT_NEAR(ticks, c.ticksIn1000ms, 1);
  }
}

TEST(PreviewTest, FirstTicksComeEvery30MsAndWalkTheFrames) {
  Upp::TestScheduler scheduler;
  Preview p;
  std::vector<QImage> frames = {Frame(0), Frame(1), Frame(2)};
  p.SetSource([&]() -> const std::vector<QImage>& { return frames; });
  EXPECT_EQ(p.interval, 30);
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    scheduler.Advance(30);
    shown.push_back(p.frame);
    EXPECT_EQ(p.view.image.width(), 4 + p.frame) << "the frame's own pixels are shown";
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  EXPECT_TRUE(p.view.image.constBits() == frames[0].constBits()) << "shared, not copied";

  // Frames removed under the index: the next tick shows frame 0.
  scheduler.Advance(60);
  ASSERT_EQ(p.frame, 2);
  frames.resize(1);
  scheduler.Advance(30);
  EXPECT_EQ(p.frame, 0);

  // Speed 0 stands still; 10 restarts at 100 ms.
  p.speed.Line().selectAll();
  QTest::keyClicks(&p.speed.Line(), "0");
  frames = {Frame(0), Frame(1)};
  scheduler.Advance(500);
  EXPECT_EQ(p.frame, 0);
  p.speed.Line().selectAll();
  QTest::keyClicks(&p.speed.Line(), "10");
  EXPECT_EQ(p.interval, 100);
  scheduler.Advance(100);
  EXPECT_EQ(p.frame, 1);
}

TEST(PreviewTest, NoFramesShowNothing) {
  Upp::TestScheduler scheduler;
  Preview p;
  scheduler.Advance(100);
  EXPECT_EQ(p.frame, 0);
  EXPECT_TRUE(p.view.image.isNull());
}

}  // namespace
}  // namespace ORV::SPRITE
