// The shapes of project file of every kind beside pictures, each sized to
// reach or pass what the open's account admits of its kind and each the
// worst of its kind that fits in a small file; and ordinary projects of
// real sizes, made with the model and saved as Save saves them.
#include <QImage>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <bytestream.h>

#include "CraftedFiles.h"
#include "HostileStages.h"
#include "model/ImageHelpers.h"
#include "model/ProjectModel.h"
#include "projectfile/ProjectContainer.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectLimits.h"
#include "projectfile/RawImageString.h"
#include "savedformats/GameSettings.h"
#include "savedformats/MapBlob.h"
#include "savedformats/ObjectBlob.h"
#include "savedformats/StaticVariables.h"

namespace BENCH {
namespace shapes {
namespace {

using namespace ORV;
using ORV::testing::CraftedContainer;
using ORV::testing::CraftedProject;
using ORV::testing::CraftedRecord;
using ORV::testing::FileWithRepeats;
using ORV::testing::InTurn;
using ORV::testing::ProjectFile;
using ORV::testing::RandomBytes;
using ORV::testing::Repeats;
using ORV::testing::RepeatsFile;
using ORV::testing::StreamedProjectFile;
using ORV::testing::ZeroPicture;

constexpr std::size_t kMebibyte = std::size_t{1} << 20;
constexpr std::size_t kMostRecords = 65535;

void Write(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string Packed(std::string_view s) {
  GUI_EX::ByteWriter w;
  w.PutPackedString(s);
  return w.Take();
}
std::string PackedLength(std::size_t n) {
  GUI_EX::ByteWriter w;
  w.PutPackedLength(n);
  return w.Take();
}

// A part of a long string: its bytes, repeated.
struct Part {
  std::string bytes;
  std::size_t count = 1;
};

std::size_t Length(const std::vector<Part>& parts) {
  std::size_t length = 0;
  for (const Part& part : parts) length += part.bytes.size() * part.count;
  return length;
}

// The file of the container whose string `marker` is the parts in turn: a
// string of tens of MiB in a file of a few KB.
std::string WithLongString(const std::string& container, std::string_view marker,
                           const std::vector<Part>& parts) {
  const std::string packed = Packed(marker);
  const std::size_t at = container.find(packed);
  RepeatsFile file;
  file.Add(container.substr(0, at) + PackedLength(Length(parts)));
  for (const Part& part : parts) file.Add(part.bytes, part.count);
  file.Add(container.substr(at + packed.size()));
  return file.Finish();
}

// The unit as many times as fit in `bytes`.
std::string Repeat(std::string_view unit, std::size_t bytes = kMebibyte) {
  std::string block;
  while (block.size() + unit.size() <= bytes) block += unit;
  return block;
}

// n units: as many mebibyte blocks of whole units as they fill, then the
// rest.
std::vector<Part> Units(std::string_view unit, std::size_t n) {
  const std::string block = Repeat(unit);
  const std::size_t perBlock = block.size() / unit.size();
  return {{block, n / perBlock}, {Repeat(unit, n % perBlock * unit.size())}};
}

// The static variable the statements count in: declared, so that the
// game's script compiles whole.
std::string Counter() { return WriteStaticVariables({{"a", "0"}}); }

// Script statements, many to a byte: what costs the compiler most.
std::string Statements(std::size_t bytes) {
  std::string text;
  while (text.size() + 7 <= bytes) text += "a=a+1;\n";
  return text;
}

// A file whose string "long" is `mebibytes` of zeros.
std::string Zeros(const CraftedProject& p, std::size_t mebibytes) {
  return FileWithRepeats(CraftedContainer(p), "long", std::string(kMebibyte, '\0'), mebibytes);
}

// The Game Setting entry whose title is `mebibytes` of double quotes,
// which the main script writes each as two bytes: the entry's own length
// and the title's, both in the file.
std::string QuotedTitle(std::size_t mebibytes) {
  GameSettings rest;
  rest.title.clear();
  const std::string fields = WriteGameSettings(rest).substr(1);  // width, height, max_fps
  return WithLongString(
      CraftedContainer({.others = {"", "", "entry"}}), "entry",
      {{PackedLength(mebibytes * kMebibyte)}, {std::string(kMebibyte, '"'), mebibytes}, {fields}});
}

// The Game Info entry of n line breaks, each a line of its page.
std::string LineBreaks(std::size_t n) {
  return WithLongString(CraftedContainer({.others = {"", "info"}}), "info", Units("\n", n));
}

// Script text as dense as script comes: one statement whose expression
// repeats a unit (or the unit a statement itself), whose nodes cost the
// compiler most a byte. Two sizes of each: the issue's, just under the most
// script text the open's allowance admitted at 32 a byte, 47 MiB and 960
// KiB, kept at that size whatever the charge, so that tables of two trees
// compare alike; and the most the account admits today (MostUnits), the
// densest script that opens.
struct DenseScript {
  const char* name;
  const char* head;
  const char* unit;
  const char* tail;
};
constexpr std::size_t kDenseMebibytes = 47, kDenseRestKiB = 960;
constexpr DenseScript kDenseScripts[] = {
    {"a = a+a+...+a;", "a = a", "+a", ";"},   {"a = a- -a- -a...;", "a = a", "- -a", ";"},
    {"a = a[a][a]...;", "a = a", "[a]", ";"}, {"a = a+1+1...;", "a = a", "+1", ";"},
    {"a=a; a=a; ...", "", "a=a;", ""},        {"a = a.a.a...;", "a = a", ".a", ";"},
};

// The units of the issue's size: 47 MiB of whole units, and 960 KiB.
std::size_t IssueUnits(const DenseScript& d) {
  const std::size_t unit = std::strlen(d.unit);
  return kDenseMebibytes * (kMebibyte / unit) + (kDenseRestKiB << 10) / unit;
}

// The parts of the dense script of n units, between `before` and `after`.
std::vector<Part> DenseParts(const DenseScript& d, std::size_t n, const std::string& before = "",
                             const std::string& after = "") {
  std::vector<Part> parts = {{before + d.head}};
  for (Part& part : Units(d.unit, n)) parts.push_back(std::move(part));
  parts.push_back({d.tail + after});
  return parts;
}

// The dense script of n units as a script of its own, or as an object's
// Create event.
std::string DenseInScript(const DenseScript& d, std::size_t n) {
  return WithLongString(CraftedContainer({.others = {Counter()}, .scripts = {{"s", "dense"}}}), "dense",
                        DenseParts(d, n));
}
std::string DenseInEvent(const DenseScript& d, std::size_t n) {
  ObjectBlob blob;
  blob.events[kEventCreate] = "dense";
  const std::string bytes = WriteObjectBlob(blob), packed = Packed("dense");
  const std::size_t at = bytes.find(packed);
  const std::size_t text = Length(DenseParts(d, n));
  return WithLongString(
      CraftedContainer({.others = {Counter()}, .events = {{"o", "blob"}}}), "blob",
      DenseParts(d, n, bytes.substr(0, at) + PackedLength(text), bytes.substr(at + packed.size())));
}

// What the account has room for beside all that the file is charged,
// asked of the account itself: the file written at path and opened, the
// project it opened to charged as Save charges it (which is what the open
// charged), and the most that account takes on top found bit by bit. A
// file that does not open, or a project Save would not write, ends the
// writing process, so that its shape's row says that it was not written.
std::size_t Room(const std::string& path, const std::string& file) {
  Write(path, file);
  ProjectModel model;
  NoProgress none;
  StderrMessages messages;
  std::vector<ContainerPiece> pieces;
  DecodeBudget charged;
  if (OpenProject(path, model, none, messages) != OpenResult::Ok ||
      WriteProjectContainer(model, none, pieces, nullptr, charged) != ContainerResult::Ok) {
    std::fprintf(stderr, "the account was not asked: its file of a few units does not open and save\n");
    std::exit(1);
  }
  // Bit by bit from the top: the room never passes the allowance.
  std::size_t room = 0;
  for (std::size_t bit = std::bit_floor(DecodeBudget::kAllowance); bit > 0; bit >>= 1) {
    DecodeBudget more = charged;
    more.Take(room + bit);
    if (more.Fits()) room += bit;
  }
  return room;
}

// The most units of `unitBytes` each, charged `perByte` a byte, of a file
// fileOf(n) that the account admits: the room beside a file of a few
// units (enough that every length in it is stored in its long form, as
// Save stores it), taken up by more units. `path` is where the file will
// be written, which the small one passes through first.
std::size_t MostUnits(const std::function<std::string(std::size_t)>& fileOf, std::size_t unitBytes,
                      std::size_t perByte, const std::string& path) {
  constexpr std::size_t kFew = 1024;
  return kFew + Room(path, fileOf(kFew)) / (unitBytes * perByte);
}

// The most the allowance itself admits of a kind at perByte a byte, in
// MiB: what the most that opens comes to, less the little the rest of its
// file is charged.
std::string AllowanceMebibytes(std::size_t perByte) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", double(DecodeBudget::kAllowance / perByte) / kMebibyte);
  return text;
}

// An item of a kind that a name is tried on: the records it goes among
// (the kinds that store one string beside the name), or the letter a
// picture's record is named by (an image, a sprite).
struct NamedKind {
  const char* item;
  std::vector<CraftedRecord> CraftedProject::*records;
  char letter = 0;
};
constexpr NamedKind kImageNamed{"an image", nullptr, 'i'}, kSpriteNamed{"a sprite", nullptr, 's'},
    kScriptNamed{"a script", &CraftedProject::scripts}, kObjectNamed{"an object", &CraftedProject::events};
constexpr NamedKind kNamedKinds[] = {
    kImageNamed,
    kSpriteNamed,
    {"an animation", &CraftedProject::animations},
    {"a particle", &CraftedProject::particles},
    {"a font", &CraftedProject::fonts},
    {"a sound", &CraftedProject::sounds},
    kScriptNamed,
    kObjectNamed,
    {"a layer", &CraftedProject::maps},
};

// A project of one item of the kind, its name the parts: its window's
// title, its row, what Run's writer makes of it. An image and a sprite
// hold a small blank picture.
std::string NamedItem(const NamedKind& kind, const std::vector<Part>& name) {
  CraftedProject p{.others = {Counter()}, .nameBytes = 8};
  const std::string marker = kind.records ? "longname" : std::string(p.nameBytes, kind.letter);
  if (kind.records)
    p.*kind.records = {{marker, ""}};
  else if (kind.letter == kImageNamed.letter)
    p.images = {ZeroPicture(64, 64)};
  else
    p.sprites = {{ZeroPicture(32, 32)}};
  return WithLongString(CraftedContainer(p), marker, name);
}

// A picture string of a blank w x h picture, or a red one.
std::string Line(int w, int h, bool red) {
  QImage picture = TransparentImage(w, h);
  if (red) picture.fill(Qt::red);
  return ImageToRawString(picture);
}

// A picture string of exactly `bytes`: the picture's stream and zeros
// after it.
std::string Padded(std::string picture, std::size_t bytes) {
  picture.resize(bytes, '\0');
  return picture;
}

// A picture string of a 512 x 512 blank picture in stored blocks: 1 MiB
// that deflates again to next to nothing.
std::string StoredBlank() {
  testing::Deflater d(Z_NO_COMPRESSION);
  const char header[4] = {0, 2, 0, 2};
  d.Feed({header, 4});
  d.Feed(std::string(std::size_t{512} * 512 * 4, '\0'));
  d.Feed({}, Z_FINISH);
  return std::move(d.out);
}

// Two frames of one string of `bytes`: a blank 8192 x 8192 picture's
// stream and zeros after it, the second differing in its last byte.
std::string TwoLongFrames(std::size_t bytes) {
  const std::string container = CraftedContainer(
      {.sprites = std::vector<std::vector<std::string>>{{std::string("f1"), std::string("f2")}}});
  const std::string packed = Packed("f1") + Packed("f2");
  const std::size_t at = container.find(packed);
  const std::string picture = ZeroPicture(8192, 8192);
  const std::size_t zeros = bytes - picture.size() - 1;
  RepeatsFile file;
  for (int frame = 0; frame < 2; ++frame) {
    file.Add((frame == 0 ? container.substr(0, at) : std::string()) + PackedLength(bytes) + picture);
    file.Add(std::string(kMebibyte, '\0'), zeros / kMebibyte);
    std::string last(zeros % kMebibyte + 1, '\0');
    last.back() = char(frame);
    file.Add(last);
  }
  file.Add(container.substr(at + packed.size()));
  return file.Finish();
}

// A file that ends soon after a string that claims `claim` bytes.
std::string ClaimingFile(const CraftedProject& p, std::string_view marker, std::size_t claim) {
  const std::string container = CraftedContainer(p), packed = Packed(marker);
  RepeatsFile file;
  file.Add(container.substr(0, container.find(packed)) + PackedLength(claim) + std::string(1024, 'a'));
  return file.Finish();
}

// The map of a layer: n instances of the object ids given in turn, spread
// over a map of 32,000 x 32,000.
std::string MapOf(std::size_t n, const std::vector<std::uint16_t>& objects) {
  MapBlob map;
  map.instances.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    MapInstance& m = map.instances[i];
    m.id = std::uint16_t(i);
    m.objectId = objects[i % objects.size()];
    m.x = std::int16_t(i * 37 % 32000);
    m.y = std::int16_t(i * 101 % 32000);
  }
  map.nextInstanceId = int(n & 0xFFFF);
  map.view.width = 32000;
  map.view.height = 32000;
  return WriteMapBlob(map);
}

// Records of one kind named by prefix and number, each holding data.
std::vector<CraftedRecord> Numbered(const char* prefix, std::size_t n, const std::string& data) {
  std::vector<CraftedRecord> records;
  for (std::size_t i = 0; i < n; ++i) records.push_back({prefix + std::to_string(i), data});
  return records;
}

// Pictures of 4096 x 4096 and 4096 x 4095 in turn, blank: as many as the
// allowance holds, `padded` of them with a mebibyte after their stream.
std::vector<std::string> PaddedBlanks(int padded) {
  const int n = int(DecodeBudget::kAllowance / PictureBytes(4096, 4096));
  std::vector<std::string> pictures;
  const std::string a = ZeroPicture(4096, 4096), b = ZeroPicture(4096, 4095);
  for (int i = 0; i < n; ++i)
    pictures.push_back((i % 2 ? b : a) + (i < padded ? RandomBytes(kMebibyte, unsigned(i)) : std::string()));
  return pictures;
}

// ---- Ordinary projects.

template <ResourceKind K>
RecordOf<K>& Append(ProjectModel& m, const std::string& name) {
  auto& record = m.At<K>(m.NewItem(K, m.Count(K) - 1));
  record.name = name;
  return record;
}

// The game's static variables an ordinary project's scripts count in.
constexpr int kOrdinaryVariables = 40;
std::string OrdinaryVariables() {
  std::vector<ScriptVariable> vars = {{"i", "0"}};
  for (int k = 0; k < kOrdinaryVariables; ++k) vars.push_back({"v" + std::to_string(k), "0"});
  return WriteStaticVariables(vars);
}

// A script of about `bytes` as a person writes one: branches, loops and
// calls over the static variables, numbered so that no two are alike.
std::string OrdinaryScript(int n, std::size_t bytes) {
  std::string text;
  for (int line = 0; text.size() < bytes; ++line) {
    const std::string v = "v" + std::to_string(line % kOrdinaryVariables);
    switch (line % 4) {
      case 0:
        text += v + " = " + v + " + " + std::to_string(n * 1000 + line) + ";\n";
        break;
      case 1:
        text += "if (" + v + " > " + std::to_string(line * 3) + ") { " + v + " = 0; }\n";
        break;
      case 2:
        text += "for (i = 0; i < 4; i = i + 1) { " + v + " = " + v + " * 2 % 1000; }\n";
        break;
      default:
        text += "draw_text(8, " + std::to_string(line % 480) + ", \"line \" + " + v + ");\n";
    }
  }
  return text;
}

// Sprites of one small frame each, and an object of each.
void SmallSprites(ProjectModel& m, int n) {
  for (int i = 0; i < n; ++i) {
    QImage frame = TransparentImage(16, 16);
    frame.fill(QColor::fromHsv(i * 37 % 360, 200, 220));
    Append<ResourceKind::Sprite>(m, "sprite" + std::to_string(i)).frames = {frame};
    auto& object = Append<ResourceKind::Object>(m, "thing" + std::to_string(i));
    object.spriteId = m.SpriteIndexToId(i);
    object.blob = WriteObjectBlob({});
  }
}

void SaveModel(const std::string& path, const ProjectModel& m) {
  NoProgress none;
  StderrMessages messages;
  if (SaveProject(path, m, none, messages) != SaveResult::Ok) std::fprintf(stderr, "not saved\n");
}

}  // namespace
}  // namespace shapes

using namespace shapes;

std::vector<ProjectShape> KindShapes() {
  const auto file = [](std::function<std::string()> make) {
    return [make = std::move(make)](const std::string& path) { Write(path, make()); };
  };
  std::vector<ProjectShape> shapes = {
      // Script text: every byte becomes the game's main script.
      {"scripts, one script of 60 MiB of statements", file([] {
         const std::string lines = Statements(kMebibyte);
         return FileWithRepeats(CraftedContainer({.others = {Counter()}, .scripts = {{"s", "long"}}}), "long",
                                lines, 60);
       })},
      {"scripts, 65,535 scripts of 900 bytes", file([] {
         return StreamedProjectFile(
             {.others = {Counter()}, .scripts = Numbered("s", kMostRecords, Statements(900))});
       })},
      {"scripts, 65,535 objects with 900 bytes of event scripts", file([] {
         ObjectBlob blob;
         blob.events.assign(kObjectEventCount, Statements(225));
         return StreamedProjectFile(
             {.others = {Counter()}, .events = Numbered("o", kMostRecords, WriteObjectBlob(blob))});
       })},
      {"scripts, 60 static variables of 1 MiB string values", file([] {
         std::vector<ScriptVariable> vars;
         std::string value(kMebibyte, 'x');
         value.front() = value.back() = '"';
         for (int i = 0; i < 60; ++i) vars.push_back({"v" + std::to_string(i), value});
         return ProjectFile(CraftedContainer({.others = {WriteStaticVariables(vars)}}));
       })},
      {"scripts, a game title of 60 MiB of double quotes", file([] { return QuotedTitle(60); })},
      {"scripts, a game title of 400 MiB of double quotes", file([] { return QuotedTitle(400); })},
      // The Game Info page: a text of line breaks, each a line of the page.
      {"scripts, a Game Info of 127 MiB of line breaks", file([] { return LineBreaks(127 * kMebibyte); })},
      {"scripts, a Game Info of " + AllowanceMebibytes(kInfoCost.perByte) +
           " of line breaks, the most that opens",
       [](const std::string& path) {
         Write(path, LineBreaks(MostUnits(LineBreaks, 1, kInfoCost.perByte, path)));
       }},
      // Names.
      {"names, 65,535 records of each of the nine kinds with 2 KiB names",
       file([] { return StreamedProjectFile({.nameBytes = 2048, .emptyEach = kMostRecords}); })},
      {"names, 65,535 objects with 4 KiB names",
       file([] { return StreamedProjectFile({.objects = int(kMostRecords), .nameBytes = 4096}); })},
      // Records.
      {"records, 65,535 of each of the nine kinds with one-letter names",
       file([] { return StreamedProjectFile({.emptyEach = kMostRecords}); })},
      // Map instances.
      {"maps, a layer of 1 M instances naming no object, among 65,535 objects", file([] {
         return StreamedProjectFile(
             {.objects = int(kMostRecords), .maps = {{"l", MapOf(1000000, {std::uint16_t(kMostRecords)})}}});
       })},
      {"maps, 65,535 layers of 2,000 instances",
       file([] { return StreamedProjectFile({.layersOfMap = kMostRecords, .layerMap = MapOf(2000, {0})}); })},
      {"maps, a layer of 16 M instances", file([] {
         return StreamedProjectFile({.maps = {{"l", MapOf(std::size_t{1} << 24, {0})}}});
       })},
      // Item data: stored as it is, carried by Save and the item windows.
      {"item data, a settings page of 300 MiB", file([] {
         return Zeros({.others = {"", "long"}}, 300);
       })},
      {"item data, a sound's data of 160 MiB", file([] {
         return Zeros({.sounds = {{"snd", "long"}}}, 160);
       })},
      {"item data, a font's settings of 300 MiB", file([] {
         return Zeros({.fonts = {{"font", "long"}}}, 300);
       })},
      // Repeats: strings that deflate to nothing and repeat.
      {"repeats, a sprite of 10,000 frames of one 1 MiB string", file([] {
         return FileWithRepeats(CraftedContainer({.sprites = {std::vector<std::string>(10000, "frame")}}),
                                "frame", StoredBlank(), 10000, Repeats::Strings);
       })},
      {"repeats, two frames of one 1.4 GiB string, the second differing in its last byte",
       file([] { return TwoLongFrames(1400 * kMebibyte); })},
      // Strings that claim more than the file holds.
      {"claims, a script claiming 2 GiB in a file of 1 KiB", file([] {
         return ClaimingFile({.scripts = {{"s", "claim"}}}, "claim", 0x7FFFFFFF);
       })},
      {"claims, a picture claiming 1.9 GiB in a file of 1 KiB",
       file([] { return ClaimingFile({.images = {"claim"}}, "claim", 1900 * kMebibyte); })},
      {"claims, a body claiming 2 GiB", file([] {
         GUI_EX::ByteWriter w;
         w.PutRaw("orv");
         w.Put16(1);
         w.PutPackedLength(0x7FFFFFFF);
         w.PutRaw(ZCompress(CraftedContainer({.images = {ZeroPicture(64, 64)}})));
         return w.Take();
       })},
      // Picture strings with bytes after their stream, near the limit.
      {"padded, blank 4096 x 4096 pictures up to the allowance, three with 1 MiB after their stream",
       file([] { return ProjectFile(CraftedContainer({.images = PaddedBlanks(3)})); })},
  };
  // Each dense script at the issue's size, then at the most that opens.
  for (const DenseScript& d : kDenseScripts) {
    const std::string issue = "dense script, 47.9 MiB of `" + std::string(d.name) + "`",
                      most = "dense script, " + AllowanceMebibytes(kScriptCost.perByte) + " of `" +
                             std::string(d.name) + "`";
    const auto atMost = [&d](std::string (*in)(const DenseScript&, std::size_t)) {
      return [&d, in](const std::string& path) {
        const auto fileOf = [&d, in](std::size_t n) { return in(d, n); };
        Write(path, in(d, MostUnits(fileOf, std::strlen(d.unit), kScriptCost.perByte, path)));
      };
    };
    shapes.push_back({issue + " in a script", file([&d] { return DenseInScript(d, IssueUnits(d)); })});
    shapes.push_back({most + " in a script, the most that opens", atMost(DenseInScript)});
    shapes.push_back(
        {issue + " in an object's event", file([&d] { return DenseInEvent(d, IssueUnits(d)); })});
    shapes.push_back({most + " in an object's event, the most that opens", atMost(DenseInEvent)});
  }
  // Long names: each kind's window shows its item's name, which may be of
  // any length and still leave the window settled within a second.
  for (const std::size_t mebibytes : {4, 17})
    for (const NamedKind& kind : kNamedKinds)
      shapes.push_back({"long names, " + std::string(kind.item) + " named by " + std::to_string(mebibytes) +
                            " MiB of letters",
                        file([&kind, mebibytes] {
                          return NamedItem(kind, {{Repeat("name"), mebibytes}});
                        }),
                        false, 1});
  // Names that are script: Run writes each object's name into the game's
  // script as a variable's (`var g_NAME = 0;`) and each script's as its
  // function's (`NAME()`), where these names make a statement as dense as
  // script comes.
  const auto dearName = [](const char* last) {
    return std::vector<Part>{{"a="}, {Repeat("a+"), 95}, {last}};
  };
  shapes.push_back({"names that are script, an object named `a=a+a+...+a`, 95 MiB",
                    file([dearName] { return NamedItem(kObjectNamed, dearName("a")); }), false, 1});
  shapes.push_back({"names that are script, a script named `a=a+a+...+a;f`, 95 MiB",
                    file([dearName] { return NamedItem(kScriptNamed, dearName("a;f")); }), false, 1});
  shapes.insert(
      shapes.end(),
      {
          // Frames that the player lays out again in a texture of twice
          // their pixels, and frames whose strip is one row of the most a
          // strip holds.
          {"frames, a sprite of 8,193 frames of 1 x 4096", file([] {
             return ProjectFile(
                 CraftedContainer({.sprites = {InTurn(8193, Line(1, 4096, false), Line(1, 4096, true))}}));
           })},
          {"frames, a sprite of 16,384 frames of 4096 x 1", file([] {
             return ProjectFile(
                 CraftedContainer({.sprites = {InTurn(16384, Line(4096, 1, false), Line(4096, 1, true))}}));
           })},
          // Pictures that open as blanks of their claim, which Save
          // encodes again: streams of a mebibyte of zeros, each string long
          // enough to inflate to its claim.
          {"short streams, two images claiming 11,584 x 11,584 whose streams end early", file([] {
             constexpr std::size_t kClaimable = 512 << 10;
             return ProjectFile(CraftedContainer(
                 {.images = {Padded(ZeroPicture(11584, 11584, kMebibyte), kClaimable),
                             Padded(ZeroPicture(11584, 11584, kMebibyte + 4), kClaimable)}}));
           })},
          // The open's block of strings filled exactly, then an empty
          // string after it.
          {"block memory, a picture string of exactly 2 MiB, then an empty image", file([] {
             return ProjectFile(
                 CraftedContainer({.images = {Padded(ZeroPicture(64, 64), 2 * kMebibyte), ""}}));
           })},
          {"block memory, a picture string of exactly 2 MiB, then a sprite's empty first frame", file([] {
             return ProjectFile(CraftedContainer(
                 {.images = {Padded(ZeroPicture(64, 64), 2 * kMebibyte)}, .sprites = {{""}}}));
           })},
      });
  return shapes;
}

std::vector<ProjectShape> RealSizedShapes() {
  std::vector<ProjectShape> shapes = {
      {"real, 400 scripts and 200 objects' events, 5 MiB of script in all",
       [](const std::string& path) {
         ProjectModel m;
         m.OtherEntry(kOtherStatic) = OrdinaryVariables();
         for (int i = 0; i < 400; ++i)
           Append<ResourceKind::Script>(m, "script" + std::to_string(i)).text = OrdinaryScript(i, 10000);
         SmallSprites(m, 200);
         for (int i = 0; i < 200; ++i) {
           ObjectBlob blob;
           blob.events = {OrdinaryScript(1000 + i, 1000), OrdinaryScript(2000 + i, 2500), "", ""};
           m.At<ResourceKind::Object>(i).blob = WriteObjectBlob(blob);
         }
         SaveModel(path, m);
       }},
      {"real, a layer of 1 M instances of 100 objects",
       [](const std::string& path) {
         ProjectModel m;
         SmallSprites(m, 100);
         std::vector<std::uint16_t> ids;
         for (const ObjectRecord& o : m.Objects()) ids.push_back(std::uint16_t(o.id));
         Append<ResourceKind::Layer>(m, "level").mapBlob = MapOf(1000000, ids);
         SaveModel(path, m);
       }},
      {"real, 65,535 objects of ordinary names",
       [](const std::string& path) {
         ProjectModel m;
         for (std::size_t i = 0; i < kMostRecords; ++i) {
           char name[32];
           std::snprintf(name, sizeof name, "enemy_%05zu", i);
           Append<ResourceKind::Object>(m, name).blob = WriteObjectBlob({});
         }
         SaveModel(path, m);
       }},
  };
  for (ProjectShape& s : shapes) s.ordinary = true;
  return shapes;
}

}  // namespace BENCH
