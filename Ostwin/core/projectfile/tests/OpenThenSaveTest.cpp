// What opens saves again, within what the open was charged: pictures that
// the open made anew are encoded by the save without copies of their
// pixels, whatever the number of threads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <string>
#include <vector>

#include "AllocationWatch.h"
#include "CraftedFiles.h"
#include "PeakResident.h"
#include "RecordedMessages.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectLimits.h"

namespace {

using namespace ORV;
using ORV::testing::CraftedContainer;
using ORV::testing::ZeroPicture;

class OpenThenSaveTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
  std::string Write(const char* name, std::string_view bytes) const {
    const std::string path = Path(name);
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  OpenResult Open(const std::string& path, ProjectModel& m) {
    NoProgress none;
    return OpenProject(path, m, none, messages);
  }
  SaveResult Save(const std::string& path, const ProjectModel& m) {
    NoProgress none;
    return SaveProject(path, m, none, messages);
  }

  QTemporaryDir dir;
  ORV::testing::RecordedMessages messages;
};

// Pictures whose streams end early open as far as they hold, with no
// string kept for the next save, which so encodes each afresh: straight
// from its pixels, without a copy of them or a buffer of the most they
// could compress to, so that what a save holds beside the project is a
// fixed cost (the threads' deflate states, the file's container and body,
// the blank pictures' strings of a few hundred KiB) whatever the number of
// pictures encoded at once. Each picture here is 64 MiB of pixels.
TEST_F(OpenThenSaveTest, PicturesOfShortStreamsSaveWithoutCopiesOfTheirPixels) {
  constexpr int kSide = 4096;
  constexpr std::size_t kPictures = 4, kFixed = std::size_t{16} << 20;
  // A stream of a few zeros, padded to a string long enough that it might
  // inflate to the picture it claims (deflate codes at best 1032 bytes in
  // one).
  const auto shortStream = [](std::size_t zeros) {
    std::string raw = ZeroPicture(kSide, kSide, zeros);
    raw.resize(PictureBytes(kSide, kSide) / 1000, '\0');
    return raw;
  };
  const std::vector<std::string> pictures =
      ORV::testing::InTurn(kPictures, shortStream(1024), shortStream(2048));
  ProjectModel opened;
  ASSERT_EQ(
      Open(Write("short.orv", ORV::testing::ProjectFile(CraftedContainer({.images = pictures}))), opened),
      OpenResult::Ok);
  ASSERT_EQ(opened.Count(ResourceKind::Image), int(kPictures));
  for (const ImageRecord& image : opened.Images()) ASSERT_EQ(image.picture.size(), QSize(kSide, kSide));
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  const std::string saved = Path("saved.orv");
  for (const int n : {1, 2, 8}) {
    SCOPED_TRACE(n);
    pool.setMaxThreadCount(n);
    ResetLargestAllocation();
    ORV::testing::ResetPeakResident();
    ASSERT_EQ(Save(saved, opened), SaveResult::Ok);
    EXPECT_LT(PeakHeldBytes(), kFixed);
    // Where the sanitizer watches allocations it also keeps freed memory
    // and pads what it allocates: only without it does residence tell.
    if (!kWatchesAllocations) {
      EXPECT_LT(ORV::testing::PeakResidentGrowth(), kFixed);
    }
  }
  pool.setMaxThreadCount(threads);
  ProjectModel reopened;
  ASSERT_EQ(Open(saved, reopened), OpenResult::Ok);
  for (std::size_t i = 0; i < kPictures; ++i)
    EXPECT_EQ(reopened.Images()[i].picture, opened.Images()[i].picture);
}

}  // namespace
