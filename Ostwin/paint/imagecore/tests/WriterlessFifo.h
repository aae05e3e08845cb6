#pragma once
// A FIFO nobody writes to, for the loaders that must never wait for a
// writer: opening it for reading in the ordinary way, or reading it, waits
// for good. A reader still waiting after a patience far beyond any load is
// let go (a writer opens the FIFO and closes it, which ends the wait) and
// the watch says so, so that a loader that waits fails its test instead of
// hanging it. What is measured is whether the load waited, not how long it
// took: a loaded machine changes nothing here.
//
// Ownership: owns the watching thread, which ends with Stop() or the
// destructor; the FIFO is made at construction and left to its folder.
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ORV::testing {

class WriterlessFifo {
 public:
  // Makes the FIFO at `path` (which must not exist) and starts watching.
  explicit WriterlessFifo(const QString& path);
  ~WriterlessFifo();
  WriterlessFifo(const WriterlessFifo&) = delete;
  WriterlessFifo& operator=(const WriterlessFifo&) = delete;

  bool Made() const { return made_; }
  // Ends the watch: true when a reader had waited the whole patience and
  // was let go.
  bool Stop();

 private:
  void Watch();

  QString path_;
  bool made_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool letGo_ = false;
  std::thread thread_;  // last: starts after every member it reads
};

}  // namespace ORV::testing
