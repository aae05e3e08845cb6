/*
 * Reads the game data file into the content and the layer factory. After the header it reads, in
 * this order, the sprites, the object definitions, the layers with their instances, and the
 * built-in images. Each reader pulls fields through StreamBuffer and checks IsError after a group
 * of reads, returning false to stop the chain in ReadProject. Objects have to come before layers,
 * because instances are checked against the object count. The content's script context has to be
 * in place before objects are read, or no object finds its class.
 */
#include "Pack.h"

#include <algorithm>

#include "Content.h"
#include "base/Exception.h"
#include "base/Log.h"
#include "StreamBuffer.h"
#include "gs.h"

namespace {

// The class that "main.script" declared under the object's name, if any.
gsObjectClass* ScriptClass(gsContext* context, const std::string& name) {
  if (!context) return nullptr;
  // Looks the name up as a global and takes its class; with no context, every object gets none and
  // its instances run no events.
  return gsGlobalClass(context, gsFindGlobal(context, name.c_str()));
}

// A PNG of the given length at the cursor as a texture; none for length 0,
// bytes that are not there (the stream's error is then set) or no PNG.
Texture9* ReadImage(StreamBuffer& in, Renderer& renderer) {
  const uint32_t length = in.ReadValue(4);
  // Take gives null when fewer than length bytes remain; a length of 0 loads nothing.
  const uint8_t* png = in.Take(length);
  return png && length > 0 ? renderer.TextureLoadMemory(png, length) : nullptr;
}

bool ReadSprites(StreamBuffer& in, GameContent& content) {
  // Counts are two bytes, so there are at most 65535 sprites.
  const int count = int(in.ReadValue(2));
  if (in.IsError()) return false;
  LogPrint("\nSprite count: %d", count);
  // The percent covered by each sprite: 400 sprites give 0.25, so the screen is redrawn every
  // fourth sprite, at 0, 1, 2 percent and so on.
  const float step = 100.f / float(count);
  float progress = 0;
  int shown = -1;
  for (int i = 0; i < count; ++i) {
    const std::string name = in.ReadShortText();
    const int originX = int(in.ReadValue(2)), originY = int(in.ReadValue(2));
    const int width = int(in.ReadValue(2)), height = int(in.ReadValue(2));
    const int frames = int(in.ReadValue(2));
    const uint32_t length = in.ReadValue(4);
    const uint8_t* png = in.Take(length);
    if (in.IsError()) return false;
    const int sprite = content.sprites.SpriteImport(png, length, width, height, frames);
    // The hotspot is set on the index that SpriteImport returned.
    content.sprites.SpriteSetHotspot(sprite, originX, originY);
    LogPrint("Sprite: %s(origin: [%d, %d], frame count: [%d], size: [%d, %d])", name.c_str(), originX,
             originY, frames, width, height);
    // A frame for each percent reached, not for each sprite: a frame costs
    // far more than a small sprite.
    if (int(progress) != shown) {
      shown = int(progress);
      DrawLoadingScreen(shown);
    }
    progress += step;
  }
  return true;
}

bool ReadObjects(StreamBuffer& in, GameContent& content) {
  const int count = int(in.ReadValue(2));
  if (in.IsError()) return false;
  LogPrint("\nObject count: %d", count);
  for (int i = 0; i < count; ++i) {
    auto definition = std::make_unique<Instance>();
    const std::string name = in.ReadShortText();
    // A signed read, so 0xFFFF becomes -1, the no-sprite value that Layer::Draw skips.
    const int sprite = int16_t(in.ReadValue(2));
    in.ReadValue(2);  // frame
    // One byte whose value is not used.
    in.ReadValue(1);
    const int depth = int(in.ReadValue(2));
    in.ReadValue(1);  // visible
    if (in.IsError()) return false;
    definition->sprite = sprite;
    definition->depth = depth;
    LogPrint("Object: %s", name.c_str());
    definition->objectClass = ScriptClass(content.context, name);
    // File order gives each definition its index, which is the object number that instances carry.
    content.objects.push_back(std::move(definition));
  }
  return true;
}

// The instances of one layer: those of objects that exist, in file order.
bool ReadInstances(StreamBuffer& in, const GameContent& content, uint32_t count, Layer& layer) {
  // Bytes 0-1 hold an id that is not kept; each instance gets a fresh id from its constructor.
  constexpr size_t kRecord = 8;  // id, object, x, y: two bytes each
  // The file holds every instance it counts, so its length bounds what is
  // made ahead of reading them.
  layer.instances.reserve(std::min<size_t>(count, in.Left() / kRecord));
  for (uint32_t done = 0; done < count;) {
    // Each batch takes at most kChunk bytes.
    const size_t batch = std::min<size_t>(count - done, StreamBuffer::kChunk / kRecord);
    const uint8_t* records = in.Take(batch * kRecord);
    if (!records) return false;
    for (const uint8_t* at = records; at < records + batch * kRecord; at += kRecord) {
      // Little-endian. The object index is unsigned (0..65535) while x and y are signed, so an x
      // of 0xFFFF is -1.
      const int object = at[2] | at[3] << 8;
      const int x = int16_t(at[4] | at[5] << 8), y = int16_t(at[6] | at[7] << 8);
      // Only indices past the end can fail here, since the value is never negative.
      if (object >= int(content.objects.size())) {
        LogPrint("Instance skipped: object %d does not exist", object);
        continue;
      }
      layer.instances.emplace_back(object, float(x), float(y));
    }
    done += uint32_t(batch);
  }
  return true;
}

bool ReadLayers(StreamBuffer& in, GameContent& content) {
  LayerFactory* factory = LayerFactory::GetSingleton();
  const int count = int(in.ReadValue(2));
  if (in.IsError()) return false;
  LogPrint("\nLayer count: %d", count);
  for (int i = 0; i < count; ++i) {
    auto layer = std::make_unique<Layer>();
    const std::string name = in.ReadShortText();
    // Two bytes whose value is not used.
    in.ReadValue(2);
    const uint32_t instances = in.ReadValue(4);
    if (in.IsError()) return false;
    LogPrint("Layer: %s (object count: %d)", name.c_str(), int(instances));
    if (!ReadInstances(in, content, instances, *layer)) return false;
    // The background colour follows the instance records.
    const uint32_t r = in.ReadValue(1), g = in.ReadValue(1), b = in.ReadValue(1);
    if (in.IsError()) return false;
    // There is no alpha byte: r 0x10, g 0x20 and b 0x30 give 0x00102030.
    layer->backgroundColor = r << 16 | g << 8 | b;
    factory->AddLayer(std::move(layer));
  }
  return true;
}

bool ReadImages(StreamBuffer& in, GameContent& content) {
  Renderer& renderer = *content.renderer;
  GameImages& images = content.gameImages;
  const int count = int(in.ReadValue(2));
  if (in.IsError()) return false;
  LogPrint("\nOther: %d", count);
  // The first image is the particle sheet, and it must load or loading throws.
  images.textures[0] = ReadImage(in, renderer);
  if (in.IsError()) return false;
  if (!images.textures[0]) {
    LogPrint("Cannot load defauld particle image.");
    throw Exception("Cannot load defauld particle image.", "EngineImpl::ReadProject", ".\\Pack", 429);
  }
  using orv::contract::kParticleCellSize, orv::contract::kParticleSheetSize;
  // Cells are appended row by row, so a cell's index is row * (sheet / cell size) + column.
  for (int y = 0; y < kParticleSheetSize; y += kParticleCellSize)
    for (int x = 0; x < kParticleSheetSize; x += kParticleCellSize)
      images.particleCells.push_back(std::make_unique<QuadSprite>(&renderer, images.textures[0], float(x),
                                                                  float(y), float(kParticleCellSize),
                                                                  float(kParticleCellSize)));
  for (int i = 1; i < orv::contract::kGameImageCount; ++i) {
    images.textures[size_t(i)] = ReadImage(in, renderer);
    if (in.IsError()) return false;
    for (int skin = 0; skin < kSkinCount; ++skin) {
      const SkinCell cell = SkinCellOf(static_cast<Skin>(skin));
      // Texture i holds the skins whose cell names image i - 1. They are appended image by image,
      // in skin order within each image.
      if (cell.image == i - 1)
        images.skins.push_back(std::make_unique<QuadSprite>(&renderer, images.textures[size_t(i)],
                                                            float(cell.x), float(cell.y), float(cell.width),
                                                            float(cell.height)));
    }
  }
  return true;
}

}  // namespace

void GameImages::Free(Renderer& renderer) {
  particleCells.clear();
  // Each texture slot is nulled after TextureFree.
  for (Texture9*& texture : textures) {
    renderer.TextureFree(texture);
    texture = nullptr;
  }
  skins.clear();
}

bool ReadProject(GameContent& content, const std::string& path) {
  DrawLoadingScreen(0);
  StreamBuffer in(path);
  const std::string_view expected = orv::contract::kGameDataHeader;
  // A file shorter than the header gives null from Take and is rejected.
  const uint8_t* header = in.Take(expected.size());
  if (!header || std::string_view(reinterpret_cast<const char*>(header), expected.size()) != expected)
    return false;
  // The && chain stops at the first failing section; exceptions from ReadImages pass through to
  // the caller.
  return ReadSprites(in, content) && ReadObjects(in, content) && ReadLayers(in, content) &&
         ReadImages(in, content);
}
