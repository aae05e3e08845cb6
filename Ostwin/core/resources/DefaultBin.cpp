/*
 * Packs the default images into default.bin, reads them back and checks the images a game will
 * carry. WriteDefaultBin deflates a body of entries and puts it behind a four-byte header.
 * ReadDefaultBin checks that header, inflates the body under a size cap and hands it to
 * ReadDefaultEntries, which appends GUI skins and replaces the particle sheet. ValidateGameImages
 * then takes a DefaultImages, however it was filled, and swaps each missing or wrongly sized image
 * for the built-in one, recording its name.
 */
#include "resources/DefaultBin.h"

#include "resources/BuiltinImages.h"
#include "bytestream.h"
#include "projectfile/FileBytes.h"
#include "projectfile/PngString.h"
#include "projectfile/ZCodec.h"

namespace ORV {
namespace {

// The third header byte may be anything but 0; ours is 'r'.
constexpr char kHeader[4] = {'p', 'a', 'r', 1};
// Nine small images; a body that inflates beyond this is damaged.
constexpr std::size_t kBodyInflateCap = std::size_t{64} << 20;

}  // namespace

std::string WriteDefaultBin(const std::vector<DefaultBinEntry>& entries) {
  GUI_EX::ByteWriter body;
  body.Put16(static_cast<std::uint16_t>(entries.size()));
  for (const auto& e : entries) {
    body.PutPackedString(e.name);
    body.Put8(e.kind);
    body.PutPackedString(e.png);
  }
  GUI_EX::ByteWriter file;
  file.PutRaw(std::string_view(kHeader, sizeof kHeader));
  // The deflated body goes in as one PackedString so the reader can take it whole before
  // inflating.
  file.PutPackedString(ZCompress(body.Bytes()));
  return file.Take();
}

std::vector<DefaultBinEntry> BuiltinDefaultBinEntries() {
  std::vector<DefaultBinEntry> entries{
      {kParticleSheetName, kDefaultBinDefaultImage, ImageToPng(BuiltinParticleSheet())}};
  for (std::size_t i = 0; i < std::size(kSkinImages); ++i)
    entries.push_back({kSkinImages[i].name, kDefaultBinGuiSkin, ImageToPng(BuiltinGuiSkin(int(i)))});
  return entries;
}

bool ReadDefaultEntries(std::string_view body, DefaultImages& images) {
  GUI_EX::ByteReader in(body);
  const int count = in.Get16();  // 0 when the body is too short
  for (int i = 0; in.Ok() && i < count; ++i) {
    std::string name = in.GetPackedString();
    const std::uint8_t kind = in.Get8();
    const std::string png = in.GetPackedString();
    // Checked once, after all three reads: an entry cut anywhere is dropped whole and ends the
    // loop.
    if (!in.Ok()) break;
    if (kind == kDefaultBinGuiSkin)
      images.guiImages.push_back({PngToImage(png), {}, std::move(name), 0});
    else if (kind == kDefaultBinDefaultImage)
      images.defaultImage = PngToImage(png);
  }
  return true;
}

bool ReadDefaultBin(std::string_view file, DefaultImages& images) {
  if (file.size() < 4 || file[0] != 'p' || file[1] != 'a' || file[2] == 0 || file[3] != 1) return false;
  GUI_EX::ByteReader in(file.substr(4));
  const std::string packed = in.GetPackedString();
  // A body that fails to inflate, or would exceed the cap, becomes empty. It then reads as zero
  // entries, and the file still counts as accepted.
  ReadDefaultEntries(ZInflate(packed, kBodyInflateCap).value_or(std::string{}), images);
  return true;
}

bool LoadDefaultBin(const std::filesystem::path& folder, DefaultImages& images) {
  const auto bytes = ReadFileBytes(folder / "default.bin");
  return bytes && ReadDefaultBin(*bytes, images);
}

GameImages ValidateGameImages(const DefaultImages& images) {
  GameImages game;
  const QImage& sheet = images.defaultImage;
  if (sheet.width() == kParticleSheetSize && sheet.height() == kParticleSheetSize) {
    game.particleSheet = sheet;
  } else {
    game.particleSheet = BuiltinParticleSheet();
    game.replaced.push_back(kParticleSheetName);
  }
  for (std::size_t i = 0; i < std::size(kSkinImages); ++i) {
    const auto& slot = kSkinImages[i];
    // Entries past the eighth are ignored, and with fewer than eight the missing slots take the
    // built-in skin. An empty DefaultImages thus gives nine replacements: the sheet and all eight
    // skins.
    const QImage* given = i < images.guiImages.size() ? &images.guiImages[i].picture : nullptr;
    if (given && given->width() == slot.width && given->height() == slot.Height()) {
      game.guiSkins.push_back(*given);
    } else {
      game.guiSkins.push_back(BuiltinGuiSkin(int(i)));
      game.replaced.push_back(slot.name);
    }
  }
  return game;
}

}  // namespace ORV
