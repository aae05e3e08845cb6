#include "CalcProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include "CalcProtocol.h"

namespace ORV {

namespace {

// Why the program could not be started, in a person's words: the common
// causes by name, any other in the system's (Qt prefixes it with the call
// that failed, which says nothing to a person).
QString WhyNotStarted(const QString& program, const QProcess& process) {
  const QFileInfo file(program);
  if (!file.exists()) return QStringLiteral("there is no such file");
  if (file.isDir()) return QStringLiteral("it is a folder, not a program");
  if (!file.isExecutable()) return QStringLiteral("the file may not be run (it is not executable)");
  QString why = process.errorString();
  if (const qsizetype colon = why.indexOf(QStringLiteral(": "));
      why.startsWith(QStringLiteral("exec")) && colon > 0)
    why.remove(0, colon + 2);
  return QStringLiteral("the system cannot run it (%1)").arg(why);
}

}  // namespace

CalcProcess::CalcProcess(int budgetMs, QString program)
    : budgetMs_(budgetMs),
      program_(program.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/orvcalceval")
                                 : std::move(program)) {}

CalcProcess::~CalcProcess() { Stop(); }

void CalcProcess::Stop() {
  if (!process_) return;
  process_->kill();
  process_->waitForFinished(kStartMs);
  process_.reset();
  received_.clear();
}

// Starts the process unless it runs; empty when it is ready, otherwise why
// it is not.
QString CalcProcess::Start() {
  if (process_ && process_->state() == QProcess::Running) return {};
  Stop();
  process_ = std::make_unique<QProcess>();
  // What a dying process writes on its way out is no news to the editor.
  process_->setStandardErrorFile(QProcess::nullDevice());
  process_->start(program_, {QString::number(budgetMs_)});
  const QDeadlineTimer deadline(kStartMs);
  while (!received_.startsWith(kCalcReady)) {
    if (process_->state() == QProcess::NotRunning && process_->bytesAvailable() == 0) break;
    if (!process_->waitForReadyRead(int(deadline.remainingTime())) && deadline.hasExpired()) break;
    received_ += process_->readAllStandardOutput();
  }
  if (!received_.startsWith(kCalcReady)) {
    const QString why = process_->error() == QProcess::FailedToStart ? WhyNotStarted(program_, *process_)
                        : process_->state() == QProcess::NotRunning
                            ? QStringLiteral("it ended before it was ready")
                            : QStringLiteral("it was not ready within %1 s").arg(kStartMs / 1000);
    Stop();
    return why;
  }
  received_.remove(0, qsizetype(sizeof kCalcReady) - 1);
  return {};
}

CalcProcess::Result CalcProcess::Evaluate(const QString& expression, int columns) {
  if (const QString why = Start(); !why.isEmpty())
    return {false, QStringLiteral("The calculator's evaluator program %1 could not be started: %2.")
                       .arg(QDir::toNativeSeparators(program_), why)};
  process_->write(EncodeCalcMessage(columns, expression));
  const QDeadlineTimer deadline(budgetMs_ + kGraceMs);
  for (;;) {
    bool damaged = false;
    if (std::optional<CalcMessage> reply = TakeCalcMessage(received_, damaged))
      return {reply->number == 1, reply->text};
    if (damaged || process_->state() == QProcess::NotRunning) break;
    if (!process_->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0))) &&
        deadline.hasExpired()) {
      Stop();
      return {false, QStringLiteral("Stopped after %1 ms; variables cleared").arg(budgetMs_ + kGraceMs)};
    }
    received_ += process_->readAllStandardOutput();
  }
  Stop();
  return {false, QStringLiteral("Out of memory; variables cleared")};
}

}  // namespace ORV
