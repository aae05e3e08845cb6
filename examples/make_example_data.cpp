// Writes the sample game's "data": a ball of two frames, a crate, a star,
// four objects and one layer of instances.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "GameDataWriter.h"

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
  DataLayer layer{"meadow", {}, 40, 110, 60};
  for (int i = 0; i < 5; ++i) layer.instances.push_back({1, 30 + 60 * i, 200});
  for (int i = 0; i < 8; ++i) layer.instances.push_back({2, 20 + 37 * i, 30 + (i % 3) * 17});
  layer.instances.push_back({0, 160, 120});
  layer.instances.push_back({3, 0, 0});
  game.layers.push_back(layer);

  const std::vector<uint8_t> bytes = WriteGameData(game).bytes;
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return out ? 0 : 1;
}
