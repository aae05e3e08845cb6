#include "ShowMessage.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "DEF.h"
#include "DrawHelpers.h"
#include "Font.h"
#include "Look.h"
#include "Popup.h"
#include "ShownText.h"

namespace GUI_EX {
namespace {

constexpr int kButtonBottom = 6;
constexpr int kButtonCy = 22;
constexpr int kMessageTop = 30;
constexpr int kIconLeft = 15;
constexpr int kIconGap = 8;

constexpr int kMessageMargins = 30;

QuestionFn& Hook() {
  static QuestionFn hook;
  return hook;
}

// The start and the end of a text too wide for `pixels`, joined by an
// ellipsis, the end given half the room. They are measured as they are
// drawn (by the font's fractional advances), and only the characters that
// can show at either end, whatever the text's length.
QString FitMiddle(const QFont& font, const QString& text, int pixels) {
  const QFontMetricsF fm(font);
  const QString dots(QChar(0x2026));
  const qreal room = std::max(qreal(pixels) - fm.horizontalAdvance(dots), qreal(0));
  const QString head = ShownText(text, pixels);
  const QString tail = text.right(std::max(pixels, 0) + 1);
  qsizetype from = tail.size();
  qreal tailWidth = 0;
  while (from > 0) {
    const qsizetype units =
        from > 1 && tail[from - 1].isLowSurrogate() && tail[from - 2].isHighSurrogate() ? 2 : 1;
    const qreal w = fm.horizontalAdvance(tail.mid(from - units, units));
    if (tailWidth + w > room / 2) break;
    tailWidth += w;
    from -= units;
  }
  qsizetype to = 0;
  qreal headWidth = 0;
  while (to < head.size()) {
    const qsizetype units = head[to].isHighSurrogate() && to + 1 < head.size() ? 2 : 1;
    const qreal w = fm.horizontalAdvance(head.mid(to, units));
    if (headWidth + w > room - tailWidth) break;
    headWidth += w;
    to += units;
  }
  return head.left(to) + dots + tail.mid(from);
}

}  // namespace

CShowMessage::CShowMessage() {
  yes.SetLabel("Yes");
  no.SetLabel("No");
  cancel.SetLabel("Cancel");
  yes.LeftPos(16, 92).BottomPos(kButtonBottom, kButtonCy);
  no.HSizePos(156, 152).BottomPos(kButtonBottom, kButtonCy);
  cancel.RightPos(12, 92).BottomPos(kButtonBottom, kButtonCy);
  Add(yes);
  Add(no);
  Add(cancel);
  yes.WhenClick = [this] { SetResult(Upp::IDYES); };
  no.WhenClick = [this] { SetResult(Upp::IDNO); };
  cancel.WhenClick = [this] { SetResult(Upp::IDCANCEL); };
  TopMost();
  SetToolWindow(true);
  caption.closeButton.WhenClick = [this] { SetResult(Upp::IDCANCEL); };
  yes.SetFocus();
}

void CShowMessage::SetMessage(const QString& text, const QString& title) {
  const QFont font = Upp::StdFontBold();
  const int widest =
      std::max(std::min(Upp::GetWorkArea(QPoint()).width(), kWidestLine), Look::QuestionBoxMinWidth);
  int cx = widest;
  if (ShownText(text, widest).size() == text.size() && GetTextWidth(font, text) + kMessageMargins <= widest) {
    message = text;
    cx = std::max(GetTextWidth(font, text) + kMessageMargins, Look::QuestionBoxMinWidth);
  } else {
    // The box as wide as the work area, the message within its margins on
    // both sides.
    message = FitMiddle(font, text, widest - 2 * kMessageMargins);
  }
  SetTitle(title.isEmpty() ? QStringLiteral("Error") : title);
  SetRect(0, 0, cx, Look::QuestionBoxMinHeight);
}

void CShowMessage::SetResult(int n) {
  result = n;
  Close();
}

void CShowMessage::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor::fromRgb(Look::QuestionBoxBack));
  const QFont font = Upp::StdFontBold();
  const QPoint at = MessagePos();
  w.DrawText(at.x(), at.y(), message, font, Qt::black);
  w.DrawImage(kIconLeft, kMessageTop, DEF::question());
}

QPoint CShowMessage::MessagePos() const {
  const int x = GetSize().width() / 2 - GetTextWidth(Upp::StdFontBold(), message) / 2;
  // A message too wide to clear the icon beside it goes under the icon, so
  // the two never overlap.
  const QImage icon = DEF::question();
  const bool beside = x >= kIconLeft + icon.width() + kIconGap;
  return {x, beside ? kMessageTop : kMessageTop + icon.height() + kIconGap / 2};
}

bool CShowMessage::Key(Upp::dword key, int) {
  if (key != Upp::K_ESCAPE) return false;
  result = Upp::IDCANCEL;
  Close();
  return true;
}

QuestionFn SetQuestionHook(QuestionFn hook) { return std::exchange(Hook(), std::move(hook)); }

int ShowMessage(const QString& text, const QString& title) {
  if (const QuestionFn& hook = Hook()) return hook(text, title);
  CShowMessage box;
  box.SetMessage(text, title);
  // Centred on the screen it will open on.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = box.geometry();
    r.moveCenter(screen->availableGeometry().center());
    box.SetRect(r);
  }
  box.Execute();
  return box.result;
}

}  // namespace GUI_EX
