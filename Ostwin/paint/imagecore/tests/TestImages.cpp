/*
 * Builds the RGBA8888 images the tests compare against and reads their pixels back byte by byte.
 * It also registers a global test environment that creates the GUI application before the first
 * test and deletes it after the last.
 */
#include "TestImages.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace ORV::testing {

// Pixels are consumed in row order, one per position, so the list needs at least w x h entries;
// each channel is cast straight to a byte.
QImage Img(int w, int h, std::initializer_list<Rgba> pixels) {
  QImage img(w, h, QImage::Format_RGBA8888);
  auto it = pixels.begin();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, ++it) {
      uchar* p = img.scanLine(y) + 4 * x;
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uchar>((*it)[c]);
    }
  return img;
}

QImage Gradient(int w, int h) {
  QImage img(w, h, QImage::Format_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uchar* p = img.scanLine(y) + 4 * x;
      p[0] = static_cast<uchar>(x * 37 + y * 5);
      p[1] = static_cast<uchar>(y * 41 + x);
      p[2] = static_cast<uchar>((x + y) * 23);
      // Alpha stays between 56 and 255, so no pixel is fully transparent.
      p[3] = static_cast<uchar>(255 - (x * 13 + y * 7) % 200);
    }
  return img;
}

QImage Uniform(int w, int h, Rgba colour) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(QColor(colour[0], colour[1], colour[2], colour[3]));
  return img;
}

Rgba At(const QImage& image, int x, int y) {
  // Reads raw bytes, so the order is red, green, blue, alpha only for an RGBA8888 image.
  const uchar* p = image.constScanLine(y) + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

namespace {
// Text outlines need the font database of a GUI application; headless runs
// use the offscreen platform.
class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A platform already chosen in the environment is kept; only an unset one becomes offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = new QGuiApplication(argc_, argv_);
  }
  void TearDown() override { delete app_; }

 private:
  int argc_ = 1;
  char name_[8] = "imgtest";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication* app_ = nullptr;
};
// Registered during static initialisation, so gtest runs SetUp before any test without a call from
// main.
[[maybe_unused]] ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
}  // namespace

}  // namespace ORV::testing
