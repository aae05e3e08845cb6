#pragma once
// Pictures that are hard on a flood fill, in two colours: the open colour
// where a fill may spread, the wall colour elsewhere. Thin corridors make a
// fill walk column by column or turn at every row; striped rows make a
// fill that keeps one note per run it sees keep as many notes as the
// picture has runs. The fill's tests draw them small, its benchmark at the
// largest size a project holds.
#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ORV::PAINTVIEW::fillshapes {

enum class Shape {
  Plain,             // open everywhere
  Stripes,           // a full row, then a row open at every other pixel, ...
  Comb,              // one-pixel teeth joined by the top row
  SerpentineDown,    // one corridor running down and up column by column
  SerpentineAcross,  // the same turned: row by row
  Spiral,            // one corridor winding in to the middle
  HTree,             // one-pixel lines branching four ways at every level
  Checkerboard,      // no two open pixels share an edge
  Noise,             // half the pixels open, at random: small regions
  DenseNoise,        // five pixels of eight open, at random: one region winds through the picture
};

struct Named {
  Shape shape;
  const char* name;
};

inline const std::vector<Named>& AllShapes() {
  static const std::vector<Named> all = {
      {Shape::Plain, "plain"},
      {Shape::Stripes, "alternating rows"},
      {Shape::Comb, "comb"},
      {Shape::SerpentineDown, "serpentine, vertical"},
      {Shape::SerpentineAcross, "serpentine, horizontal"},
      {Shape::Spiral, "spiral"},
      {Shape::HTree, "H-tree"},
      {Shape::Checkerboard, "checkerboard"},
      {Shape::Noise, "noise, two colours"},
      {Shape::DenseNoise, "noise, 5 of 8 open"},
  };
  return all;
}

namespace detail {

// Concentric one-pixel rings, open and wall in turn from the border in;
// each open ring is shut one pixel below its top left corner and each wall
// ring opened there, so the rings join into one winding corridor.
inline bool SpiralOpen(int x, int y, int w, int h) {
  const int ring = std::min({x, y, w - 1 - x, h - 1 - y});
  return (ring % 2 == 0) != (x == ring && y == ring + 1);
}

inline bool Open(Shape shape, int x, int y, int w, int h, std::uint32_t seed) {
  switch (shape) {
    case Shape::Plain:
      return true;
    case Shape::Stripes:
      return y % 2 == 0 || x % 2 == 0;
    case Shape::Comb:
      return y == 0 || x % 2 == 0;
    case Shape::SerpentineDown:  // the wall after corridor k is open at the bottom for even k, the top for
                                 // odd
      return x % 2 == 0 || y == ((x / 2) % 2 == 0 ? h - 1 : 0);
    case Shape::SerpentineAcross:
      return y % 2 == 0 || x == ((y / 2) % 2 == 0 ? w - 1 : 0);
    case Shape::Spiral:
      return SpiralOpen(x, y, w, h);
    case Shape::Checkerboard:
      return (x + y) % 2 == 0;
    case Shape::Noise:
    case Shape::DenseNoise: {
      std::uint32_t v = (static_cast<std::uint32_t>(y) * 0x9e3779b1u + static_cast<std::uint32_t>(x)) ^ seed;
      v ^= v >> 16;
      v *= 0x7feb352du;
      v ^= v >> 15;
      v *= 0x846ca68bu;
      v ^= v >> 16;
      return (v & 7) < (shape == Shape::Noise ? 4u : 5u);
    }
    case Shape::HTree:
      break;
  }
  return false;
}

// An H of arms `arm` centred on (cx, cy), and a half-size H on each of its
// four tips, down to arms of two pixels.
inline void DrawH(std::vector<std::uint8_t>& open, int w, int h, int cx, int cy, int arm) {
  if (arm < 2) return;
  const auto set = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < w && y < h) open[static_cast<size_t>(y) * size_t(w) + size_t(x)] = 1;
  };
  for (int d = -arm; d <= arm; ++d) {
    set(cx + d, cy);
    set(cx - arm, cy + d);
    set(cx + arm, cy + d);
  }
  for (const int tx : {cx - arm, cx + arm})
    for (const int ty : {cy - arm, cy + arm}) DrawH(open, w, h, tx, ty, arm / 2);
}

}  // namespace detail

// The word an RGBA8888 image stores for `c`.
inline std::uint32_t StoredWord(QRgb c) {
  QImage one(1, 1, QImage::Format_RGBA8888);
  one.setPixelColor(0, 0, QColor::fromRgba(c));
  return *reinterpret_cast<const std::uint32_t*>(one.constScanLine(0));
}

// The shape on a w x h RGBA8888 picture; `seed` varies the noise.
inline QImage Draw(Shape shape, int w, int h, QRgb open, QRgb wall, std::uint32_t seed = 1) {
  QImage img(w, h, QImage::Format_RGBA8888);
  const std::uint32_t openWord = StoredWord(open), wallWord = StoredWord(wall);
  std::vector<std::uint8_t> tree;
  if (shape == Shape::HTree) {
    tree.assign(static_cast<size_t>(w) * size_t(h), 0);
    detail::DrawH(tree, w, h, w / 2, h / 2, std::min(w, h) / 4);
  }
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const bool isOpen = shape == Shape::HTree ? tree[static_cast<size_t>(y) * size_t(w) + size_t(x)] != 0
                                                : detail::Open(shape, x, y, w, h, seed);
      row[x] = isOpen ? openWord : wallWord;
    }
  }
  return img;
}

}  // namespace ORV::PAINTVIEW::fillshapes
