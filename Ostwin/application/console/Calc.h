#pragma once
// ORV::Calc: the calculator console control, a code editor without the
// line-number bar and the horizontal scroll bar whose Enter and double click
// run the console's rules (CalcConsole) over the editor's own text.
//
// Ownership: a member of the main window, which shows it at its bottom; it
// owns its console and so its variables, which persist while it is hidden
// and are lost with it.
#include "BorderFrame.h"
#include "CalcConsole.h"
#include "CodeEditor.h"

namespace ORV {

class Calc : public Upp::CodeEditor {
 public:
  explicit Calc(int budgetMs = CalcProcess::kDefaultBudgetMs);
  ~Calc() override;

  // Evaluates or copies text (CalcConsole::Execute) at the console's width.
  void Execute();
  // How many characters fit across the console: its width over the width
  // of "x" in its font, at least 1.
  int Columns() const;
  CalcConsole& Console() { return console_; }

  bool Key(Upp::dword key, int count) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;

 private:
  CalcConsole console_;
  // A blank strip inside the scroll bar, so the text does not touch the
  // outlook bar beside the console.
  GUI_EX::BorderFrame margin_;
};

}  // namespace ORV
