// Project files made to cost far more than they hold: pictures that expand
// a thousand times, frames fitted to a huge first frame, many distinct tiny
// pictures, picture streams that inflate far past what they claim, bytes
// after the body or in other entries that back nothing, a body of stored
// blocks. Each loads or is refused with a message, inflating and keeping
// no more than the account admits (what claims more than it backs is
// refused before it is made); a large real project still opens, and what
// opens saves again.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <bytestream.h>

#include <functional>
#include <random>

#include "AllocationWatch.h"
#include "CraftedFiles.h"
#include "PeakResident.h"
#include "RecordedMessages.h"
#include "SavedProject.h"
#include "gameoutput/GameDataWriter.h"
#include "model/ImageHelpers.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectLimits.h"
#include "projectfile/RawImageString.h"
#include "projectfile/ZCodec.h"

namespace {

using namespace ORV;
using ORV::testing::Body;
using ORV::testing::CraftedContainer;
using ORV::testing::CraftedProject;
using ORV::testing::FileWithRepeats;
using ORV::testing::InTurn;
using ORV::testing::PeakResidentGrowth;
using ORV::testing::ProjectFile;
using ORV::testing::RandomBytes;
using ORV::testing::Repeats;
using ORV::testing::ResetPeakResident;
using ORV::testing::SpritesFile;
using ORV::testing::ZeroPicture;
using K = ResourceKind;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr std::size_t kMiB = std::size_t{1} << 20;

std::vector<std::string> Repeat(std::size_t n, const std::string& picture) {
  return std::vector<std::string>(n, picture);
}

// A picture of random opaque pixels, which deflate does not shrink.
QImage NoiseImage(int w, int h, unsigned seed) {
  QImage img(w, h, QImage::Format_RGBA8888);
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | random();
  }
  return img;
}

// A RawImageString of a w x h picture of zeros in stored blocks: as long as
// its pixels, and deflated again by the container to next to nothing.
std::string StoredZeroPicture(int w, int h) {
  const std::string header = {char(w & 0xFF), char(w >> 8), char(h & 0xFF), char(h >> 8)};
  const std::string bytes = header + std::string(std::size_t(w) * std::size_t(h) * 4, '\0');
  const ZPiecesStream stream({{bytes, true}});
  std::string stored;
  for (const std::string_view slice : stream.Slices()) stored += slice;
  return stored;
}

class DecodeBudgetTest : public ::testing::Test {
 protected:
  std::string Write(std::string_view bytes, const char* name = "p.orv") const {
    const std::string path = QDir(dir.path()).filePath(name).toStdString();
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  OpenResult Open(const std::string& path, ProjectModel& m, PictureStrings* strings = nullptr) {
    NoProgress none;
    return OpenProject(path, m, none, messages, strings);
  }
  // The refusal names what the file holds too much of: "data" when it
  // inflates to far more than it keeps.
  void ExpectRefusedAsTooLarge(const std::string& path, const std::string& what) {
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string why = what == "data" ? "This file expands to far more data than it holds."
                                           : "This file holds more " + what + " than a project can hold.";
    EXPECT_EQ(messages.shown[0],
              path + "\n " + why + " It is damaged or was made to exhaust memory, and is not opened.");
  }
  QTemporaryDir dir;
  ORV::testing::RecordedMessages messages;
};

struct CraftedCase {
  const char* what;
  std::string file;
  bool loads;
  // What the open may add to the memory held and resident: for a file that
  // loads, what it claims (its pictures, frames fitted and frames' lists)
  // and a little more; for one that is refused, a little.
  std::size_t most;
  const char* refusedFor = "pictures";  // what the refusal names
};

TEST_F(DecodeBudgetTest, CraftedFilesLoadOrAreRefusedQuicklyWithinBoundedMemory) {
  constexpr std::size_t kLittle = 48 * kMiB;
  const std::string pixel = ZeroPicture(1, 1);
  const std::string tall = ZeroPicture(4, 65535);
  const std::string mega = ZeroPicture(1024, 1024);
  const std::string otherMega = ZeroPicture(1023, 1024);
  const std::string tile = ZeroPicture(128, 128);  // a string short enough to be skipped as a run
  const auto withStrays = [&](const std::string& first, std::size_t strays) {
    std::vector<std::string> frames = {first};
    for (const std::string& p : Repeat(strays, pixel)) frames.push_back(p);
    return frames;
  };
  const std::string pixels = ZeroPicture(1, 2);
  const auto tinyInTurn = [&](std::size_t f) { return f % 2 == 0 ? pixel : pixels; };
  // Streams that claim 1 x 1 (or nothing) and inflate to 64 MiB: never
  // inflated beyond what they claim.
  const std::string liar = ZeroPicture(1, 1, 64 * kMiB), otherLiar = ZeroPicture(2, 1, 64 * kMiB);
  const std::string claimsNothing = ZeroPicture(0, 0, 64 * kMiB);
  // Twelve distinct blank 8192 x 8192 pictures: 3 GiB of pixels.
  const std::vector<std::string> huge = InTurn(12, ZeroPicture(8192, 8192), ZeroPicture(8192, 8191));
  const GameImages images = ValidateGameImages(DefaultImages{});
  const std::string stored = StoredZeroPicture(512, 512);  // 1 MiB, deflated again to next to nothing
  const std::string mebibyte(kMiB, 'a');
  // A file of the container, its string "long" made n MiB of text.
  const auto withMiB = [&](const CraftedProject& p, std::size_t n) {
    return FileWithRepeats(CraftedContainer(p), "long", mebibyte, n);
  };
  // A file of one sprite of n frames, each the same string.
  const auto sameFrames = [&](std::size_t n, const std::string& frame) {
    return FileWithRepeats(CraftedContainer({.sprites = {Repeat(n, "frame")}}), "frame", frame, n,
                           Repeats::Strings);
  };
  const CraftedCase cases[] = {
      // Whatever a file holds, what it costs after the open is charged
      // before it is read: the refusal names it.
      {"a script of 128 MiB", withMiB({.scripts = {{"a", "long"}}}, 128), false, kLittle, "script text"},
      // The names read before the refusal, each charged what it costs.
      {"65535 objects with 4 KiB names", ProjectFile(CraftedContainer({.objects = 65535, .nameBytes = 4096})),
       false, DecodeBudget::kAllowance / kNameCost.perByte + kLittle, "name text"},
      {"a layer's map of 256 MiB", withMiB({.maps = {{"l", "long"}}}, 256), false, kLittle, "map data"},
      {"a settings page of 256 MiB", withMiB({.others = {"", "long"}}, 256), false, kLittle, "item data"},
      // Frames that repeat the one before are read, and charged, all the
      // same: nothing is kept for them, nothing made to compare them.
      {"2000 frames of one 1 MiB string", sameFrames(2000, stored), false, kLittle, "data"},
      // Claiming more than the allowance: refused before anything that
      // size is made.
      {"4096 x 4096 frame, 32 stray 1 x 1 frames fitted to it (2.1 GiB)",
       ProjectFile(CraftedContainer({.sprites = {withStrays(ZeroPicture(4096, 4096), 32)}})), false, kLittle},
      {"2048 frames of 4 x 65535 (2 GiB)", ProjectFile(CraftedContainer({.sprites = {Repeat(2048, tall)}})),
       false, kLittle},
      {"65535 frames of 128 x 128 (4 GiB)", SpritesFile(1, 65535, [&](std::size_t) { return tile; }), false,
       kLittle},
      {"a thousand 1024 x 1024 and 1023 x 1024 images (4 GiB)",
       ProjectFile(CraftedContainer({.images = InTurn(1000, mega, otherMega)})), false, kLittle},
      // A container of 511 MB, refused long before it has all inflated.
      {"7800 sprites of 65535 empty frames", SpritesFile(7800, 65535, [](std::size_t) { return ""; }), false,
       kLittle, "items and frames"},
      // Millions of distinct pictures, each charged what it keeps: refused
      // once what is kept for them passes the allowance, before their
      // pictures are made.
      {"64 sprites of 65535 frames, two 1 x 1 pictures in turn", SpritesFile(64, 65535, tinyInTurn), false,
       256 * kMiB},
      // Bytes that back nothing: after the body, or in an Other entry.
      {"twelve blank 8192 x 8192 pictures and 2 MiB after the body",
       ProjectFile(CraftedContainer({.images = huge}), Body::Deflated, RandomBytes(2 * kMiB, 1)), false,
       kLittle},
      {"twelve blank 8192 x 8192 pictures and 2 MiB in an Other entry",
       ProjectFile(CraftedContainer({.images = huge, .others = {RandomBytes(2 * kMiB, 2)}})), false, kLittle},
      {"2500 sprites of 65535 empty frames and 3 MiB after the body",
       SpritesFile(
           2500, 65535, [](std::size_t) { return ""; }, RandomBytes(3 * kMiB, 3)),
       false, kLittle, "items and frames"},
      // A body of stored blocks is as large as its container; its pictures
      // back no more for that.
      {"1600 blank 512 x 512 pictures in turn with 512 x 511, in a stored body",
       ProjectFile(CraftedContainer({.images = InTurn(1600, ZeroPicture(512, 512), ZeroPicture(512, 511))}),
                   Body::Stored),
       false, kLittle},
      // Within the allowance: what they claim, and no copies beside.
      {"ten sprites of 65535 1 x 1 frames", SpritesFile(10, 65535, [&](std::size_t) { return pixel; }), true,
       64 * kMiB},
      {"a sprite of 65535 frames, two 1 x 1 pictures in turn", SpritesFile(1, 65535, tinyInTurn), true,
       65535 * (kPictureRecordBytes + kFrameEntryBytes + 32) + kLittle},
      {"512 x 512 frame, sixteen 1 x 1 frames",
       ProjectFile(CraftedContainer({.sprites = {withStrays(ZeroPicture(512, 512), 16)}})), true,
       17 * kMiB + kLittle},
      {"1024 x 1024 frame, sixteen 1 x 1 frames",
       ProjectFile(CraftedContainer({.sprites = {withStrays(mega, 16)}})), true, 68 * kMiB + kLittle},
      {"64 frames of 4 x 65535", ProjectFile(CraftedContainer({.sprites = {Repeat(64, tall)}})), true,
       64 * kMiB + kLittle},
      {"a sprite of 65535 empty frames", SpritesFile(1, 65535, [](std::size_t) { return ""; }), true,
       kLittle},
      {"four 1024 x 1024 images", ProjectFile(CraftedContainer({.images = {mega, mega, mega, mega}})), true,
       16 * kMiB + kLittle},
      {"1600 blank 128 x 128 pictures in turn with 128 x 127, in a stored body",
       ProjectFile(CraftedContainer({.images = InTurn(1600, tile, ZeroPicture(128, 127))}), Body::Stored),
       true, 1600 * (kPictureRecordBytes + 64 * 1024) + kLittle},
      // Streams that inflate far past their claim: each costs what its
      // bytes are, never what they would inflate to.
      {"200 images claiming 1 x 1 and 2 x 1, each inflating to 64 MiB",
       ProjectFile(CraftedContainer({.images = InTurn(200, liar, otherLiar)})), true,
       2 * 200 * liar.size() + kLittle},
      {"200 images claiming nothing, inflating to 64 MiB",
       ProjectFile(CraftedContainer({.images = Repeat(200, claimsNothing)})), true,
       2 * 200 * liar.size() + kLittle},
      {"300 thumbnails claiming 1 x 1, inflating to 64 MiB",
       ProjectFile(CraftedContainer({.thumbnails = Repeat(300, liar)})), true,
       2 * 300 * liar.size() + kLittle},
      {"1000 frames claiming 1 x 1 and 2 x 1 in turn, inflating to 64 MiB",
       ProjectFile(CraftedContainer({.sprites = {InTurn(1000, liar, otherLiar)}})), true,
       2 * 1000 * liar.size() + kLittle},
      {"a script of 8 MiB", withMiB({.scripts = {{"a", "long"}}}, 8), true, 8 * kMiB + kLittle},
      {"a layer's map of 16 MiB", withMiB({.maps = {{"l", "long"}}}, 16), true, 16 * kMiB + kLittle},
      // Each frame is a picture of its own in the game's frame strip.
      {"300 frames of one 1 MiB string", sameFrames(300, stored), true, 300 * kMiB + kLittle},
  };
  for (const CraftedCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(c.file.size(), std::size_t{4} << 20);  // small files, all of them
    const std::string path = Write(c.file);
    ProjectModel m;
    m.NewItem(K::Sound, -1);  // no crafted file holds one
    messages.shown.clear();
    ResetLargestAllocation();
    ResetPeakResident();
    const std::uint64_t inflatedBefore = ZInflatedBytes();
    const OpenResult res = Open(path, m);
    // What the open does is bounded by what the account admits: every byte
    // it inflates is charged (the container's as it is read, a picture's as
    // its pixels), and a file may be charged the allowance and what its
    // bytes back; a refusal comes within a window of reading.
    EXPECT_LT(ZInflatedBytes() - inflatedBefore,
              DecodeBudget::kAllowance + DecodeBudget::kBacking * c.file.size() + kMiB);
    EXPECT_LT(PeakHeldBytes(), c.most);
    EXPECT_LT(PeakResidentGrowth(), c.most);
    if (c.loads) {
      EXPECT_EQ(res, OpenResult::Ok);
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(m.Count(K::Sound), 0);
      // Its game data stays within the same proportion.
      ResetLargestAllocation();
      NoProgress none;
      EXPECT_EQ(WriteGameData(m, images, none).status,
                CheckGameData(m).empty() ? GameDataBuild::Status::Ok : GameDataBuild::Status::Refused);
      EXPECT_LT(PeakHeldBytes(), c.most);
    } else {
      EXPECT_EQ(res, OpenResult::TooLarge);
      ExpectRefusedAsTooLarge(path, c.refusedFor);
      EXPECT_EQ(m.Count(K::Sound), 1);  // nothing swapped in
    }
  }
}

// What an open keeps for each picture is what it takes from its budget:
// many distinct tiny pictures, whose pixels are nothing beside what is kept
// for each, keep no more than they are charged.
TEST_F(DecodeBudgetTest, EachPictureKeepsNoMoreThanItIsCharged) {
  constexpr std::size_t kSprites = 3, kFrames = 65535, kPictures = kSprites * kFrames;
  const std::string a = ImageToRawString(TransparentImage(1, 1));
  QImage blue(1, 1, QImage::Format_RGBA8888);
  blue.fill(Qt::blue);
  const std::string b = ImageToRawString(blue);
  const std::string path =
      Write(SpritesFile(kSprites, kFrames, [&](std::size_t f) { return f % 2 ? b : a; }));
  const std::size_t charged =
      kPictures * (kPictureRecordBytes + kFrameEntryBytes + std::max(a.size(), b.size()) + 4);
  ProjectModel m;
  PictureStrings strings;  // kept for the next save, as the editor keeps them
  ResetLargestAllocation();
  ResetPeakResident();
  ASSERT_EQ(Open(path, m, &strings), OpenResult::Ok);
  // What is kept beside the pictures' records: the model's records, the
  // reading's buffers.
  constexpr std::size_t kBeside = 16 * kMiB;
  EXPECT_LT(PeakHeldBytes(), charged + kBeside);
  // The sanitizer keeps freed memory and pads what it allocates.
  if (!kSanitized) {
    EXPECT_LT(PeakResidentGrowth(), charged + kBeside);
  }
  ASSERT_EQ(m.Count(K::Sprite), int(kSprites));
  EXPECT_EQ(m.Sprites()[2].frames[1], blue);
  EXPECT_EQ(m.Sprites()[2].frames[kFrames - 1], TransparentImage(1, 1));
}

// A sprite whose frames all have one size is not fitted: no transparent
// frame of that size is made beside them.
TEST_F(DecodeBudgetTest, FramesOfOneSizeAreTakenAsTheyAre) {
  // 30 MiB.
  const std::string path = Write(ProjectFile(CraftedContainer({.sprites = {{ZeroPicture(2800, 2800)}}})));
  ProjectModel m;
  // The picture lies in picture memory; what is allocated beside it is
  // the file's small container and the records.
  ResetLargestAllocation();
  ResetPeakResident();
  ASSERT_EQ(Open(path, m), OpenResult::Ok);
  EXPECT_LT(PeakHeldBytes(), std::size_t{8} << 20);
  EXPECT_LT(PeakResidentGrowth(), std::size_t{45} << 20);
  EXPECT_EQ(m.Sprites()[0].frames[0].size(), QSize(2800, 2800));
}

// A stray frame keeps its own pixels where it overlaps frame 0's size and
// is transparent beyond: copied, never scaled up.
TEST_F(DecodeBudgetTest, StrayFramesAreCopiedIntoATransparentFrameNotScaled) {
  QImage first(4, 4, QImage::Format_RGBA8888);
  first.fill(QColor(10, 20, 30));
  QImage stray(2, 6, QImage::Format_RGBA8888);
  stray.fill(QColor(200, 100, 50));
  ProjectModel m;
  m.NewItem(K::Sprite, -1);
  m.At<K::Sprite>(0).frames = {first, stray};
  ProjectModel loaded;
  ASSERT_EQ(Open(Write(ORV::testing::SavedBytes(m)), loaded), OpenResult::Ok);
  const QImage& fitted = loaded.Sprites()[0].frames[1];
  ASSERT_EQ(fitted.size(), QSize(4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(fitted.pixel(x, y), x < 2 ? qRgba(200, 100, 50, 255) : qRgba(0, 0, 0, 0)) << x << "," << y;
}

// Pictures that claim 4096 x 4096 but end a byte short: whether a file of
// them opens is judged from what they claim before any is made, so the
// answer is the same whatever the number of threads that decode them: four
// open (as far as they hold, the last byte zero), twenty-four claim more
// than the allowance.
TEST_F(DecodeBudgetTest, DamagedPicturesAreJudgedByTheirClaimsWhateverTheThreads) {
  const std::string shortOne = ZeroPicture(4096, 4096, PictureBytes(4096, 4096) - kRawHeaderBytes - 1);
  ASSERT_EQ(RawImageSize(shortOne), QSize(4096, 4096));
  const std::string four = Write(ProjectFile(CraftedContainer({.images = Repeat(4, shortOne)})), "four.orv");
  const std::string many = Write(ProjectFile(CraftedContainer({.images = Repeat(24, shortOne)})));
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  for (const int n : {1, 2, 8, 32}) {
    SCOPED_TRACE(n);
    pool.setMaxThreadCount(n);
    ProjectModel opened;
    ASSERT_EQ(Open(four, opened), OpenResult::Ok);
    ASSERT_EQ(opened.Count(K::Image), 4);
    for (const ImageRecord& image : opened.Images()) {
      ASSERT_EQ(image.picture.size(), QSize(4096, 4096));
      EXPECT_EQ(image.picture.pixel(4095, 4095), 0u);
    }
    messages.shown.clear();
    ProjectModel refused;
    EXPECT_EQ(Open(many, refused), OpenResult::TooLarge);
    ExpectRefusedAsTooLarge(many, "pictures");
  }
  pool.setMaxThreadCount(threads);
}

// 300 MB of pixels that compress as real pictures do (tens of times, not
// thousands) open, whatever their total. One picture stored 75 times: zlib
// sees no repeat that far apart, so the file is as large as 75 pictures.
// Opened, it saves again to the same bytes, and so does the file whose
// body is stored blocks only: what opens saves again.
TEST_F(DecodeBudgetTest, ALargeRealProjectOpensAndSavesAgain) {
  constexpr int kImages = 75, kSide = 1024;  // 75 x 4 MiB
  QImage img(kSide, kSide, QImage::Format_RGBA8888);
  std::mt19937 random(3);
  std::vector<std::uint32_t> tiles(kSide / 8 * kSide / 8);  // 8 x 8 tiles of one colour each
  for (std::uint32_t& t : tiles) t = 0xFF000000u | random();
  for (int y = 0; y < kSide; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
    for (int x = 0; x < kSide; ++x) row[x] = tiles[std::size_t(y / 8 * kSide / 8 + x / 8)];
  }
  const std::string raw = ImageToRawString(img);
  const std::string container = CraftedContainer({.images = Repeat(kImages, raw)});
  for (const Body body : {Body::Deflated, Body::Stored}) {
    SCOPED_TRACE(body == Body::Stored ? "stored" : "deflated");
    ProjectModel loaded;
    PictureStrings strings;
    ASSERT_EQ(Open(Write(ProjectFile(container, body)), loaded, &strings), OpenResult::Ok);
    ASSERT_EQ(loaded.Count(K::Image), kImages);
    EXPECT_EQ(loaded.Images()[kImages - 1].picture, img);
    EXPECT_TRUE(messages.shown.empty());
    const std::string again = QDir(dir.path()).filePath("again.orv").toStdString();
    NoProgress none;
    ASSERT_EQ(SaveProject(again, loaded, none, messages, &strings), SaveResult::Ok);
    ProjectModel reopened;
    ASSERT_EQ(Open(again, reopened), OpenResult::Ok);
    EXPECT_EQ(reopened.Images()[0].picture, img);
  }
}

// Beyond the allowance a file opens as far as its pictures' streams back
// it: a project whose script takes nearly the whole allowance and whose
// pictures of noise take 32 MiB beyond it opens, saves again and reopens
// the same. Bytes after each picture's stream back nothing: with 32 KiB of
// them after each, the same project is refused at open (naming what takes
// most of it, the script), rather than opened and then refused by Save.
TEST_F(DecodeBudgetTest, BeyondTheAllowancePicturesBackWhatTheirStreamsHold) {
  // The script is whole blocks, short of the margin by less than a block's
  // charge: far less than the padding adds.
  constexpr std::size_t kPictures = 64, kMargin = kMiB, kBlock = 4 << 10;
  static_assert(kBlock * kScriptCost.perByte < kMargin / 2);
  const std::size_t scriptBytes =
      (DecodeBudget::kAllowance - kMargin) / kScriptCost.perByte / kBlock * kBlock;
  std::vector<QImage> noise;
  std::vector<std::string> strings, padded;
  for (std::size_t i = 0; i < kPictures; ++i) {
    noise.push_back(NoiseImage(256, 256, unsigned(i)));
    strings.push_back(ImageToRawString(noise.back()));
    padded.push_back(strings.back() + RandomBytes(32 << 10, unsigned(i)));
  }
  const auto file = [&](const std::vector<std::string>& pictures) {
    return FileWithRepeats(CraftedContainer({.images = pictures, .scripts = {{"a", "long"}}}), "long",
                           std::string(kBlock, 'a'), scriptBytes / kBlock);
  };
  ProjectModel opened;
  PictureStrings kept;
  ASSERT_EQ(Open(Write(file(strings)), opened, &kept), OpenResult::Ok);
  ASSERT_EQ(opened.Count(K::Image), int(kPictures));
  EXPECT_EQ(opened.Scripts()[0].text.size(), scriptBytes);
  EXPECT_EQ(opened.Images()[kPictures - 1].picture, noise.back());
  const std::string again = QDir(dir.path()).filePath("again.orv").toStdString();
  NoProgress none;
  ASSERT_EQ(SaveProject(again, opened, none, messages, &kept), SaveResult::Ok);
  ProjectModel reopened;
  ASSERT_EQ(Open(again, reopened), OpenResult::Ok);
  EXPECT_EQ(reopened.Images()[0].picture, noise[0]);
  EXPECT_EQ(reopened.Scripts()[0].text, opened.Scripts()[0].text);
  EXPECT_TRUE(messages.shown.empty());

  const std::string path = Write(file(padded), "padded.orv");
  ProjectModel refused;
  EXPECT_EQ(Open(path, refused), OpenResult::TooLarge);
  ExpectRefusedAsTooLarge(path, "script text");
}

}  // namespace
