#pragma once
// ORV::CalcConsole: the calculator console's rules over a text buffer, with
// no widget. The buffer's last line is the input line; an evaluated line
// starts with "$" and is followed by its result line(s), either the value's
// text or "ERROR: " and the error's message, and a new empty input line.
//
// Execute, what Enter (and a double click that selected something) does:
// - with a selection shorter than kMaxCopyBytes bytes (UTF-8): the selection
//   ends and its text, line feeds turned into spaces, is appended to the
//   input line; a longer selection does nothing;
// - on an earlier line: that line, without a leading "$", is appended to the
//   input line;
// - on the input line: a non-empty line is evaluated (CalcProcess) and
//   marked with "$", and the result follows it.
// The cursor ends at the end of the text after every change.
//
// Ownership: the buffer belongs to the caller (the console control's own
// text model) and must outlive the console; the console owns its evaluating
// process and with it the variables, which live as long as the console or
// until that process is stopped.
#include <QString>

#include <utility>

#include "CalcProcess.h"
#include "TextModel.h"

namespace ORV {

class CalcConsole {
 public:
  static constexpr int kMaxCopyBytes = 80;

  // `program`: the evaluating process (CalcProcess); empty for the one
  // beside the running program.
  explicit CalcConsole(GUI_EX::TextModel& text, int budgetMs = CalcProcess::kDefaultBudgetMs,
                       QString program = {})
      : text_(text), evaluator_(budgetMs, std::move(program)) {}

  // `columns`: how many characters fit across the console (below 1 counts
  // as 1); result lines are cut to it.
  void Execute(int columns);

  CalcProcess& Evaluator() { return evaluator_; }

 private:
  void Append(const QString& s);

  GUI_EX::TextModel& text_;
  CalcProcess evaluator_;
};

}  // namespace ORV
