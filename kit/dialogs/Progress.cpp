/*
 * Runs a modal progress window from the job's own calls. SetPos stores the values and, once a
 * granularity has passed since the last display, scales them for the bar, refreshes the text and
 * calls Process. Process opens the window through Create once the delay has passed; while the
 * window is open, it pumps events. Create takes the other windows before opening, and Close or the
 * destructor gives them back.
 */
#include "Progress.h"

#include <QApplication>
#include <QThread>

#include "CentreWindow.h"
#include "Look.h"
#include "Scheduler.h"

namespace GUI_EX {

QString FormatProgressText(const QString& format, int value) {
  QString out;
  bool filled = false;
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
    // "%%" is checked first, so "100%%d" gives "100%d" and no number.
    if (c == u'%' && next == u'%') {
      out += u'%';
      ++i;
    } else if (c == u'%' && !filled && (next == u'd' || next == u'i')) {
      out += QString::number(value);
      filled = true;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

Progress::Progress() {
  SetRect(0, 0, kWidth, kHeight);
  SetToolWindow();
  SetTitle(QObject::tr("Working..."));
  setWindowModality(Qt::ApplicationModal);
  cancel.WhenClick = [this] {
    canceled = true;
    Close();
  };
  Add(info);
  Add(indicator);
  Add(cancel);
  info.HSizePos(4, 4).TopPos(4, 15);
  indicator.HSizePos(4, 4).TopPos(28, 12);
  cancel.HCenterPos(68).BottomPos(4, 24);
  cancel.SetLabel(QObject::tr("Cancel"));
  info.Label().textHAlign = info.Label().imageHAlign = LabelEx::CENTER;
  info.Label().ink = QColor::fromRgb(Look::CaptionInk);  // black would vanish on the dark window
  settime = showtime = Now();
}

Progress::~Progress() {
  taken_.Restore();
  if (IsOpen()) Upp::Ctrl::Close();
}

std::int64_t Progress::Now() { return Upp::Scheduler::Current().Now(); }

std::pair<int, int> Progress::Scale(int p, int t) {
  // For example, 1000000 of 2000000 shifts once to 3906 of 7812, which keeps the ratio within
  // 30000.
  while (t > kMaxIndicatorTotal) {
    p >>= 8;
    t >>= 8;
  }
  return {p, t};
}

void Progress::SetPos(int p, int t) {
  pos = p;
  total = t;
  const std::int64_t now = Now();
  // The values are stored before this check, so a skipped display still counts for StepCanceled's
  // pos + n.
  if (now - settime < granularity) return;
  settime = now;
  const auto [sp, st] = Scale(pos, total);
  indicator.Set(sp, st);
  UpdateText();
  update();
  Process();
}

bool Progress::StepCanceled(int n) {
  asked_ = true;
  cancel.Show();
  SetPos(pos + n, total);
  return canceled;
}

void Progress::Create() {
  // After a cancel the window never reopens, and an open window is not opened a second time.
  if (IsOpen() || canceled) return;
  cancel.Show(asked_);
  CentreWindow(*this, owner);
  taken_.Take(*this);
  Open(owner);
  SetFocus();
  if (total != 0) SetPos(pos, total);
  UpdateText();
  update();
  Process();
}

void Progress::Process() {
  if (!IsOpen()) {
    // The delay is measured from construction or the last opening, so a window closed another way
    // reopens 50 ms after it last opened.
    if (Now() - showtime < granularity) return;
    Create();
    showtime = Now();
    return;
  }
  // While open, processing pending events lets the window paint and lets Cancel be clicked between
  // the job's steps.
  QThread::yieldCurrentThread();
  QApplication::processEvents();
}

void Progress::UpdateText() {
  info.SetText(FormatProgressText(text, pos));
  Process();
}

void Progress::Close() {
  taken_.Restore();
  Upp::Ctrl::Close();
}

}  // namespace GUI_EX
