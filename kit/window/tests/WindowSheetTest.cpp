// The window sheet: the kit's top window in its normal form (icon, title,
// caption controls of its own) and its tool-window form, and
// the question box, rendered with the real skin into window_sheet.png in the
// build folder so that the look can be judged by eye. Fails when a sample
// renders blank or the file cannot be written.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>
#include <utility>
#include <vector>

#include "Button2.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "PixelProbe.h"
#include "ShowMessage.h"
#include "TopWindowEx.h"

namespace GUI_EX {
namespace {

// A 16 x 16 window icon drawn here: a rounded tile with a light cross.
QImage Icon() {
  QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(70, 130, 200));
  p.setPen(QColor(30, 70, 130));
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  p.fillRect(7, 3, 2, 10, QColor(240, 240, 240));
  p.fillRect(3, 7, 10, 2, QColor(240, 240, 240));
  return img;
}

int Colours(const QImage& img) {
  std::set<QRgb> seen;
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3) seen.insert(img.pixel(x, y));
  return int(seen.size());
}

QImage Shot(TopWindowEx& w) {
  w.SyncLayout();
  return kittest::Grab(w);
}

TEST(WindowSheet, RendersEveryForm) {
  std::vector<std::pair<QString, QImage>> shots;

  TopWindowEx normal;
  normal.SetRect(0, 0, 420, 240);
  normal.SetTitle("Map 1 - Forest*");
  normal.SetIcon(Icon());
  Button2 undo, redo;
  undo.SetImages(GUI_EX_O2010B::CMIN0(), GUI_EX_O2010B::CMIN1(), GUI_EX_O2010B::CMIN2());
  redo.SetImages(GUI_EX_O2010B::CMAX0(), GUI_EX_O2010B::CMAX1(), GUI_EX_O2010B::CMAX2());
  normal.AddCaptionCtrl(undo.LeftPos(31, 21).TopPos(4, 21));
  normal.AddCaptionCtrl(redo.LeftPos(52, 21).TopPos(4, 21));
  shots.emplace_back("top window: icon, title, two caption controls", Shot(normal));

  TopWindowEx tool;
  tool.SetRect(0, 0, 300, 180);
  tool.SetTitle("Tile properties");
  tool.SetToolWindow(true);
  shots.emplace_back("tool window", Shot(tool));

  CShowMessage box;
  box.SetMessage("Map 1 has been changed. Save Changes?", "Confirm");
  shots.emplace_back("question box", Shot(box));

  CShowMessage wide;
  wide.SetMessage("The project \"A rather long project name for a wide box\" has been changed. Save Changes?",
                  "");
  shots.emplace_back("question box, wide message, empty title", Shot(wide));

  const int margin = 16;
  int width = 0, height = margin;
  for (const auto& [caption, img] : shots) {
    width = std::max(width, img.width() + 2 * margin);
    height += img.height() + 22 + margin;
  }
  QImage sheet(width, height, QImage::Format_ARGB32);
  sheet.fill(QColor(236, 236, 238));
  QPainter p(&sheet);
  p.setFont(Upp::StdFont(11));
  int y = margin;
  for (const auto& [caption, img] : shots) {
    p.setPen(QColor(60, 60, 70));
    p.drawText(margin, y + 12, caption);
    p.drawImage(margin, y + 18, img);
    y += img.height() + 22 + margin;
    EXPECT_GT(Colours(img), 4) << caption.toStdString();
  }
  p.end();
  EXPECT_TRUE(kittest::SavePng(sheet, "window_sheet.png"));
}

}  // namespace
}  // namespace GUI_EX
