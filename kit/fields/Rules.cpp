/*
 * Lays out two Rule members and a corner as frame children of the framed control. FrameLayout puts
 * the corner at the top-left, the horizontal ruler to its right and the vertical one below it, and
 * always takes 20 pixels off the top and left. Offset and zoom go to both rulers, which then
 * repaint.
 */
#include "Rules.h"

#include "Look.h"

namespace GUI_EX {

void RulesCorner::Paint(Upp::Draw& w) {
  w.DrawRect(0, 0, GetSize().width(), GetSize().height(), QColor(Look::RulerBack));
}

Rules::Rules() {
  horz.vertical = false;
  vert.vertical = true;
}

void Rules::SetOffset(int x, int y) {
  horz.offset = x;
  horz.Refresh();
  vert.offset = y;
  vert.Refresh();
}

void Rules::SetZoom(float z) {
  horz.zoom = vert.zoom = z;
  horz.Refresh();
  vert.Refresh();
}

void Rules::Show(bool b) {
  horz.Show(b);
  vert.Show(b);
}

void Rules::FrameLayout(QRect& r) {
  const int t = Rule::kThickness;
  horz.SetFrameRect(r.left() + t, r.top(), r.width() - t, t);
  vert.SetFrameRect(r.left(), r.top() + t, t, r.height() - t);
  corner.SetFrameRect(r.left(), r.top(), t, t);
  r.setLeft(r.left() + t);
  r.setTop(r.top() + t);
}

void Rules::FrameAddSize(QSize& sz) { sz += QSize(Rule::kThickness, Rule::kThickness); }

void Rules::FrameAdd(Upp::Ctrl& parent) {
  parent.AddFrameChild(horz);
  parent.AddFrameChild(vert);
  parent.AddFrameChild(corner);
}

void Rules::FrameRemove() {
  horz.Remove();
  vert.Remove();
  corner.Remove();
}

}  // namespace GUI_EX
