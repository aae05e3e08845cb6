// The preview picture: checkerboard from its origin, black frame, the image
// centred with each half truncated, transparency showing the board.
#include <gtest/gtest.h>

#include "PixelProbe.h"
#include "StaticImage.h"

namespace ORV::PAINTVIEW {
namespace {

TEST(StaticImage, CentresTheImageOnACheckerboardInAFrame) {
  QImage img(5, 3, QImage::Format_RGBA8888);
  img.fill(QColor(255, 0, 0));
  img.setPixelColor(4, 2, QColor(0, 0, 0, 0));  // transparent corner
  StaticImage s;
  s.SetRect(0, 0, 66, 66);
  s.SetImage(img);
  EXPECT_EQ(s.ImagePos(), QPoint(31, 32));  // 33 - 2, 33 - 1
  const QImage shot = kittest::Grab(s);
  struct Probe {
    int x, y;
    const char* colour;
  } probes[] = {
      {0, 0, "#000000"},   {65, 30, "#000000"}, {30, 65, "#000000"},  // the frame
      {1, 1, "#646464"},   {17, 1, "#c8c8c8"},  {17, 17, "#646464"},  // (x xor y) and 16
      {31, 32, "#ff0000"}, {35, 33, "#ff0000"}, {30, 32, "#c8c8c8"},  // the image and left of it
      {35, 34, "#646464"}, {36, 32, "#646464"},                       // its transparent pixel; right of it
  };
  for (const Probe& p : probes) EXPECT_EQ(kittest::PixelHex(shot, p.x, p.y), p.colour) << p.x << "," << p.y;
}

}  // namespace
}  // namespace ORV::PAINTVIEW
