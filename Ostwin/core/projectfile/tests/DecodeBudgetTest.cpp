// Project files that would expand to gigabytes: zlib inside zlib and frames
// fitted to a huge first frame. Each small crafted file loads or is refused
// with a message, quickly and with memory bounded by what it claims (what
// claims more than the budget's allowance is refused before it is made); a
// large real project still opens.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QColor>
#include <QTemporaryDir>
#include <QThreadPool>

#include <bytestream.h>

#include <ctime>
#include <functional>
#include <random>

#include "AllocationWatch.h"
#include "PeakResident.h"
#include "gameoutput/GameDataWriter.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/RawImageString.h"
#include "projectfile/ZCodec.h"
#include "RecordedMessages.h"

namespace {

using namespace ORV;
using ORV::testing::PeakResidentGrowth;
using ORV::testing::ResetPeakResident;
using K = ResourceKind;

// A RawImageString of a w x h picture whose pixels are all zero, deflated
// in pieces so that the test never holds the picture; with pixelBytes, a
// string whose header says w x h but which holds that many zero bytes after it.
std::string ZeroPicture(int w, int h, std::size_t pixelBytes = SIZE_MAX) {
  z_stream zs{};
  EXPECT_EQ(deflateInit(&zs, Z_BEST_COMPRESSION), Z_OK);
  std::string out;
  const std::string zeros(64 * 1024, '\0');
  char buffer[64 * 1024];
  const auto feed = [&](const char* bytes, std::size_t size, int flush) {
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    zs.avail_in = static_cast<uInt>(size);
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, flush);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
  };
  const char header[4] = {char(w & 0xFF), char(w >> 8), char(h & 0xFF), char(h >> 8)};
  feed(header, sizeof header, Z_NO_FLUSH);
  for (std::size_t left = pixelBytes != SIZE_MAX ? pixelBytes : std::size_t(w) * std::size_t(h) * 4;
       left > 0;) {
    const std::size_t n = std::min(left, zeros.size());
    feed(zeros.data(), n, Z_NO_FLUSH);
    left -= n;
  }
  feed(nullptr, 0, Z_FINISH);
  deflateEnd(&zs);
  return out;
}

// The container's counts (sprites or images), the empty sections before,
// the records as `records` writes them, the counters after, zoom values and
// empty Other entries.
std::string Container(K kind, std::size_t count, const std::function<void(GUI_EX::ByteWriter&)>& records) {
  const int section = kind == K::Sprite ? 7 : 6;
  GUI_EX::ByteWriter w;
  for (int i = 0; i < 10; ++i) w.Put16(i == section ? count : (i == 9 ? 9 : 0));
  for (int i = 0; i < section; ++i) w.Put32(0);
  records(w);
  for (int i = section; i < 9; ++i) w.Put32(1);
  for (int i = 0; i < 9; ++i) w.Put32(3);
  for (int i = 0; i < 9; ++i) w.PutPackedString("");
  return w.Take();
}

// A sprite record's fields before its frames.
void SpriteHead(GUI_EX::ByteWriter& w, std::size_t frames) {
  w.PutPackedString("r");
  w.Put32(0);
  w.Put16(0);
  w.Put16(0);
  w.Put32(static_cast<std::uint32_t>(frames));
}

std::string Container(K kind, const std::vector<std::vector<std::string>>& records) {
  return Container(kind, records.size(), [&](GUI_EX::ByteWriter& w) {
    for (const auto& pictures : records) {
      if (kind == K::Sprite) {
        SpriteHead(w, pictures.size());
      } else {
        w.PutPackedString("r");
        w.Put32(0);
      }
      for (const std::string& p : pictures) w.PutPackedString(p);
      if (kind == K::Image) w.PutPackedString("");
    }
  });
}

// Sprites of n frames each, every frame the same picture string ("" for a
// frame that did not decode), written straight rather than held as strings.
std::string SpritesOf(std::size_t sprites, std::size_t frames, const std::string& picture = {}) {
  return Container(K::Sprite, sprites, [&](GUI_EX::ByteWriter& w) {
    for (std::size_t s = 0; s < sprites; ++s) {
      SpriteHead(w, frames);
      for (std::size_t f = 0; f < frames; ++f) w.PutPackedString(picture);
    }
  });
}

std::string ProjectFile(std::string_view container) {
  GUI_EX::ByteWriter w;
  w.PutRaw("orv");
  w.Put16(1);
  w.PutPackedString(ZCompress(container));
  return w.Take();
}

// As ProjectFile(SpritesOf(sprites, frames)), deflated sprite by sprite so
// that the container (of up to hundreds of megabytes) is never held whole.
std::string StreamedEmptySprites(std::size_t sprites, std::size_t frames) {
  z_stream zs{};
  EXPECT_EQ(deflateInit(&zs, Z_DEFAULT_COMPRESSION), Z_OK);
  std::string body;
  const auto feed = [&](std::string bytes, int flush) {
    zs.next_in = reinterpret_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    char out[1 << 16];
    do {
      zs.next_out = reinterpret_cast<Bytef*>(out);
      zs.avail_out = sizeof out;
      deflate(&zs, flush);
      body.append(out, sizeof out - zs.avail_out);
    } while (zs.avail_out == 0);
  };
  // The container cut where each sprite starts: the counts and sections
  // before, each sprite's head and frames, then all that follows.
  const std::string whole = SpritesOf(1, 0);
  GUI_EX::ByteWriter head;
  SpriteHead(head, 0);
  const std::size_t before = whole.find(head.Bytes());
  std::string counts = whole.substr(0, before);
  counts[14] = char(sprites & 0xFF);
  counts[15] = char(sprites >> 8);
  feed(counts, Z_NO_FLUSH);
  for (std::size_t i = 0; i < sprites; ++i) {
    GUI_EX::ByteWriter w;
    SpriteHead(w, frames);
    feed(w.Take() + std::string(frames, '\0'), Z_NO_FLUSH);
  }
  feed(whole.substr(before + head.Bytes().size()), Z_FINISH);
  deflateEnd(&zs);
  GUI_EX::ByteWriter w;
  w.PutRaw("orv");
  w.Put16(1);
  w.PutPackedString(body);
  return w.Take();
}

std::vector<std::string> Repeat(std::size_t n, const std::string& picture) {
  return std::vector<std::string>(n, picture);
}

// Processor time of every thread of the process: the pictures are decoded
// on the thread pool.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class DecodeBudgetTest : public ::testing::Test {
 protected:
  std::string Write(std::string_view bytes) const {
    const std::string path = QDir(dir.path()).filePath("p.orv").toStdString();
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  OpenResult Open(const std::string& path, ProjectModel& m) {
    NoProgress none;
    return OpenProject(path, m, none, messages);
  }
  QTemporaryDir dir;
  ORV::testing::RecordedMessages messages;
};

constexpr std::size_t kMiB = std::size_t{1} << 20;

struct CraftedCase {
  const char* what;
  std::string file;
  bool loads;
  // What the open may add to the memory held and resident: for a file that
  // loads, what it claims (its pictures, frames fitted and frames' lists)
  // and a little more; for one that is refused, a little.
  std::size_t most;
};

TEST_F(DecodeBudgetTest, CraftedFilesLoadOrAreRefusedQuicklyWithinBoundedMemory) {
  constexpr std::size_t kLittle = 48 * kMiB;
  const std::string pixel = ZeroPicture(1, 1);
  const std::string tall = ZeroPicture(4, 65535);
  const std::string mega = ZeroPicture(1024, 1024);
  const std::string tile = ZeroPicture(128, 128);  // a string short enough to be skipped as a run
  const auto withStrays = [&](const std::string& first, std::size_t strays) {
    std::vector<std::string> frames = {first};
    for (const std::string& p : Repeat(strays, pixel)) frames.push_back(p);
    return frames;
  };
  // Two pictures in turn: none is the same as the one before, which it
  // would share.
  std::vector<std::vector<std::string>> thousandImages;
  const std::string otherMega = ZeroPicture(1023, 1024);
  for (int i = 0; i < 1000; ++i) thousandImages.push_back({i % 2 == 0 ? mega : otherMega});
  const GameImages images = ValidateGameImages(DefaultImages{});
  const CraftedCase cases[] = {
      // Claiming more than the allowance: refused before anything that
      // size is made.
      {"4096 x 4096 frame, 32 stray 1 x 1 frames fitted to it (2.1 GiB)",
       ProjectFile(Container(K::Sprite, {withStrays(ZeroPicture(4096, 4096), 32)})), false, kLittle},
      {"2048 frames of 4 x 65535 (2 GiB)", ProjectFile(Container(K::Sprite, {Repeat(2048, tall)})), false,
       kLittle},
      {"65535 frames of 128 x 128 (4 GiB)", ProjectFile(SpritesOf(1, 65535, tile)), false, kLittle},
      {"a thousand 1024 x 1024 and 1023 x 1024 images (4 GiB)",
       ProjectFile(Container(K::Image, thousandImages)), false, kLittle},
      // A container of 511 MB, refused long before it has all inflated.
      {"7800 sprites of 65535 empty frames", StreamedEmptySprites(7800, 65535), false, kLittle},
      // Within the allowance: what they claim, and no copies beside.
      {"ten sprites of 65535 1 x 1 frames", ProjectFile(SpritesOf(10, 65535, pixel)), true, 64 * kMiB},
      {"512 x 512 frame, sixteen 1 x 1 frames",
       ProjectFile(Container(K::Sprite, {withStrays(ZeroPicture(512, 512), 16)})), true, 17 * kMiB + kLittle},
      {"1024 x 1024 frame, sixteen 1 x 1 frames", ProjectFile(Container(K::Sprite, {withStrays(mega, 16)})),
       true, 68 * kMiB + kLittle},
      {"64 frames of 4 x 65535", ProjectFile(Container(K::Sprite, {Repeat(64, tall)})), true,
       64 * kMiB + kLittle},
      {"a sprite of 65535 empty frames", ProjectFile(SpritesOf(1, 65535)), true, kLittle},
      {"four 1024 x 1024 images", ProjectFile(Container(K::Image, {{mega}, {mega}, {mega}, {mega}})), true,
       16 * kMiB + kLittle},
  };
  for (const CraftedCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(c.file.size(), std::size_t{600} << 10);  // small files, all of them
    const std::string path = Write(c.file);
    ProjectModel m;
    m.NewItem(K::Script, -1);
    messages.shown.clear();
    ResetLargestAllocation();
    ResetPeakResident();
    const double start = ProcessSeconds();
    const OpenResult res = Open(path, m);
    EXPECT_LT(ProcessSeconds() - start, 2.0);  // processor time: other programs running beside do not count
    EXPECT_LT(PeakHeldBytes(), c.most);
    EXPECT_LT(PeakResidentGrowth(), c.most);
    if (c.loads) {
      EXPECT_EQ(res, OpenResult::Ok);
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(m.Count(K::Script), 0);
      // Its game data stays within the same proportion.
      ResetLargestAllocation();
      NoProgress none;
      EXPECT_EQ(WriteGameData(m, images, none).status, GameDataBuild::Status::Ok);
      EXPECT_LT(PeakHeldBytes(), c.most);
    } else {
      EXPECT_EQ(res, OpenResult::TooLarge);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].rfind(path + "\n This file expands to far more data", 0), 0u)
          << messages.shown[0];
      EXPECT_EQ(m.Count(K::Script), 1);  // nothing swapped in
    }
  }
}

// A sprite whose frames all have one size is not fitted: no transparent
// frame of that size is made beside them.
TEST_F(DecodeBudgetTest, FramesOfOneSizeAreTakenAsTheyAre) {
  // 30 MiB.
  const std::string path = Write(ProjectFile(Container(K::Sprite, {{ZeroPicture(2800, 2800)}})));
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
  std::string bytes;
  NoProgress none;
  ASSERT_EQ(EncodeProjectFile(m, none, bytes), ContainerResult::Ok);
  ProjectModel loaded;
  ASSERT_EQ(Open(Write(bytes), loaded), OpenResult::Ok);
  const QImage& fitted = loaded.Sprites()[0].frames[1];
  ASSERT_EQ(fitted.size(), QSize(4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(fitted.pixel(x, y), x < 2 ? qRgba(200, 100, 50, 255) : qRgba(0, 0, 0, 0)) << x << "," << y;
}

// A picture whose header claims 1 x 1 but which inflates to 30 MiB, two
// small pictures, and one of 20 MiB, against a budget of 40 MiB: together
// they claim less than the budget, but the first passes what is left once
// the pictures after it have set their shares aside. Whether the file opens
// must not depend on how many threads the machine has.
TEST_F(DecodeBudgetTest, ADamagedFileNearTheBudgetGivesOneAnswerWhateverTheThreads) {
  const std::string liar = ZeroPicture(1, 1, 30 * kMiB);
  const std::string small = ZeroPicture(1, 1);
  const std::string container = Container(K::Image, {{liar}, {small}, {small}, {ZeroPicture(2560, 2048)}});
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  std::vector<ContainerResult> results;
  for (const int n : {1, 2, 8, 32}) {
    pool.setMaxThreadCount(n);
    DecodeBudget budget(0);
    ASSERT_TRUE(budget.Take(budget.Left() - 40 * kMiB));
    ProjectModel loaded;
    NoProgress none;
    results.push_back(ReadProjectContainer(container, loaded, none, &budget));
  }
  pool.setMaxThreadCount(threads);
  EXPECT_EQ(std::count(results.begin(), results.end(), results.front()), long(results.size()));
}

// 300 MB of pixels that compress as real pictures do (tens of times, not
// thousands) open, whatever their total. One picture stored 75 times: zlib
// sees no repeat that far apart, so the file is as large as 75 pictures.
TEST_F(DecodeBudgetTest, ALargeRealProjectStillOpens) {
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
  std::vector<std::vector<std::string>> images(kImages, {raw});
  const std::string file = ProjectFile(Container(K::Image, images));
  // Within the proportion by far, not merely under the allowance.
  ASSERT_GT(file.size() * 10, std::size_t{kImages} * kSide * kSide * 4 / DecodeBudget::kExpansion * 100);
  ProjectModel loaded;
  ASSERT_EQ(Open(Write(file), loaded), OpenResult::Ok);
  ASSERT_EQ(loaded.Count(K::Image), kImages);
  EXPECT_EQ(loaded.Images()[kImages - 1].picture, img);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
