// The list view's sheet: the view in each of its states, rendered with the
// real skin into listview_sheet.png in the build folder, to be judged by eye.
// Fails when a sample renders blank or the file cannot be written.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "Font.h"
#include "ListView.h"
#include "MouseInput.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

// A flat picture with a darker rim, as a resource's thumbnail.
QImage Thumb(QColor a, QColor b, int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(b.darker(150));
  QPainter(&img).fillRect(QRect(1, 1, w - 2, h - 2), a);
  return img;
}

// A view of named items with thumbnails in a host window, as the resource
// pane shows it.
struct Sample {
  kittest::Host host;
  ListView view;
  Sample(QSize size, int iconsize, const std::vector<QString>& names) : host(size) {
    view.iconsize = iconsize;
    const QColor colours[] = {QColor(80, 160, 230), QColor(240, 170, 60), QColor(110, 190, 90),
                              QColor(200, 90, 160), QColor(150, 150, 160)};
    int k = 0;
    for (const QString& n : names) {
      const QColor c = colours[k++ % 5];
      view.Add(n, Thumb(c.lighter(130), c, iconsize * 2 / 3, iconsize / 2));
    }
    host.Place(view, QRect(QPoint(0, 0), size));
    kittest::Grab(host);
  }
  QImage Render() { return kittest::Grab(host); }
};

TEST(ListViewSheetTest, RendersEveryState) {
  const std::vector<QString> names = {
      "player", "enemy_bat", "background_forest_far", "coin", "door", "tiles", "hud", "splash", "font1"};
  std::vector<std::pair<QString, QImage>> shots;

  {
    Sample s(QSize(360, 250), 64, names);
    shots.push_back({"items, 64-pixel icons", s.Render()});
  }
  {
    Sample s(QSize(360, 250), 64, names);
    ASSERT_TRUE(s.host.Activate());
    kittest::MouseInput in(s.host);
    in.Click(QPoint(10 + 42, 10 + 30));
    in.Click(QPoint(10 + 84 + 42, 10 + 30), Qt::LeftButton, Qt::ControlModifier);
    in.Click(QPoint(10 + 2 * 84 + 42, 10 + 84 + 30), Qt::LeftButton, Qt::ControlModifier);
    in.Move(QPoint(10 + 84 + 42, 10 + 84 + 30));
    shots.push_back({"cursor, Ctrl+click selection, hot item, focus", s.Render()});
  }
  {
    Sample s(QSize(360, 250), 64, names);
    s.view.SetItemModify(1, true);
    s.view.SetItemModify(4, true);
    shots.push_back({"modified underlines, clipped name", s.Render()});
  }
  {
    Sample s(QSize(360, 250), 64, names);
    ASSERT_TRUE(s.host.Activate());
    s.view.SetCursor(2);
    s.view.StartRename();
    shots.push_back({"rename in progress", s.Render()});
    s.view.EndRename();
  }
  {
    Sample s(QSize(300, 250), 96, names);
    s.view.scroll.Set(60);
    shots.push_back({"96-pixel icons, scrolled", s.Render()});
  }
  {
    Sample s(QSize(200, 120), 32, {});
    ASSERT_TRUE(s.host.Activate());
    s.view.SetFocus();
    shots.push_back({"empty, focused", s.Render()});
  }

  // Two columns of samples with captions.
  const int colW = 380, rowH = 290;
  QImage sheet(2 * colW + 20, int((shots.size() + 1) / 2) * rowH + 20, QImage::Format_ARGB32);
  sheet.fill(QColor(236, 236, 238));
  QPainter p(&sheet);
  p.setFont(Upp::StdFont(11));
  for (size_t i = 0; i < shots.size(); ++i) {
    const int x = 10 + int(i % 2) * colW, y = 10 + int(i / 2) * rowH;
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(x, y, colW, 16), Qt::AlignLeft | Qt::AlignVCenter, shots[i].first);
    p.drawImage(x, y + 20, shots[i].second);
    std::set<QRgb> colours;
    const QImage& img = shots[i].second;
    for (int yy = 0; yy < img.height(); yy += 3)
      for (int xx = 0; xx < img.width(); xx += 3) colours.insert(img.pixel(xx, yy));
    EXPECT_GT(colours.size(), 1u) << shots[i].first.toStdString();
  }
  p.end();
  EXPECT_TRUE(kittest::SavePng(sheet, "listview_sheet.png"));
}

}  // namespace
}  // namespace GUI_EX
