#include "resources/BuiltinImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace ORV {
namespace {

// Shapes are drawn by sampling: 4 x 4 samples per pixel give the coverage,
// which keeps every edge smooth without a vector renderer and gives the
// same bytes on every machine.
constexpr int kSamples = 4;

struct Rgba {
  float r, g, b, a;
};

Rgba Hex(unsigned rgb, float a = 1.0f) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

using Shape = std::function<bool(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;
using AlphaField = std::function<float(float u, float v)>;

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(Qt::transparent);
  return img;
}

// The transparent image of GUI skin slot i at the size the player cuts.
QImage SkinBlank(int slot) { return Blank(kSkinImages[slot].width, kSkinImages[slot].Height()); }

// Straight-alpha "over" of colour s with coverage cov onto pixel (x, y).
void BlendOver(QImage& img, int x, int y, Rgba s, float cov) {
  const float sa = s.a * cov;
  if (sa <= 0.0f) return;
  std::uint8_t* p = img.scanLine(y) + 4 * x;
  const float da = p[3] / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  auto mix = [&](float sc, std::uint8_t dc) { return (sc * sa + dc / 255.0f * da * (1.0f - sa)) / oa; };
  p[0] = ToByte(mix(s.r, p[0]));
  p[1] = ToByte(mix(s.g, p[1]));
  p[2] = ToByte(mix(s.b, p[2]));
  p[3] = ToByte(oa);
}

void Fill(QImage& img, const Shape& inside, const Paint& paint) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      int hits = 0;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
          hits += inside(x + (i + 0.5f) / kSamples, y + (j + 0.5f) / kSamples) ? 1 : 0;
      if (hits > 0) BlendOver(img, x, y, paint(x + 0.5f, y + 0.5f), float(hits) / (kSamples * kSamples));
    }
}

Shape RoundRect(float x, float y, float w, float h, float r) {
  return [=](float px, float py) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    const float dx = px - std::clamp(px, x + r, x + w - r);
    const float dy = py - std::clamp(py, y + r, y + h - r);
    return dx * dx + dy * dy <= r * r;
  };
}

Shape Circle(float cx, float cy, float r) {
  return [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; };
}

// A stroke of half width hw from (ax, ay) to (bx, by) with round ends.
Shape Segment(float ax, float ay, float bx, float by, float hw) {
  return [=](float px, float py) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return dx * dx + dy * dy <= hw * hw;
  };
}

Shape Minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

Shape Union(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}

Paint Solid(Rgba c) {
  return [=](float, float) { return c; };
}

Paint Vertical(float y0, float y1, Rgba top, Rgba bottom) {
  return [=](float, float y) {
    const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
    return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
  };
}

// A rounded box: a one-pixel border in `edge` around a vertical gradient.
void Box(QImage& img, float x, float y, float w, float h, float r, Rgba edge, Rgba top, Rgba bottom) {
  Fill(img, RoundRect(x, y, w, h, r), Solid(edge));
  Fill(img, RoundRect(x + 1, y + 1, w - 2, h - 2, std::max(0.0f, r - 1)),
       Vertical(y + 1, y + h - 1, top, bottom));
}

// The palette: light neutral surfaces, one blue accent.
const Rgba kEdge = Hex(0xA7B1BE);
const Rgba kEdgeStrong = Hex(0x7D8A9B);
const Rgba kSurfaceTop = Hex(0xFFFFFF);
const Rgba kSurfaceBottom = Hex(0xE8ECF1);
const Rgba kAccent = Hex(0x2F7BD9);
const Rgba kAccentDark = Hex(0x2563B0);
const Rgba kAccentLightTop = Hex(0xD5E5FA);
const Rgba kAccentLightBottom = Hex(0xBCD4F4);
const Rgba kWhite = Hex(0xFFFFFF);

QImage Button() {
  QImage img = SkinBlank(0);
  Box(img, 0.5f, 0.5f, 99, 21, 4, kEdge, kSurfaceTop, kSurfaceBottom);
  Box(img, 0.5f, 22.5f, 99, 21, 4, kAccentDark, kAccentLightBottom, kAccentLightTop);
  return img;
}

// A check box: empty above, ticked below.
QImage Option() {
  QImage img = SkinBlank(1);
  Box(img, 3, 3, 16, 16, 3, kEdgeStrong, kSurfaceTop, kSurfaceBottom);
  Box(img, 3, 25, 16, 16, 3, kAccentDark, kAccent, kAccentDark);
  Fill(img, Union(Segment(7, 33.5f, 10, 36.5f, 1.3f), Segment(10, 36.5f, 15.5f, 30, 1.3f)), Solid(kWhite));
  return img;
}

// Drawn over the fill, so its inside stays transparent.
QImage ProgressFrame() {
  QImage img = SkinBlank(2);
  Fill(img, Minus(RoundRect(0.5f, 1.5f, 109, 19, 5), RoundRect(2, 3, 106, 16, 3.5f)), Solid(kEdgeStrong));
  return img;
}

// Shown from the left up to the progress, under the frame.
QImage ProgressFill() {
  QImage img = SkinBlank(3);
  Fill(img, RoundRect(2, 3, 106, 16, 3.5f), Vertical(3, 19, Hex(0x5FA8F2), kAccent));
  Fill(img, RoundRect(3, 4, 104, 5, 2.5f), Solid(Hex(0xFFFFFF, 0.25f)));
  return img;
}

// Drawn five pixels left of the slider so the knob's centre can reach both ends.
QImage SliderTrack() {
  QImage img = SkinBlank(4);
  Box(img, 5, 8, 110, 6, 3, kEdge, Hex(0xC9D1DB), Hex(0xDDE3EA));
  return img;
}

QImage SliderKnob() {
  QImage img = SkinBlank(5);
  Box(img, 0.5f, 1.5f, 11, 19, 3, kAccentDark, Hex(0x4A90E2), kAccent);
  return img;
}

// A radio item: empty above, selected below.
QImage Switch() {
  QImage img = SkinBlank(6);
  Fill(img, Circle(11, 11, 8), Solid(kEdgeStrong));
  Fill(img, Circle(11, 11, 7), Vertical(4, 18, kSurfaceTop, kSurfaceBottom));
  Fill(img, Circle(11, 33, 8), Solid(kAccentDark));
  Fill(img, Circle(11, 33, 7), Solid(kWhite));
  Fill(img, Circle(11, 33, 4), Solid(kAccent));
  return img;
}

// A tab with rounded top corners: plain above, selected (light, with an
// accent line on top) below.
QImage Tab() {
  QImage img = SkinBlank(7);
  auto tab = [](float y) {
    return Minus(RoundRect(0.5f, y + 1.5f, 74, 26, 4), [=](float, float py) { return py > y + 24; });
  };
  auto inner = [](float y) {
    return Minus(RoundRect(1.5f, y + 2.5f, 72, 26, 3), [=](float, float py) { return py > y + 24; });
  };
  Fill(img, tab(0), Solid(kEdge));
  Fill(img, inner(0), Vertical(2, 24, Hex(0xEEF1F5), Hex(0xDDE2E8)));
  Fill(img, tab(24), Solid(kEdge));
  Fill(img, inner(24), Solid(kWhite));
  Fill(img, Minus(inner(24), [](float, float py) { return py > 24 + 5; }), Solid(kAccent));
  return img;
}

// Particle cells: u and v run from -16 to 16 around the cell's centre; the
// field gives the alpha of white.
float Polygon(float u, float v, std::initializer_list<std::pair<float, float>> pts) {
  bool in = false;
  auto prev = *(pts.end() - 1);
  for (auto p : pts) {
    if ((p.second > v) != (prev.second > v) &&
        u < (prev.first - p.first) * (v - p.second) / (prev.second - p.second) + p.first)
      in = !in;
    prev = p;
  }
  return in ? 1.0f : 0.0f;
}

float Star(float u, float v) {
  // Five points, the top one straight up.
  std::pair<float, float> pts[10];
  for (int i = 0; i < 10; ++i) {
    const float a = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
    const float r = (i % 2 == 0) ? 14.0f : 5.8f;
    pts[i] = {r * std::cos(a), r * std::sin(a) + 1.0f};
  }
  return Polygon(u, v, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
}

// Distance from (u, v) to the nearest of n spokes through the centre.
float SpokeDistance(float u, float v, int n) {
  const float step = std::numbers::pi_v<float> / n * 2;
  const float a = std::atan2(v, u);
  return std::hypot(u, v) * std::abs(std::sin(a - std::round(a / step) * step));
}

float Fade(float r, float r0) { return std::max(0.0f, 1.0f - r / r0); }

const AlphaField kParticleShapes[16] = {
    [](float u, float v) {
      float f = Fade(std::hypot(u, v), 15);
      return f * f;
    },                                                                                        // glow
    [](float u, float v) { return std::hypot(u, v) <= 11 ? 1.0f : 0.0f; },                    // disc
    [](float u, float v) { return std::abs(std::hypot(u, v) - 11) <= 1.75f ? 1.0f : 0.0f; },  // ring
    [](float u, float v) {
      float d = std::hypot(u, v) - 10;
      return std::exp(-d * d / 9) * Fade(std::hypot(u, v), 16);
    },                                                                               // halo
    [](float u, float v) { return std::abs(u) + std::abs(v) <= 13 ? 1.0f : 0.0f; },  // diamond
    [](float u, float v) { return Star(u, v); },                                     // star
    [](float u, float v) {                                                           // sparkle
      const float h = std::exp(-v * v / 2.25f) * Fade(std::abs(u), 15);
      const float w = std::exp(-u * u / 2.25f) * Fade(std::abs(v), 15);
      return std::min(1.0f, std::max(h, w) + std::exp(-(u * u + v * v) / 9));
    },
    [](float u, float v) {
      return (std::abs(u) <= 3 && std::abs(v) <= 12) || (std::abs(v) <= 3 && std::abs(u) <= 12) ? 1.0f : 0.0f;
    },  // plus
    [](float u, float v) {
      return std::clamp((12 - std::max(std::abs(u), std::abs(v))) / 6, 0.0f, 1.0f);
    },  // soft square
    [](float u, float v) {
      return Polygon(u, v, {{0, -12}, {13, 10}, {-13, 10}});
    },                      // triangle
    [](float u, float v) {  // smoke
      const float blobs[4][3] = {{-5, 2, 8}, {4, -3, 9}, {5, 5, 7}, {-2, -6, 6}};
      float a = 0;
      for (const auto& b : blobs) a = std::max(a, std::pow(Fade(std::hypot(u - b[0], v - b[1]), b[2]), 1.5f));
      return 0.9f * a;
    },
    [](float u, float v) {  // flare
      const float r = std::hypot(u, v);
      const float d = SpokeDistance(u, v, 8);
      return std::min(1.0f, std::exp(-r * r / 16) + 0.7f * std::exp(-d * d) * Fade(r, 15));
    },
    [](float u, float v) {
      const float m = std::max(std::abs(u), std::abs(v));
      return m >= 9 && m <= 12 ? 1.0f : 0.0f;
    },                                                                                            // frame
    [](float u, float v) { return std::exp(-v * v / 6.25f) * std::max(0.0f, 1 - u * u / 196); },  // streak
    [](float u, float v) {                                                                        // dots
      const float du = u - 9 * std::round(u / 9), dv = v - 9 * std::round(v / 9);
      return std::abs(u) < 13 && std::abs(v) < 13 && du * du + dv * dv <= 6.25f ? 1.0f : 0.0f;
    },
    [](float u, float v) {  // snowflake
      const float r = std::hypot(u, v);
      return (r <= 3 || (r <= 13 && SpokeDistance(u, v, 6) <= 1.5f)) ? 1.0f : 0.0f;
    },
};

}  // namespace

QImage BuiltinParticleSheet() {
  QImage img = Blank(kParticleSheetSize, kParticleSheetSize);
  for (int cell = 0; cell < 16; ++cell) {
    const int cx = (cell % 4) * kParticleCellSize, cy = (cell / 4) * kParticleCellSize;
    for (int y = 0; y < kParticleCellSize; ++y)
      for (int x = 0; x < kParticleCellSize; ++x) {
        float sum = 0;
        for (int j = 0; j < kSamples; ++j)
          for (int i = 0; i < kSamples; ++i)
            sum += std::clamp(
                kParticleShapes[cell](x + (i + 0.5f) / kSamples - 16, y + (j + 0.5f) / kSamples - 16), 0.0f,
                1.0f);
        std::uint8_t* p = img.scanLine(cy + y) + 4 * (cx + x);
        p[0] = p[1] = p[2] = 255;
        p[3] = ToByte(sum / (kSamples * kSamples));
      }
  }
  return img;
}

QImage BuiltinGuiSkin(int slot) {
  // The painters in slot order (kSkinImages).
  static constexpr QImage (*kPainters[])() = {Button,      Option,     ProgressFrame, ProgressFill,
                                              SliderTrack, SliderKnob, Switch,        Tab};
  static_assert(std::size(kPainters) == kSkinImageCount);
  return slot >= 0 && slot < kSkinImageCount ? kPainters[slot]() : QImage();
}

std::vector<QImage> BuiltinGuiSkins() {
  std::vector<QImage> skins;
  for (int i = 0; i < int(std::size(kSkinImages)); ++i) skins.push_back(BuiltinGuiSkin(i));
  return skins;
}

}  // namespace ORV
