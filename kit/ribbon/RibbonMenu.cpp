#include "RibbonMenu.h"

#include <QPointer>
#include <algorithm>

#include "BorderFrame.h"
#include "DrawHelpers.h"
#include "FadeWindow.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "Look.h"
#include "Popup.h"

namespace GUI_EX {
namespace {

// The close cross is drawn white for the dark caption; on the menu's light
// button it would vanish, so it takes the button's ink and keeps its shape.
QImage Inked(const QImage& img, QColor ink) {
  QImage out = img.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      line[x] = qRgba(ink.red(), ink.green(), ink.blue(), qAlpha(line[x]));
  }
  return out;
}

}  // namespace

RibbonMenu::EmptyPane::EmptyPane() { SetFrame(Border2Frame()); }

void RibbonMenu::EmptyPane::Paint(Upp::Draw& w) {
  const QRect r(QPoint(0, 0), GetSize());
  const QImage back = GUI_EX_O2010B::SBB2();
  w.DrawImage(r, back);
  if (display) display(w, r, back);
}

RibbonMenu::RibbonMenu() {
  SetFrame(Border2Frame());
  Transparent();
  list.SetFrame(Border2Frame());
  list.SetLineCy(kRowHeight);
  list.cursor = -1;
  Add(list);
  PlaceList();
  exit.SetLabel(QStringLiteral("Exit")).SetImage(Inked(GUI_EX_O2010B::CCLOSE0(), QColor(70, 70, 70)));
  exit.RightPos(5, 44).BottomPos(2, 25);
  exit.Hide();
  options.SetLabel(QStringLiteral("Options"));
  options.RightPos(55, 63).BottomPos(2, 25);
  options.Hide();
  Add(exit);
  Add(options);
  exit.WhenClick = [this] { WhenExit(); };
  options.WhenClick = [this] { WhenOptions(); };
}

RibbonMenu::~RibbonMenu() {
  // The button that opened the menu may be gone already (it comes after the
  // menu in the ribbon); hiding the menu must not reach it.
  owner = nullptr;
  open = false;
  if (Upp::GetOpenPopup() == this) Ctrl::Close();
}

void RibbonMenu::PlaceList() {
  const bool buttons = exit.IsShown() || options.IsShown();
  list.LeftPos(kListLeft, kListWidth).VSizePos(kListTop, buttons ? kListBottomWithButtons : kListBottom);
}

RibbonMenu& RibbonMenu::ShowOptions() {
  options.Show();
  PlaceList();
  return *this;
}

RibbonMenu& RibbonMenu::ShowExit() {
  exit.Show();
  PlaceList();
  return *this;
}

void RibbonMenu::PopUpUnder(Button2& ownerButton, int cx) {
  QRect r = ownerButton.GetScreenRect();
  if (cx != 0) r.setWidth(cx);
  PopUp(ownerButton, r.x(), r.y(), r.y() + r.height(), r.width());
}

int RibbonMenu::OpeningHeight() const {
  QSize content(width, height);
  if (autoSize) {
    const QFont bold = Upp::StdFontBold(12);
    int widest = 0;
    for (const LabelEx& row : list.items) widest = std::max(widest, GetTextWidth(bold, row.text));
    content = QSize(widest + 10, list.GetCount() * list.lineCy + 30);
  }
  return AddFrameSize(content).height();
}

void RibbonMenu::PopUp(Button2& ownerButton, int x, int ownerTop, int ownerBottom, int) {
  list.SetCursor(cursorAtOpening);
  owner = &ownerButton;
  owner->pushed = true;
  if (nesting != 0) return;
  nesting = 1;
  const int h = OpeningHeight();
  const QRect target =
      Upp::PlacePopup(x, ownerTop, ownerBottom, QSize(width, h), Upp::GetWorkArea({x, ownerTop}));
  open = false;
  SetRect(target);
  Ctrl::PopUp(owner, true);
  SetFocus();
  open = true;
  nesting = 0;
  owner->pushed = false;
  owner->Refresh();
}

void RibbonMenu::Cancel() {
  if (!open) return;
  Close();
  WhenClose();
}

void RibbonMenu::Paint(Upp::Draw& w) { w.DrawImage(QRect(QPoint(0, 0), GetSize()), GUI_EX_O2010B::SBB()); }

void RibbonMenu::CancelMode() { Cancel(); }

void RibbonMenu::Deactivate() {
  if ((owner && owner->pushed) || !open) return;
  QPointer<RibbonMenu> self(this);
  // A press on the menu's own button takes the activation before the button
  // sees it: remember that until the event is over, so that the button's
  // click closes the menu instead of reopening it.
  closedOverOwner_ = owner && owner->IsHot();
  if (closedOverOwner_) PostCallback([this] { closedOverOwner_ = false; });
  FadeWindow(*this, fadeMs, false);
  if (!self) return;
  Close();
  WhenClose();
}

bool RibbonMenu::TakeClosedOverOwner() {
  const bool was = closedOverOwner_;
  closedOverOwner_ = false;
  KillTimeCallback();
  return was;
}

void RibbonMenu::LeftUp(QPoint, Upp::dword) {
  if (Active()) WhenLeftUp();
}

bool RibbonMenu::Key(Upp::dword key, int count) {
  if (!Active()) return false;
  if (key == Upp::K_ESCAPE) {
    Cancel();
    return true;
  }
  if (key == Upp::K_UP || key == Upp::K_DOWN) list.Key(key, count);
  return false;
}

void RibbonMenu::Close() {
  open = false;
  if (isWindow()) Ctrl::Close();
}

}  // namespace GUI_EX
