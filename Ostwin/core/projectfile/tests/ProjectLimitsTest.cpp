// What the project file's reader admits, at each of its limits, as the
// writer judges it before writing: sizes alone, no gigabytes written.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cctype>
#include <filesystem>
#include <functional>
#include <vector>

#include "projectfile/FileBytes.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectLimits.h"
#include "RecordedMessages.h"

namespace {

using namespace ORV;
using K = ResourceKind;
using V = ProjectFileVerdict;

TEST(ProjectLimits, PicturesAreAdmittedUpToSixteenBitSidesAndOneInflatesCap) {
  const struct {
    int w, h;
    bool admitted;
  } cases[] = {
      {1, 1, true},          {0, 1, false},        {1, 0, false},         {-1, -1, false},
      {65535, 1, true},      {65536, 1, false},    {1, 65536, false},     {65535, 2048, true},
      {65535, 2049, false},  {16384, 8191, true},  {16384, 8192, false},  {16000, 16000, false},
      {11586, 11586, false}, {11585, 11585, true}, {65535, 65535, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    EXPECT_EQ(PictureAdmitted(c.w, c.h), c.admitted);
    if (c.w > 0 && c.h > 0 && c.w <= kMaxPictureSide && c.h <= kMaxPictureSide) {
      EXPECT_EQ(PictureBytes(c.w, c.h) <= kInflateCap, c.admitted);
    }
  }
}

// The verdict on a file from its body's length and what its reading takes,
// with what its pictures' strings back: each string long enough to lie in
// the file as it is backs three times its bytes, no more than its picture,
// and all of them no more than three times the body.
TEST(ProjectLimits, AFileIsJudgedByItsBodysLengthAndWhatItsPicturesBack) {
  constexpr std::size_t kA = DecodeBudget::kAllowance, kMiB = std::size_t{1} << 20;
  struct Back {
    std::size_t string, picture;
  };
  const struct {
    const char* what;
    std::size_t body;
    std::vector<Back> strings;
    std::size_t taken;
    V verdict;
  } cases[] = {
      {"an empty project", 30, {}, 0, V::Admitted},
      {"the longest body", kMaxBodyBytes, {}, 0, V::Admitted},
      {"a body one byte too long", kMaxBodyBytes + 1, {}, 0, V::BodyTooLong},
      {"a body of 2 GiB and more", 0x900e1071u, {}, 0, V::BodyTooLong},
      {"the allowance taken", 100, {}, kA, V::Admitted},
      {"one byte past the allowance", 100, {}, kA + 1, V::TooMuchToDecode},
      {"the allowance, from a large body that backs nothing", 512 * kMiB, {}, kA + 1, V::TooMuchToDecode},
      {"noise: a string backs three times itself", 4 * kMiB, {{kMiB, 4 * kMiB}}, kA + 3 * kMiB, V::Admitted},
      {"a byte more", 4 * kMiB, {{kMiB, 4 * kMiB}}, kA + 3 * kMiB + 1, V::TooMuchToDecode},
      // A string pays for itself and its picture, never for anything else:
      // padding it up to its picture's size buys nothing.
      {"a string backs no more than itself and its picture",
       4 * kMiB,
       {{kMiB, kMiB / 4}},
       kA + kMiB + kMiB / 4,
       V::Admitted},
      {"a byte more than itself and its picture",
       4 * kMiB,
       {{kMiB, kMiB / 4}},
       kA + kMiB + kMiB / 4 + 1,
       V::TooMuchToDecode},
      {"a string padded to its picture's size",
       4 * kMiB,
       {{kMiB, kMiB}},
       kA + 2 * kMiB + 1,
       V::TooMuchToDecode},
      {"strings of one inflate's cap",
       kMaxBodyBytes,
       {{kInflateCap, kInflateCap}, {kInflateCap, kInflateCap}},
       kA + 4 * kInflateCap,
       V::Admitted},
      {"a short string backs nothing", 4 * kMiB, {{kStoreApartFrom - 1, kMiB}}, kA + 1, V::TooMuchToDecode},
      {"the shortest string that backs",
       4 * kMiB,
       {{kStoreApartFrom, kMiB}},
       kA + 3 * kStoreApartFrom,
       V::Admitted},
      {"strings back no more than three times the body",
       2 * kMiB,
       {{kMiB, 4 * kMiB}, {kMiB, 4 * kMiB}, {kMiB, 4 * kMiB}},
       kA + 6 * kMiB + 1,
       V::TooMuchToDecode},
      {"three times the body",
       2 * kMiB,
       {{kMiB, 4 * kMiB}, {kMiB, 4 * kMiB}, {kMiB, 4 * kMiB}},
       kA + 6 * kMiB,
       V::Admitted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // As the reader counts, knowing the body from the start, and as the
    // writer does, learning it once the container is compressed.
    for (const bool bodyKnown : {true, false}) {
      DecodeBudget budget(bodyKnown ? c.body : SIZE_MAX);
      for (const Back& b : c.strings) budget.Back(b.string, b.picture);
      const bool taken = budget.Take(c.taken);
      EXPECT_EQ(JudgeProjectFile(c.body, budget), c.verdict);
      // The reader stops taking only at what no string of the body could
      // back; whatever it takes beyond what they do back is refused after.
      if (bodyKnown) {
        EXPECT_EQ(taken, c.taken <= kA + 3 * c.body);
      }
    }
  }
}

class ProjectLimitsSave : public ::testing::Test {
 protected:
  std::string OldFile() {
    const std::string path = QDir(dir.path()).filePath("game.orv").toStdString();
    EXPECT_TRUE(WriteFileChecked(path, "the old file"));
    return path;
  }
  std::string Read(const std::string& path) { return ReadFileBytes(path).value_or(""); }
  QTemporaryDir dir;
  ORV::testing::RecordedMessages messages;
};

// Pictures the reader would not decode, or would decode to more than the
// file's budget: the save says so and leaves the old file. The pixels are
// never touched: the refusal comes before anything is encoded.
TEST_F(ProjectLimitsSave, ASaveTheReaderWouldRefuseLeavesTheOldFileAndSaysWhy) {
  const struct {
    const char* what;
    std::function<void(ProjectModel&)> make;
    std::string message;  // after "Cannot save <path>: ", or whole when it starts with a capital
  } cases[] = {
      {"a 16384 x 8192 frame",
       [](ProjectModel& m) {
         SpriteRecord& s = m.At<K::Sprite>(m.NewItem(K::Sprite, -1));
         s.name = "walk";
         s.frames = {QImage(16384, 8192, QImage::Format_RGBA8888)};
       },
       "Frame 0 of the sprite walk is 16384 x 8192 pixels, larger than a project file holds (512 MiB of "
       "pixels a picture)."},
      {"a 65535 x 2049 image",
       [](ProjectModel& m) {
         ImageRecord& i = m.At<K::Image>(m.NewItem(K::Image, -1));
         i.name = "sky";
         i.picture = QImage(65535, 2049, QImage::Format_RGBA8888);
       },
       "The image sky is 65535 x 2049 pixels, larger than a project file holds (512 MiB of pixels a "
       "picture)."},
      {"a 1024 x 1024 frame and 65534 frames that did not decode, each fitted to it",
       [](ProjectModel& m) {
         QImage first(1024, 1024, QImage::Format_RGBA8888);
         first.fill(0);
         auto& frames = m.At<K::Sprite>(m.NewItem(K::Sprite, -1)).frames;
         frames.resize(65535);
         frames[0] = first;
       },
       "the project holds more pictures than a project file can hold."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m;
    c.make(m);
    const std::string path = OldFile();
    messages.shown.clear();
    NoProgress none;
    EXPECT_EQ(SaveProject(path, m, none, messages), SaveResult::Refused);
    EXPECT_EQ(Read(path), "the old file");
    const std::string expected =
        std::isupper(c.message[0]) ? c.message : "Cannot save " + path + ": " + c.message;
    EXPECT_EQ(messages.shown, std::vector<std::string>{expected});
  }
}

// A file whose body is 2 GiB or more (a sparse file: no gigabytes written)
// is refused with the reader's reason, as any file it will not open.
TEST_F(ProjectLimitsSave, ABodyOfTwoGiBOrMoreIsRefusedWithItsReason) {
  constexpr std::uint32_t kBody = 0x900e1071u;
  const std::string path = QDir(dir.path()).filePath("long.orv").toStdString();
  const char head[] = {'o',
                       'r',
                       'v',
                       1,
                       0,
                       '\xFF',
                       char(kBody & 0xFF),
                       char(kBody >> 8 & 0xFF),
                       char(kBody >> 16 & 0xFF),
                       char(kBody >> 24)};
  ASSERT_TRUE(WriteFileChecked(path, std::string_view(head, sizeof head)));
  std::filesystem::resize_file(path, sizeof head + std::uintmax_t{kBody});
  ProjectModel m;
  NoProgress none;
  EXPECT_EQ(OpenProject(path, m, none, messages), OpenResult::TooLarge);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].rfind(path + "\n This file is longer than any project file can be.", 0), 0u)
      << messages.shown[0];
}

}  // namespace
