// What the project file's reader admits, at each of its limits, as the
// writer judges it before writing: sizes alone, no gigabytes written.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cctype>
#include <filesystem>
#include <functional>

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

TEST(ProjectLimits, AFileIsJudgedByItsBodysLengthAndItsDecodeBudget) {
  constexpr std::size_t kHead = 10, kBody = kMaxBodyBytes;
  constexpr std::size_t kSmall = 1000;  // its budget is the allowance
  constexpr std::size_t kAllowance = DecodeBudget::kAllowance, kExpansion = DecodeBudget::kExpansion;
  // The smallest file whose proportion passes the allowance.
  constexpr std::size_t kProportional = kAllowance / kExpansion + 1;
  const struct {
    const char* what;
    ProjectFileSizes sizes;
    V verdict;
  } cases[] = {
      {"an empty project", {kSmall, kSmall - kHead, 100, 0}, V::Admitted},
      {"the longest body", {kHead + kBody, kBody, kBody, 0}, V::Admitted},
      {"a body one byte too long", {kHead + kBody + 1, kBody + 1, kBody, 0}, V::BodyTooLong},
      {"a body of 2 GiB and more", {kHead + 0x900e1071u, 0x900e1071u, 0x900e1071u, 0}, V::BodyTooLong},
      {"the allowance decoded", {kSmall, kSmall, 0, kAllowance}, V::Admitted},
      {"one byte past the allowance", {kSmall, kSmall, 1, kAllowance + 1}, V::TooMuchToDecode},
      {"the allowance decoded from a container one cap beyond the file",
       {kSmall, kSmall, kSmall + kInflateCap, kAllowance},
       V::Admitted},
      // The larger of the two, not their sum.
      {"the proportion just past the allowance",
       {kProportional, kProportional, 0, kProportional * kExpansion},
       V::Admitted},
      {"a byte past that proportion",
       {kProportional, kProportional, 0, kProportional * kExpansion + 1},
       V::TooMuchToDecode},
      // The container is read as it inflates: only what is kept counts.
      {"the budget's proportion of the file",
       {std::size_t{1} << 20, std::size_t{1} << 20, std::size_t{1} << 20, kExpansion << 20},
       V::Admitted},
      {"a byte more",
       {std::size_t{1} << 20, std::size_t{1} << 20, std::size_t{1} << 20, (kExpansion << 20) + 1},
       V::TooMuchToDecode},
      {"a container one cap beyond the file",
       {std::size_t{1} << 30, std::size_t{1} << 30, (std::size_t{1} << 30) + kInflateCap, 0},
       V::Admitted},
      {"a byte more beyond",
       {std::size_t{1} << 30, std::size_t{1} << 30, (std::size_t{1} << 30) + kInflateCap + 1, 0},
       V::TooMuchToDecode},
      {"65535 frames of 65535 x 2048",
       {std::size_t{1} << 20, std::size_t{1} << 20, std::size_t{1} << 20, 65535 * PictureBytes(65535, 2048)},
       V::TooMuchToDecode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(JudgeProjectFile(c.sizes), c.verdict);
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
       "the project is too large for a project file."},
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
