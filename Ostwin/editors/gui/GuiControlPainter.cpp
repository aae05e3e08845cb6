/*
 * Paints design-canvas controls from the editor's skin images. PaintGuiControl picks the kind's
 * pictures and draws them clipped to the control's canvas rectangle, which GuiCanvasRect derives
 * from the stored edges and the scroll position. It then adds the caption and, for Option, Switch
 * and Input, a one-pixel outline. PaintGuiHandles draws the selection squares and GuiKindIcon
 * supplies each kind's icon. None of the functions keeps state, so they can be called in any
 * order.
 */
#include "GuiControlPainter.h"

#include <algorithm>

#include "DrawHelpers.h"
#include "EditorImg.h"
#include "Font.h"
#include "ShownText.h"

namespace ORV::GUIEDITOR {

namespace {
// Margin passed to DrawImageMargins for the Button, TabBar and Progress skins.
constexpr int kSkinMargin = 5;
// Width in pixels of each end cap cut from the slider track picture; the part between the caps is
// stretched.
constexpr int kTrackEnd = 2;
constexpr int kCaptionGap = 4;
// Sides shorter than this get no middle handle.
constexpr int kMiddleHandleFrom = 15;
// A caption longer than the widest line shows as its start (a centred one
// is centred as that start).
void Caption(Upp::Draw& w, const GuiControlRecord& c, int x, const QRect& r) {
  if (c.text.empty()) return;
  const QFont font = Upp::StdFont();
  const QString text = GUI_EX::ShownText(std::string_view(c.text));
  // A negative x centres the text: for r.x() 0, width 100 and a text 40 wide, it starts at 30;
  // otherwise the text starts at x.
  const int left = x < 0 ? r.x() + r.width() / 2 - GUI_EX::GetTextWidth(font, text) / 2 : x;
  w.DrawText(left, r.y() + r.height() / 2 - Upp::GetFontHeight(font) / 2, text, font, Qt::black);
}

void Slider(Upp::Draw& w, const QRect& r) {
  const QImage track = EditorImg::GUI_Slider_pasek();
  const QImage knob = EditorImg::GUI_Slider();
  const int th = track.height(), tw = track.width();
  const int ty = r.y() + r.height() / 2 - th / 2;
  w.DrawImage(r.x(), ty, kTrackEnd, th, track, QRect(0, 0, kTrackEnd, th));
  // The stretched middle is skipped when the rectangle leaves no room between the two caps, that
  // is, at 4 pixels wide or less.
  if (r.width() > 2 * kTrackEnd)
    w.DrawImage(r.x() + kTrackEnd, ty, r.width() - 2 * kTrackEnd, th, track,
                QRect(kTrackEnd, 0, tw - 2 * kTrackEnd, th));
  w.DrawImage(r.x() + r.width() - kTrackEnd, ty, kTrackEnd, th, track,
              QRect(tw - kTrackEnd, 0, kTrackEnd, th));
  // The knob always sits at the track's left end, centred vertically.
  w.DrawImage(r.x(), r.y() + r.height() / 2 - knob.height() / 2, knob);
}
}  // namespace

QRect GuiCanvasRect(const GuiEdges& page, QPoint scroll) {
  // Normalising first keeps width and height non-negative; with left 10, right 110 and a scroll x
  // of 5, the result starts at 5 and is 100 wide.
  const GuiEdges n = Normalized(page);
  return QRect(n.left - scroll.x(), n.top - scroll.y(), n.right - n.left, n.bottom - n.top);
}

void PaintGuiControl(Upp::Draw& w, const GuiControlRecord& c, const QRect& r, bool selected) {
  const QColor outline = selected ? kGuiOutlineSelected : kGuiOutline;
  bool outlined = false;
  // Everything up to End() is clipped to r; the outline is drawn after End(), along r's own edges.
  w.Clip(r);
  switch (static_cast<GuiKind>(c.kind)) {
    case GuiKind::Button:
      GUI_EX::DrawImageMargins(w, r.x(), r.y(), r.width(), r.height(), EditorImg::GUI_Button(), kSkinMargin);
      Caption(w, c, -1, r);
      break;
    case GuiKind::Option:
    case GuiKind::Switch: {
      const bool option = c.kind == static_cast<int>(GuiKind::Option);
      const QImage img = option ? (selected ? EditorImg::GUI_Option2() : EditorImg::GUI_Option())
                                : (selected ? EditorImg::GUI_Switch2() : EditorImg::GUI_Switch());
      w.DrawImage(r.x(), r.y(), img);
      // The caption starts 4 pixels to the right of the check picture.
      Caption(w, c, r.x() + img.width() + kCaptionGap, r);
      outlined = true;
      break;
    }
    case GuiKind::TabBar:
      GUI_EX::DrawImageMargins(w, r.x(), r.y(), r.width(), r.height(), EditorImg::GUI_TabBar(), kSkinMargin);
      break;
    case GuiKind::Slider:
      Slider(w, r);
      break;
    case GuiKind::Progress:
      // Two layers over the same rectangle: the track first, then the bar over it, both stretched
      // to the whole width.
      GUI_EX::DrawImageMargins(w, r.x(), r.y(), r.width(), r.height(), EditorImg::GUI_Progress_pasek(),
                               kSkinMargin);
      GUI_EX::DrawImageMargins(w, r.x(), r.y(), r.width(), r.height(), EditorImg::GUI_Progress(),
                               kSkinMargin);
      break;
    case GuiKind::Input:
      // Input has no skin, so only the outline marks it.
      outlined = true;
      break;
  }
  w.End();
  if (outlined) GUI_EX::DrawRectFrame(w, r.x(), r.y(), r.width(), r.height(), outline, 1);
}

void PaintGuiHandles(Upp::Draw& w, const QRect& r) {
  const QImage img = EditorImg::GUISelect();
  // Half the handle picture's size, so that each square is centred on its point.
  const int hw = img.width() / 2, hh = img.height() / 2;
  const int x = r.x(), y = r.y(), cx = r.width(), cy = r.height();
  w.DrawImage(x - hw, y - hh, img);
  // Right and bottom handles centre on the last pixel inside r, hence the extra -1.
  w.DrawImage(x + cx - hw - 1, y - hh, img);
  w.DrawImage(x + cx - hw - 1, y + cy - hh - 1, img);
  w.DrawImage(x - hw, y + cy - hh - 1, img);
  if (cx >= kMiddleHandleFrom) {
    w.DrawImage(x + cx / 2 - hw, y - hh, img);
    w.DrawImage(x + cx / 2 - hw, y + cy - hh - 1, img);
  }
  if (cy >= kMiddleHandleFrom) {
    w.DrawImage(x - hw, y + cy / 2 - hh - 1, img);
    w.DrawImage(x + cx - hw - 1, y + cy / 2 - hh - 1, img);
  }
}

QImage GuiKindIcon(int kind) {
  switch (static_cast<GuiKind>(kind)) {
    case GuiKind::Button:
      return EditorImg::icon_button();
    case GuiKind::Option:
      return EditorImg::icon_option();
    case GuiKind::Switch:
      return EditorImg::icon_switch();
    case GuiKind::TabBar:
      return EditorImg::icon_tabbar();
    case GuiKind::Slider:
      return EditorImg::icon_slider();
    case GuiKind::Progress:
      return EditorImg::icon_progress();
    case GuiKind::Input:
      // Input, and any number that is no listed kind, fall through to a null image.
      break;
  }
  return {};
}

}  // namespace ORV::GUIEDITOR
