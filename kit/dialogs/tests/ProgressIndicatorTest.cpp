// The progress bar: its filled length for a known total, the running chunk
// placed by the clock without one, and the pixels of both.
#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "ProgressIndicatorEx.h"
#include "Scheduler.h"

namespace GUI_EX {
namespace {

// A bar of 100 x 12: an inner length of 98.
struct Bar : ProgressIndicatorEx {
  explicit Bar(QSize size = QSize(100, 12)) { SetRect(QRect(QPoint(0, 0), size)); }
};

TEST(ProgressIndicatorTest, FilledLengthFollowsActualOverTotal) {
  struct Case {
    int actual, total, barlen;
  };
  const Case cases[] = {
      {10, 20, 49},       {0, 20, 0}, {20, 20, 98}, {30, 20, 98},  // never past the end
      {-5, 20, 0},        {1, 3, 32},                              // toward zero
      {30000, 30000, 98},                                          // no 32-bit overflow
  };
  for (const Case& c : cases) {
    Bar bar;
    bar.Set(c.actual, c.total);
    EXPECT_EQ(bar.barlen, c.barlen) << c.actual << "/" << c.total;
  }
}

TEST(ProgressIndicatorTest, WithoutATotalTheChunkFollowsTheClock) {
  // L = 98 rounded down to 96; the chunk repeats every (96 + 24) x 15 ms.
  struct Case {
    int ms, barlen;
  };
  const Case cases[] = {{0, 0}, {750, 50}, {1790, 119}, {1800, 0}, {1800 + 750, 50}};
  Upp::TestScheduler clock;
  int now = 0;
  Bar bar;
  for (const Case& c : cases) {
    clock.Advance(c.ms - now);
    now = c.ms;
    bar.Set(0, 0);
    EXPECT_EQ(bar.barlen, c.barlen) << c.ms;
  }
}

TEST(ProgressIndicatorTest, PaintsTheFilledPartTheChunkAndTheFrame) {
  const std::string blue = "#1c7fff", white = "#ffffff", grey = "#666666";
  struct Case {
    const char* name;
    int ms, actual, total;
    std::vector<std::pair<int, std::string>> row;  // x on the middle row and its colour
  };
  const Case cases[] = {
      {"half", 0, 10, 20, {{0, grey}, {1, blue}, {49, blue}, {50, white}, {98, white}, {99, grey}}},
      // barlen 50: the chunk covers 26..49 of the inside, x 27..50.
      {"running", 750, 0, 0, {{1, white}, {26, white}, {27, blue}, {50, blue}, {51, white}}},
      // barlen 10: the chunk enters from the left, clipped at the frame.
      {"entering", 150, 0, 0, {{0, grey}, {1, blue}, {10, blue}, {11, white}}},
  };
  for (const Case& c : cases) {
    Upp::TestScheduler clock;
    clock.Advance(c.ms);
    Bar bar;
    bar.Set(c.actual, c.total);
    const QImage img = kittest::Grab(bar);
    for (const auto& [x, colour] : c.row)
      EXPECT_EQ(kittest::PixelHex(img, x, 6), colour) << c.name << " x " << x;
    EXPECT_EQ(kittest::PixelHex(img, 50, 0), grey) << c.name;
  }
}

TEST(ProgressIndicatorTest, AnUprightBarFillsFromTheBottom) {
  Bar bar(QSize(12, 100));
  bar.Set(10, 20);  // 49 of 98
  const QImage img = kittest::Grab(bar);
  EXPECT_EQ(kittest::PixelHex(img, 6, 98), "#1c7fff");
  EXPECT_EQ(kittest::PixelHex(img, 6, 50), "#1c7fff");
  EXPECT_EQ(kittest::PixelHex(img, 6, 49), "#ffffff");
}

}  // namespace
}  // namespace GUI_EX
