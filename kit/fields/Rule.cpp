/*
 * Paints a ruler. PeriodStarts lists the starts of the nine-tick periods that can fall within the
 * visible extent. Paint draws each period's ticks and its NumberAt label. The frame methods
 * reserve a 20-pixel strip at the top or the left of the framed control.
 */
#include "Rule.h"

#include "Font.h"
#include "Look.h"

namespace GUI_EX {

Rule::Rule() { NoWantFocus(); }

std::vector<long long> Rule::PeriodStarts(int extent) const {
  std::vector<long long> starts;
  // A zero or negative step would never advance, so nothing is drawn.
  if (step <= 0) return starts;
  const long long period = static_cast<long long>(step) * kTicksPerPeriod;
  long long p = offset;
  // Periods wholly left of (above) the ruler show nothing; one more is kept
  // for its number, which may reach into the visible part.
  if (p < -period) p += ((-p) / period - 1) * period;
  for (; p < extent; p += period) starts.push_back(p);
  return starts;
}

QString Rule::NumberAt(long long p) const {
  // A zoom of 0 or less divides by 1 instead.
  const double z = zoom > 0 ? double(zoom) : 1.0;
  // For example, with offset -100 and zoom 2, the period at 35 reads 67.5.
  return QString::number((double(p) - offset) / z, 'g', 10);
}

void Rule::Paint(Upp::Draw& w) {
  const int W = GetSize().width(), H = GetSize().height();
  const QColor ink(Qt::black);
  w.DrawRect(0, 0, W, H, QColor(Look::RulerBack));
  if (vertical)
    w.DrawRect(19, 0, 1, length, ink);
  else
    w.DrawRect(0, 19, length, 1, ink);
  const QFont font = Upp::StdFont(9);
  const int extent = vertical ? H : W;
  for (long long start : PeriodStarts(extent)) {
    for (int k = 0; k < kTicksPerPeriod; ++k) {
      const int t = int(start + static_cast<long long>(k) * step);
      // k < 8: short ticks (5), with a medium one (8) at k = 3; k = 8: long (18).
      const int len = k == 8 ? 18 : 5;
      const int from = k == 8 ? 1 : 13;
      if (vertical)
        w.DrawRect(from, t, len, 1, ink);
      else
        w.DrawRect(t, from, 1, len, ink);
      if (k == 3) {
        if (vertical)
          w.DrawRect(10, t, 8, 1, ink);
        else
          w.DrawRect(t, 10, 1, 8, ink);
      }
    }
    const QString text = NumberAt(start);
    if (!vertical) {
      w.DrawText(int(start), 1, text, font, ink);
    } else {
      // Vertical numbers run down the ruler, one character every 9 pixels.
      for (int i = 0; i < text.size(); ++i) w.DrawText(1, int(start) + 9 * i, QString(text[i]), font, ink);
    }
  }
}

void Rule::LeftDouble(QPoint, Upp::dword) {}

void Rule::FrameLayout(QRect& r) {
  if (vertical)
    Upp::LayoutFrameLeft(r, this, kThickness);
  else
    Upp::LayoutFrameTop(r, this, kThickness);
}

void Rule::FrameAddSize(QSize& sz) {
  if (vertical)
    sz.rwidth() += kThickness;
  else
    sz.rheight() += kThickness;
}

}  // namespace GUI_EX
