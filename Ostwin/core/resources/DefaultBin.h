#pragma once
// "default.bin": the default particle sheet and the GUI skin images that
// every game's data file carries. The bytes 'p', 'a', any byte but 0, 1,
// then one PackedString holding the zlib stream of the body: a 16-bit entry
// count, then per entry its name (PackedString), its kind (8-bit) and its
// picture (PackedString of PNG bytes).
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"

namespace ORV {

enum DefaultBinKind : std::uint8_t {
  kDefaultBinGuiSkin = 0,       // appended to the GUI image list
  kDefaultBinDefaultImage = 1,  // the particle sheet; a later one wins
};

struct DefaultBinEntry {
  std::string name;
  std::uint8_t kind = kDefaultBinGuiSkin;
  std::string png;
};

// The editor's default images: the GUI image list (kind-0 entries in file
// order; a GUI theme page may replace pictures in place) and the particle
// sheet. Filled once at start; null or short when the file was bad.
struct DefaultImages {
  std::vector<ImageRecord> guiImages;
  QImage defaultImage;
};

std::string WriteDefaultBin(const std::vector<DefaultBinEntry>& entries);
// The built-in images as entries: the particle sheet, then the eight skins
// in the player's order.
std::vector<DefaultBinEntry> BuiltinDefaultBinEntries();

// False when the first four bytes do not match. Otherwise the body is read
// into `images` (entries are appended; what a damaged body held before the
// damage is kept) and the result is true.
bool ReadDefaultBin(std::string_view file, DefaultImages& images);
// Reads the decompressed body; always true. Pictures that are no PNG give
// null images; kinds other than 0 and 1 are skipped.
bool ReadDefaultEntries(std::string_view body, DefaultImages& images);
// Reads folder/"default.bin"; false when it cannot be opened or its header
// does not match (the shell then shows "Cannot import defauld.bin file").
bool LoadDefaultBin(const std::filesystem::path& folder, DefaultImages& images);

// The nine images a game carries, as the player cuts them: the particle
// sheet (128 x 128) and exactly eight skins of the player's sizes. Any image
// that is missing or of another size is replaced by the built-in one;
// `replaced` names each replacement so the shell can tell the user.
struct GameImages {
  QImage particleSheet;
  std::vector<QImage> guiSkins;
  std::vector<std::string> replaced;
};
GameImages ValidateGameImages(const DefaultImages& images);

}  // namespace ORV
