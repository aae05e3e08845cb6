// A test-side writer of game data files ("data"), independent of the
// editor: the layout the player's reader takes, from a small model, with the
// offsets of the fields that hostile variants patch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "renderer/tests/PngFixture.h"
#include "GuiSkins.h"

struct DataSprite {
  std::string name;
  int originX = 0, originY = 0;
  int frameWidth = 0, frameHeight = 0;
  int frames = 1;
  std::vector<uint8_t> png;
};

struct DataObject {
  std::string name;
  int sprite = -1;  // written as u16: -1 is 0xFFFF
  int depth = 0;
};

struct DataInstance {
  int object = 0;
  int x = 0, y = 0;  // written as u16, read back signed
};

struct DataLayer {
  std::string name;
  std::vector<DataInstance> instances;
  uint8_t r = 255, g = 255, b = 255;
};

struct GameData {
  std::vector<DataSprite> sprites;
  std::vector<DataObject> objects;
  std::vector<DataLayer> layers;
  std::vector<std::vector<uint8_t>> images;  // the particle sheet, then the eight GUI images
};

// Where fields of the written file are, for hostile variants.
struct GameDataOffsets {
  std::vector<size_t> spritePngLength;  // per sprite
  std::vector<size_t> instanceCount;    // per layer
  std::vector<size_t> imagePngLength;   // per image
};

// An RGBA PNG of one colour (ARGB).
inline std::vector<uint8_t> SolidPng(int width, int height, uint32_t argb) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  for (int i = 0; i < width * height; ++i) {
    spec.rows.push_back(uint8_t(argb >> 16));
    spec.rows.push_back(uint8_t(argb >> 8));
    spec.rows.push_back(uint8_t(argb));
    spec.rows.push_back(uint8_t(argb >> 24));
  }
  return EncodePng(spec);
}

// The nine images at the end of the file: a 128 x 128 particle sheet and GUI
// images of their skins' sizes, each one solid colour.
inline std::vector<std::vector<uint8_t>> DefaultDataImages() {
  std::vector<std::vector<uint8_t>> images{SolidPng(128, 128, 0xFF102030u)};
  for (int i = 0; i < kSkinImageCount; ++i)
    images.push_back(SolidPng(kSkinImages[i].width, kSkinImages[i].Height(), 0xFF102031u + uint32_t(i)));
  return images;
}

class GameDataBytes {
 public:
  std::vector<uint8_t> bytes;
  GameDataOffsets offsets;

  void U8(uint32_t v) { bytes.push_back(uint8_t(v)); }
  void U16(uint32_t v) { U8(v), U8(v >> 8); }
  void U32(uint32_t v) { U16(v), U16(v >> 16); }
  void Text(const std::string& s) {
    U8(uint32_t(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Png(const std::vector<uint8_t>& png) {
    U32(uint32_t(png.size()));
    bytes.insert(bytes.end(), png.begin(), png.end());
  }
  // Patches a little-endian u32 at an offset.
  void Patch32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
  }
};

inline GameDataBytes WriteGameData(const GameData& data) {
  GameDataBytes out;
  out.U8('o'), out.U8('r'), out.U8('v'), out.U8(1), out.U8(0);
  out.U16(uint32_t(data.sprites.size()));
  for (const DataSprite& s : data.sprites) {
    out.Text(s.name);
    out.U16(uint32_t(s.originX)), out.U16(uint32_t(s.originY));
    out.U16(uint32_t(s.frameWidth)), out.U16(uint32_t(s.frameHeight));
    out.U16(uint32_t(s.frames));
    out.offsets.spritePngLength.push_back(out.bytes.size());
    out.Png(s.png);
  }
  out.U16(uint32_t(data.objects.size()));
  for (const DataObject& o : data.objects) {
    out.Text(o.name);
    out.U16(uint32_t(o.sprite));
    out.U16(0);  // frame
    out.U8(0);
    out.U16(uint32_t(o.depth));
    out.U8(1);  // visible
  }
  out.U16(uint32_t(data.layers.size()));
  for (const DataLayer& l : data.layers) {
    out.Text(l.name);
    out.U16(0);
    out.offsets.instanceCount.push_back(out.bytes.size());
    out.U32(uint32_t(l.instances.size()));
    for (const DataInstance& i : l.instances) {
      out.U16(0);
      out.U16(uint32_t(i.object));
      out.U16(uint32_t(i.x)), out.U16(uint32_t(i.y));
    }
    out.U8(l.r), out.U8(l.g), out.U8(l.b);
  }
  const auto images = data.images.empty() ? DefaultDataImages() : data.images;
  out.U16(uint32_t(images.size()));
  for (const auto& png : images) {
    out.offsets.imagePngLength.push_back(out.bytes.size());
    out.Png(png);
  }
  return out;
}
