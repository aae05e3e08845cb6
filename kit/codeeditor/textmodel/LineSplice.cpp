#include "LineSplice.h"

#include <algorithm>
#include <cstring>

namespace GUI_EX {

namespace {

SpliceCounts counts;

// Room on each side of a long line: an eighth of it, at least `more`.
qsizetype Room(qsizetype size, qsizetype more) { return std::max(size / 8, more); }

// The line copied into a buffer with `room` free units before and after it.
void Regrow(QString& line, qsizetype room) {
  const qsizetype size = line.size();
  QString grown;
  grown.reserve(size + 2 * room);
  QString::DataPointer& d = grown.data_ptr();
  d.setBegin(d.data() + room);
  std::memcpy(d.data(), line.constData(), size_t(size) * sizeof(char16_t));
  d.size = size;
  d.data()[size] = u'\0';
  line = std::move(grown);
  ++counts.allocations;
}

void Move(char16_t* to, const char16_t* from, qsizetype units) {
  std::memmove(to, from, size_t(units) * sizeof(char16_t));
  counts.moved += units;
}

}  // namespace

const SpliceCounts& LineSpliceCounts() { return counts; }

void MakeRoomy(QString& line) {
  if (line.size() >= kRoomyLine) Regrow(line, Room(line.size(), 1));
}

void SpliceIn(QString& line, qsizetype index, QStringView text) {
  const qsizetype size = line.size(), n = text.size();
  if (size < kRoomyLine) {
    line.insert(index, text);
    return;
  }
  const bool front = index < size / 2;
  QString::DataPointer* d = &line.data_ptr();
  if (d->needsDetach() || (front ? d->freeSpaceAtBegin() : d->freeSpaceAtEnd()) < n) {
    // The inserted text may lie in the line itself: copy it out first.
    const QString own = text.toString();
    Regrow(line, Room(size, n));
    SpliceIn(line, index, own);
    return;
  }
  if (front) {
    Move(d->data() - n, d->data(), index);
    d->setBegin(d->data() - n);
  } else {
    Move(d->data() + index + n, d->data() + index, size - index);
  }
  std::memcpy(d->data() + index, text.utf16(), size_t(n) * sizeof(char16_t));
  d->size = size + n;
  d->data()[d->size] = u'\0';
}

void SpliceOut(QString& line, qsizetype index, qsizetype count) {
  const qsizetype size = line.size();
  if (size < kRoomyLine) {
    line.remove(index, count);
    return;
  }
  if (line.data_ptr().needsDetach()) Regrow(line, Room(size, 1));
  QString::DataPointer& d = line.data_ptr();
  if (index < size - index - count) {
    Move(d.data() + count, d.data(), index);
    d.setBegin(d.data() + count);
  } else {
    Move(d.data() + index, d.data() + index + count, size - index - count);
  }
  d.size = size - count;
  d.data()[d.size] = u'\0';
}

}  // namespace GUI_EX
