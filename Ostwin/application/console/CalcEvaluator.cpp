#include "CalcEvaluator.h"

#include <QStringList>

#include "CalcFormat.h"

namespace ORV {
namespace {

// The engine's error text without its kind: "ReferenceError: b is not
// defined" gives "b is not defined"; a text without ":" stays whole.
QString ErrorMessage(const QString& text) {
  const qsizetype colon = text.indexOf(u':');
  return colon < 0 ? text : text.mid(colon + 1).trimmed();
}

}  // namespace

CalcEvaluator::CalcEvaluator(int budgetMs)
    : budgetMs_(budgetMs), watchdog_([this] { engine_.setInterrupted(true); }) {}

CalcEvaluator::Result CalcEvaluator::Evaluate(const QString& expression, int columns) {
  Result result;
  watchdog_.Arm(budgetMs_);
  QStringList stack;
  const QJSValue value = engine_.evaluate(expression, QString(), 1, &stack);
  // A thrown value that is not an Error object comes back as a plain value
  // with a stack trace.
  result.ok = !value.isError() && stack.isEmpty();
  // Writing the result may run the script's getters: still under the budget.
  if (result.ok) {
    result.text = FormatCalcValue(value, columns);
  } else {
    result.text = ErrorMessage(value.toString());
  }
  if (watchdog_.Disarm()) {
    result.ok = false;
    result.text = QStringLiteral("Interrupted: the evaluation took longer than %1 ms").arg(budgetMs_);
  }
  engine_.setInterrupted(false);
  // An interrupted getter or trap leaves its exception behind in the engine,
  // where it would fail the next line's first step.
  if (engine_.hasError()) engine_.catchError();
  if (result.ok) engine_.globalObject().setProperty(QStringLiteral("_"), value);
  return result;
}

}  // namespace ORV
