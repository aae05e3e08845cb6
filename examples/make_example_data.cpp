// Writes the sample game's "data": a ball of two frames, a crate, a star,
// five objects, one layer of instances, and the skins of the menu's GUI
// controls.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "GameDataWriter.h"
#include "MenuSkins.h"

namespace {

// A w x h RGBA picture of `frames` frames side by side, each pixel from
// shade(frame, x, y) as ARGB.
template <class Shade>
std::vector<uint8_t> Picture(int w, int h, int frames, Shade shade) {
  PngSpec spec;
  spec.width = w * frames;
  spec.height = h;
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * frames; ++x) {
      const uint32_t argb = shade(x / w, x % w, y);
      spec.rows.insert(spec.rows.end(),
                       {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)});
    }
  return EncodePng(spec);
}

// The particle sheet, then the eight GUI images at their skins' sizes; images
// of two states hold the second below the first.
std::vector<std::vector<uint8_t>> Skins() {
  using namespace menu_skin;
  // The skin image of a slot, its cells in their states, each a face in its
  // state's colour with an outline; `inside(x, y)` marks the face,
  // everything else is clear.
  auto framed = [](const SkinImage& image, auto face, auto inside) {
    const int h = image.cellHeight;
    return Picture(image.width, image.Height(), 1, [=](int, int x, int row) {
      const int y = row % h, state = row / h;
      if (!inside(x, y)) return 0u;
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      return edge ? kEdge : face(state, x, y);
    });
  };
  auto box = [](int x0, int y0, int x1, int y1) {
    return [=](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  };
  auto solid = [](uint32_t colour) { return [=](int, int, int) { return colour; }; };
  // A one-state slot drawn straight.
  auto plain = [](const SkinImage& image, auto shade) {
    return Picture(image.width, image.Height(), 1, shade);
  };
  return {
      Picture(128, 128, 1,
              [](int, int x, int y) {
                const float dx = float(x) - 63.5f, dy = float(y) - 63.5f;
                const float fade = 1.f - std::sqrt(dx * dx + dy * dy) / 64.f;
                return fade <= 0 ? 0u : uint32_t(fade * 255.f) << 24 | 0xFFFFFFu;
              }),
      framed(
          kSkinImages[0], [](int state, int, int) { return state ? kButtonDown : kButton; },
          box(0, 0, 99, 21)),
      framed(
          kSkinImages[1],
          [](int state, int x, int y) {
            return state && x >= 7 && x <= 14 && y >= 7 && y <= 14 ? kMark : kBox;
          },
          box(3, 3, 18, 18)),
      plain(kSkinImages[2],
            [](int, int x, int y) { return x == 0 || x == 109 || y == 0 || y == 21 ? kEdge : 0u; }),
      plain(kSkinImages[3], solid(kMark)),
      plain(kSkinImages[4],
            [](int, int x, int y) { return x >= 5 && x <= 114 && y >= 9 && y <= 12 ? kEdge : 0u; }),
      framed(kSkinImages[5], solid(kBox), box(0, 0, 11, 21)),
      framed(
          kSkinImages[6], [](int state, int, int) { return state ? kMark : kBox; },
          [](int x, int y) {
            const float dx = float(x) - 10.5f, dy = float(y) - 10.5f;
            return dx * dx + dy * dy < 64.f;
          }),
      framed(
          kSkinImages[7], [](int state, int, int) { return state ? kTabSelected : kTab; }, box(0, 0, 74, 23)),
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data file>\n", argv[0]);
    return 2;
  }
  GameData game;
  game.sprites.push_back({"ball", 8, 8, 16, 16, 2, Picture(16, 16, 2, [](int frame, int x, int y) {
                            const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
                            if (dx * dx + dy * dy > 56.f) return 0u;
                            return frame == 0 ? 0xFFE04030u : 0xFFF0D040u;
                          })});
  game.sprites.push_back({"crate", 0, 0, 24, 24, 1, Picture(24, 24, 1, [](int, int x, int y) {
                            const bool edge = x < 2 || y < 2 || x > 21 || y > 21 || x == y || x == 23 - y;
                            return edge ? 0xFF603010u : 0xFFB08040u;
                          })});
  game.sprites.push_back({"star", 6, 6, 12, 12, 1, Picture(12, 12, 1, [](int, int x, int y) {
                            return (x == 5 || x == 6 || y == 5 || y == 6) ? 0xFFFFFFA0u : 0u;
                          })});
  game.objects.push_back({"Ball", 0, 10});
  game.objects.push_back({"Crate", 1, 5});
  game.objects.push_back({"Star", 2, 0});
  game.objects.push_back({"Fx", -1, 1});
  game.objects.push_back({"Menu", -1, 20});  // drawn over everything
  DataLayer layer{"meadow", {}, 40, 110, 60};
  for (int i = 0; i < 5; ++i) layer.instances.push_back({1, 30 + 60 * i, 200});
  // The stars keep to the left half: the menu takes the top right.
  for (int i = 0; i < 8; ++i) layer.instances.push_back({2, 20 + 18 * i, 30 + (i % 3) * 17});
  layer.instances.push_back({0, 160, 120});
  layer.instances.push_back({3, 0, 0});
  layer.instances.push_back({4, 0, 0});
  game.layers.push_back(layer);
  game.images = Skins();

  const std::vector<uint8_t> bytes = WriteGameData(game).bytes;
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return out ? 0 : 1;
}
