#include "WriterlessFifo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace ORV::testing {

namespace {
// A load that does not wait for a writer is done in far less, however
// loaded the machine.
constexpr std::chrono::seconds kPatience{60};
}  // namespace

WriterlessFifo::WriterlessFifo(const QString& path)
    : path_(path),
      made_(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0),
      thread_([this] { Watch(); }) {}

WriterlessFifo::~WriterlessFifo() { Stop(); }

bool WriterlessFifo::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  return letGo_;
}

void WriterlessFifo::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (wake_.wait_for(lock, kPatience, [this] { return stop_; })) return;
  // Past the patience, every reader is let go, as often as one comes: a
  // writer that does not wait opens only while a reader has the FIFO open,
  // and its close ends the reader's wait.
  do {
    const int writer = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
      letGo_ = true;
      ::close(writer);
    }
  } while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; }));
}

}  // namespace ORV::testing
