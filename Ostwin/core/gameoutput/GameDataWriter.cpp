#include "gameoutput/GameDataWriter.h"

#include <algorithm>
#include <vector>

#include "GameDataFormat.h"
#include "model/ImageHelpers.h"
#include "model/RowsById.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "projectfile/PngString.h"

namespace ORV {
namespace {

using orv::contract::kTextureSide;

void PutName(FilePieces& out, std::string_view name) {
  name = name.substr(0, std::min<std::size_t>(name.size(), 255));
  out.Put8(static_cast<std::uint8_t>(name.size()));
  out.Put(name);
}

void PutPngBytes(FilePieces& out, std::string png) {
  out.Put32(static_cast<std::uint32_t>(png.size()));
  out.Take(std::move(png));
}

// Why the player cannot hold the sprite's frames; "" when it can.
std::string SpriteRefusal(const SpriteRecord& sprite) {
  if (sprite.frames.empty() || sprite.frames[0].isNull()) return {};  // written as one transparent pixel
  const int w = sprite.frames[0].width(), h = sprite.frames[0].height();
  const auto count = static_cast<std::int64_t>(sprite.frames.size());
  if (orv::contract::SpriteTextureGrid(w, h, count).Fits()) return {};
  const std::string side = std::to_string(kTextureSide);
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  const std::string intro = "The sprite " + NameInMessage(sprite.name) + " cannot be played: ";
  if (w > kTextureSide || h > kTextureSide)
    return intro + "its frames are " + size + " pixels, larger than the player's largest picture (" + side +
           " x " + side + ").";
  const std::int64_t most = std::int64_t{kTextureSide / w} * (kTextureSide / h);
  return intro + "its " + std::to_string(count) + " frames of " + size +
         " pixels do not fit in the player's largest picture (" + side + " x " + side + "), which holds " +
         std::to_string(most) + " of them.";
}

// "" when written; otherwise why its strip could not be encoded.
std::string PutSprite(FilePieces& out, const SpriteRecord& sprite, const std::string& standIn) {
  PutName(out, sprite.name);
  out.Put16(static_cast<std::uint16_t>(sprite.originX));
  out.Put16(static_cast<std::uint16_t>(sprite.originY));
  // The player drops a sprite whose PNG does not decode, and every later
  // sprite position would shift. One without frames or with an empty first
  // frame becomes one transparent pixel instead.
  if (sprite.frames.empty() || sprite.frames[0].isNull()) {
    out.Put16(1);
    out.Put16(1);
    out.Put16(1);
    out.Put32(static_cast<std::uint32_t>(standIn.size()));
    out.Put(standIn);
    return {};
  }
  out.Put16(static_cast<std::uint16_t>(sprite.frames[0].width()));
  out.Put16(static_cast<std::uint16_t>(sprite.frames[0].height()));
  out.Put16(static_cast<std::uint16_t>(sprite.frames.size()));
  char* length = out.Hold32();
  const std::uint64_t start = out.Size();
  std::string why = FramesToPngStrip(sprite.frames, [&](std::string_view bytes) { out.Put(bytes); });
  // A strip the player holds is far below 4 GiB even as a PNG of noise.
  if (why.empty() && out.Size() - start > 0xFFFFFFFFu) why = "its PNG is larger than the file's field";
  FilePieces::Fill32(length, static_cast<std::uint32_t>(out.Size() - start));
  return why;
}

void PutObject(FilePieces& out, const ObjectRecord& object, const RowsById& sprites) {
  PutName(out, object.name);
  out.Put16(static_cast<std::uint16_t>(sprites.Row(object.spriteId)));  // -1: 0xFFFF
  out.Put16(object.frame);
  const auto blob = ReadObjectBlob(object.blob);
  out.Put8(blob && blob->collision != 0 ? blob->shape : 0);
  out.Put16(object.depth);
  out.Put8(object.visible);
}

void PutLayer(FilePieces& out, const LayerRecord& layer, const RowsById& objects) {
  PutName(out, layer.name);
  out.Put16(static_cast<std::uint16_t>(layer.id));
  const MapBlob map = ReadMapBlob(layer.mapBlob).value_or(MapBlob{});
  char* count = out.Hold32();
  std::uint32_t kept = 0;
  for (const MapInstance& inst : map.instances) {
    const int pos = objects.Row(inst.objectId);
    if (pos == -1) continue;
    const auto x = static_cast<std::uint16_t>(inst.x), y = static_cast<std::uint16_t>(inst.y);
    const auto object = static_cast<std::uint16_t>(pos);
    const char record[8] = {char(inst.id), char(inst.id >> 8), char(object), char(object >> 8),
                            char(x),       char(x >> 8),       char(y),      char(y >> 8)};
    out.Put(std::string_view(record, sizeof record));
    ++kept;
  }
  FilePieces::Fill32(count, kept);
  out.Put8(map.Red());
  out.Put8(map.Green());
  out.Put8(map.Blue());
}

}  // namespace

std::string CheckGameData(const ProjectModel& model) {
  if (std::string limits = model.CheckLimits(); !limits.empty()) return limits;
  // The first sprite in list order the player cannot hold: one of the
  // table's whose frames it cannot hold, else the first past the table.
  const auto& sprites = model.Sprites();
  const std::size_t most = orv::contract::kMostSprites;
  for (std::size_t i = 0; i < std::min(sprites.size(), most); ++i)
    if (std::string refusal = SpriteRefusal(sprites[i]); !refusal.empty()) return refusal;
  if (sprites.size() > most)
    return "The sprite " + NameInMessage(sprites[most].name) + " cannot be played: the player holds " +
           std::to_string(most) + " sprites at most, and it comes after them.";
  return {};
}

int GameDataSteps(const ProjectModel& model, const GameImages& images) {
  // The header, the sprite count, the end of the objects, of the layers and
  // of the images; one for each sprite, object, layer and skin.
  return int(5 + model.Sprites().size() + model.Objects().size() + model.Layers().size() +
             images.guiSkins.size());
}

GameDataBuild WriteGameData(const ProjectModel& model, const GameImages& images, Progress& progress) {
  GameDataBuild result;
  if (std::string refusal = CheckGameData(model); !refusal.empty()) {
    result.status = GameDataBuild::Status::Refused;
    result.message = std::move(refusal);
    return result;
  }
  const auto& sprites = model.Sprites();
  const auto& objects = model.Objects();
  const auto& layers = model.Layers();
  progress.Start("Build...", GameDataSteps(model, images));
  // Each piece of work is followed by one progress step; after Cancel or a
  // failure no further piece runs and the bytes are dropped.
  bool going = true;
  auto step = [&](const auto& work) {
    if (going) {
      work();
      going = going && progress.Step();
    }
  };
  FilePieces& out = result.bytes;
  const std::string standIn = ImageToPng(TransparentImage(1, 1));
  // Every id is looked up in a table made once.
  const RowsById spritePositions(sprites);
  const RowsById objectPositions(objects);
  step([&] { out.Put(orv::contract::kGameDataHeader); });
  step([&] { out.Put16(static_cast<std::uint16_t>(sprites.size())); });
  for (const auto& sprite : sprites)
    step([&] {
      if (std::string why = PutSprite(out, sprite, standIn); !why.empty()) {
        result.status = GameDataBuild::Status::Failed;
        result.message = "The sprite " + NameInMessage(sprite.name) + " cannot be written: " + why;
        going = false;
      }
    });
  out.Put16(static_cast<std::uint16_t>(objects.size()));
  for (const auto& object : objects) step([&] { PutObject(out, object, spritePositions); });
  step([] {});
  out.Put16(static_cast<std::uint16_t>(layers.size()));
  for (const auto& layer : layers) step([&] { PutLayer(out, layer, objectPositions); });
  step([] {});
  out.Put16(static_cast<std::uint16_t>(images.guiSkins.size() + 1));
  if (going) PutPngBytes(out, ImageToPng(images.particleSheet));
  for (const auto& skin : images.guiSkins) step([&] { PutPngBytes(out, ImageToPng(skin)); });
  step([] {});
  if (!going) {
    if (result.status == GameDataBuild::Status::Ok) result.status = GameDataBuild::Status::Cancelled;
    result.bytes = FilePieces();
  }
  return result;
}

}  // namespace ORV
