#pragma once
// GUI_EX::Prompt: the kit's general modal prompt: an icon, a text (lines
// split at "\n") and up to three buttons in a kit top window. PromptBox is
// the window; Prompt builds one on the stack, runs it and returns the
// button chosen: 1, 2 or 3 for the first, second or third label, 0 when the
// box was closed without a choice (Escape, the caption's close, the window
// manager). Enter chooses the first button, Alt and a label's access letter
// ("&Yes") its button. An empty label shows no button.
//
// Ownership: the box owns its buttons (members).
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

#include "ButtonEx.h"
#include "TopWindowEx.h"

namespace GUI_EX {

class PromptBox : public TopWindowEx {
 public:
  static constexpr int kMinWidth = 320;
  static constexpr int kButtonCx = 84, kButtonCy = 24, kButtonGap = 8;

  PromptBox();

  QImage icon;
  QStringList lines;
  std::array<ButtonEx, 3> buttons;
  std::array<int, 3> accessKeys{};  // upper-case letters, 0 for none
  int result = 0;

  // Titles, fills and sizes the box; `width` 0 fits the text. With
  // `okcancel` Escape chooses the last shown button instead of 0.
  void Set(const QString& title, const QImage& icon, const QString& text, bool okcancel,
           const QString& button1, const QString& button2, const QString& button3, int width);
  void Choose(int n);

  void Paint(Upp::Draw& w) override;
  bool Key(Upp::dword key, int count) override;
  void Close() override;

 private:
  bool okcancel_ = false;
};

int Prompt(const QString& title, const QImage& icon, const QString& text, bool okcancel,
           const QString& button1, const QString& button2, const QString& button3, int width);

}  // namespace GUI_EX
