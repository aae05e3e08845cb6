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

Upp::Value ButtonEx::GetData() const { return Upp::Value(pushed); }

void ButtonEx::Serialize(Upp::Stream& s) {
  bool b = pushed;
  s % b;
  // A short read leaves the state as it was.
  if (s.IsLoading() && !s.IsError()) {
    pushed = b;
    Refresh();
  }
}

QImage ButtonEx::StateImage() const {
  if (!IsEnabled()) return QImage();
  if (normalLook) {
    if (HasFocus()) return GUI_EX_O2010B::BUTTON_NORMAL1();
    if (pushed) return GUI_EX_O2010B::BUTTON_NORMAL2();
    if (hot) return GUI_EX_O2010B::BUTTON_NORMAL1();
    return GUI_EX_O2010B::BUTTON_NORMAL0();
  }
  if (flatLook) {
    if (pushed) return GUI_EX_O2010B::BUTTON_NORMAL2();
    if (hot) return GUI_EX_O2010B::BUTTON_NORMAL1();
    return QImage();
  }
  if (ribbonLook) {
    if (pushed) return GUI_EX_O2010B::RBUTTON1();
    if (hot) return GUI_EX_O2010B::RBUTTON0();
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

void ButtonEx::MouseEnter(QPoint, Upp::dword) {
  hot = true;
  Refresh();
}

void ButtonEx::MouseLeave() {
  hot = false;
  Refresh();
}

void ButtonEx::LeftDown(QPoint, Upp::dword) {
  if (!Active()) return;
  SetCapture();
  pushed = true;
  Refresh();
}

void ButtonEx::LeftRepeat(QPoint, Upp::dword) {
  if (IsEnabled()) WhenRepeat();
}

bool ButtonEx::Inside(QPoint p) const {
  const QSize sz = GetSize();
  return p.x() > 0 && p.x() < sz.width() && p.y() > 0 && p.y() < sz.height();
}

void ButtonEx::LeftUp(QPoint p, Upp::dword) {
  if (!Active() || !HasCapture()) return;
  ReleaseCapture();
  if (focusOnClick && IsWantFocus()) SetFocus();
  pushed = false;
  Refresh();
  if (Inside(p)) WhenClick();
}

void ButtonEx::CancelMode() {
  if (!HasCapture()) return;
  pushed = false;
  Refresh();
}

bool ButtonEx::Key(Upp::dword key, int) {
  if (!IsEnabled() || !HasFocus() || key != Upp::K_ENTER) return false;
  QPointer<ButtonEx> self(this);
  WhenClick();
  if (self) Refresh();
  return true;
}

void ButtonEx::GotFocus() { Refresh(); }
void ButtonEx::LostFocus() { Refresh(); }

QSize ButtonEx::GetMinSize() const {
  return QSize(std::max(label.minWidth + 10, minSize.width()), std::max(label.minHeight, minSize.height()));
}

void ButtonEx::Enable(bool b) {
  enabled_ = b;
  Refresh();
}

bool ButtonEx::IsEnabled() const { return enabled_ && Ctrl::IsEnabled(); }

void ButtonEx::SetMinSize(int cx, int cy) { minSize = QSize(cx, cy); }

}  // namespace GUI_EX
