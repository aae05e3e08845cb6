// The editor's resource files: "class.bin" and "default.bin" round trips,
// their damaged forms, the fall-back to the built-in images, the files the
// build ships, and the manifest against the player's registration list.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "resources/BuiltinImages.h"
#include "bytestream.h"
#include "resources/ClassBin.h"
#include "resources/DefaultBin.h"
#include "projectfile/FileBytes.h"
#include "model/ImageHelpers.h"
#include "playerhost.h"
#include "projectfile/PngString.h"
#include "resources/ScriptApi.h"
#include "projectfile/ZCodec.h"

namespace ORV {
namespace {

// Reads the /proc/self/exe link, which exists on Linux only. The shipped-file tests look for the
// resource files in this test binary's own folder.
std::filesystem::path ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// ---- class.bin ----------------------------------------------------------

TEST(ResourceFilesClassBin, ManifestRoundTripsThroughTheFile) {
  const ScriptApiCatalogue catalogue = ManifestCatalogue();
  // Compares through the defaulted operator== of the catalogue types, so names, argument lists and
  // all orders must match.
  EXPECT_EQ(ReadClassBin(WriteClassBin(catalogue)), catalogue);
}

TEST(ResourceFilesClassBin, ReadsOneGroupWithItsArgumentsInOrder) {
  // Builds a file by hand in the documented layout: one group "sprite" holding one function "draw"
  // with three arguments.
  GUI_EX::ByteWriter w;
  w.Put32(1);
  w.PutPackedString("sprite");
  w.Put32(1);
  w.PutPackedString("draw");
  w.Put8(3);
  for (const char* a : {"id", "x", "y"}) w.PutPackedString(a);
  const ScriptApiCatalogue expected{{"sprite", {{"draw", {"id", "x", "y"}}}}};
  EXPECT_EQ(ReadClassBin(w.Bytes()), expected);
}

TEST(ResourceFilesClassBin, DamagedFilesKeepWhatWasReadWhole) {
  const ScriptApiCatalogue two{{"g", {{"first", {"a"}}, {"second", {"b", "c"}}}}};
  const std::string bytes = WriteClassBin(two);
  // Cut inside the second function's last argument: the first stays whole,
  // the second keeps the arguments read completely.
  const ScriptApiCatalogue cut = ReadClassBin(std::string_view(bytes).substr(0, bytes.size() - 1));
  ASSERT_EQ(cut.size(), 1u);
  ASSERT_EQ(cut[0].functions.size(), 2u);
  EXPECT_EQ(cut[0].functions[0], two[0].functions[0]);
  EXPECT_EQ(cut[0].functions[1].arguments, std::vector<std::string>{"b"});
  // Every prefix reads without fault and never invents names.
  for (std::size_t n = 0; n <= bytes.size(); ++n) {
    const ScriptApiCatalogue part = ReadClassBin(std::string_view(bytes).substr(0, n));
    ASSERT_LE(part.size(), 1u);
    for (std::size_t f = 0; !part.empty() && f < part[0].functions.size(); ++f) {
      EXPECT_EQ(part[0].functions[f].name, two[0].functions[f].name);
    }
  }
  GUI_EX::ByteWriter negative;
  // Written unsigned but read as signed, so the count is -1 and the group loop never runs.
  negative.Put32(0xFFFFFFFFu);
  EXPECT_TRUE(ReadClassBin(negative.Bytes()).empty());
  EXPECT_TRUE(ReadClassBin("").empty());
}

TEST(ResourceFilesClassBin, LoadsOnlyIntoAnEmptyCatalogue) {
  // A folder of this run's own: other runs of the suite may be going on beside it.
  const QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::filesystem::path folder = std::filesystem::path(tmp.path().toStdString()) / "orv_h7_classbin";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(WriteFileChecked(folder / "class.bin", WriteClassBin({{"a", {{"f", {}}}}})));
  ScriptApiCatalogue kept{{"kept", {}}};
  // The catalogue already holds a group, so the file is not read and the group stays as it was.
  LoadClassBin(folder, kept);
  EXPECT_EQ(kept, (ScriptApiCatalogue{{"kept", {}}}));
  ScriptApiCatalogue empty;
  LoadClassBin(folder, empty);
  EXPECT_EQ(empty, (ScriptApiCatalogue{{"a", {{"f", {}}}}}));
  ScriptApiCatalogue missing;
  // A folder with no class.bin leaves the catalogue empty.
  LoadClassBin(folder / "nowhere", missing);
  EXPECT_TRUE(missing.empty());
  std::filesystem::remove_all(folder);
}

// A folder in a resource file's place reads as a missing file.
TEST(ResourceFiles, AFolderInTheFilesPlaceReadsAsMissing) {
  QTemporaryDir root;
  const std::filesystem::path folder = root.path().toStdString();
  // Directories named like the two files: ReadFileBytes gives no value for them, so neither loader
  // reads anything.
  std::filesystem::create_directories(folder / "class.bin");
  std::filesystem::create_directories(folder / "default.bin");
  EXPECT_FALSE(ReadFileBytes(folder / "class.bin"));
  ScriptApiCatalogue catalogue;
  LoadClassBin(folder, catalogue);
  EXPECT_TRUE(catalogue.empty());
  DefaultImages images;
  EXPECT_FALSE(LoadDefaultBin(folder, images));
}

// ---- default.bin --------------------------------------------------------

std::string DefaultBinWithHeader(char third, char fourth, std::string_view body) {
  // Builds a file whose third and fourth header bytes are chosen by the caller; the rest follows
  // the layout WriteDefaultBin uses.
  GUI_EX::ByteWriter w;
  w.PutRaw("pa");
  w.Put8(static_cast<std::uint8_t>(third));
  w.Put8(static_cast<std::uint8_t>(fourth));
  w.PutPackedString(ZCompress(body));
  return w.Take();
}

TEST(ResourceFilesDefaultBin, HeaderIsCheckedByteByByte) {
  GUI_EX::ByteWriter empty;
  // A body whose entry count is 0, so an accepted header loads nothing.
  empty.Put16(0);
  struct Case {
    std::string file;
    bool accepted;
  } cases[] = {
      {DefaultBinWithHeader(0x7F, 1, empty.Bytes()), true},
      {DefaultBinWithHeader('r', 1, empty.Bytes()), true},
      {DefaultBinWithHeader(0, 1, empty.Bytes()), false},
      {DefaultBinWithHeader(0x7F, 2, empty.Bytes()), false},
      {"xa\x7F\x01", false},
      {"pa\x7F", false},
      {"", false},
      {"pa\x7F\x01", true},  // no body at all: nothing loaded, still read
  };
  // For each case the result must follow the header alone. The images must stay empty either way:
  // rejected files load nothing, and accepted ones here hold no entries.
  for (const auto& c : cases) {
    DefaultImages images;
    EXPECT_EQ(ReadDefaultBin(c.file, images), c.accepted) << ::testing::PrintToString(c.file);
    EXPECT_TRUE(images.guiImages.empty());
    EXPECT_TRUE(images.defaultImage.isNull());
  }
}

TEST(ResourceFilesDefaultBin, EntriesByKind) {
  // Two images of different sizes and colours, so the test can tell which kind-1 entry became the
  // sheet.
  const QImage red = [] {
    QImage i(2, 2, QImage::Format_RGBA8888);
    i.fill(QColor(255, 0, 0));
    return i;
  }();
  const QImage blue = [] {
    QImage i(3, 1, QImage::Format_RGBA8888);
    i.fill(QColor(0, 0, 255));
    return i;
  }();
  // Covers every branch: kind 2 is skipped, "not a png" still appends a skin with a null picture,
  // and the second kind-1 entry replaces the first.
  const std::vector<DefaultBinEntry> entries{
      {"sheet1", kDefaultBinDefaultImage, ImageToPng(red)},
      {"skinA", kDefaultBinGuiSkin, ImageToPng(red)},
      {"other", 2, ImageToPng(red)},
      {"skinB", kDefaultBinGuiSkin, "not a png"},
      {"sheet2", kDefaultBinDefaultImage, ImageToPng(blue)},
      {"skinC", kDefaultBinGuiSkin, ImageToPng(blue)},
  };
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin(entries), images));
  ASSERT_EQ(images.guiImages.size(), 3u);
  EXPECT_EQ(images.guiImages[0].name, "skinA");
  EXPECT_EQ(images.guiImages[0].picture, red);
  EXPECT_EQ(images.guiImages[1].name, "skinB");
  EXPECT_TRUE(images.guiImages[1].picture.isNull());
  EXPECT_EQ(images.guiImages[2].picture, blue);
  EXPECT_TRUE(images.guiImages[2].settings.empty());
  EXPECT_EQ(images.defaultImage, blue);  // the later kind-1 entry wins

  // Entries are appended to what the list holds.
  ASSERT_TRUE(ReadDefaultBin(WriteDefaultBin({entries[1]}), images));
  EXPECT_EQ(images.guiImages.size(), 4u);
}

TEST(ResourceFilesDefaultBin, DamagedBodyKeepsTheEntriesBeforeTheDamage) {
  const QImage px = TransparentImage(1, 1);
  GUI_EX::ByteWriter body;
  // The count claims 3, but only two entries are whole. The third has a name with no kind or
  // picture, so the reader fails and the loop stops.
  body.Put16(3);
  for (const char* name : {"one", "two"}) {
    body.PutPackedString(name);
    body.Put8(kDefaultBinGuiSkin);
    body.PutPackedString(ImageToPng(px));
  }
  body.PutPackedString("three");  // kind and picture missing
  DefaultImages images;
  ASSERT_TRUE(ReadDefaultBin(DefaultBinWithHeader('r', 1, body.Bytes()), images));
  ASSERT_EQ(images.guiImages.size(), 2u);
  EXPECT_EQ(images.guiImages[1].name, "two");

  // The shipped file cut anywhere loads whole or not at all.
  const std::string file = WriteDefaultBin(BuiltinDefaultBinEntries());
  // Every cut shortens the PackedString holding the zlib stream, and no cut body may load an
  // entry. The result follows the header alone: false below four bytes, true from four bytes on.
  for (std::size_t n = 0; n < file.size(); ++n) {
    DefaultImages cut;
    EXPECT_EQ(ReadDefaultBin(std::string_view(file).substr(0, n), cut), n >= 4) << n;
    ASSERT_TRUE(cut.guiImages.empty()) << n;
  }

  // A body that is no zlib stream loads nothing and is still accepted.
  DefaultImages none;
  // The length is passed explicitly, ten bytes. The bytes after the header are not zlib data, so
  // inflating fails and the empty body loads nothing.
  EXPECT_TRUE(ReadDefaultBin(std::string("pa\x7F\x01\x05hello", 10), none));
  EXPECT_TRUE(none.guiImages.empty());
}

// ---- built-in images and the fall-back ----------------------------------

TEST(ResourceFilesBuiltinImages, HaveThePlayersSizesAndSoftWhiteParticles) {
  const std::vector<QImage> skins = BuiltinGuiSkins();
  ASSERT_EQ(skins.size(), std::size(kSkinImages));
  // Each built-in skin must have its slot's width and height from kSkinImages and the RGBA8888
  // format.
  for (std::size_t i = 0; i < skins.size(); ++i) {
    EXPECT_EQ(skins[i].size(), QSize(kSkinImages[i].width, kSkinImages[i].Height())) << kSkinImages[i].name;
    EXPECT_EQ(skins[i].format(), QImage::Format_RGBA8888);
  }
  const QImage sheet = BuiltinParticleSheet();
  ASSERT_EQ(sheet.size(), QSize(128, 128));
  for (int cell = 0; cell < 16; ++cell) {
    // Cells run left to right in rows of four. For cell 5: x0 = 5 % 4 * 32 = 32 and y0 = 5 / 4 *
    // 32 = 32.
    const int x0 = cell % 4 * 32, y0 = cell / 4 * 32;
    int visible = 0;
    for (int y = y0; y < y0 + 32; ++y)
      for (int x = x0; x < x0 + 32; ++x) {
        const QRgb p = sheet.pixel(x, y);
        if (qAlpha(p) > 0) {
          ++visible;
          // QRgb is 0xAARRGGBB, so forcing alpha to 0xFF leaves all-ones only when red, green and
          // blue are each 255.
          EXPECT_EQ(p | 0xFF000000u, 0xFFFFFFFFu) << "cell " << cell;
        }
      }
    // More than 40 visible pixels per cell, so no shape is empty or close to it.
    EXPECT_GT(visible, 40) << "cell " << cell;
    // Shapes stay inside their cells, so the player's cuts never bleed.
    for (int i = 0; i < 32; ++i) {
      // Only the top row and left column of each cell are checked for full transparency.
      EXPECT_EQ(qAlpha(sheet.pixel(x0 + i, y0)), 0) << "cell " << cell;
      EXPECT_EQ(qAlpha(sheet.pixel(x0, y0 + i)), 0) << "cell " << cell;
    }
  }
}

TEST(ResourceFilesBuiltinImages, WrongSizesFallBackSlotBySlot) {
  DefaultImages images;
  for (std::size_t i = 0; i < std::size(kSkinImages); ++i) {
    // Eight skins of the right sizes; then slot 2 is resized, slot 5 is nulled, a ninth is added
    // and the sheet is given a wrong size.
    QImage own(kSkinImages[i].width, kSkinImages[i].Height(), QImage::Format_RGBA8888);
    own.fill(QColor(10, 20, 30, 40));
    images.guiImages.push_back({own, {}, "own", 0});
  }
  images.guiImages[2].picture = TransparentImage(5, 5);  // wrong size
  images.guiImages[5].picture = QImage();                // undecodable
  images.guiImages.push_back(images.guiImages[0]);       // a ninth, ignored
  images.defaultImage = TransparentImage(64, 64);

  const GameImages game = ValidateGameImages(images);
  ASSERT_EQ(game.guiSkins.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(game.guiSkins[i], (i == 2 || i == 5) ? BuiltinGuiSkin(int(i)) : images.guiImages[i].picture)
        << i;
  EXPECT_EQ(game.particleSheet, BuiltinParticleSheet());
  // The sheet's name comes first, then the names of slots 2 and 5 in slot order.
  EXPECT_EQ(game.replaced, (std::vector<std::string>{"particle", "progress_frame", "slider_knob"}));

  // An empty DefaultImages gives all eight built-in skins and nine names in replaced.
  const GameImages fromNothing = ValidateGameImages(DefaultImages{});
  EXPECT_EQ(fromNothing.guiSkins, BuiltinGuiSkins());
  EXPECT_EQ(fromNothing.replaced.size(), 9u);
}

// ---- the files the build ships beside the programs ----------------------

TEST(ResourceFilesShipped, DefaultBinHoldsTheBuiltinImages) {
  DefaultImages images;
  // Passes only if the build has written default.bin beside the test binary.
  ASSERT_TRUE(LoadDefaultBin(ProgramFolder(), images)) << "default.bin beside " << ProgramFolder();
  EXPECT_EQ(images.defaultImage, BuiltinParticleSheet());
  ASSERT_EQ(images.guiImages.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(images.guiImages[i].name, kSkinImages[i].name);
    EXPECT_EQ(images.guiImages[i].picture, BuiltinGuiSkin(int(i)));
  }
  // The built-in images are all of the expected sizes, so validating them replaces nothing.
  EXPECT_TRUE(ValidateGameImages(images).replaced.empty());
}

TEST(ResourceFilesShipped, ClassBinHoldsTheManifest) {
  ScriptApiCatalogue catalogue;
  LoadClassBin(ProgramFolder(), catalogue);
  EXPECT_EQ(catalogue, ManifestCatalogue());
}

// ---- the manifest against the player's registration ---------------------

// Names in `a` missing from `b`, in a's order.
std::vector<std::string> Missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> out;
  // A set for lookups. Each name in a that is missing from b is listed, duplicates included.
  const std::set<std::string> in(b.begin(), b.end());
  for (const auto& n : a)
    if (!in.count(n)) out.push_back(n);
  return out;
}

std::vector<std::string> ManifestNames(ScriptApiOrigin origin) {
  std::vector<std::string> names;
  for (const auto& g : ScriptApiManifest())
    if (g.origin == origin)
      for (const auto& f : g.group.functions) names.push_back(f.name);
  return names;
}

// The language's own registrations, read from the language itself.
TEST(ResourceFilesManifest, LibraryGroupsMatchTheLanguageBothWays) {
  testing::PlayerHost languageOnly(false);
  const auto registered = languageOnly.HostFunctions();
  const auto manifest = ManifestNames(ScriptApiOrigin::Library);
  EXPECT_EQ(Missing(registered, manifest), std::vector<std::string>{}) << "registered, not in the manifest";
  EXPECT_EQ(Missing(manifest, registered), std::vector<std::string>{}) << "in the manifest, not registered";
  // Missing cannot see a name listed twice, so the sizes are compared as well.
  EXPECT_EQ(registered.size(), manifest.size());
}

// The engine groups are checked against the player's own registration table
// (PlayerTableTest.cpp); the intrinsics against the language's own list.
TEST(ResourceFilesManifest, IntrinsicGroupMatchesTheLanguageBothWays) {
  std::vector<std::string> intrinsics;
  // gsIntrinsicName returns null past the last name, which ends the loop.
  for (int i = 0; gsIntrinsicName(i); ++i) intrinsics.push_back(gsIntrinsicName(i));
  const auto manifest = ManifestNames(ScriptApiOrigin::Intrinsic);
  // Eighteen, the number of lines in the manifest's Intrinsic group.
  EXPECT_EQ(intrinsics.size(), 18u);
  EXPECT_EQ(manifest.size(), intrinsics.size()) << "a name is listed twice";
  EXPECT_EQ(Missing(intrinsics, manifest), std::vector<std::string>{}) << "registered, not in the manifest";
  EXPECT_EQ(Missing(manifest, intrinsics), std::vector<std::string>{}) << "in the manifest, not registered";
  // Every argument name can be typed into a script as it stands.
  for (const auto& g : ScriptApiManifest())
    for (const auto& f : g.group.functions)
      for (const auto& a : f.arguments)
        EXPECT_TRUE(
            !a.empty() &&
            std::all_of(a.begin(), a.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
            << f.name << " " << a;
}

}  // namespace
}  // namespace ORV

// Files are read in blocks of 1 MiB: sizes around the block edges come back
// whole, byte for byte.
TEST(ResourceFiles, FilesOfEverySizeAroundTheReadBlockComeBackWhole) {
  QTemporaryDir root;
  const std::filesystem::path file = std::filesystem::path(root.path().toStdString()) / "bytes";
  constexpr std::size_t kBlock = 1 << 20;
  // Sizes of 0, one byte, and just below, at and above the block size, plus several blocks with a
  // remainder.
  for (const std::size_t size :
       {std::size_t(0), std::size_t(1), kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 5}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    // A pattern that varies byte by byte and includes zero bytes, so any shifted, lost or repeated
    // block changes the comparison.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + i / 7) & 0xFF);
    ASSERT_TRUE(ORV::WriteFileChecked(file, bytes));
    // Compares the optional result with the written string, so even the empty file must come back
    // present and equal.
    EXPECT_EQ(ORV::ReadFileBytes(file), bytes);
  }
}
