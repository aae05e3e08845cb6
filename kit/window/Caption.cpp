#include "Caption.h"

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "Look.h"
#include "TopWindowEx.h"
#include "WindowSystem.h"

namespace GUI_EX {
namespace {

constexpr int kEnd = 30;  // the caption image's unstretched ends, in columns and rows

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
  const int x = cx / 2 - GetTextWidth(font, title) / 2;
  const int y = height / 2 - Upp::GetFontHeight(font) / 2;
  w.DrawText(x, y, title, font, ink);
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
