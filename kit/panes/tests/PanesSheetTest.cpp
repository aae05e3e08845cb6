// The panes' sheet: an editor-like window with the outlook bar docked left in
// a splitter, a tool box docked right in another, and the status bar at the
// bottom, plus the panes in their other states, rendered with the real skin
// into panes_sheet.png in the build folder so that the look can be judged by
// eye. The test fails when a sample renders blank or the file cannot be
// written.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "Font.h"
#include "Look.h"
#include "MouseInput.h"
#include "OutLook.h"
#include "PixelProbe.h"
#include "Scheduler.h"
#include "SplitterFrameEx.h"
#include "StatusBarEx.h"
#include "ToolBox.h"

namespace GUI_EX {
namespace {

// A kit window's client area in the window colour.
struct Client : Upp::Ctrl {
  explicit Client(QColor back = QColor(Look::WindowBack)) : back_(back) {}
  void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), back_); }
  QColor back_;
};

// A resource icon: a rounded square with a letter.
QImage Icon(QColor c, QChar letter) {
  QImage img(24, 24, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(c);
  p.setPen(c.darker(150));
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
  p.setPen(Qt::white);
  p.setFont(Upp::StdFontBold(13));
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString(letter));
  return img;
}

void FillOutLook(OutLook& bar) {
  const struct {
    const char* name;
    QColor colour;
  } kinds[] = {{"Images", QColor(214, 96, 77)},      {"Sprites", QColor(230, 160, 50)},
               {"Animations", QColor(200, 190, 60)}, {"Particles", QColor(120, 180, 80)},
               {"Fonts", QColor(70, 160, 150)},      {"Sounds", QColor(70, 130, 200)},
               {"Scripts", QColor(110, 100, 200)},   {"Objects", QColor(170, 90, 190)},
               {"Layers", QColor(200, 90, 140)},     {"Other", QColor(130, 130, 130)}};
  bar.SetTitle("Project");
  for (const auto& k : kinds) bar.Add(k.name, Icon(k.colour, QChar(k.name[0])));
}

void FillToolBox(ToolBox& box, Upp::TestScheduler& scheduler) {
  const char* groups[] = {"Drawing", "Sprites", "Input", "Sound"};
  const char* tools[] = {"draw_rect", "draw_line", "draw_text", "draw_image", "set_color"};
  for (const char* g : groups) {
    ToolBoxPane& pane = box.AddPane();
    pane.SetTitle(g);
    for (const char* t : tools) pane.Add(t);
  }
  box.panes[0]->Toggle();
  box.panes[2]->Toggle();
  scheduler.RunAll();
  box.panes[0]->list.SetCursor(2);
}

bool HasDetail(const QImage& img) {
  std::set<QRgb> colours;
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
  return colours.size() > 4;
}

TEST(PanesSheetTest, RendersThePanesIntoAPng) {
  Upp::TestScheduler scheduler;
  QImage sheet(980, 700, QImage::Format_ARGB32);
  sheet.fill(QColor(236, 236, 238));
  QPainter painter(&sheet);
  painter.setFont(Upp::StdFontBold(13));
  painter.setPen(QColor(40, 40, 40));

  // The editor's layout: outlook bar left, tool box right, status bar below.
  Client window;
  OutLook outlook;
  ToolBox toolbox;
  SplitterFrameEx left, right;
  StatusBarEx status;
  Client statusText(QColor(0, 0, 0, 0));
  window.SetRect(60, 60, 700, 420);
  window.AddFrame(status);
  window.AddFrame(left);
  window.AddFrame(right);
  left.Set(outlook, 170, SplitterFrameEx::LEFT);
  right.Set(toolbox, 190, SplitterFrameEx::RIGHT);
  FillOutLook(outlook);
  FillToolBox(toolbox, scheduler);
  outlook.SetCursor(2);
  window.show();
  window.SyncLayout();
  kittest::MouseInput in(window);
  in.Move(QPoint(60, 22 + 33 * 4 + 16));  // a hot row
  const QImage editor = kittest::Grab(window);
  EXPECT_TRUE(HasDetail(editor));
  painter.drawText(14, 24,
                   "Outlook bar in a left splitter, tool box in a right one, status bar with its grip");
  painter.drawImage(14, 34, editor);

  // A closed splitter keeps its grip; a bottom splitter holds a console.
  Client window2;
  Client console(QColor(30, 30, 30));
  SplitterFrameEx bottom, closed;
  OutLook small;
  window2.SetRect(60, 60, 240, 260);
  window2.AddFrame(bottom);
  window2.AddFrame(closed);
  bottom.Bottom(console, 90);
  closed.Set(small, 150, SplitterFrameEx::LEFT);
  closed.SlideClose();
  scheduler.RunAll();
  window2.show();
  window2.SyncLayout();
  const QImage splitters = kittest::Grab(window2);
  EXPECT_TRUE(HasDetail(splitters));
  painter.drawText(730, 24, "Closed left, open bottom splitter");
  painter.drawImage(730, 34, splitters);

  // An outlook bar too short for its rows, one row pressed.
  Client window3;
  OutLook shortBar;
  window3.SetRect(60, 60, 180, 160);
  window3.Add(shortBar);
  shortBar.SizePos();
  FillOutLook(shortBar);
  window3.show();
  window3.SyncLayout();
  kittest::MouseInput in3(window3);
  in3.Press(QPoint(60, 22 + 33 + 16));
  const QImage bar = kittest::Grab(window3);
  in3.Release(QPoint(60, 22 + 33 + 16));
  EXPECT_TRUE(HasDetail(bar));
  painter.drawText(
      14, 490,
      "Short outlook bar: the rows that do not fit in the tool strip (as many as fit), row 1 pressed");
  painter.drawImage(14, 500, bar);
  painter.end();

  EXPECT_TRUE(kittest::SavePng(sheet, "panes_sheet.png"));
}

}  // namespace
}  // namespace GUI_EX
