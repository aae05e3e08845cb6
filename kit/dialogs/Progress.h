#pragma once
// GUI_EX::Progress: the kit's progress window for long jobs on the GUI
// thread. The job builds it on its stack, sets `text` and a total and calls
// SetPos / StepCanceled / Process between its steps. The window opens by
// itself once `granularity` (50) milliseconds have passed since it was built,
// so short jobs never show it; it shows the text line (its one integer
// placeholder filled with the position), a bar and, once the job has asked
// StepCanceled (before the window opened, too), a Cancel button that the
// job polls.
//
// While open the window is application modal: the other windows are disabled
// (DisabledWindows) and Qt blocks their input, so the events it processes
// can never start a second Save or Close. Close, Cancel and the destructor
// give them back, whatever way the job ends.
//
// The clock is the kit scheduler's (Upp::Scheduler::Current().Now()): a test
// installs a TestScheduler and moves it by hand.
//
// Ownership: the window owns its bar, its button and its label (members).
#include <QString>
#include <cstdint>

#include "ButtonEx.h"
#include "DisabledWindows.h"
#include "LabelCtrl.h"
#include "ProgressIndicatorEx.h"
#include "TopWindowEx.h"

namespace GUI_EX {

// The text line: `format` with its first "%d" (or "%i") replaced by `value`
// in decimal and every "%%" by "%"; anything else, other "%" sequences
// included, is kept as it is.
QString FormatProgressText(const QString& format, int value);

class Progress : public TopWindowEx {
 public:
  static constexpr int kWidth = 328, kHeight = 105;  // caption included
  static constexpr int kMaxIndicatorTotal = 30000;

  Progress();
  ~Progress() override;

  ProgressIndicatorEx indicator;
  ButtonEx cancel;
  LabelCtrl info;
  bool canceled = false;
  int total = 0;
  int pos = 0;
  QString text;
  int granularity = 50;
  std::int64_t settime = 0;
  std::int64_t showtime = 0;
  Upp::Ctrl* owner = nullptr;

  // Stores both; updates the bar and the text at most once a granularity.
  void SetPos(int pos, int total);
  void SetTotal(int n) { SetPos(pos, n); }
  // Shows Cancel, advances by n and answers whether the user cancelled.
  bool StepCanceled(int n = 1);
  void Create();
  // Opens the window when its time has come; keeps it alive when open.
  void Process();
  // Gives back the windows and the focus, then closes without a question.
  void Close() override;

  // The values the bar gets for a position and total: both shifted right by
  // 8 bits until the total is at most kMaxIndicatorTotal.
  static std::pair<int, int> Scale(int pos, int total);

 private:
  static std::int64_t Now();
  void UpdateText();

  DisabledWindows taken_;
  bool asked_ = false;  // a step has asked StepCanceled: the window offers Cancel
};

}  // namespace GUI_EX
