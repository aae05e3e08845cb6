// Flood Fill against a plain pixel-by-pixel fill, on pictures that are hard
// on a fill, and its memory beside a large picture.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QImage>

#include <cstdint>
#include <deque>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationWatch.h"
#include "FillShapes.h"
#include "PaintTool.h"

namespace ORV::PAINTVIEW {
namespace {

using fillshapes::Shape;

// Breadth first, one pixel at a time, by the image's own pixel access.
bool ReferenceFill(QImage& img, QPoint at, QRgb ink) {
  if (!img.rect().contains(at)) return false;
  const QRgb region = img.pixel(at);
  if (region == ink) return false;
  std::deque<QPoint> todo{at};
  img.setPixel(at, ink);
  while (!todo.empty()) {
    const QPoint p = todo.front();
    todo.pop_front();
    for (const QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
      if (img.rect().contains(n) && img.pixel(n) == region) {
        img.setPixel(n, ink);
        todo.push_back(n);
      }
  }
  return true;
}

// Empty when alike, else the first pixel that differs.
std::string Difference(const QImage& got, const QImage& want) {
  if (got.size() != want.size()) return "sizes differ";
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      if (got.pixel(x, y) != want.pixel(x, y)) {
        std::ostringstream out;
        out << "at " << x << "," << y << ": " << std::hex << got.pixel(x, y) << ", expected "
            << want.pixel(x, y);
        return out.str();
      }
  return {};
}

void ExpectSameAsReference(const QImage& picture, QPoint at, QRgb ink, const std::string& what) {
  QImage got = picture, want = picture;
  const bool filled = FloodFill(got, at, ink);
  EXPECT_EQ(filled, ReferenceFill(want, at, ink)) << what;
  const std::string diff = Difference(got, want);
  EXPECT_TRUE(diff.empty()) << what << ": " << diff;
}

// Colours whose stored words are 0, 1, 2, ...: the small words a fill might
// use for its own notes in the picture.
QRgb SmallWord(int k) { return qRgba(k, 0, 0, 0); }

// Every shape, several sizes, clicks at corners, on a wall and in the
// middle, and inks new, equal to the wall or equal to the pressed colour.
// The colour pairs include transparent black and the small words; the
// last pair paints the walls with every small word up to past the width.
TEST(FloodFill, MatchesAPixelByPixelFillOnEveryShape) {
  const QSize sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 3}, {8, 8}, {13, 9}, {31, 33}, {64, 40}};
  const struct {
    QRgb open, wall;
    bool wordyWalls;
  } colours[] = {
      {SmallWord(2), SmallWord(0), false},
      {qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 255), false},
      {qRgba(255, 255, 255, 255), qRgba(255, 255, 255, 254), false},
      {SmallWord(3), SmallWord(0), true},
  };
  int cases = 0;
  for (const auto& [shape, name] : fillshapes::AllShapes())
    for (const QSize size : sizes)
      for (const auto& c : colours) {
        const int w = size.width(), h = size.height();
        QImage picture = fillshapes::Draw(shape, w, h, c.open, c.wall);
        if (c.wordyWalls)
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
              if (picture.pixel(x, y) == c.wall) picture.setPixel(x, y, SmallWord((x * 7 + y) % (w + 2)));
        const QPoint clicks[] = {{0, 0}, {w - 1, h - 1}, {w / 2, h / 2}, {1 % w, 0}, {0, h - 1}};
        const QRgb inks[] = {SmallWord(1), c.wall, c.open, qRgba(200, 30, 40, 255)};
        for (const QPoint at : clicks)
          for (const QRgb ink : inks) {
            std::ostringstream what;
            what << name << " " << w << "x" << h << " open " << std::hex << c.open << " ink " << ink
                 << std::dec << " at " << at.x() << "," << at.y();
            ExpectSameAsReference(picture, at, ink, what.str());
            ++cases;
          }
      }
  EXPECT_EQ(cases, 10 * 8 * 4 * 5 * 4);
}

// Pictures of a few colours at random, the colours drawn from the small
// words and two others, at random sizes, clicked anywhere, with an ink that
// is mostly one of the picture's own colours.
TEST(FloodFill, MatchesAPixelByPixelFillOnRandomPictures) {
  std::mt19937 random(20240611);
  const QRgb palette[] = {SmallWord(0), SmallWord(1),           SmallWord(2),
                          SmallWord(3), qRgba(10, 20, 30, 255), qRgba(255, 255, 255, 255)};
  for (int n = 0; n < 400; ++n) {
    const int w = 1 + int(random() % 40), h = 1 + int(random() % 40);
    const int colours = 2 + int(random() % 4);
    // Fewer than half the pixels of the first colour, more than half, ...
    const int firstShare = 2 + int(random() % 7);
    QImage picture(w, h, QImage::Format_RGBA8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        picture.setPixel(
            x, y, int(random() % 10) < firstShare ? palette[0] : palette[1 + random() % (colours - 1)]);
    const QPoint at(int(random() % w), int(random() % h));
    const QRgb ink = palette[random() % 6];
    ExpectSameAsReference(
        picture, at, ink,
        "picture " + std::to_string(n) + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  }
}

// The peak of resident memory above what was resident at the reset, in
// bytes: it sees every allocation, from malloc's heap or mapped apart, in
// any build. `reliable` is false where the system cannot restart the peak.
struct ResidentPeak {
  static long Kb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;)
      if (word == field) return status >> word ? std::stol(word) : 0;
    return 0;
  }
  ResidentPeak() {
    malloc_trim(0);  // memory freed before and kept by malloc would be reused unseen
    std::ofstream("/proc/self/clear_refs") << "5";
    atReset = Kb("VmRSS:");
    reliable = Kb("VmHWM:") <= atReset + 256;
  }
  long GrowthBytes() const { return (Kb("VmHWM:") - atReset) * 1024; }
  long atReset = 0;
  bool reliable = false;
};

// Shapes that make a fill keep one note per run it has seen, or walk the
// picture column by column, at 2048 x 2048: beside the picture the fill
// holds a few rows' worth of memory, never a share of its area.
TEST(FloodFill, HoldsAFewRowsBesideALargePicture) {
  constexpr int kSide = 2048;
  constexpr long kRowBytes = kSide * 4;
  const QRgb open = qRgba(255, 255, 255, 255), wall = qRgba(0, 0, 0, 255), ink = qRgba(0, 90, 200, 255);
  for (const Shape shape :
       {Shape::Stripes, Shape::Comb, Shape::SerpentineDown, Shape::Spiral, Shape::HTree}) {
    SCOPED_TRACE(static_cast<int>(shape));
    QImage picture = fillshapes::Draw(shape, kSide, kSide, open, wall);
    // Each of these shapes is one region: the fill leaves none of its colour.
    QPoint at(0, 0);
    while (picture.pixel(at) != open) at = at.x() + 1 < kSide ? at + QPoint(1, 0) : QPoint(0, at.y() + 1);
    const ResidentPeak resident;
    ResetLargestAllocation();
    ASSERT_TRUE(FloodFill(picture, at, ink));
    EXPECT_LT(PeakHeldBytes(), std::size_t{4 * kRowBytes});  // read before anything else allocates
    if (resident.reliable) {
      EXPECT_LT(resident.GrowthBytes(), 32 * kRowBytes);
    }
    long left = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) left += picture.pixel(x, y) == open;
    EXPECT_EQ(left, 0);
  }
}

}  // namespace
}  // namespace ORV::PAINTVIEW
