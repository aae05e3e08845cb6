/*
 * A skin-drawn check box. BoxImage picks one of eight images from the enabled, hot, pressed and
 * checked states, and Paint draws it left of the label. Clicks and Enter reach Toggle, which flips
 * `checked`, then runs WhenChange and then the action.
 */
#include "OptionEx.h"

#include <algorithm>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

OptionEx::OptionEx() {
  Transparent();
  WantFocus();
  label.SetFont(Upp::StdFont());
  label.ink = Qt::black;
  label.textHAlign = label.imageHAlign = LabelEx::LEFT;
  label.textMargin = kTextLeft;
  label.UpdateMinSize();
}

QImage OptionEx::BoxImage() const {
  using S = GUI_EX_O2010B;
  // Disabled takes priority over every other state, and the pressed images show only while hot.
  if (!IsEnabled()) return checked ? S::O7() : S::O6();
  if (!IsHot()) return checked ? S::O3() : S::O0();
  if (IsPressed()) return checked ? S::O5() : S::O2();
  return checked ? S::O4() : S::O1();
}

Upp::Value OptionEx::GetData() const { return Upp::Value(checked); }

void OptionEx::Serialize(Upp::Stream& s) {
  bool b = checked;
  s % b;
  // After a short read nothing changes, and loading never runs WhenChange or the action.
  if (s.IsLoading() && !s.IsError()) {
    checked = b;
    Refresh();
  }
}

void OptionEx::Paint(Upp::Draw& w) {
  const int W = GetSize().width(), H = GetSize().height();
  if (!IsTransparent()) w.DrawRect(0, 0, W, H, QColor(114, 114, 114));
  const QImage box = BoxImage();
  w.DrawImage(1, H / 2 - box.height() / 2, box);
  label.Paint(w, QRect(0, 0, W, H));
  // The focus rectangle surrounds the text, starting 4 pixels past the box.
  if (HasFocus()) DrawDottedRect(w, box.width() + 4, 0, W - box.width() - 6, H - 1);
}

void OptionEx::Toggle() {
  checked = !checked;
  Refresh();
  WhenChange();
  Action();
}

bool OptionEx::Key(Upp::dword key, int) {
  if (key == Upp::K_ENTER && HasFocus() && IsEnabled() && IsEditable()) Toggle();
  // Returns false even after toggling, so the parent also sees Enter.
  return false;
}

void OptionEx::GotFocus() { Refresh(); }
void OptionEx::LostFocus() { Refresh(); }

QSize OptionEx::GetMinSize() const {
  // At least 13 high, so the box still fits beside a smaller font.
  return QSize(kTextLeft + label.textWidth, std::max(13, label.fontHeight));
}

}  // namespace GUI_EX
