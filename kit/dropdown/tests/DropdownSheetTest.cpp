// The drop-down folder's sheet: the gallery closed, scrolled and disabled and
// with its popup open over it; drop-down lists at rest, hot, over and pressed
// on the arrow, disabled, in edit mode and with an open list under the box;
// rendered with the real skin into dropdown_sheet.png in the build folder to
// be judged by eye. Fails when a sample renders blank or the file cannot be
// written.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "DropListEx.h"
#include "Font.h"
#include "Look.h"
#include "MouseInput.h"
#include "Popup.h"
#include "RibbonPaletteButton.h"
#include "Scheduler.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

// A kit window's client area holding controls, as in the editor.
class Backdrop : public Upp::Ctrl {
 public:
  // A backdrop placed at (50, 50) that paints the kit's window colour behind its children.
  explicit Backdrop(QSize size) { SetRect(QRect(QPoint(50, 50), size)); }
  void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(Look::WindowBack)); }
  void Hold(Upp::Ctrl& c, const QRect& r) {
    Add(c);
    c.SetRect(r);
    show();
    // Lays the child out at once so a grab right after shows it at its final size.
    SyncLayout();
  }
};

// A 32-pixel brush-like sample: a rounded tile with a shape on it.
QImage Tile(int i) {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Hues step 37 degrees apart, wrapping at 360, so neighbouring tiles differ. The shape follows i
  // % 3: circle, square, triangle, matching the first three names.
  const QColor c = QColor::fromHsv((i * 37) % 360, 170, 230);
  p.setPen(c.darker(150));
  p.setBrush(c);
  p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  if (i % 3 == 0) p.drawEllipse(QRectF(10, 10, 12, 12));
  if (i % 3 == 1) p.drawRect(QRectF(9, 9, 14, 14));
  if (i % 3 == 2) p.drawPolygon(QPolygonF({QPointF(16, 8), QPointF(24, 23), QPointF(8, 23)}));
  return img;
}

// Fourteen names, one per tile index that Fill uses.
const char* const kNames[] = {"Circle", "Square", "Triangle", "Button", "Label", "Panel", "Image",
                              "Slider", "Check",  "Radio",    "Edit",   "List",  "Frame", "Text"};

void Fill(RibbonPaletteButton& g) {
  // Actions are empty because the sheet only renders.
  for (int i = 0; i < 14; ++i) g.Add(Tile(i), QString::fromLatin1(kNames[i]), [] {});
}

void FillFonts(DropListEx& box) {
  for (const char* f : {"Arial", "Courier New", "Georgia", "Tahoma", "Times New Roman", "Verdana"})
    box.Add(QString::fromLatin1(f));
}

class Sheet {
 public:
  // A fixed 1000 x 1000 light canvas. Samples are placed by absolute coordinates chosen to fit
  // inside it.
  Sheet() : img_(QSize(1000, 1000), QImage::Format_ARGB32) { img_.fill(QColor(236, 236, 238)); }

  // Pastes an image with a caption under it at (x, y).
  void Put(int x, int y, const QImage& sample, const QString& caption) {
    QPainter p(&img_);
    p.drawImage(x, y, sample);
    p.setPen(QColor(60, 60, 70));
    p.setFont(Upp::StdFont(11));
    p.drawText(QRect(x, y + sample.height() + 3, 600, 16), Qt::AlignLeft | Qt::AlignTop, caption);
    // The 22 pixels below a sample cover the 3-pixel gap and the 16-pixel caption box, so bottom_
    // tracks the lowest caption.
    bottom_ = std::max(bottom_, y + sample.height() + 22);
    samples_.push_back(sample);
  }
  void Title(int y, const QString& text) {
    QPainter p(&img_);
    p.setPen(QColor(30, 30, 30));
    p.setFont(Upp::StdFontBold(13));
    p.drawText(QRect(14, y, 900, 18), Qt::AlignLeft | Qt::AlignVCenter, text);
  }
  // The canvas is cropped 10 pixels below the lowest caption.
  QImage Result() const { return img_.copy(0, 0, img_.width(), bottom_ + 10); }
  int Bottom() const { return bottom_; }
  const std::vector<QImage>& Samples() const { return samples_; }

 private:
  QImage img_;
  int bottom_ = 0;
  std::vector<QImage> samples_;
};

// The window with the popup painted where it opened over it.
QImage WithPopup(Backdrop& back, Upp::Ctrl& popup) {
  QImage img = kittest::Grab(back);
  // The popup's screen rectangle is moved into the backdrop's coordinates. The scene grows
  // downward when the popup reaches past the backdrop, with 4 pixels to spare.
  const QRect pr = popup.GetScreenRect().translated(-back.GetScreenRect().topLeft());
  QImage scene(img.width(), std::max(img.height(), pr.y() + pr.height() + 4), QImage::Format_ARGB32);
  scene.fill(QColor(236, 236, 238));
  QPainter p(&scene);
  p.drawImage(0, 0, img);
  p.drawImage(pr.topLeft(), kittest::Grab(popup));
  return scene;
}

void AddGalleries(Sheet& sheet) {
  // The test scheduler runs the gallery's timed scroll steps only when advanced, so a frame
  // mid-scroll can be captured.
  Upp::TestScheduler clock;
  sheet.Title(10, QStringLiteral("Palette gallery"));
  const QSize area(480, 80);
  {
    Backdrop back(area);
    RibbonPaletteButton g;
    Fill(g);
    back.Hold(g, QRect(QPoint(10, 10), g.GetMinSize()));
    kittest::MouseInput mouse(back);
    mouse.Move(g.items[1]->mapTo(&back, g.items[1]->rect().center()));
    // Fourteen items in 6 columns give lastRow = 13 / 6 = 2, so three rows, 0 to 2.
    sheet.Put(14, 34, kittest::Grab(back), QStringLiteral("row 0 of 3, Square hot"));
    mouse.Move(QPoint(1, 1));
    g.DoRequest(RibbonPaletteButton::SCROLL_DOWN);
    // Six ticks captured mid-scroll. The caption records the offset as 30, six 5-pixel steps.
    for (int i = 0; i < 6; ++i) clock.Advance(Upp::Scheduler::kTickMs);
    sheet.Put(504, 34, kittest::Grab(back), QStringLiteral("scrolling down, offset 30"));
    // Runs the remaining steps, settling on row 1 with scrollOffset = 1 x (cellHeight + 2).
    clock.RunAll();
    sheet.Put(14, 150, kittest::Grab(back), QStringLiteral("row 1: both scroll buttons act"));
    g.Disable();
    sheet.Put(504, 150, kittest::Grab(back), QStringLiteral("disabled"));
  }
  {
    // A large work area so the popup opens where it is placed without being moved to fit.
    Upp::ScopedWorkArea work(QRect(0, 0, 2000, 2000));
    Backdrop back(QSize(480, 200));
    RibbonPaletteButton g;
    Fill(g);
    back.Hold(g, QRect(QPoint(10, 10), g.GetMinSize()));
    g.DoRequest(RibbonPaletteButton::OPEN);
    kittest::MouseInput(g.popup).Move(g.popup.items[8]->mapTo(&g.popup, g.popup.items[8]->rect().center()));
    // Pressed is set directly, since a real press would act on the item.
    g.popup.items[9]->pushed = true;
    sheet.Put(14, 266, WithPopup(back, g.popup),
              QStringLiteral("open popup over the gallery: all 14 items, Check hot, Radio pressed"));
    // Closed before the gallery goes out of scope, so no popup stays open.
    g.popup.Close();
  }
}

void AddDropLists(Sheet& sheet) {
  const int top = 500;
  sheet.Title(top, QStringLiteral("Drop-down list"));
  struct State {
    const char* caption;
    bool hot, overArrow, pressed;
  };
  const State states[] = {{"at rest", false, false, false},
                          {"hot", true, false, false},
                          {"over the arrow", true, true, false},
                          {"pressed on the arrow", true, true, true}};
  int x = 14;
  for (const State& s : states) {
    Backdrop back(QSize(180, 42));
    DropListEx box;
    FillFonts(box);
    box.SetIndex(1);
    back.Hold(box, QRect(10, 10, 160, 22));
    // The states are set on the flags after placement, so no mouse event resets them before the
    // grab.
    box.hot = s.hot;
    box.overArrow = s.overArrow;
    box.pressed = s.pressed;
    sheet.Put(x, top + 24, kittest::Grab(back), QString::fromLatin1(s.caption));
    x += 196;
  }
  x = 14;
  {
    Backdrop back(QSize(180, 42));
    DropListEx box;
    back.Hold(box, QRect(10, 10, 160, 22));
    // With no entries the box stays disabled, and SetText still shows the given text.
    box.SetText(QStringLiteral("(no entries)"));
    sheet.Put(x, top + 90, kittest::Grab(back), QStringLiteral("new box: disabled"));
  }
  {
    Backdrop back(QSize(180, 42));
    DropListEx box;
    FillFonts(box);
    back.Hold(box, QRect(10, 10, 160, 22));
    box.SetText(QStringLiteral("Verdana"));
    box.SetEditable(true);
    // The field is set after edit mode starts, since entering edit mode fills it from the box.
    box.edit.SetText(QStringLiteral("Verd"));
    sheet.Put(x + 196, top + 90, kittest::Grab(back), QStringLiteral("edit mode"));
  }
  {
    Upp::ScopedWorkArea work(QRect(0, 0, 2000, 2000));
    Backdrop back(QSize(200, 240));
    DropListEx box;
    FillFonts(box);
    box.list.fadeMs = 0;
    box.SetIndex(2);
    back.Hold(box, QRect(10, 10, 170, 22));
    box.hot = true;
    box.Drop();
    // The hot row is set after Drop, then the list is grabbed over the window.
    box.list.hot = 4;
    sheet.Put(x + 392, top + 90, WithPopup(back, box.list), QStringLiteral("open list, row 2 chosen, 4 hot"));
    box.list.Close();
  }
  {
    Upp::ScopedWorkArea work(QRect(0, 0, 2000, 2000));
    Backdrop back(QSize(200, 240));
    DropListEx box;
    for (int i = 0; i < 4; ++i) box.Add(Tile(i), QString::fromLatin1(kNames[i]));
    box.list.fadeMs = 0;
    box.SetIndex(1);
    back.Hold(box, QRect(10, 10, 170, 22));
    box.Drop();
    sheet.Put(x + 608, top + 90, WithPopup(back, box.list), QStringLiteral("entries with images"));
    box.list.Close();
  }
}

TEST(DropdownSheetTest, RendersTheGalleryAndDropListInTheirStates) {
  Sheet sheet;
  AddGalleries(sheet);
  AddDropLists(sheet);
  // Bottom must stay inside the 1000-pixel canvas, or lower samples would have been cut.
  EXPECT_LT(sheet.Bottom(), 1000) << "the sheet is too small for its samples";
  for (const QImage& s : sheet.Samples()) {
    std::set<QRgb> colours;
    // Both loops stop once three colours are found. A sample with fewer counts as blank.
    for (int y = 0; y < s.height() && colours.size() < 3; ++y)
      for (int x = 0; x < s.width() && colours.size() < 3; ++x) colours.insert(s.pixel(x, y));
    EXPECT_GE(colours.size(), 3u) << "blank sample";
  }
  // Fails if the file cannot be written.
  ASSERT_TRUE(kittest::SavePng(sheet.Result(), "dropdown_sheet.png"));
}

}  // namespace
}  // namespace GUI_EX
