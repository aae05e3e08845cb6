#pragma once
// GUI_EX::CShowMessage: the kit's modal question box with Yes, No and Cancel;
// GUI_EX::ShowMessage builds one on the stack, runs it and returns the answer
// (6 Yes, 7 No, 2 Cancel, Escape or any other way of closing the box).
//
// A question hook replaces the box for the whole process while installed:
// tests script the answers through it, and an owner may route questions to a
// provider of its own. GUI_EX::QuestionHook installs one for its lifetime.
#include <QString>
#include <functional>

#include "ButtonEx.h"
#include "TopWindowEx.h"

namespace GUI_EX {

class CShowMessage : public TopWindowEx {
 public:
  CShowMessage();

  QString message;
  ButtonEx yes, no, cancel;
  int result = Upp::IDCANCEL;

  // Stores the text, titles the box ("Error" for an empty title) and sizes it
  // to (0, 0, max(text width + 30, 400), 150). The box is never wider than
  // the work area it opens on: a longer message keeps its start and its end
  // (what it asks), joined by an ellipsis.
  void SetMessage(const QString& text, const QString& title);
  void SetResult(int n);
  // Where the message is drawn: centred at the top beside the icon, or under
  // the icon when it is too wide to clear it.
  QPoint MessagePos() const;

  void Paint(Upp::Draw& w) override;
  bool Key(Upp::dword key, int count) override;
};

using QuestionFn = std::function<int(const QString& text, const QString& title)>;

// Installs `hook` (empty: the real box); returns the previous one.
QuestionFn SetQuestionHook(QuestionFn hook);

// Installs a question hook for its lifetime, then restores the previous one.
class QuestionHook {
 public:
  explicit QuestionHook(QuestionFn hook) : previous_(SetQuestionHook(std::move(hook))) {}
  ~QuestionHook() { SetQuestionHook(std::move(previous_)); }
  QuestionHook(const QuestionHook&) = delete;
  QuestionHook& operator=(const QuestionHook&) = delete;

 private:
  QuestionFn previous_;
};

// Asks the question (through the hook when one is installed).
int ShowMessage(const QString& text, const QString& title);

}  // namespace GUI_EX
