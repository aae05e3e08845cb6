#pragma once
// The records of the project's resource lists. Byte strings (names, blobs,
// editor settings) are std::string holding raw bytes. Every image is a
// QImage in straight (non-premultiplied) Format_RGBA8888, or a null image;
// premultiplied formats would lose the colour of transparent pixels.
// A record's id is handed out by the project model and never changed by
// anyone else.
#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ORV {

struct ImageRecord {
  QImage picture;
  std::string settings;  // the painter's serialised settings, or empty
  std::string name;
  int id = 0;
};

// All frames have the size of frame 0 (the loader fits strays to it); a
// sprite may have no frames at all.
struct SpriteRecord {
  std::vector<QImage> frames;
  std::string name;
  int originX = 0;  // stored in 16 bits: -32768..32767
  int originY = 0;
  int id = 0;
};

// Animations, particles and sounds: whatever their window hands back.
struct DataRecord {
  std::string data;
  std::string name;
  int id = 0;
};
using AnimationRecord = DataRecord;
using ParticleRecord = DataRecord;
using SoundRecord = DataRecord;

struct FontRecord {
  std::string name;
  std::string settings;  // the font editor's serialised settings
  QImage glyphSheet;     // never stored in the project file
  int id = 0;
};

struct ScriptRecord {
  std::string text;  // the body of the script function
  std::string name;
  int id = 0;
};

struct ObjectRecord {
  std::string blob;  // an ObjectBlob
  std::string name;
  int spriteId = -1;  // -1: no sprite
  std::uint16_t depth = 0;
  std::uint8_t visible = 1;
  std::uint16_t frame = 0;
  int id = 0;
};

struct LayerRecord {
  std::string mapBlob;  // a MapBlob, empty for a new layer
  std::string name;
  QImage thumbnail;  // null until the layer is first stored from its editor
  int id = 0;
};

// The ten settings entries of the Other kind, each one serialised string.
enum OtherEntry : int {
  kOtherColors = 0,  // never stored in the project file
  kOtherStatic = 1,
  kOtherGameInfo = 2,
  kOtherGameSetting = 3,
  kOtherVersion = 4,
  kOtherStatistics = 5,
  kOtherLanguage = 6,
  kOtherGuiCreator = 7,
  kOtherGuiTheme = 8,
  kOtherPlugIn = 9,
};
inline constexpr int kOtherEntryCount = 10;
using OtherEntries = std::array<std::string, kOtherEntryCount>;

extern const std::array<const char*, kOtherEntryCount> OtherEntryNames;  // "Colors" ... "Plug-In"

struct ScriptVariable {
  std::string name;
  std::string value;
};

}  // namespace ORV
