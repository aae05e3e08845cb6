#pragma once
// ORV::CalcEvaluator: evaluates the calculator's lines with a QJSEngine that
// has no extensions installed (only the language's own built-ins) and keeps
// the console's variables: a plain assignment ("a = 5") or var declaration
// stays on the engine's global object for later lines; "_" holds the last
// successful result. A watchdog interrupts an evaluation, and the writing of
// its result, that takes longer than the time budget.
//
// Ownership: owns its engine and its watchdog; lives as long as the console.
// Evaluate is for the thread that made the evaluator.
#include <QJSEngine>
#include <QString>

#include "CalcWatchdog.h"

namespace ORV {

class CalcEvaluator {
 public:
  static constexpr int kDefaultBudgetMs = 1000;

  struct Result {
    bool ok = false;
    // The value's text (FormatCalcValue), or the error's message.
    QString text;
  };

  explicit CalcEvaluator(int budgetMs = kDefaultBudgetMs);

  // Evaluates `expression`; on success stores the value as "_". The result's
  // lines are at most `columns` characters long.
  Result Evaluate(const QString& expression, int columns);
  // The value a variable holds now (undefined when it has none).
  QJSValue Variable(const QString& name) const { return engine_.globalObject().property(name); }

 private:
  QJSEngine engine_;
  int budgetMs_;
  CalcWatchdog watchdog_;  // after the engine: stops before the engine dies
};

}  // namespace ORV
