#include "DropListPopUp.h"

#include <QPointer>
#include <algorithm>

#include "BorderFrame.h"
#include "FadeWindow.h"
#include "Look.h"
#include "Popup.h"

namespace GUI_EX {

DropListPopUp::DropListPopUp() {
  fadeMs = Look::PopupFadeMs;
  SetLineCy(kRowCy);
  SetFrame(PopUpBorderFrame());
}

DropListPopUp::~DropListPopUp() {
  WhenCancel.Clear();  // its owner may be going too
  Close();
}

QRect DropListPopUp::PlaceFor(int x, int ownerTop, int ownerBottom, int cx) const {
  const QRect work = Upp::GetWorkArea(QPoint(x, ownerTop));
  // A row wider than the work area shows its start: the list is never
  // wider than the screen it opens on (unless its owner is).
  const int w = std::max(cx, std::min(maxWidth, work.width()));
  const int h = std::min(lineCy * visibleRows, GetTotalCy() + 2);
  const QSize framed(w, AddFrameSize(w, h).height());
  QRect r = Upp::PlacePopup(x, ownerTop, ownerBottom, framed, work);
  // Room for the scroll bar when not every row fits.
  if (GetTotalCy() > lineCy * visibleRows) r.setWidth(r.width() + kScrollRoom);
  return r;
}

void DropListPopUp::PopUp(Upp::Ctrl* owner, int x, int ownerTop, int ownerBottom, int cx) {
  if (nesting) return;
  nesting = 1;
  CancelMode();
  SetRect(PlaceFor(x, ownerTop, ownerBottom, cx));
  Ctrl::PopUp(owner, true);
  SyncLayout();
  SetCursor(cursor);  // the selected row in view
  SetFocus();
  open = true;
  nesting = 0;
}

void DropListPopUp::PopUpUnder(Upp::Ctrl* owner) {
  const QRect r = owner->GetScreenRect();
  PopUp(owner, r.x(), r.y(), r.y() + r.height(), r.width());
}

void DropListPopUp::CancelMode() {
  if (open) Close();
}

void DropListPopUp::Deactivate() {
  if (!open) return;
  FadeWindow(*this, fadeMs, false);
  Close();
}

void DropListPopUp::Close() {
  const bool cancelled = open && !picked_;
  open = false;
  picked_ = false;
  Ctrl::Close();
  if (cancelled) WhenCancel();
}

void DropListPopUp::Pick() {
  if (!IsEnabled() || !IsEditable()) return;
  picked_ = true;
  WhenSelect();
}

void DropListPopUp::LeftUp(QPoint, Upp::dword) {
  QPointer<DropListPopUp> self(this);
  Pick();
  if (self) CancelMode();
}

bool DropListPopUp::Key(Upp::dword key, int count) {
  QPointer<DropListPopUp> self(this);
  if (key == Upp::K_ESCAPE) {
    CancelMode();
  } else if (key == Upp::K_ENTER) {
    Pick();
    if (!self) return true;
    CancelMode();
  }
  return ListEx::Key(key, count);
}

}  // namespace GUI_EX
