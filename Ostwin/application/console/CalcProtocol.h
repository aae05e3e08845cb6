#pragma once
// What the console and its evaluating process say to each other over the
// process's standard input and output, one message after another: a head
// line "<number> <byte count>\n", then that many bytes of UTF-8. A request's
// number is the console's width in characters; a reply's is 1 for a value
// and 0 for an error. The process says "ready\n" once before its first
// reply, when its engine is made.
#include <QByteArray>
#include <QString>

#include <optional>

namespace ORV {

inline constexpr char kCalcReady[] = "ready\n";

struct CalcMessage {
  int number = 0;
  QString text;
};

inline QByteArray EncodeCalcMessage(int number, const QString& text) {
  const QByteArray body = text.toUtf8();
  return QByteArray::number(number) + ' ' + QByteArray::number(body.size()) + '\n' + body;
}

// The first whole message at the start of `bytes`, which it then leaves
// out; none while it is not whole. `damaged` is set when the head is no
// head at all.
inline std::optional<CalcMessage> TakeCalcMessage(QByteArray& bytes, bool& damaged) {
  const qsizetype end = bytes.indexOf('\n');
  if (end < 0) {
    damaged = bytes.size() > 32;
    return std::nullopt;
  }
  const QList<QByteArray> head = bytes.left(end).split(' ');
  bool numberOk = false, sizeOk = false;
  const int number = head.size() == 2 ? head[0].toInt(&numberOk) : 0;
  const qsizetype size = head.size() == 2 ? head[1].toLongLong(&sizeOk) : 0;
  if (!numberOk || !sizeOk || size < 0) {
    damaged = true;
    return std::nullopt;
  }
  if (bytes.size() - end - 1 < size) return std::nullopt;
  CalcMessage message{number, QString::fromUtf8(bytes.mid(end + 1, size))};
  bytes.remove(0, end + 1 + size);
  return message;
}

}  // namespace ORV
