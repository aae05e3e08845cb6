// The code editor's mouse: clicks, the wheel, the tip, the middle-click
// sign and the mouse cursor.
#include <QPixmap>

#include "CodeEditor.h"
#include "CodeWords.h"
#include "DEF.h"

namespace Upp {

namespace {

// Whether p lies in the triangle a, b, c, its edges included.
bool InTriangle(QPoint p, QPoint a, QPoint b, QPoint c) {
  // The sign of the cross product tells on which side of the edge u to v the point lies; qint64
  // keeps the products of pixel coordinates from overflowing.
  auto side = [&](QPoint u, QPoint v) {
    return qint64(v.x() - u.x()) * (p.y() - u.y()) - qint64(v.y() - u.y()) * (p.x() - u.x());
  };
  const qint64 d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
  // Inside or on an edge when no two signs disagree, so either winding works: a=(0,0), b=(10,0),
  // c=(0,10), p=(1,1) give 10, 80 and 10, all positive, so p is inside.
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

}  // namespace

QImage CodeEditor::SignCursor(QPoint sign, QPoint p, QSize view) {
  // Within 14 pixels on both axes, a square 27 pixels wide around the sign, the centre image wins.
  if (std::abs(p.x() - sign.x()) < 14 && std::abs(p.y() - sign.y()) < 14) return DEF::array_center2();
  const QPoint tl(0, 0), tr(view.width(), 0), bl(0, view.height()), br(view.width(), view.height());
  // The four triangles share their diagonals, so a point on one takes the first triangle tested
  // here.
  if (InTriangle(p, sign, tr, br)) return DEF::array_right();
  if (InTriangle(p, sign, tl, tr)) return DEF::array_up();
  if (InTriangle(p, sign, bl, br)) return DEF::array_down();
  // Also every point the three tests above miss, including points outside the view.
  return DEF::array_left();
}

QRect CodeEditor::SignRect() const {
  if (!sign_) return QRect();
  const QImage img = DEF::array_center();
  // Centres the array_center image on the sign; with no sign the rect is empty.
  return QRect(*sign_ - QPoint(img.width() / 2, img.height() / 2), img.size());
}

void CodeEditor::MiddleDown(QPoint p, dword) {
  // Repaints the old sign's place before moving it and the new one after, so a second middle click
  // moves the sign.
  Refresh(SignRect());
  sign_ = p;
  Refresh(SignRect());
}

bool CodeEditor::RemoveSign() {
  if (!sign_) return false;
  Refresh(SignRect());
  sign_.reset();
  return true;
}

void CodeEditor::Paint(Draw& w) {
  LineEdit::Paint(w);
  if (sign_) w.DrawImage(SignRect().topLeft().x(), SignRect().topLeft().y(), DEF::array_center());
}

void CodeEditor::LeftDown(QPoint p, dword keyflags) {
  // A left press that only removes the sign does nothing else.
  if (RemoveSign()) return;
  if ((keyflags & K_CTRL) && WhenCtrlClick) {
    WhenCtrlClick(GetMousePos(p));
    return;
  }
  LineEdit::LeftDown(p, keyflags);
  WhenLeftDown();
}

void CodeEditor::MouseMove(QPoint p, dword keyflags) {
  LineEdit::MouseMove(p, keyflags);
  if (!IsSelection()) SyncTip(p);
}

// The tip closes as the mouse leaves rather than at its next move over the
// text, which may never come.
void CodeEditor::MouseLeave() {
  tipPos_ = -1;
  CloseTip();
}

void CodeEditor::SyncTip(QPoint p) {
  tipPos_ = GetMousePos(p);
  MouseTip tip;
  tip.pos = tipPos_;
  // A position below 0, a hidden editor, an empty WhenTip or a false answer closes the tip.
  if (tipPos_ >= 0 && IsVisible() && WhenTip && WhenTip(tip)) {
    tip_.Set(tip.value, tip.display);
    // Placed from Ctrl::GetMousePos rather than from p, with the frame added to the size WhenTip
    // asked for.
    tip_.SetRect(QRect(Ctrl::GetMousePos() + QPoint(0, 24), tip_.AddFrameSize(tip.sz)));
    if (!tip_.IsOpen()) tip_.PopUp(this, false);
    tip_.Refresh();
  } else {
    CloseTip();
  }
}

void CodeEditor::CloseTip() {
  if (tip_.IsOpen()) tip_.Close();
  tip_.Set(Value(), nullptr);
}

void CodeEditor::LeftDouble(QPoint, dword) {
  int l, h;
  IdentifierAt(Text(), GetCursor(), l, h);
  // Off an identifier, l equals h and one character is selected instead.
  if (l == h) h = Text().NextCharPos(l);  // the whole character, also above U+FFFF
  SetSelection(l, h);
}

void CodeEditor::RightDown(QPoint p, dword) {
  if (RemoveSign()) return;
  OpenMenu(p, [this](GUI_EX::BarEx& bar) { CodeEditorMenu(bar); });
}

void CodeEditor::MouseWheel(QPoint, int zdelta, dword keyflags) {
  RemoveSign();
  // Only Ctrl without Shift or Alt moves the caret; any other mix scrolls.
  if ((keyflags & (K_CTRL | K_SHIFT | K_ALT)) == K_CTRL) {
    if (zdelta <= 0)
      MoveDown(false);
    else
      MoveUp(false);
  } else if (zdelta <= 0) {
    ScrollBars().y.NextLine();
  } else {
    ScrollBars().y.PrevLine();
  }
}

QCursor CodeEditor::CursorImage(QPoint p, dword keyflags) {
  if (sign_) {
    const QImage img = SignCursor(*sign_, p, GetSize());
    const bool centre = img.size() == DEF::array_center2().size();
    // Hot spot at the image's middle for the centre image; for an arrow, 2 pixels from its left
    // edge.
    return QCursor(QPixmap::fromImage(img), centre ? img.width() / 2 : 2, img.height() / 2);
  }
  if (WhenCtrlClick && (keyflags & K_CTRL)) return QCursor(Qt::PointingHandCursor);
  if (tip_.IsOpen()) return QCursor(Qt::ArrowCursor);
  return LineEdit::CursorImage(p, keyflags);
}

}  // namespace Upp
