/*
 * Turns an engine value into at most kMaxCalcResultLines lines of at most `columns` characters,
 * without calling the value's own toString. Block writes a value at an indent. It first asks Flat
 * for a one-line form that fits the room left. Otherwise it opens the container and writes each
 * element through Block one level deeper. path_ holds the containers being written, to stop cycles
 * and limit depth. Line enforces the width and line cap and sets full_, after which nothing more
 * is written.
 */
#include "CalcFormat.h"

#include <QDateTime>
#include <QJSValueIterator>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace ORV {
namespace {

constexpr int kIndentStep = 4;
constexpr int kMaxDepth = 64;
const QString kMore = QStringLiteral("...");

bool IsPlainKey(const QString& key) {
  // An empty key, one starting with a digit, or one with any character other than letters, digits,
  // "_" and "$" is written quoted.
  if (key.isEmpty() || key.front().isDigit()) return false;
  return std::all_of(key.begin(), key.end(),
                     [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; });
}

// The quoted form of s, stopped once longer than `limit`.
QString Quote(const QString& s, int limit) {
  QString out = QStringLiteral("\"");
  for (QChar c : s) {
    // The check comes before each character, so the result can pass `limit` by one escape plus the
    // closing quote. Callers compare its size against the room themselves.
    if (out.size() > limit) break;
    switch (c.unicode()) {
      case '"':
        out += QStringLiteral("\\\"");
        break;
      case '\\':
        out += QStringLiteral("\\\\");
        break;
      case '\n':
        out += QStringLiteral("\\n");
        break;
      case '\r':
        out += QStringLiteral("\\r");
        break;
      case '\t':
        out += QStringLiteral("\\t");
        break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  out += u'"';
  return out;
}

QString Number(const QJSValue& v) {
  const double x = v.toNumber();
  QString s = v.toString();
  constexpr double kExact = 9007199254740992.0;  // 2^53: every integer up to it is exact
  // Only finite whole numbers up to 2^53 get the hex form. For example, 255 gives "255 0xff" and
  // -16 gives "-16 -0x10", while 1.5 stays "1.5".
  if (std::isfinite(x) && std::trunc(x) == x && std::fabs(x) <= kExact) {
    const auto n = static_cast<qint64>(std::fabs(x));
    s += (x < 0 ? QStringLiteral(" -0x") : QStringLiteral(" 0x")) + QString::number(n, 16);
  }
  return s;
}

// Functions, errors, dates and regular expressions are written as scalars, not opened as
// containers.
bool IsContainer(const QJSValue& v) {
  return v.isObject() && !v.isCallable() && !v.isError() && !v.isDate() && !v.isRegExp();
}

// The element keys of a container (array indices or own enumerable names).
std::vector<QString> Keys(const QJSValue& v, std::size_t limit) {
  std::vector<QString> keys;
  // For an array, the keys are the indices below "length". For any other object, they are the
  // names the iterator yields. Both lists stop at `limit`.
  if (v.isArray()) {
    const quint32 n = v.property(QStringLiteral("length")).toUInt();
    for (quint32 i = 0; i < n && keys.size() < limit; ++i) keys.push_back(QString::number(i));
    return keys;
  }
  QJSValueIterator it(v);
  while (keys.size() < limit && it.hasNext()) {
    it.next();
    keys.push_back(it.name());
  }
  return keys;
}

class Formatter {
 public:
  explicit Formatter(int columns) : width_(std::max(columns, 1)) {}

  QString Run(const QJSValue& v) {
    Block(v, 0, QString(), QString());
    return lines_.join(u'\n');
  }

 private:
  // A scalar's form (possibly longer than `limit`, never much longer).
  static QString Scalar(const QJSValue& v, int limit) {
    if (v.isNumber()) return Number(v);
    if (v.isString()) return Quote(v.toString(), limit);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isNull()) return QStringLiteral("null");
    if (v.isUndefined()) return QStringLiteral("undefined");
    if (v.isCallable()) return QStringLiteral("function");
    if (v.isDate()) return v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString().left(limit + 1);  // errors and regular expressions
  }

  QString Prefix(const QJSValue& container, const QString& key) const {
    if (container.isArray()) return QString();
    return (IsPlainKey(key) ? key : Quote(key, width_)) + QStringLiteral(": ");
  }

  bool Seen(const QJSValue& v) const {
    return std::any_of(path_.begin(), path_.end(), [&](const QJSValue& p) { return p.strictlyEquals(v); });
  }

  // The one-line form when it fits in `room` characters.
  std::optional<QString> Flat(const QJSValue& v, int room) {
    if (!IsContainer(v)) {
      QString s = Scalar(v, room);
      if (s.size() > room) return std::nullopt;
      return s;
    }
    // A container already on the path, or one at depth 64, shows as "..." instead of being opened
    // again.
    if (Seen(v) || int(path_.size()) >= kMaxDepth) return kMore;
    const bool array = v.isArray();
    QString out = array ? QStringLiteral("[") : QStringLiteral("{");
    path_.push_back(v);
    // Each element needs at least one character, so no more than `room` keys can fit on one line.
    const std::vector<QString> keys = Keys(v, std::size_t(room));
    // The loop stops once the text is longer than the room, and the check after it rejects the
    // whole form.
    for (std::size_t i = 0; i < keys.size() && out.size() <= room; ++i) {
      if (i) out += QStringLiteral(", ");
      out += Prefix(v, keys[i]);
      const std::optional<QString> e = Flat(v.property(keys[i]), room - int(out.size()));
      if (!e) {
        // The path is popped on every return, so it stays balanced for the caller.
        path_.pop_back();
        return std::nullopt;
      }
      out += *e;
    }
    path_.pop_back();
    out += array ? u']' : u'}';
    if (out.size() > room) return std::nullopt;
    return out;
  }

  // Writes v as lines at `indent`, after `prefix` and before `suffix`.
  void Block(const QJSValue& v, int indent, const QString& prefix, const QString& suffix) {
    if (full_) return;
    const QString lead = QString(indent, u' ') + prefix;
    // For example, with width 20, indent 4, prefix "a: " and suffix ",", the room is 20 - 7 - 1 =
    // 12.
    const int room = width_ - int(lead.size()) - int(suffix.size());
    if (room > 0) {
      if (const std::optional<QString> flat = Flat(v, room)) {
        Line(lead + *flat + suffix);
        return;
      }
    }
    // This covers a scalar too long for its line, and a repeated or too deep container. Either is
    // written on a single line, which Line then cuts to the width.
    if (!IsContainer(v) || Seen(v) || int(path_.size()) >= kMaxDepth) {
      Line(lead + (IsContainer(v) ? kMore : Scalar(v, width_)) + suffix);
      return;
    }
    const bool array = v.isArray();
    Line(lead + (array ? u'[' : u'{'));
    path_.push_back(v);
    // More keys than the line cap could never be shown, so the cap bounds the work on huge
    // containers.
    const std::vector<QString> keys = Keys(v, std::size_t(kMaxCalcResultLines));
    for (std::size_t i = 0; i < keys.size() && !full_; ++i)
      Block(v.property(keys[i]), indent + kIndentStep, Prefix(v, keys[i]),
            i + 1 < keys.size() ? QStringLiteral(",") : QString());
    path_.pop_back();
    Line(QString(indent, u' ') + (array ? u']' : u'}') + suffix);
  }

  void Line(const QString& s) {
    if (full_) return;
    // A line beyond the cap replaces the last kept line with "...", so the text never exceeds the
    // cap and shows that something was left out.
    if (int(lines_.size()) == kMaxCalcResultLines) {
      lines_.back() = kMore.left(width_);
      full_ = true;
      return;
    }
    lines_.push_back(s.left(width_));
  }

  int width_;
  QStringList lines_;
  bool full_ = false;
  // Values are compared with strictlyEquals, so only the same object counts as seen.
  std::vector<QJSValue> path_;  // the containers being written, outermost first
};

}  // namespace

QString FormatCalcValue(const QJSValue& value, int columns) { return Formatter(columns).Run(value); }

}  // namespace ORV
