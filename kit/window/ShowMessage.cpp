#include "ShowMessage.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "DEF.h"
#include "DrawHelpers.h"
#include "Font.h"
#include "Look.h"

namespace GUI_EX {
namespace {

constexpr int kButtonBottom = 6;
constexpr int kButtonCy = 22;
constexpr int kMessageTop = 30;
constexpr int kIconLeft = 15;
constexpr int kIconGap = 8;

QuestionFn& Hook() {
  static QuestionFn hook;
  return hook;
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
  message = text;
  SetTitle(title.isEmpty() ? QStringLiteral("Error") : title);
  const int cx = std::max(GetTextWidth(Upp::StdFontBold(), text) + 30, Look::QuestionBoxMinWidth);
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
