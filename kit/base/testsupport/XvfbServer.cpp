#include "XvfbServer.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <thread>

namespace kittest {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the server's error output may add to a failure: its last part.
constexpr qint64 kErrorTail = 4000;
// The most a display's number and its line feed take.
constexpr qsizetype kDisplayLine = 16;
// How deep below the server the programs it started are looked for.
constexpr int kDescendants = 4;

// What a process and the programs it started (those still running, and
// those it waited for) have done: processor time in clock ticks, and whether
// any of them runs or waits to run.
struct Activity {
  long long ticks = 0;
  bool running = false;
};

void AddActivity(qint64 pid, int depth, Activity& activity) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return;
  const QByteArray line = stat.readAll();
  // The fields after the command, which may hold spaces, in parentheses.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 15) return;
  const char state = fields[0].isEmpty() ? '?' : fields[0][0];
  activity.running = activity.running || state == 'R' || state == 'D';
  for (int field = 11; field <= 14; ++field) activity.ticks += fields[field].toLongLong();  // utime..cstime
  if (depth >= kDescendants) return;
  QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
  if (!children.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& child : children.readAll().split(' '))
    if (!child.trimmed().isEmpty()) AddActivity(child.trimmed().toLongLong(), depth + 1, activity);
}

Activity ActivityOf(qint64 pid) {
  Activity activity;
  AddActivity(pid, 0, activity);
  return activity;
}

QString ErrorsSoFar(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 size = file.size();
  if (size > kErrorTail) file.seek(size - kErrorTail);
  const QString text = QString::fromLocal8Bit(file.readAll()).trimmed();
  return size > kErrorTail ? QStringLiteral("...") + text : text;
}

}  // namespace

XvfbServer::XvfbServer(const QString& screen)
    : XvfbServer([&] {
        Options options;
        options.screen = screen;
        return options;
      }()) {}

XvfbServer::XvfbServer(Options options) {
  const QString program =
      options.program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("Xvfb")) : options.program;
  installed_ = !program.isEmpty() && QFileInfo(program).isExecutable();
  if (!installed_) return;
  if (!errors_.open()) {
    failure_ = QStringLiteral("no file for the server's error output: ") + errors_.errorString();
    return;
  }
  const Clock::time_point deadline = Clock::now() + options.overall;
  for (int attempt = 1; attempt <= options.attempts; ++attempt) {
    bool retry = false;
    const QString number = Attempt(options, program, attempt, deadline, retry);
    if (!number.isEmpty()) {
      display_ = QStringLiteral(":") + number;
      failure_.clear();
      return;
    }
    if (!retry || Clock::now() >= deadline) return;
    // Whatever held the server up (a display number another server was
    // taking at the same moment, a machine out of breath) may pass.
    std::this_thread::sleep_for(milliseconds(200 * attempt));
  }
}

QString XvfbServer::Attempt(const Options& options, const QString& program, int attempt,
                            Clock::time_point deadline, bool& retry) {
  const auto fail = [&](const QString& end, bool again) {
    Stop();
    const QString said = ErrorsSoFar(errors_.fileName());
    failure_ += QStringLiteral("attempt %1: %2").arg(attempt).arg(end);
    failure_ += said.isEmpty() ? QStringLiteral("; nothing on its error output\n")
                               : QStringLiteral("; its error output:\n") + said + QLatin1Char('\n');
    retry = again;
    return QString();
  };
  // The server picks a free display and writes its number on the given
  // descriptor once it accepts clients.
  server_.setStandardErrorFile(errors_.fileName(), QIODevice::Truncate);
  server_.start(program,
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), options.screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!server_.waitForStarted(-1))
    return fail(QStringLiteral("not started: ") + server_.errorString(), false);

  QByteArray said;
  Activity seen = ActivityOf(server_.processId());
  Clock::time_point lastProgress = Clock::now();
  for (;;) {
    server_.waitForReadyRead(250);
    said += server_.readAllStandardOutput();
    if (said.contains('\n') || said.size() > kDisplayLine) {
      const qsizetype end = said.indexOf('\n');
      const QByteArray number = said.first(end < 0 ? said.size() : end).trimmed();
      bool isNumber = false;
      number.toUInt(&isNumber);
      if (isNumber) return QString::fromLatin1(number);
      return fail(QStringLiteral("named no display but said \"%1\"")
                      .arg(QString::fromLocal8Bit(said.left(kDisplayLine).trimmed())),
                  false);
    }
    if (server_.state() == QProcess::NotRunning) {
      const QString how = server_.exitStatus() == QProcess::CrashExit
                              ? QStringLiteral("was stopped by a signal")
                              : QStringLiteral("ended with status %1").arg(server_.exitCode());
      return fail(how + QStringLiteral(" before it named its display"), true);
    }
    const Clock::time_point now = Clock::now();
    const Activity activity = ActivityOf(server_.processId());
    if (activity.running || activity.ticks != seen.ticks) lastProgress = now;
    seen = activity;
    if (now - lastProgress > options.stall)
      return fail(QStringLiteral("made no progress for %1 ms without naming its display")
                      .arg(std::chrono::duration_cast<milliseconds>(options.stall).count()),
                  true);
    if (now >= deadline)
      return fail(QStringLiteral("had not named its display when the time for the server ran out (%1 ms)")
                      .arg(std::chrono::duration_cast<milliseconds>(options.overall).count()),
                  false);
  }
}

void XvfbServer::Stop() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (server_.waitForFinished(10000)) return;
  server_.kill();
  server_.waitForFinished(10000);
}

XvfbServer::~XvfbServer() { Stop(); }

}  // namespace kittest
