#include "gameoutput/GameDataWriter.h"

#include <algorithm>
#include <vector>

#include "GameDataFormat.h"
#include "bytestream.h"
#include "model/ImageHelpers.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "projectfile/PngString.h"

namespace ORV {
namespace {

void PutName(GUI_EX::ByteWriter& out, std::string_view name) {
  name = name.substr(0, std::min<std::size_t>(name.size(), 255));
  out.Put8(static_cast<std::uint8_t>(name.size()));
  out.PutRaw(name);
}

void PutPngBytes(GUI_EX::ByteWriter& out, const std::string& png) {
  out.Put32(static_cast<std::uint32_t>(png.size()));
  out.PutRaw(png);
}

void PutPng(GUI_EX::ByteWriter& out, const QImage& image) { PutPngBytes(out, ImageToPng(image)); }

void PutSprite(GUI_EX::ByteWriter& out, const SpriteRecord& sprite) {
  PutName(out, sprite.name);
  out.Put16(static_cast<std::uint16_t>(sprite.originX));
  out.Put16(static_cast<std::uint16_t>(sprite.originY));
  // The player drops a sprite whose PNG does not decode, and every later
  // sprite position would shift. One without frames, with an empty first
  // frame or with a strip too large to encode becomes one transparent
  // pixel instead.
  QSize size = sprite.frames.empty() ? QSize() : sprite.frames[0].size();
  std::size_t count = sprite.frames.size();
  std::string png = size.isEmpty() ? std::string() : ImageToPng(PackFramesToStrip(sprite.frames));
  if (png.empty()) {
    size = QSize(1, 1);
    count = 1;
    png = ImageToPng(TransparentImage(1, 1));
  }
  out.Put16(static_cast<std::uint16_t>(size.width()));
  out.Put16(static_cast<std::uint16_t>(size.height()));
  out.Put16(static_cast<std::uint16_t>(count));
  PutPngBytes(out, png);
}

void PutObject(GUI_EX::ByteWriter& out, const ProjectModel& model, const ObjectRecord& object) {
  PutName(out, object.name);
  out.Put16(static_cast<std::uint16_t>(model.SpriteIdToIndex(object.spriteId)));  // -1: 0xFFFF
  out.Put16(object.frame);
  const auto blob = ReadObjectBlob(object.blob);
  out.Put8(blob && blob->collision != 0 ? blob->shape : 0);
  out.Put16(object.depth);
  out.Put8(object.visible);
}

void PutLayer(GUI_EX::ByteWriter& out, const ProjectModel& model, const LayerRecord& layer) {
  PutName(out, layer.name);
  out.Put16(static_cast<std::uint16_t>(layer.id));
  const MapBlob map = ReadMapBlob(layer.mapBlob).value_or(MapBlob{});
  std::vector<std::pair<const MapInstance*, int>> kept;
  for (const auto& inst : map.instances)
    if (const int pos = model.ObjectIdToIndex(inst.objectId); pos != -1) kept.emplace_back(&inst, pos);
  out.Put32(static_cast<std::uint32_t>(kept.size()));
  for (const auto& [inst, pos] : kept) {
    out.Put16(inst->id);
    out.Put16(static_cast<std::uint16_t>(pos));
    out.Put16(static_cast<std::uint16_t>(inst->x));
    out.Put16(static_cast<std::uint16_t>(inst->y));
  }
  out.Put8(map.Red());
  out.Put8(map.Green());
  out.Put8(map.Blue());
}

}  // namespace

int GameDataSteps(const ProjectModel& model, const GameImages& images) {
  // The header, the sprite count, the end of the objects, of the layers and
  // of the images; one for each sprite, object, layer and skin.
  return int(5 + model.Sprites().size() + model.Objects().size() + model.Layers().size() +
             images.guiSkins.size());
}

GameDataBuild WriteGameData(const ProjectModel& model, const GameImages& images, Progress& progress) {
  GameDataBuild result;
  if (std::string limits = model.CheckLimits(); !limits.empty()) {
    result.status = GameDataBuild::Status::Refused;
    result.message = std::move(limits);
    return result;
  }
  const auto& sprites = model.Sprites();
  const auto& objects = model.Objects();
  const auto& layers = model.Layers();
  progress.Start("Build...", GameDataSteps(model, images));
  // Each piece of work is followed by one progress step; after Cancel no
  // further piece runs and the bytes are dropped.
  bool going = true;
  auto step = [&](const auto& work) {
    if (going) {
      work();
      going = progress.Step();
    }
  };
  GUI_EX::ByteWriter out;
  step([&] { out.PutRaw(orv::contract::kGameDataHeader); });
  step([&] { out.Put16(static_cast<std::uint16_t>(sprites.size())); });
  for (const auto& sprite : sprites) step([&] { PutSprite(out, sprite); });
  out.Put16(static_cast<std::uint16_t>(objects.size()));
  for (const auto& object : objects) step([&] { PutObject(out, model, object); });
  step([] {});
  out.Put16(static_cast<std::uint16_t>(layers.size()));
  for (const auto& layer : layers) step([&] { PutLayer(out, model, layer); });
  step([] {});
  out.Put16(static_cast<std::uint16_t>(images.guiSkins.size() + 1));
  if (going) PutPng(out, images.particleSheet);
  for (const auto& skin : images.guiSkins) step([&] { PutPng(out, skin); });
  step([] {});
  if (!going) {
    result.status = GameDataBuild::Status::Cancelled;
    return result;
  }
  result.bytes = out.Take();
  return result;
}

}  // namespace ORV
