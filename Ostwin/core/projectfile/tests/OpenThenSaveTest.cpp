// What opens saves again, within what the open was charged: a file at the
// most the account admits saves and reopens the same, whatever entries it
// left to their defaults and however it stored its lengths; and pictures
// that the open made anew are encoded by the save without copies of their
// pixels, whatever the number of threads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <bytestream.h>

#include <functional>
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
using ORV::testing::CraftedProject;
using ORV::testing::CraftedRecord;
using ORV::testing::ZeroPicture;

// The file of a container whose string "long" is made n bytes of 'a', which
// are never held: a block's compressed bytes repeated, then the rest.
std::string WithLongString(std::string_view container, std::size_t n) {
  GUI_EX::ByteWriter marker, length;
  marker.PutPackedString("long");
  length.PutPackedLength(n);
  const std::size_t at = container.find(marker.Bytes());
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  ORV::testing::RepeatsFile file;
  file.Add(std::string(container.substr(0, at)) + length.Bytes());
  file.Add(std::string(kBlock, 'a'), n / kBlock);
  file.Add(std::string(n % kBlock, 'a'));
  file.Add(container.substr(at + marker.Bytes().size()));
  return file.Finish();
}

// How much more the account admits beyond what budget holds, asked of the
// account itself.
std::size_t Room(const DecodeBudget& budget) {
  std::size_t fits = 0, fails = DecodeBudget::kAllowance + 1;
  while (fails - fits > 1) {
    const std::size_t mid = fits + (fails - fits) / 2;
    DecodeBudget more = budget;
    more.Take(mid);
    (more.Fits() ? fits : fails) = mid;
  }
  return fits;
}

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

// The longest script that a file can hold beside the rest is found from
// what a save charges for the project (the open of a small version of the
// file, saved): that file opens, saves, and reopens the same; one byte
// more is refused at the open, naming the script text. A save stores all
// nine Other entries and stores lengths from 127 bytes on in five bytes;
// an open charges the entries a file left to their defaults (the game
// settings) and the lengths it stored in one byte as the save will.
TEST_F(OpenThenSaveTest, TheLargestFileThatOpensSavesAndReopensTheSame) {
  const std::string name(200, 'n');
  std::vector<CraftedRecord> named(2000, CraftedRecord{name, ""});
  named.push_back({"a", "long"});
  const struct Case {
    const char* what;
    CraftedProject project;                          // a script "a" whose text is the string "long"
    std::function<std::string(std::string)> stored;  // the container as the file stores it
  } cases[] = {
      {"no Other entries",
       {.scripts = {{"a", "long"}}},
       [](std::string c) {
         c[18] = c[19] = 0;       // the tenth count
         c.resize(c.size() - 9);  // nine empty entries
         return c;
       }},
      {"2000 names of 200 bytes, their lengths in one byte",
       {.scripts = named},
       [&name](std::string c) {
         GUI_EX::ByteWriter longForm;
         longForm.PutPackedString(name);
         const std::string shortForm = static_cast<char>(name.size()) + name;
         std::string out;
         for (std::size_t at = 0, next; at < c.size(); at = next + longForm.Bytes().size()) {
           next = std::min(c.find(longForm.Bytes(), at), c.size());
           out += c.substr(at, next - at);
           if (next < c.size()) out += shortForm;
         }
         return out;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string container = c.stored(CraftedContainer(c.project));
    constexpr std::size_t kSmall = 200;
    ProjectModel small;
    ASSERT_EQ(Open(Write("small.orv", WithLongString(container, kSmall)), small), OpenResult::Ok);
    NoProgress none;
    std::vector<ContainerPiece> pieces;
    DecodeBudget charged;
    ASSERT_EQ(WriteProjectContainer(small, none, pieces, nullptr, charged), ContainerResult::Ok);
    const std::size_t most = kSmall + Room(charged) / kScriptCost.perByte;
    for (const std::size_t n : {most, most + 1}) {
      SCOPED_TRACE(n);
      messages.shown.clear();
      ProjectModel opened;
      const std::string path = Write("limit.orv", WithLongString(container, n));
      const OpenResult res = Open(path, opened);
      EXPECT_EQ(res, n == most ? OpenResult::Ok : OpenResult::TooLarge);
      if (res != OpenResult::Ok) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find("more script text"), std::string::npos) << messages.shown[0];
        continue;
      }
      ASSERT_EQ(opened.Scripts().back().text.size(), n);
      // What opens saves again.
      const std::string again = Path("again.orv");
      const SaveResult saved = Save(again, opened);
      EXPECT_EQ(saved, SaveResult::Ok) << (messages.shown.empty() ? "" : messages.shown[0]);
      if (saved != SaveResult::Ok) continue;
      ProjectModel reopened;
      ASSERT_EQ(Open(again, reopened), OpenResult::Ok);
      ASSERT_EQ(reopened.Count(ResourceKind::Script), opened.Count(ResourceKind::Script));
      for (int i = 0; i < opened.Count(ResourceKind::Script); ++i) {
        const ScriptRecord &was = opened.Scripts()[std::size_t(i)], &is = reopened.Scripts()[std::size_t(i)];
        EXPECT_EQ(is.name, was.name);
        EXPECT_TRUE(is.text == was.text);  // no diff of megabytes
      }
      EXPECT_EQ(reopened.Other(), opened.Other());
    }
  }
}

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
