// The kit's sheet: every control of the kit's first issue in each of its
// states, rendered with the real skin into one PNG in the build folder
// (kit_sheet.png), so that the look can be judged by eye. The test fails when
// a sample renders blank or the file cannot be written.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>
#include <set>

#include "AlignedFrame.h"
#include "BorderFrame.h"
#include "Button2.h"
#include "ButtonEx.h"
#include "ButtonOptionEx.h"
#include "ContextMenu.h"
#include "DEF.h"
#include "Font.h"
#include "Header.h"
#include "ImageView.h"
#include "LabelCtrl.h"
#include "ListEx.h"
#include "Look.h"
#include "MouseInput.h"
#include "Popup.h"
#include "ScrollBarsEx.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

// Lays samples out in rows under section titles, each with a caption.
class Sheet {
 public:
  // The canvas is made at full size and filled with the sheet colour; Result crops it down to what
  // was used.
  explicit Sheet(QSize size) : img_(size, QImage::Format_ARGB32) { img_.fill(QColor(236, 236, 238)); }

  // A section always starts a new row. Its title takes 18 pixels with a rule under it at 19, and
  // the next row starts 26 below.
  void Section(const QString& title) {
    NewRow();
    QPainter p(&img_);
    p.setPen(QColor(40, 40, 40));
    p.setFont(Upp::StdFontBold(13));
    p.drawText(QRect(kMargin, y_, img_.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QColor(190, 190, 196));
    p.drawLine(kMargin, y_ + 19, img_.width() - kMargin, y_ + 19);
    y_ += 26;
  }

  // Pastes a sample with its caption under it; wraps when the row is full.
  void Add(const QImage& sample, const QString& caption) {
    const QFont font = Upp::StdFont(10);
    const int captionWidth = QFontMetrics(font).horizontalAdvance(caption);
    // A sample's slot is as wide as the wider of the image and its caption. If that slot would
    // pass the right margin, the sample moves to a new row first.
    const int w = std::max(sample.width(), captionWidth);
    if (x_ + w > img_.width() - kMargin) NewRow();
    QPainter p(&img_);
    p.drawImage(x_, y_, sample);
    p.setPen(QColor(70, 70, 80));
    p.setFont(font);
    p.drawText(QRect(x_, y_ + sample.height() + 2, w, 14), Qt::AlignLeft | Qt::AlignTop, caption);
    x_ += w + kGap;
    // The row's height is the tallest sample plus 18: a 2-pixel gap, then a 14-pixel caption line,
    // then 2 spare.
    rowHeight_ = std::max(rowHeight_, sample.height() + 18);
    samples_.push_back({caption, sample});
  }

  void NewRow() {
    // Space is added only when the row holds something, so calling NewRow twice, or a Section
    // straight after a NewRow, adds no empty band.
    if (rowHeight_) y_ += rowHeight_ + 6;
    x_ = kMargin;
    rowHeight_ = 0;
  }

  // Crops to what was used.
  QImage Result() {
    // NewRow folds the last row into y_. The crop height is y_ plus the margin, capped at the
    // canvas height.
    NewRow();
    return img_.copy(0, 0, img_.width(), std::min(img_.height(), y_ + kMargin));
  }
  // After Result has run, the row height is 0, so this is the same y_ that Result cropped at.
  int Bottom() const { return y_ + rowHeight_; }

  struct Sample {
    QString caption;
    QImage image;
  };
  const std::vector<Sample>& Samples() const { return samples_; }

 private:
  static constexpr int kMargin = 14;
  static constexpr int kGap = 18;
  QImage img_;
  int x_ = kMargin, y_ = kMargin, rowHeight_ = 0;
  std::vector<Sample> samples_;
};

// A kit window's client area holding one control, as the controls appear in
// the editor.
class Backdrop : public Upp::Ctrl {
 public:
  // The backdrop's rectangle starts at the origin with the given size, and Paint fills all of it
  // with back_.
  Backdrop(QSize size, QColor back = QColor(Look::WindowBack)) : back_(back) {
    SetRect(QRect(QPoint(0, 0), size));
  }
  void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), back_); }
  // The child is added and sized, the backdrop shown, and layout synced, so the grab that follows
  // sees settled geometry.
  void Hold(Upp::Ctrl& c, const QRect& r) {
    Add(c);
    c.SetRect(r);
    show();
    SyncLayout();
  }

 private:
  QColor back_;
};

// Draws a rounded square with a diagonal gradient from a to b and an outline darker than b, on a
// transparent background.
QImage Icon(QColor a, QColor b, int size = 16) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, size, size);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  p.setBrush(g);
  p.setPen(b.darker(140));
  p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 3, 3);
  return img;
}

// A 96 x 64 scene with a sky gradient, two overlapping green ellipses and a small yellow disc,
// giving the image view varied colour to show.
QImage Photo() {
  QImage img(96, 64, QImage::Format_ARGB32);
  QPainter p(&img);
  QLinearGradient sky(0, 0, 0, 64);
  sky.setColorAt(0, QColor(90, 150, 220));
  sky.setColorAt(1, QColor(200, 225, 245));
  p.fillRect(img.rect(), sky);
  p.setBrush(QColor(70, 140, 70));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(-20, 40, 90, 50));
  p.drawEllipse(QRect(40, 46, 90, 40));
  p.setBrush(QColor(250, 210, 60));
  p.drawEllipse(QRect(66, 8, 16, 16));
  return img;
}

enum class ButtonState { Normal, Hot, Pushed, Focused, Disabled };

// Ribbon and gallery buttons sit on the ribbon's light panel.
const QColor kPanel(226, 230, 236);

QImage RenderButton(ButtonEx& b, ButtonState s, QSize size, const QString& text, const QImage& image) {
  // The backdrop is 8 pixels larger than the button, which sits at (4, 4). Its colour follows the
  // look: the window colour for normal buttons, the panel colour for the others.
  Backdrop back(size + QSize(8, 8), b.look == ButtonEx::Look::Normal ? QColor(Look::WindowBack) : kPanel);
  b.SetLabel(text);
  if (!image.isNull()) b.SetImage(image);
  back.Hold(b, QRect(QPoint(4, 4), size));
  kittest::MouseInput in(back);
  const QPoint centre(4 + size.width() / 2, 4 + size.height() / 2);
  switch (s) {
    case ButtonState::Normal:
      break;
    case ButtonState::Hot:
      in.Move(centre);
      break;
    case ButtonState::Pushed:
      in.Move(centre);
      in.Press(centre);
      break;
    case ButtonState::Focused:
      back.activateWindow();
      // Focus needs a really active window, so the code waits up to 1000 ms for activation and
      // checks that the focus took.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&back, 1000));
      EXPECT_TRUE(b.SetFocus());
      EXPECT_TRUE(b.HasFocus());
      break;
    case ButtonState::Disabled:
      b.Disable();
      break;
  }
  QImage img = kittest::Grab(back);
  // The grab happens while the button is still held, so the pushed look is what gets captured; the
  // release comes after.
  if (s == ButtonState::Pushed) in.Release(centre);
  // The button belongs to the caller and lives longer than this backdrop, so it is detached before
  // the backdrop is destroyed on return.
  b.Remove();
  return img;
}

const char* StateName(ButtonState s) {
  switch (s) {
    case ButtonState::Normal:
      return "normal";
    case ButtonState::Hot:
      return "hot";
    case ButtonState::Pushed:
      return "pushed";
    case ButtonState::Focused:
      return "focused";
    case ButtonState::Disabled:
      return "disabled";
  }
  // Reached only by a value that matches none of the cases.
  return "";
}

void AddButtons(Sheet& sheet) {
  const ButtonState all[] = {ButtonState::Normal, ButtonState::Hot, ButtonState::Pushed, ButtonState::Focused,
                             ButtonState::Disabled};
  sheet.Section(QStringLiteral("Push buttons (normal look), with text, text and image"));
  for (ButtonState s : all) {
    ButtonEx b;
    sheet.Add(RenderButton(b, s, QSize(80, 24), QStringLiteral("Save"), {}), StateName(s));
  }
  sheet.NewRow();
  for (ButtonState s : all) {
    ButtonEx b;
    sheet.Add(RenderButton(b, s, QSize(96, 26), QStringLiteral("Open"),
                           Icon(QColor(250, 220, 120), QColor(200, 140, 30))),
              StateName(s));
  }
  sheet.Section(QStringLiteral("Flat look (gallery items) and ribbon look (ribbon buttons)"));
  // Flat and ribbon looks are shown without the focused state, and toggles further down without
  // pushed or focused.
  for (ButtonState s : {ButtonState::Normal, ButtonState::Hot, ButtonState::Pushed, ButtonState::Disabled}) {
    ButtonEx b;
    b.look = ButtonEx::Look::Flat;
    sheet.Add(
        RenderButton(b, s, QSize(30, 30), QString(), Icon(QColor(120, 200, 250), QColor(30, 90, 200), 20)),
        QStringLiteral("flat ") + StateName(s));
  }
  for (ButtonState s : {ButtonState::Normal, ButtonState::Hot, ButtonState::Pushed, ButtonState::Disabled}) {
    ButtonEx b;
    b.look = ButtonEx::Look::Ribbon;
    b.SetHAlign(0);
    sheet.Add(RenderButton(b, s, QSize(90, 24), QStringLiteral("Undo"),
                           Icon(QColor(160, 230, 140), QColor(50, 140, 40))),
              QStringLiteral("ribbon ") + StateName(s));
  }
  sheet.Section(QStringLiteral("Toggle buttons and image buttons"));
  for (bool on : {false, true}) {
    for (ButtonState s : {ButtonState::Normal, ButtonState::Hot, ButtonState::Disabled}) {
      ButtonOptionEx b;
      b.pushed = on;
      sheet.Add(RenderButton(b, s, QSize(80, 24), QStringLiteral("Grid"), {}),
                QString::fromLatin1(on ? "on " : "off ") + StateName(s));
    }
  }
  sheet.NewRow();
  for (int state = 0; state < 3; ++state) {
    Backdrop back(QSize(30, 30));
    Button2 b;
    b.SetImages(GUI_EX_O2010B::ZM0(), GUI_EX_O2010B::ZM1(), GUI_EX_O2010B::ZM2());
    back.Hold(b, QRect(3, 3, 24, 24));
    // (15, 15) is the middle of the 24-pixel button placed at (3, 3). The pressed sample sets
    // pushed directly rather than holding the mouse down.
    if (state == 1) kittest::MouseInput(back).Move(QPoint(15, 15));
    b.pushed = state == 2;
    sheet.Add(kittest::Grab(back), state == 0 ? "image normal" : state == 1 ? "image hot" : "image pressed");
  }
  for (int state = 0; state < 3; ++state) {
    Backdrop back(QSize(30, 30));
    Button2 b;
    b.SetImages(GUI_EX_O2010B::CCLOSE0(), GUI_EX_O2010B::CCLOSE1(), GUI_EX_O2010B::CCLOSE2());
    back.Hold(b, QRect(4, 4, 21, 21));
    if (state == 1) kittest::MouseInput(back).Move(QPoint(14, 14));
    b.pushed = state == 2;
    sheet.Add(kittest::Grab(back), state == 0 ? "close normal" : state == 1 ? "close hot" : "close pressed");
  }
}

void AddLabels(Sheet& sheet) {
  sheet.Section(QStringLiteral("Labels, header and image view"));
  struct LabelSample {
    const char* text;
    bool image, enabled;
    const char* caption;
  };
  for (const LabelSample& c : {LabelSample{"A plain label", false, true, "label"},
                               LabelSample{"With an image", true, true, "label with image"},
                               LabelSample{"Disabled image", true, false, "label, image greyed"}}) {
    Backdrop back(QSize(130, 30), Qt::white);
    LabelCtrl l;
    if (c.image) l.SetImage(Icon(QColor(250, 220, 120), QColor(200, 140, 30)));
    l.SetText(QString::fromLatin1(c.text));
    // enabled is set as a field on the label before it is held, not through Enable.
    l.enabled = c.enabled;
    back.Hold(l, QRect(6, 4, 120, 22));
    sheet.Add(kittest::Grab(back), QString::fromLatin1(c.caption));
  }
  {
    Backdrop back(QSize(200, 22));
    Header h;
    h.label.SetText(QStringLiteral("Properties"));
    back.Hold(h, QRect(0, 0, 200, 22));
    sheet.Add(kittest::Grab(back), QStringLiteral("header"));
  }
  for (int zoomSteps : {0, 3}) {
    Backdrop back(QSize(142, 92));
    ImageView v;
    back.Hold(v, QRect(1, 1, 140, 90));
    v.SetImage(Photo());
    // Three direct wheel calls, each a 0.1 step as in the zoom test, take the zoom from 1.0 to the
    // 1.3 in the caption.
    for (int i = 0; i < zoomSteps; ++i) v.MouseWheel(QPoint(), 120, 0);
    sheet.Add(kittest::Grab(back),
              zoomSteps ? QStringLiteral("image view, zoom 1.3") : QStringLiteral("image view"));
  }
}

// A pane with one bar; state 0 normal, 1 hot thumb, 2 pressed thumb, 3 at
// the end, 4 disabled.
QImage RenderBar(bool horz, int state) {
  struct Pane : Upp::Ctrl {
    ScrollBarEx bar;
    void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), Qt::white); }
  } pane;
  pane.bar.Horz(horz);
  pane.AddFrame(pane.bar);
  pane.SetRect(horz ? QRect(0, 0, 150, 16) : QRect(0, 0, 16, 120));
  pane.show();
  pane.SyncLayout();
  // The end sample passes 1000 as the first argument, equal to the total; the other samples pass
  // 250.
  pane.bar.Set(state == 3 ? 1000 : 250, 200, 1000);
  kittest::MouseInput in(pane);
  // The pointer goes to the thumb's middle plus 16 along the bar, and to 8, the middle of the
  // 16-pixel bar, across it.
  const int t = pane.bar.thumbpos + pane.bar.thumbsize / 2 + 16;
  const QPoint thumb = horz ? QPoint(t, 8) : QPoint(8, t);
  if (state == 1 || state == 2) in.Move(thumb);
  if (state == 2) in.Press(thumb);
  if (state == 4) pane.bar.Disable();
  QImage img = kittest::Grab(pane);
  if (state == 2) in.Release(thumb);
  return img;
}

void AddScrollBars(Sheet& sheet) {
  sheet.Section(
      QStringLiteral("Scroll bars: vertical and horizontal; normal, hot, pressed, at the end, disabled"));
  const char* names[] = {"normal", "hot", "pressed", "end", "disabled"};
  for (int s = 0; s < 5; ++s) sheet.Add(RenderBar(false, s), names[s]);
  sheet.NewRow();
  for (int s = 0; s < 5; ++s) sheet.Add(RenderBar(true, s), names[s]);
  sheet.NewRow();
  struct Canvas : Upp::Ctrl {
    ScrollBarsEx bars;
    void Paint(Upp::Draw& w) override {
      const QSize sz = GetSize();
      for (int y = 0; y < sz.height(); y += 10)
        for (int x = 0; x < sz.width(); x += 10)
          w.DrawRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(250, 250, 250) : QColor(230, 234, 240));
    }
  };
  for (bool both : {true, false}) {
    Canvas c;
    c.AddFrame(c.bars);
    c.SetRect(0, 0, 160, 120);
    c.show();
    c.SyncLayout();
    // The page is set once, then again after SetTotal and a second layout. Showing the bars can
    // shrink the view, and the second call takes the new size.
    c.bars.SetPage(c.GetSize().width(), c.GetSize().height());
    c.bars.SetTotal(both ? 400 : 100, 600);
    c.SyncLayout();
    c.bars.SetPage(c.GetSize().width(), c.GetSize().height());
    c.bars.Set(60, 200);
    sheet.Add(kittest::Grab(c),
              both ? QStringLiteral("pair with corner box") : QStringLiteral("pair, vertical only"));
  }
}

void AddLists(Sheet& sheet) {
  sheet.Section(
      QStringLiteral("Item lists: selected and hot rows, rows with images, overflowing with its bar"));
  {
    ListEx list;
    for (const char* t : {"Sprites", "Objects", "Rooms", "Scripts"}) list.Add(QString::fromLatin1(t));
    list.SetRect(0, 0, 180, 140);
    list.show();
    list.SyncLayout();
    list.SetCursor(1);
    kittest::MouseInput in(list);
    // (60, 80) falls in a row below the selected row 1; the caption names it as row 2.
    in.Move(QPoint(60, 80));
    sheet.Add(kittest::Grab(list), QStringLiteral("selected row 1, hot row 2"));
  }
  {
    ListEx list;
    const QColor colours[][2] = {{QColor(250, 220, 120), QColor(200, 140, 30)},
                                 {QColor(160, 230, 140), QColor(50, 140, 40)},
                                 {QColor(120, 200, 250), QColor(30, 90, 200)}};
    const char* names[] = {"New project", "Open project", "Recent files"};
    for (int i = 0; i < 3; ++i)
      list.Add(QString::fromLatin1(names[i]), Icon(colours[i][0], colours[i][1], 24));
    list.SetRect(0, 0, 180, 110);
    list.show();
    list.SyncLayout();
    list.SetCursor(0);
    sheet.Add(kittest::Grab(list), QStringLiteral("rows with images"));
  }
  {
    ListEx list;
    list.SetLineCy(22);
    for (int i = 0; i < 12; ++i) list.Add(QStringLiteral("Layer %1").arg(i + 1));
    list.SetRect(0, 0, 180, 120);
    list.show();
    list.SyncLayout();
    // The list is painted once before the cursor moves to row 3. The sample is the second grab.
    kittest::Grab(list);
    list.SetCursor(3);
    sheet.Add(kittest::Grab(list), QStringLiteral("overflowing, scrolled to row 3"));
  }
  {
    ListEx list;
    list.SetFrame(Border2Frame());
    list.SetRect(0, 0, 120, 80);
    list.show();
    list.SyncLayout();
    sheet.Add(kittest::Grab(list), QStringLiteral("empty"));
  }
}

void AddMenus(Sheet& sheet) {
  sheet.Section(QStringLiteral("Context menu: highlight on an enabled item, on a disabled item; separators"));
  // A 2000 x 2000 work area gives a menu at (10, 10) room below and to the right, so none of the
  // samples is flipped.
  Upp::ScopedWorkArea area(QRect(0, 0, 2000, 2000));
  for (int cursor : {-1, 0, 2}) {
    ContextMenu m;
    m.fadeMs = 0;
    m.PopUp(QPoint(10, 10), [](BarEx& bar) {
      bar.Add(QStringLiteral("Cut"), Icon(QColor(250, 220, 120), QColor(200, 140, 30)), {});
      bar.Add(QStringLiteral("Copy"), Icon(QColor(120, 200, 250), QColor(30, 90, 200)), {});
      bar.Add(false, QStringLiteral("Paste"), Icon(QColor(160, 230, 140), QColor(50, 140, 40)), {});
      bar.Separator();
      bar.Add(QStringLiteral("Select all"), {});
      bar.Add(QStringLiteral("Find and replace..."), {});
    });
    // Cursor -1 shows no highlight, 0 highlights the enabled Cut, and 2 highlights the disabled
    // Paste.
    m.cursor = cursor;
    sheet.Add(kittest::Grab(m), cursor < 0    ? QStringLiteral("no highlight")
                                : cursor == 0 ? QStringLiteral("enabled item")
                                              : QStringLiteral("disabled item"));
    m.Close();
  }
}

void AddFrames(Sheet& sheet) {
  sheet.Section(QStringLiteral("Frames: popup border, thin border, aligned frame with a margin"));
  for (int which = 0; which < 2; ++which) {
    Backdrop pane(QSize(100, 60), Qt::white);
    pane.SetFrame(which == 0 ? PopUpBorderFrame() : Border2Frame());
    pane.show();
    pane.SyncLayout();
    sheet.Add(kittest::Grab(pane),
              which == 0 ? QStringLiteral("popup border") : QStringLiteral("thin border"));
  }
  struct Strip : AlignedFrame {
    // The strip paints its own area dark, so its 20-pixel width and the 4-pixel margin show
    // against the white backdrop.
    void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(76, 76, 76)); }
  };
  Backdrop pane(QSize(120, 70), Qt::white);
  Strip strip;
  strip.side = AlignedFrame::LEFT;
  strip.size = 20;
  strip.margin = 4;
  pane.AddFrame(strip);
  pane.show();
  pane.SyncLayout();
  sheet.Add(kittest::Grab(pane), QStringLiteral("left strip 20, margin 4"));
}

TEST(KitSheetTest, RendersEveryControlInEachStateIntoOnePng) {
  Sheet sheet(QSize(1060, 2000));
  AddButtons(sheet);
  AddLabels(sheet);
  AddScrollBars(sheet);
  AddLists(sheet);
  AddMenus(sheet);
  AddFrames(sheet);
  const QImage result = sheet.Result();
  // Anything drawn past the 2000-pixel canvas is lost, so content reaching that far fails the
  // test.
  EXPECT_LT(sheet.Bottom(), 2000) << "the sheet is too small for its samples";
  for (const Sheet::Sample& s : sheet.Samples()) {
    std::set<QRgb> colours;
    // The scan stops once three colours are found, since two are enough to show the sample is not
    // a single flat fill.
    for (int y = 0; y < s.image.height() && colours.size() < 3; ++y)
      for (int x = 0; x < s.image.width() && colours.size() < 3; ++x) colours.insert(s.image.pixel(x, y));
    EXPECT_GE(colours.size(), 2u) << "blank sample: " << s.caption.toStdString();
  }
  // The file is written from the cropped result. A failed write fails the test.
  ASSERT_TRUE(kittest::SavePng(result, "kit_sheet.png"));
}

}  // namespace
}  // namespace GUI_EX
