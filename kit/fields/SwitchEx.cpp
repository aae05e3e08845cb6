/*
 * Keeps a list of cases, each holding a label, a value, an access key and an enabled flag, plus
 * one current value that FindValue matches against them. Paint first lays the cases out: stacked
 * one per line when the height fits them all, side by side otherwise. It stores the hit rectangles
 * and right edges that CaseAt and the focus mark then rely on. The mouse tracks `pushed` (the case
 * under a held left button) and `hot`, and a mouse choice happens only when the button is released
 * over a pushed case whose value differs from the current one. Arrow keys and access keys also
 * choose, skipping disabled cases, and every user choice sets the modified flag and runs the
 * action.
 */
#include "SwitchEx.h"

#include <QFontMetrics>
#include <algorithm>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

SwitchEx::SwitchEx() : font(Upp::StdFont()) {
  Transparent();
  WantFocus();
}

SwitchEx& SwitchEx::SetLabel(const QString& text) {
  // Each CR, LF or CR LF closes a case, and a CR followed by LF skips the LF so the pair ends just
  // one case. Example: "A\r\nB\n" gives the cases "A", "B" and an empty third.
  int n = 0;
  int start = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    SetCase(n++, text.mid(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  SetCase(n++, text.mid(start));
  // Shrinking to the count drops cases left from an earlier, longer label, and pushed or hot
  // indexes past the new end are cleared.
  cases.resize(size_t(n));
  if (pushed >= n) pushed = -1;
  if (hot >= n) hot = -1;
  Refresh();
  return *this;
}

SwitchEx& SwitchEx::SetCase(int i, const QString& text) {
  if (i < 0) return *this;
  // Growing by more than one leaves the cases in between with a default (void) value and only case
  // i gets its index; SetLabel adds cases in order, so each of its cases gets its own index.
  if (i >= GetCount()) {
    cases.resize(size_t(i) + 1);
    cases[size_t(i)].value = Upp::Value(i);
  }
  Case& c = cases[size_t(i)];
  // Only the label and the access key are replaced, so an existing case keeps its value and its
  // enabled flag.
  c.accesskey = Upp::ExtractAccessKey(text, c.label);
  Refresh();
  return *this;
}

SwitchEx& SwitchEx::EnableCase(int i, bool enable) {
  if (i >= 0 && i < GetCount()) cases[size_t(i)].enabled = enable;
  Refresh();
  return *this;
}

int SwitchEx::FindValue() const {
  // A void value matches no case, not even one whose own value is still void.
  if (value.IsVoid()) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (cases[size_t(i)].value == value) return i;
  return -1;
}

int SwitchEx::TextHeight() const { return Upp::GetFontHeight(font); }

int SwitchEx::LabelWidth(int i) const { return GetTextWidth(font, cases[size_t(i)].label); }

QRect SwitchEx::CaseRectAt(int i, int x) const {
  if (SideBySide()) return QRect(x, 0, kImageSize + LabelWidth(i) + 4, lineheight);
  return QRect(0, i * lineheight, GetSize().width(), lineheight);
}

void SwitchEx::LayoutCases() {
  const int n = GetCount();
  const int W = GetSize().width(), H = GetSize().height();
  // The line height is the largest of minlineheight, 16, and the text height plus 2; e.g. a
  // 13-pixel font with minlineheight 0 gives 16.
  lineheight = std::max({minlineheight, 16, TextHeight() + 2});
  caseright.clear();
  rects_.clear();
  if (n == 0) return;
  const bool side = std::int64_t(H) < std::int64_t(lineheight) * n;
  int x = 0;
  for (int i = 0; i < n; ++i) {
    if (side) {
      rects_.push_back(QRect(x, 0, kImageSize + LabelWidth(i) + 4, lineheight));
      // Each right edge includes a gap of half the control's height before the next case; e.g.
      // height 20 adds 10 pixels after each label.
      x += H / 2 + kImageSize + LabelWidth(i) + 4;
      caseright.push_back(x);
    } else {
      rects_.push_back(QRect(0, i * lineheight, W, lineheight));
    }
  }
  // The last case's hit area runs to the control's right edge, and a non-empty caseright is what
  // marks the layout as side by side.
  if (side) caseright.back() = W;
}

QRect SwitchEx::CaseRect(int i) const {
  return i >= 0 && i < int(rects_.size()) ? rects_[size_t(i)] : QRect();
}

int SwitchEx::CaseAt(QPoint p) const {
  int i = -1;
  // Side by side, the first case whose right edge lies past x is hit. Stacked, the case is y
  // divided by the line height, e.g. y 35 with 16-pixel lines gives case 2.
  if (SideBySide()) {
    for (int k = 0; k < int(caseright.size()); ++k)
      if (caseright[size_t(k)] > p.x()) {
        i = k;
        break;
      }
  } else if (p.y() >= 0 && lineheight > 0) {
    i = p.y() / lineheight;
  }
  // A point past every case, or one over a disabled case, hits nothing.
  if (i < 0 || i >= GetCount() || !cases[size_t(i)].enabled) return -1;
  return i;
}

void SwitchEx::Paint(Upp::Draw& w) {
  // The layout is redone on every paint so the hit areas follow size and font changes, and CaseAt
  // and CaseRect read what it leaves.
  LayoutCases();
  if (cases.empty()) return;
  const int th = TextHeight();
  const QPoint mouse = GetMouseViewPos();
  const int current = FindValue();
  // hot is rebuilt from the mouse position and ends as the last case whose rectangle holds the
  // mouse.
  hot = -1;
  for (int i = 0; i < GetCount(); ++i) {
    const Case& c = cases[size_t(i)];
    const QRect r = rects_[size_t(i)];
    const int x = r.x(), y = r.y();
    const QImage img = i == current ? GUI_EX_O2010B::SW2() : GUI_EX_O2010B::SW0();
    w.DrawImage(x, y + (lineheight - kImageSize) / 2, img);
    const bool grey = !c.enabled || !IsEnabled() || IsReadOnly();
    w.DrawText(x + kTextLeft, y + (lineheight - th) / 2, c.label, font,
               grey ? QColor(kDisabledInk) : QColor(Qt::black));
    // With the focus, the dotted mark surrounds the pushed case's label, or the current case's
    // label when nothing is pushed.
    if (HasFocus() && (i == pushed || (pushed < 0 && i == current)))
      DrawDottedRect(w, x + 15, y + (lineheight - th) / 2 - 1, LabelWidth(i) + 3, th + 2);
    if (r.contains(mouse)) hot = i;
  }
}

void SwitchEx::RefreshCase(int i) {
  // An out-of-range index, such as -1 for no case, repaints nothing; a valid index repaints the
  // whole control.
  if (i >= 0 && i < GetCount()) Refresh();
}

void SwitchEx::UserChoose(int i) {
  value = cases[size_t(i)].value;
  SetModify();
  Action();
}

void SwitchEx::SetData(const Upp::Value& v) {
  // Setting the value it already holds does nothing: there is no repaint and no modified flag.
  // Otherwise the old and the new current cases are both repainted.
  if (v == value) return;
  RefreshCase(FindValue());
  value = v;
  RefreshCase(FindValue());
  SetModify();
}

Upp::Value SwitchEx::GetData() const { return value; }

void SwitchEx::CancelMode() { pushed = -1; }

void SwitchEx::MouseMove(QPoint p, Upp::dword keyflags) {
  if (!IsEditable()) return;
  const int i = CaseAt(p);
  // pushed follows the case under the mouse only while the left button is down, and it is cleared
  // otherwise.
  const int newPushed = keyflags & Upp::K_MOUSELEFT ? i : -1;
  if (newPushed != pushed) {
    RefreshCase(pushed);
    RefreshCase(newPushed);
    pushed = newPushed;
  }
  if (i != hot) {
    RefreshCase(hot);
    RefreshCase(i);
    hot = i;
  }
}

void SwitchEx::LeftDown(QPoint p, Upp::dword keyflags) {
  if (!IsEnabled() || !IsEditable()) return;
  SetFocus();
  // pushed starts at the current case, so the move below repaints only when a different case lies
  // under the press.
  pushed = FindValue();
  MouseMove(p, keyflags | Upp::K_MOUSELEFT);
}

void SwitchEx::LeftUp(QPoint, Upp::dword) {
  if (!IsEditable()) return;
  // A release with nothing pushed (the press missed, or the mouse left) chooses nothing, and a
  // choice is reported only when it changes the value.
  if (pushed >= 0 && pushed < GetCount()) {
    RefreshCase(FindValue());
    if (cases[size_t(pushed)].value != value) UserChoose(pushed);
    RefreshCase(pushed);
  }
  pushed = -1;
}

void SwitchEx::MouseLeave() {
  RefreshCase(hot);
  RefreshCase(pushed);
  // Clearing pushed means a later release chooses nothing; hot stays until the next move or paint.
  pushed = -1;
}

bool SwitchEx::Key(Upp::dword key, int) {
  const bool back = key == Upp::K_LEFT || key == Upp::K_UP;
  const bool forward = key == Upp::K_RIGHT || key == Upp::K_DOWN;
  if (!back && !forward) return false;
  // A group that cannot be edited still claims the arrow keys but changes nothing.
  if (!IsEditable()) return true;
  const int n = GetCount();
  const int from = FindValue();
  // The first candidate is the neighbour of the current case, or the end the
  // key starts from; at most one full round, so a group whose cases are all
  // disabled ends the search.
  int i = from >= 0 ? (back ? from - 1 : from + 1) : (back ? n - 1 : 0);
  for (int tries = 0; tries < n; ++tries, i += back ? -1 : 1) {
    // With no cases the loop never runs, so the modulo by n is never reached. The index wraps
    // either way, e.g. -1 with three cases becomes 2.
    i = (i % n + n) % n;
    if (!cases[size_t(i)].enabled) continue;
    // Landing back on the current case, when it is the only enabled one, chooses nothing.
    if (i != from) {
      RefreshCase(from);
      RefreshCase(i);
      UserChoose(i);
    }
    break;
  }
  return true;
}

void SwitchEx::GotFocus() { RefreshCase(FindValue()); }
void SwitchEx::LostFocus() { RefreshCase(FindValue()); }

bool SwitchEx::HotKey(Upp::dword key) {
  for (int i = 0; i < GetCount(); ++i) {
    const Case& c = cases[size_t(i)];
    // The first enabled case whose key matches is chosen even when it is already current, so the
    // action still runs.
    if (c.enabled && c.accesskey && Upp::MatchAccessKey(c.accesskey, key)) {
      UserChoose(i);
      Refresh();
      return true;
    }
  }
  return false;
}

Upp::dword SwitchEx::GetAccessKeys() const {
  Upp::dword keys = 0;
  for (const Case& c : cases) keys |= Upp::AccessKeyBit(c.accesskey);
  return keys;
}

void SwitchEx::AssignAccessKeys(Upp::dword used) {
  for (Case& c : cases) {
    if (c.accesskey) continue;
    // Only cases without a key get one, picked from their label while avoiding used keys. Each
    // pick is added to used before the next case and before the base pass.
    c.accesskey = Upp::ChooseAccessKey(c.label, used);
    if (c.accesskey) {
      used |= Upp::AccessKeyBit(c.accesskey);
      Refresh();
    }
  }
  Ctrl::AssignAccessKeys(used);
}

}  // namespace GUI_EX
