#include "projectfile/FileBytes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "projectfile/ZCodec.h"

namespace ORV {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// Closes the descriptor when it goes.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

template <class T = std::string>
std::optional<T> Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

FileReader::Fd::~Fd() {
  if (fd >= 0) ::close(fd);
}

std::optional<FileReader> FileReader::Open(const std::filesystem::path& path, std::size_t cap,
                                           std::string* why) {
  // Non-blocking, so that opening a pipe without a writer returns at once;
  // the type is then checked on the opened file itself.
  Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return Fail<FileReader>(why, SystemReason(errno));
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Fail<FileReader>(why, SystemReason(errno));
  if (!S_ISREG(st.st_mode))
    return Fail<FileReader>(why, S_ISDIR(st.st_mode) ? SystemReason(EISDIR) : "Not a regular file");
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > cap) return Fail<FileReader>(why, "The file is larger than such a file can be");
  return FileReader(std::exchange(file.fd, -1), size);
}

std::size_t FileReader::Read(char* to, std::size_t n) {
  std::size_t got = 0;
  while (got < n && error_ == 0) {
    const ssize_t r = ::read(fd_->fd, to + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) error_ = errno;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t cap,
                                         std::string* why) {
  std::optional<FileReader> file = FileReader::Open(path, cap, why);
  if (!file) return std::nullopt;
  const std::uintmax_t size = file->Size();
  try {
    // One byte more than the size shows whether the file grew meanwhile.
    std::string bytes;
    ResizeLarge(bytes, static_cast<std::size_t>(size) + (size < cap ? 1 : 0));
    const std::size_t got = file->Read(bytes.data(), bytes.size());
    if (file->Error() != 0) return Fail(why, SystemReason(file->Error()));
    if (got > size) return Fail(why, "The file changed while it was read");
    bytes.resize(got);
    return bytes;
  } catch (const std::bad_alloc&) {
    return Fail(why, SystemReason(ENOMEM));
  }
}

namespace {

// The file a chain of symbolic links ends at, whether it exists or not;
// none when the chain loops or cannot be read (why then says so).
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path, std::string& why) {
  std::filesystem::path at = path;
  for (int hops = 0; hops < 40; ++hops) {  // as many as the system follows
    std::error_code ec;
    if (!std::filesystem::is_symlink(at, ec)) return at;
    std::filesystem::path next = std::filesystem::read_symlink(at, ec);
    if (ec) {
      why = ec.message();
      return std::nullopt;
    }
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  why = SystemReason(ELOOP);
  return std::nullopt;
}

// The temporary files beside target that writes of processes no longer
// running left behind ("<name>.<pid>-<n>.tmp", as below): a process killed
// mid-write leaves its file, and only a later write of the same target
// knows the name to look for.
void RemoveLeftTemporaries(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + ".";
  std::error_code ec;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string tag = name.substr(prefix.size(), name.size() - prefix.size() - 4);  // "<pid>-<n>"
    const std::size_t dash = tag.find('-');
    const auto number = [](std::string_view d) {
      return !d.empty() && d.size() <= 10 && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string::npos || !number(std::string_view(tag).substr(0, dash)) ||
        !number(std::string_view(tag).substr(dash + 1)))
      continue;
    const auto pid = static_cast<pid_t>(std::stol(tag.substr(0, dash)));
    // Still running (or not ours to ask): its write may be going on.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
  }
}

}  // namespace

std::string WriteFileReplacing(const std::filesystem::path& path, std::span<const std::string_view> parts) {
  // A link stays a link: its target is what is replaced, made when it is
  // missing.
  std::string why;
  const std::optional<std::filesystem::path> linked = LinkTarget(path, why);
  if (!linked) return why;
  const std::filesystem::path& target = *linked;
  RemoveLeftTemporaries(target);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? SystemReason(EISDIR) : "Not a regular file";
    if (::access(target.c_str(), W_OK) != 0) return SystemReason(errno);
  }
  // A name no other write uses, even from another thread at the same time.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp;
  Fd file{-1};
  for (int attempt = 0; file.fd < 0 && attempt < 100; ++attempt) {
    temp = target;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file.fd < 0 && errno == ENOENT && target != path)
      return "the folder of the link's target " + target.string() + " does not exist";
    if (file.fd < 0 && errno != EEXIST) return SystemReason(errno);
  }
  if (file.fd < 0) return SystemReason(EEXIST);
  const auto failed = [&](int error) {
    ::close(file.fd);
    file.fd = -1;
    ::unlink(temp.c_str());
    return SystemReason(error);
  };
  if (exists && ::fchmod(file.fd, old.st_mode & 07777) != 0) return failed(errno);
  for (std::string_view part : parts) {
    while (!part.empty()) {
      const ssize_t n = ::write(file.fd, part.data(), part.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return failed(errno);
      part.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  // A full disk or a quota can let the writes succeed and fail the flush.
  if (::fsync(file.fd) != 0) return failed(errno);
  const int closed = ::close(file.fd);
  file.fd = -1;
  if (closed != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return SystemReason(error);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return SystemReason(error);
  }
  return {};
}

std::string WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
  return WriteFileReplacing(path, std::span<const std::string_view>(&bytes, 1));
}

bool WriteFileChecked(const std::filesystem::path& path, std::string_view bytes) {
  return WriteFileReplacing(path, bytes).empty();
}

}  // namespace ORV
