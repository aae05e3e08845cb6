// The core's file helpers: a write that fails leaves the old file byte for
// byte and says why in the system's words; reads refuse what is no regular
// file, and what is larger than the caller allows, at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <filesystem>

#include "childrun.h"
#include "projectfile/FileBytes.h"

namespace ORV {
namespace {

namespace fs = std::filesystem;
using testing::RunInChild;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileBytes, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  const std::string old = "the old text\n";
  const std::string big(256 << 10, 'n');
  struct Case {
    const char* name;
    // In the child, before the write; false when the system does not allow
    // the fault to be made.
    std::function<bool(const fs::path& folder, const fs::path& file)> fault;
    const char* reason;
  };
  const Case cases[] = {
      {"a write-protected file",
       [](const fs::path&, const fs::path& file) {
         return ::chmod(file.c_str(), 0444) == 0 && testing::DropPrivileges();
       },
       "Permission denied"},
      {"a full file system",
       [&](const fs::path& folder, const fs::path& file) {
         return testing::MountSmallFileSystem(folder.string(), 64 << 10) && WriteFileChecked(file, old);
       },
       "No space left on device"},
      {"a file-size limit", [](const fs::path&, const fs::path&) { return testing::LimitFileSize(64 << 10); },
       "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    ::chmod(folder.c_str(), 0777);  // writable by the unprivileged user too
    const fs::path file = folder / "out.txt";
    ASSERT_TRUE(WriteFileChecked(file, old));
    const std::string seen = RunInChild([&] {
      if (!c.fault(folder, file)) return std::string("not permitted");
      const std::string why = WriteFileReplacing(file, big);
      const bool kept = ReadFileBytes(file) == old;
      return why + (kept ? "|kept|" : "|lost|") + std::to_string(Names(folder).size());
    });
    if (seen == "not permitted") {
      std::cout << "skipped: " << c.name << " cannot be made here\n";
      continue;
    }
    EXPECT_EQ(seen, std::string(c.reason) + "|kept|1") << "the reason, the old file, no temporary file left";
  }
}

TEST(FileBytes, AWriteReplacesTheTargetWholeAndKeepsItsPermissions) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "out.txt";
  ASSERT_EQ(WriteFileReplacing(file, "first"), "");
  ::chmod(file.c_str(), 0640);
  fs::create_symlink(file, fs::path(dir.path().toStdString()) / "link");
  const std::string_view parts[] = {"sec", "", "ond"};
  EXPECT_EQ(WriteFileReplacing(fs::path(dir.path().toStdString()) / "link", parts), "");
  EXPECT_EQ(ReadFileBytes(file), "second");
  EXPECT_TRUE(fs::is_symlink(fs::path(dir.path().toStdString()) / "link")) << "the link stays a link";
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(Names(dir.path().toStdString()), (std::vector<std::string>{"link", "out.txt"}));
  EXPECT_EQ(WriteFileReplacing(dir.path().toStdString(), "x"), "Is a directory");
}

// A link whose target is missing is written through: the target it names
// is made. Where even the target's folder is missing, the failure names
// the target, not only "No such file or directory".
TEST(FileBytes, ADanglingLinkMakesItsTargetOrSaysWhichIsMissing) {
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  fs::create_symlink("made.txt", folder / "link");
  EXPECT_EQ(WriteFileReplacing(folder / "link", "made"), "");
  EXPECT_EQ(ReadFileBytes(folder / "made.txt"), "made");
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  fs::create_symlink(folder / "gone" / "x.txt", folder / "lost");
  EXPECT_EQ(WriteFileReplacing(folder / "lost", "x"),
            "the folder of the link's target " + (folder / "gone" / "x.txt").string() + " does not exist");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"link", "lost", "made.txt"}));
}

// A process killed while it wrote leaves its temporary file; the next write
// of the same target removes those of processes no longer running, and
// nothing else.
TEST(FileBytes, AWriteRemovesTheTemporariesOfWritesThatDied) {
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // gone: its pid names no running process
  const std::string dead = std::to_string(child), living = std::to_string(::getppid());
  const std::vector<std::string> kept = {
      "out.txt." + living + "-0.tmp",  // a write still going on
      "other.txt." + dead + "-0.tmp",  // another target's
      "out.txt.x" + dead + "-0.tmp",  "out.txt." + dead + ".tmp", "out.txt." + dead + "-0.tmp.bak",
  };
  for (const std::string& name : kept) ASSERT_TRUE(WriteFileChecked(folder / name, "kept"));
  for (const std::string& name : {"out.txt." + dead + "-0.tmp", "out.txt." + dead + "-17.tmp"})
    ASSERT_TRUE(WriteFileChecked(folder / name, "left"));
  ASSERT_EQ(WriteFileReplacing(folder / "out.txt", "new"), "");
  std::vector<std::string> expected = kept;
  expected.push_back("out.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(folder), expected);
}

// A pipe without a writer, a device without end, a folder and a file above
// the cap are refused at once; the child is stopped if a read hangs.
TEST(FileBytes, OnlyRegularFilesWithinTheCapAreRead) {
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileChecked(folder / "ten", "0123456789"));
  struct Case {
    fs::path path;
    std::size_t cap;
    const char* seen;
  };
  const Case cases[] = {
      {folder / "pipe", SIZE_MAX, "none: Not a regular file"},
      {"/dev/zero", SIZE_MAX, "none: Not a regular file"},
      {folder, SIZE_MAX, "none: Is a directory"},
      {folder / "missing", SIZE_MAX, "none: No such file or directory"},
      {folder / "ten", 9, "none: The file is larger than such a file can be"},
      {folder / "ten", 10, "0123456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string() + " cap " + std::to_string(c.cap));
    const std::string seen = RunInChild([&] {
      ::alarm(10);
      std::string why;
      const auto bytes = ReadFileBytes(c.path, c.cap, &why);
      return bytes ? *bytes : "none: " + why;
    });
    EXPECT_EQ(seen, c.seen);
  }
}

// A file read piece by piece gives its bytes in order, then nothing; the
// refusals are ReadFileBytes's (above).
TEST(FileBytes, AReaderGivesTheFileInPieces) {
  QTemporaryDir dir;
  const fs::path path = fs::path(dir.path().toStdString()) / "ten";
  ASSERT_TRUE(WriteFileChecked(path, "0123456789"));
  std::optional<FileReader> file = FileReader::Open(path);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->Size(), 10u);
  std::string seen;
  char piece[4];
  for (std::size_t n; (n = file->Read(piece, 3)) > 0;) seen += std::string(piece, n) + "|";
  EXPECT_EQ(seen, "012|345|678|9|");
  EXPECT_EQ(file->Error(), 0);
  std::string why;
  EXPECT_FALSE(FileReader::Open(path, 9, &why).has_value());
  EXPECT_EQ(why, "The file is larger than such a file can be");
}

}  // namespace
}  // namespace ORV
