#pragma once
// ORV::CalcProcess: evaluates the calculator's lines in a small process of
// its own ("orvcalceval" beside the editor, CalcServer), so that no line can
// take the editor down: the process runs under a memory limit, and one that
// has not answered within the time budget and a grace period is killed.
// The variables live in that process; when it is killed or dies, the reply
// says so and the next line starts a fresh one without them.
//
// Ownership: owns the process, which ends with it. Evaluate is for the
// thread that made it and blocks that thread at most the budget and the
// grace (and, for the first line, the process's start).
#include <QProcess>
#include <QString>

#include <memory>

namespace ORV {

class CalcProcess {
 public:
  static constexpr int kDefaultBudgetMs = 1000;
  // How long a process may take to start, and how much longer than the
  // budget a line may run before its process is killed: a script is
  // interrupted within the budget by the process itself, only a single
  // long built-in call runs on.
  static constexpr int kStartMs = 10000;
  static constexpr int kGraceMs = 1000;

  struct Result {
    bool ok = false;
    // The value's text (FormatCalcValue), or the error's message.
    QString text;
  };

  // `program`: the evaluating process; empty for "orvcalceval" beside the
  // running program.
  explicit CalcProcess(int budgetMs = kDefaultBudgetMs, QString program = {});
  ~CalcProcess();

  // Evaluates `expression` with lines of at most `columns` characters.
  Result Evaluate(const QString& expression, int columns);

 private:
  QString Start();
  void Stop();

  int budgetMs_;
  QString program_;
  std::unique_ptr<QProcess> process_;
  QByteArray received_;
};

}  // namespace ORV
