#include "Caption.h"

#include <algorithm>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "Look.h"
#include "ShownText.h"
#include "TopWindowEx.h"
#include "WindowSystem.h"

namespace GUI_EX {
namespace {

constexpr int kEnd = 30;  // the caption image's unstretched ends, in columns and rows
// A title wider than the caption keeps this gap from the controls at its
// ends.
constexpr int kTitleGap = 4;

void PlaceButton(Button2& b, bool right, int offset) {
  if (right)
    b.RightPos(offset, Look::CaptionButtonSize);
  else
    b.LeftPos(offset, Look::CaptionButtonSize);
  b.TopPos(Look::CaptionButtonTop, Look::CaptionButtonSize);
}

}  // namespace

Caption::Caption()
    : image(GUI_EX_O2010B::CaptionB()), font(Upp::StdFontBold(14)), ink(QColor::fromRgb(Look::CaptionInk)) {
  height = Look::CaptionHeight;
  PlaceButton(closeButton, true, Look::CaptionCloseRight);
  PlaceButton(maximizeButton, true, Look::CaptionMaximizeRight);
  PlaceButton(minimizeButton, true, Look::CaptionMinimizeRight);
  PlaceButton(sysMenuButton, false, Look::CaptionSysMenuLeft);
  closeButton.SetImages(GUI_EX_O2010B::CCLOSE0(), GUI_EX_O2010B::CCLOSE1(), GUI_EX_O2010B::CCLOSE2());
  maximizeButton.SetImages(GUI_EX_O2010B::CMAX0(), GUI_EX_O2010B::CMAX1(), GUI_EX_O2010B::CMAX2());
  minimizeButton.SetImages(GUI_EX_O2010B::CMIN0(), GUI_EX_O2010B::CMIN1(), GUI_EX_O2010B::CMIN2());
  closeButton.Tip("Close");
  maximizeButton.Tip("Maximize");
  minimizeButton.Tip("Minimize");
  Add(closeButton);
  Add(minimizeButton);
  Add(maximizeButton);
  Add(sysMenuButton);
}

void Caption::FrameLayout(QRect& r) { Upp::LayoutFrameTop(r, this, height); }

void Caption::FrameAddSize(QSize& sz) { sz.rheight() += height; }

void Caption::Paint(Upp::Draw& w) {
  const int cx = GetSize().width();
  const int iw = image.width();
  w.DrawImage(0, 0, kEnd, height, image, QRect(0, 0, kEnd, kEnd));
  // An image narrower than its two ends has no middle of its own: its centre
  // column is stretched instead.
  const QRect middle = iw > 2 * kEnd ? QRect(kEnd, 0, iw - 2 * kEnd, kEnd) : QRect(iw / 2, 0, 1, kEnd);
  w.DrawImage(kEnd, 0, cx - 2 * kEnd, height, image, middle);
  w.DrawImage(cx - kEnd, 0, kEnd, height, image, QRect(iw - kEnd, 0, kEnd, kEnd));
  if (title.isEmpty()) return;
  // Only what the caption's width can show is measured and laid out.
  const QString shown = ShownText(title, cx);
  const int tw = GetTextWidth(font, shown);
  const int y = height / 2 - Upp::GetFontHeight(font) / 2;
  if (tw <= cx) {
    w.DrawText(cx / 2 - tw / 2, y, shown, font, ink);
    return;
  }
  // A title wider than the caption shows its start, between the controls
  // at the caption's left (the system-menu button, the window's own) and
  // those at its right, rather than some middle of it under them.
  int left = kTitleGap, right = cx - kTitleGap;
  for (const Upp::Ctrl* c : GetChildren()) {
    if (!c->IsShown()) continue;
    const QRect r = c->GetRect();
    if (r.center().x() < cx / 2)
      left = std::max(left, r.x() + r.width() + kTitleGap);
    else
      right = std::min(right, r.x() - kTitleGap);
  }
  w.Clip(QRect(left, 0, std::max(right - left, 0), height));
  w.DrawText(left, y, ShownText(title, right - left), font, ink);
  w.End();
}

void Caption::LeftDown(QPoint, Upp::dword) {
  if (!owner || !owner->isWindow() || owner->IsMaximized()) return;
  Upp::GetWindowSystem().StartMove(*owner);
  Refresh();
  owner->Refresh();
}

void Caption::LeftDouble(QPoint, Upp::dword) {
  if (owner && !owner->IsToolWindow()) owner->ToggleMaximize();
}

}  // namespace GUI_EX
