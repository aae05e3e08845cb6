/*
 * Builds, sizes and runs a modal box with an icon, text lines and up to three buttons. Set splits
 * the text, labels and shows the buttons, computes the client size from the icon, the text and the
 * shown buttons unless a width is given, and centres the shown buttons at the bottom. Every way
 * out goes through Choose, which records the 1-based button number and closes; Prompt reads result
 * after Execute returns.
 */
#include "Prompt.h"

#include <algorithm>

#include "CentreWindow.h"
#include "DrawHelpers.h"
#include "Font.h"
#include "Look.h"

namespace GUI_EX {

namespace {
constexpr int kPad = 16;     // around the icon and the text
constexpr int kLineGap = 4;  // between text lines
constexpr int kButtonsBottom = 10;
QFont TextFont() { return Upp::StdFontBold(); }
}  // namespace

PromptBox::PromptBox() {
  SetToolWindow(true);
  TopMost();
  // Each button's click passes its 1-based number; i is captured by value.
  for (size_t i = 0; i < buttons.size(); ++i) {
    Add(buttons[i]);
    buttons[i].WhenClick = [this, i] { Choose(int(i) + 1); };
  }
}

void PromptBox::Set(const QString& title, const QImage& image, const QString& text, bool okcancel,
                    const QString& button1, const QString& button2, const QString& button3, int width) {
  SetTitle(title);
  icon = image;
  lines = text.split(u'\n');
  okcancel_ = okcancel;
  const QString labels[] = {button1, button2, button3};
  int shown = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    ButtonEx& b = buttons[i];
    QString label;
    // Strips the access marker from the label and keeps its key for Key.
    accessKeys[i] = Upp::ExtractAccessKey(labels[i], label);
    b.SetLabel(label);
    b.Show(!labels[i].isEmpty());
    if (!labels[i].isEmpty()) ++shown;
  }
  const QFont font = TextFont();
  const int fh = Upp::GetFontHeight(font);
  int textCx = 0;
  for (const QString& l : lines) textCx = std::max(textCx, GetTextWidth(font, l));
  // The height is the lines times the line height plus gap, minus the gap after the last line.
  const int textCy = int(lines.size()) * (fh + kLineGap) - kLineGap;
  const int buttonsCx = shown * kButtonCx + std::max(0, shown - 1) * kButtonGap;
  int cx = width > 0
               ? width
               : std::max({kMinWidth, kPad + icon.width() + kPad + textCx + kPad, buttonsCx + 2 * kPad});
  const int cy = kPad + std::max(icon.height(), textCy) + kPad + kButtonCy + kButtonsBottom;
  // The window is the client area plus the caption and the borders.
  const QSize outer = AddFrameSize(cx, cy);
  SetRect(0, 0, outer.width(), outer.height());
  // The shown buttons centred in a row at the bottom.
  int x = (cx - buttonsCx) / 2;
  for (ButtonEx& b : buttons) {
    if (!b.IsShown()) continue;
    b.LeftPos(x, kButtonCx).BottomPos(kButtonsBottom, kButtonCy);
    x += kButtonCx + kButtonGap;
  }
  SyncLayout();
}

void PromptBox::Choose(int n) {
  result = n;
  // Calls the base Close directly, because this class's Close would pick a result again.
  TopWindowEx::Close();
}

void PromptBox::Close() {
  // Every other way out is no choice (or the last button for ok/cancel).
  int n = 0;
  if (okcancel_)
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].IsShown()) n = int(i) + 1;
  Choose(n);
}

bool PromptBox::Key(Upp::dword key, int) {
  if (key == Upp::K_ENTER) {
    Choose(1);
    return true;
  }
  if (key == Upp::K_ESCAPE) {
    Close();
    return true;
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].IsShown() && Upp::MatchAccessKey(accessKeys[i], key)) {
      Choose(int(i) + 1);
      return true;
    }
  return false;
}

void PromptBox::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor::fromRgb(Look::QuestionBoxBack));
  if (!icon.isNull()) w.DrawImage(kPad, kPad, icon);
  const QFont font = TextFont();
  const int fh = Upp::GetFontHeight(font);
  // Without an icon, the text starts at the left pad.
  const int x = kPad + (icon.isNull() ? 0 : icon.width() + kPad);
  const int textCy = int(lines.size()) * (fh + kLineGap) - kLineGap;
  // Text shorter than the icon is centred on it vertically; taller text starts at the top pad.
  int y = kPad + std::max(0, (icon.height() - textCy) / 2);
  for (const QString& l : lines) {
    w.DrawText(x, y, l, font, Qt::black);
    y += fh + kLineGap;
  }
}

int Prompt(const QString& title, const QImage& icon, const QString& text, bool okcancel,
           const QString& button1, const QString& button2, const QString& button3, int width) {
  PromptBox box;
  box.Set(title, icon, text, okcancel, button1, button2, button3, width);
  CentreWindow(box, nullptr);
  box.Execute();
  return box.result;
}

}  // namespace GUI_EX
