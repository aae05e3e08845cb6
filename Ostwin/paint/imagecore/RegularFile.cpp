#include "RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ORV {

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
  if (path.isEmpty()) return std::nullopt;
  // Non-blocking, so that opening a FIFO without a writer returns at once;
  // the type is then checked on the opened file itself.
  int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<QByteArray> result;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
      if (n <= 0) break;
      got += n;
    }
    if (got == bytes.size()) result = std::move(bytes);
  }
  ::close(fd);
  return result;
}

}  // namespace ORV
