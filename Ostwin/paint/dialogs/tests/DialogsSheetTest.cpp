// The painter dialogs' sheet: every dialog with its previews on a picture
// drawn here, rendered with the real skin into dialogs_sheet.png in the
// build folder, to be judged by eye. Fails when a dialog renders blank or
// the file cannot be written.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <set>

#include "DialogTestSupport.h"
#include "EffectDialog.h"
#include "Font.h"
#include "ImageCrop.h"
#include "ImageGeometry.h"
#include "ImageRotate.h"
#include "PixelFilters.h"
#include "PixelProbe.h"
#include "ResizeCanvas.h"
#include "ResizeImage.h"

namespace ORV::PAINTVIEW {
namespace {

// A small scene with transparency: sky, sun, hill, a house, and a clear
// corner, 64 x 48 (as the painter's fitted preview of a wider picture).
QImage Scene() {
  QImage img(64, 48, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  QLinearGradient sky(0, 0, 0, 34);
  sky.setColorAt(0, QColor(40, 90, 190));
  sky.setColorAt(1, QColor(160, 200, 240));
  p.fillRect(0, 0, 64, 34, sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 210, 60));
  p.drawEllipse(QPointF(50, 10), 6, 6);
  QPainterPath hill;
  hill.moveTo(0, 48);
  hill.cubicTo(10, 24, 40, 24, 64, 36);
  hill.lineTo(64, 48);
  p.setBrush(QColor(70, 150, 60));
  p.drawPath(hill);
  p.setBrush(QColor(200, 80, 60));
  p.drawRect(QRectF(14, 22, 16, 12));
  p.setBrush(QColor(120, 60, 40));
  p.drawPolygon(QPolygonF({QPointF(12, 22), QPointF(22, 13), QPointF(32, 22)}));
  p.setBrush(QColor(250, 240, 180));
  p.drawRect(QRectF(18, 26, 4, 4));
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.drawEllipse(QPointF(0, 0), 12, 12);
  p.end();
  return img.convertToFormat(QImage::Format_RGBA8888);
}

int Colours(const QImage& img) {
  std::set<QRgb> seen;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2) seen.insert(img.pixel(x, y));
  return int(seen.size());
}

QImage Shot(GUI_EX::TopWindowEx& w) {
  testing::Show(w);
  const QImage shot = kittest::Grab(w);
  w.close();
  return shot;
}

TEST(DialogsSheet, RendersEveryDialog) {
  const QImage scene = Scene();
  std::vector<std::pair<QString, QImage>> shots;
  {
    Standard d;
    d.SetTitle("Invert");
    d.SetBefore(scene);
    d.SetAfter(InvertColors(scene));
    shots.push_back({"Standard (Invert)", Shot(d)});
  }
  {
    ResizeImage d(640, 480);
    testing::ClickOn(d, d.size.keep);
    shots.push_back({"ResizeImage, proportions kept", Shot(d)});
  }
  {
    ResizeCanvas d(640, 480, 0);
    testing::ClickOn(d, d.pad[4]);
    shots.push_back({"ResizeCanvas, Center", Shot(d)});
  }
  {
    ImageCrop d(QRect(0, 0, 640, 480));
    shots.push_back({"ImageCrop", Shot(d)});
  }
  {
    ImageRotate d(scene);
    testing::TypeInto(d.angleRow.edit, 30);
    shots.push_back({"ImageRotate, 30 degrees", Shot(d)});
  }
  for (const EffectSpec& spec : EffectTable()) {
    EffectDialog d(spec.kind, scene);
    // A visible change for each: the first row moved well off its start.
    if (GUI_EX::SliderEdit* row = d.SliderRow(0)) {
      const EffectParam& p = spec.params[0];
      testing::TypeInto(
          row->edit, p.initial == p.max ? p.min + (p.max - p.min) / 3 : p.initial + (p.max - p.initial) / 2);
    } else {
      testing::ClickOn(d, *d.Option(0));
    }
    shots.push_back({spec.title, Shot(d)});
  }
  for (const auto& [name, img] : shots) EXPECT_GT(Colours(img), 12) << name.toStdString() << " renders blank";

  const int cols = 3, gap = 14, labelH = 18;
  int cellW = 0, cellH = 0;
  for (const auto& s : shots) {
    cellW = std::max(cellW, s.second.width());
    cellH = std::max(cellH, s.second.height());
  }
  const int rows = (int(shots.size()) + cols - 1) / cols;
  QImage sheet(gap + cols * (cellW + gap), gap + rows * (cellH + labelH + gap), QImage::Format_ARGB32);
  sheet.fill(QColor(245, 245, 245));
  QPainter p(&sheet);
  p.setFont(Upp::StdFontBold(12));
  p.setPen(QColor(30, 30, 30));
  for (int i = 0; i < int(shots.size()); ++i) {
    const int x = gap + (i % cols) * (cellW + gap), y = gap + (i / cols) * (cellH + labelH + gap);
    p.drawText(x, y + 13, shots[size_t(i)].first);
    p.drawImage(x, y + labelH, shots[size_t(i)].second);
  }
  p.end();
  EXPECT_TRUE(kittest::SavePng(sheet, "dialogs_sheet.png"));
}

}  // namespace
}  // namespace ORV::PAINTVIEW
