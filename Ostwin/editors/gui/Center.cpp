/*
 * Draws the current manager's page and turns mouse and key input on it into edits of the shared
 * GuiDesign. Each mouse event maps its point from view to page by adding the scroll offset and
 * passes it to the GuiPointer. The outcome goes to the page as command numbers through WhenCommand
 * and as changes through WhenModify. Paint brings the scroll range up to date, then draws the
 * background, page, grid, controls and selection handles in that order. A press captures the mouse
 * while the pointer holds a drag, so the moves and the release that end it still arrive here when
 * the cursor is outside the view.
 */
#include "Center.h"

#include <QPixmap>
#include <algorithm>

#include "DrawHelpers.h"
#include "GuiCommand.h"
#include "GuiControlPainter.h"
#include "KeyCodes.h"

namespace ORV::GUIEDITOR {

// The bars are a frame, so the client area excludes them. Any scroll repaints the canvas, and
// WantFocus lets Key receive the arrows and Delete.
Center::Center(GuiDesign& design) : design_(design), pointer_(design) {
  AddFrame(scroll_);
  scroll_.AutoHide(true);
  scroll_.SetLine(kScrollLine, kScrollLine);
  scroll_.WhenScroll = [this] { Refresh(); };
  WantFocus();
}

void Center::UpdateScroll() {
  const GuiManagerRecord* m = design_.CurrentManager();
  // Without a current manager the range is empty. Otherwise it is the page plus kPageMargin, so a
  // 640 x 480 page scrolls over 660 x 500.
  const QSize total = m == nullptr ? QSize(0, 0) : QSize(m->width + kPageMargin, m->height + kPageMargin);
  // Setting the bars repaints them, and so the canvas behind them, whose
  // paint comes here again: only a change is passed on.
  if (total == scrollTotal_ && GetSize() == scrollPage_) return;
  scrollTotal_ = total;
  scrollPage_ = GetSize();
  scroll_.SetTotal(total.width(), total.height());
  scroll_.SetPage(scrollPage_.width(), scrollPage_.height());
}

void Center::PaintGrid(Upp::Draw& w, const GuiManagerRecord& m, QPoint scroll) {
  // Dots at page 1, 1 + step, ...: only the visible ones are drawn, so a
  // large page with a fine grid costs no more than a small one.
  const GuiSnap& s = design_.snap;
  const QSize sz = GetSize();
  // Finds the first grid position 1 + k*step that is at or after from. With from 20 and step 8: 1
  // + (19 + 7) / 8 * 8 = 25, the first of 1, 9, 17, 25 not before 20.
  auto first = [](int from, int step) { return from <= 1 ? 1 : 1 + (from - 1 + step - 1) / step * step; };
  // Drawing stops at the page's edge or at the view's right edge, whichever comes first in page
  // coordinates.
  const int xEnd = std::min(m.width, scroll.x() + sz.width());
  const int yEnd = std::min(m.height, scroll.y() + sz.height());
  for (int y = first(scroll.y(), s.y); y < yEnd; y += s.y)
    for (int x = first(scroll.x(), s.x); x < xEnd; x += s.x)
      w.DrawRect(x - scroll.x(), y - scroll.y(), 1, 1, kGridDot);
}

void Center::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), kBackground);
  const GuiManagerRecord* m = design_.CurrentManager();
  if (m == nullptr) return;
  UpdateScroll();
  const QPoint scroll = Scroll();
  // This is the page's extent still visible from the view's origin. A 300-wide page scrolled by
  // 100 leaves pw 200.
  const int pw = m->width - scroll.x(), ph = m->height - scroll.y();
  // A page of no size, or scrolled out of sight, shows nothing.
  if (pw <= 0 || ph <= 0) return;
  // Controls are cut off at the page's visible edge. The clip is undone by the End at the close of
  // Paint.
  w.Clip(QRect(0, 0, pw, ph));
  // The white fill sits inside the 1-pixel black frame drawn next.
  w.DrawRect(1, 1, std::max(0, pw - 2), std::max(0, ph - 2), Qt::white);
  GUI_EX::DrawRectFrame(w, 0, 0, pw, ph, Qt::black, 1);
  if (design_.snap.showGrid) PaintGrid(w, *m, scroll);
  const std::vector<GuiControlRecord>& controls = m->controls;
  // Controls are painted in vector order, so later ones cover earlier ones. Only the single
  // selection gets the selected look.
  for (std::size_t i = 0; i < controls.size(); ++i)
    PaintGuiControl(w, controls[i], GuiCanvasRect(controls[i].rect, scroll), int(i) == design_.Selected());
  std::vector<int> marked = design_.Multi();
  // Handles go round each multi-selected control and the single selection alike.
  if (design_.Selected() >= 0) marked.push_back(design_.Selected());
  for (int i : marked) PaintGuiHandles(w, GuiCanvasRect(controls[std::size_t(i)].rect, scroll));
  w.End();
}

void Center::LeftDown(QPoint p, Upp::dword keyflags) {
  // With no manager shown there is nothing to press on.
  if (design_.Current() < 0) return;
  SetFocus();
  const QPoint at = ToPage(p);
  const GuiPress press = pointer_.LeftPress(at.x(), at.y(), (keyflags & Upp::K_CTRL) != 0);
  switch (press) {
    case GuiPress::None:
      return;
    case GuiPress::CtrlToggled:
      // No control stays singly selected: the pane has nothing to show.
      WhenCommand(kCmdHideProperties);
      WhenCommand(kCmdRefreshRibbon);
      break;
    case GuiPress::Created:
      WhenCommand(kCmdShowProperties);
      WhenCommand(kCmdFillProperties);
      WhenCommand(kCmdRefreshRibbon);
      Modified();
      break;
    case GuiPress::EdgeGrabbed:
    case GuiPress::Picked:
      WhenCommand(kCmdShowProperties);
      WhenCommand(kCmdFillProperties);
      WhenCommand(kCmdRefreshRibbon);
      break;
    case GuiPress::Missed:
      WhenCommand(kCmdHideProperties);
      WhenCommand(kCmdRefreshRibbon);
      break;
  }
  // Capture is taken only when the press began a drag.
  if (pointer_.Captured()) SetCapture();
  Refresh();
}

void Center::MouseMove(QPoint p, Upp::dword) {
  // Moves without a held press change nothing.
  if (!pointer_.Captured()) return;
  const QPoint at = ToPage(p);
  if (pointer_.Drag(at.x(), at.y())) Refresh();
}

void Center::LeftUp(QPoint, Upp::dword) {
  // The release reports a change when the drag moved or resized something. The properties are
  // refilled so they show the final rectangle.
  if (pointer_.Release()) Modified();
  if (design_.Current() >= 0 && design_.Selected() >= 0) WhenCommand(kCmdFillProperties);
  // A drag may have left a snapshot to undo.
  WhenCommand(kCmdRefreshRibbon);
  ReleaseCapture();
  Refresh();
}

void Center::RightDown(QPoint p, Upp::dword) {
  // A right click while a kind is armed for creation only disarms it.
  if (pointer_.Armed() >= 0) {
    pointer_.Arm(-1);
    return;
  }
  if (design_.Current() < 0) return;
  const QPoint at = ToPage(p);
  // A right press that selects a control asks the page for its context menu.
  if (pointer_.RightPress(at.x(), at.y()) >= 0) {
    Refresh();
    WhenCommand(kCmdContextMenu);
  }
  Refresh();
}

void Center::MouseWheel(QPoint, int zdelta, Upp::dword keyflags) {
  // Shift turns the wheel into horizontal scrolling.
  if (keyflags & Upp::K_SHIFT) {
    scroll_.x.Wheel(zdelta, kWheelLines);
  } else {
    scroll_.y.Wheel(zdelta, kWheelLines);
  }
}

Qt::CursorShape Center::ModeCursor(int mode) {
  switch (mode) {
    case kDragNone:
    case kDragMove:
      return Qt::SizeAllCursor;
    case kDragLeft:
    case kDragRight:
      return Qt::SizeHorCursor;
    case kDragTop:
    case kDragBottom:
      return Qt::SizeVerCursor;
    case kDragLeft | kDragTop:
    case kDragRight | kDragBottom:
      return Qt::SizeFDiagCursor;
    case kDragRight | kDragTop:
    case kDragLeft | kDragBottom:
      return Qt::SizeBDiagCursor;
    default:
      return Qt::ArrowCursor;
  }
}

QCursor Center::CursorImage(QPoint p, Upp::dword) {
  // While a kind is armed, its icon is the cursor.
  if (const QImage icon = GuiKindIcon(pointer_.Armed()); !icon.isNull())
    return QCursor(QPixmap::fromImage(icon));
  if (design_.Current() < 0) return QCursor(Qt::ArrowCursor);
  const QPoint at = ToPage(p);
  // Otherwise the cursor shows what a press at this point would do.
  return QCursor(ModeCursor(pointer_.HoverMode(at.x(), at.y())));
}

bool Center::Key(Upp::dword key, int) {
  // Escape only disarms, and is consumed, while a kind is armed.
  if (key == Upp::K_ESCAPE && pointer_.Armed() >= 0) {
    pointer_.Arm(-1);
    return true;
  }
  if (design_.Current() < 0) return false;
  const GuiSnap& s = design_.snap;
  int dx = 0, dy = 0;
  switch (key) {
    case Upp::K_LEFT:
      // Arrow keys move by the snap's key step, negative for left and up.
      dx = -s.KeyStepX();
      break;
    case Upp::K_RIGHT:
      dx = s.KeyStepX();
      break;
    case Upp::K_UP:
      dy = -s.KeyStepY();
      break;
    case Upp::K_DOWN:
      dy = s.KeyStepY();
      break;
    case Upp::K_DELETE:
      // An unsuccessful delete leaves the key unhandled.
      if (!design_.DeleteSelected()) return false;
      WhenCommand(kCmdHideProperties);
      WhenCommand(kCmdRefreshRibbon);
      Modified();
      Refresh();
      return true;
    default:
      return false;
  }
  // An unsuccessful nudge leaves the key unhandled, so it can go elsewhere.
  if (!design_.Nudge(dx, dy)) return false;
  if (design_.Selected() >= 0) WhenCommand(kCmdFillProperties);
  Modified();
  Refresh();
  return true;
}

}  // namespace ORV::GUIEDITOR
