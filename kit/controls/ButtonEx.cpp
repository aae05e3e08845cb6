/*
 * The constructor sets a centred black label in StdFont(11). StateImage picks a skin image from
 * the look and from the focus, push and hover state, and Paint draws it nine-slice with 5-pixel
 * margins under the label, plus a dotted rectangle for focus. The enabled state combines the
 * button's own flag with the widget's, and it decides the ink, the image and whether Enter and
 * repeat fire.
 */
#include "ButtonEx.h"

#include <QPointer>
#include <algorithm>

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "Font.h"

namespace GUI_EX {

namespace {
const QColor kDisabledInk(94, 94, 94);
}

ButtonEx::ButtonEx() {
  WantFocus();
  label.SetFont(Upp::StdFont(11));
  label.ink = Qt::black;
  label.textHAlign = label.imageHAlign = LabelEx::CENTER;
  label.textVAlign = label.imageVAlign = LabelEx::CENTER;
  label.UpdateMinSize();
}

ButtonEx& ButtonEx::SetLabel(const QString& text) {
  label.SetText(text);
  return *this;
}

ButtonEx& ButtonEx::SetImage(const QImage& image) {
  label.SetImage(image);
  return *this;
}

ButtonEx& ButtonEx::SetHAlign(int a) {
  label.textHAlign = label.imageHAlign = a;
  label.UpdateMinSize();
  Refresh();
  return *this;
}

// The data is the shown pushed state, so a toggle subclass reports its on state here.
Upp::Value ButtonEx::GetData() const { return Upp::Value(ShowsPushed()); }

void ButtonEx::Serialize(Upp::Stream& s) {
  bool b = ShowsPushed();
  s % b;
  // A short read leaves the state as it was.
  if (s.IsLoading() && !s.IsError()) {
    pushed = b;
    Refresh();
  }
}

QImage ButtonEx::StateImage() const {
  // A disabled button draws no state image in any look.
  if (!IsEnabled()) return QImage();
  const bool pushedNow = ShowsPushed();
  switch (look) {
    case Look::Normal:
      // In the normal look focus is checked first, so a focused button shows the hot image even
      // while pushed.
      if (HasFocus()) return GUI_EX_O2010B::BUTTON_NORMAL1();
      if (pushedNow) return GUI_EX_O2010B::BUTTON_NORMAL2();
      if (IsHot()) return GUI_EX_O2010B::BUTTON_NORMAL1();
      return GUI_EX_O2010B::BUTTON_NORMAL0();
    case Look::Flat:
      if (pushedNow) return GUI_EX_O2010B::BUTTON_NORMAL2();
      if (IsHot()) return GUI_EX_O2010B::BUTTON_NORMAL1();
      return QImage();
    case Look::Ribbon:
      if (pushedNow) return GUI_EX_O2010B::RBUTTON1();
      if (IsHot()) return GUI_EX_O2010B::RBUTTON0();
      return QImage();
  }
  return QImage();
}

void ButtonEx::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  if (sz.width() <= 0 || sz.height() <= 0) return;
  const QImage img = StateImage();
  if (!img.isNull()) DrawImageMargins(w, 0, 0, sz.width(), sz.height(), img, 5);
  label.enabled = IsEnabled();
  label.ink = IsEnabled() ? QColor(Qt::black) : kDisabledInk;
  label.Paint(w, QRect(QPoint(0, 0), sz));
  if (HasFocus()) DrawDottedRect(w, 4, 4, sz.width() - 8, sz.height() - 8);
}

void ButtonEx::LeftRepeat(QPoint, Upp::dword) {
  if (IsEnabled()) WhenRepeat();
}

void ButtonEx::Released() {
  if (focusOnClick && IsWantFocus()) SetFocus();
}

bool ButtonEx::Key(Upp::dword key, int) {
  if (!IsEnabled() || !HasFocus() || key != Upp::K_ENTER) return false;
  // WhenClick may destroy the button; the guarded pointer then skips the refresh.
  QPointer<ButtonEx> self(this);
  WhenClick();
  if (self) Refresh();
  return true;
}

void ButtonEx::GotFocus() { Refresh(); }
void ButtonEx::LostFocus() { Refresh(); }

QSize ButtonEx::GetMinSize() const {
  // The label's minimum width gets 10 pixels of padding. For example, a 50-pixel label with the
  // default minSize gives 60x20 when the label is at most 20 high.
  return QSize(std::max(label.minWidth + 10, minSize.width()), std::max(label.minHeight, minSize.height()));
}

void ButtonEx::Enable(bool b) {
  enabled_ = b;
  Refresh();
}

bool ButtonEx::IsEnabled() const { return enabled_ && Ctrl::IsEnabled(); }

void ButtonEx::SetMinSize(int cx, int cy) { minSize = QSize(cx, cy); }

}  // namespace GUI_EX
