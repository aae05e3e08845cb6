/*
 * Paints a grey left frame that writes "Arguments:" in the standard font, vertically centred, and
 * that is exactly as wide as that text.
 */
#include "Info.h"

#include <QFontMetrics>

#include "BorderFrame.h"
#include "DrawHelpers.h"
#include "Font.h"

namespace ORV {

// The text width is measured once, when the frame is built.
Info::Info() : width_(GUI_EX::GetTextWidth(Upp::StdFont(), Text())) { SetFrame(GUI_EX::Border2Frame()); }

QString Info::Text() { return QStringLiteral("Arguments:"); }

QSize Info::GetStdSize() const { return AddFrameSize(width_, 0); }

void Info::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(178, 178, 178));
  const QFont font = Upp::StdFont();
  // Half the height minus half the font height. For example, 22 pixels high with a 16-pixel font
  // gives top 3.
  const int top = sz.height() / 2 - QFontMetrics(font).height() / 2;
  w.DrawText(0, top, Text(), font, Qt::black);
}

}  // namespace ORV
