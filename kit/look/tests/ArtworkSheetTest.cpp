// The real skin's artwork: every image has something drawn, and a contact
// sheet of all of them (each enlarged twice, on the dark chrome and on a
// light list area, with its index and name), followed by the nine-slice
// images stretched with the margins their controls use, is written to
// kit_images.png in the build folder for judging by eye.
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include "DEF.h"
#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "Look.h"

namespace {

using Skin = GUI_EX_O2010B;

const QColor kDark = QColor::fromRgb(GUI_EX::Look::WindowBack);
const QColor kLight(240, 240, 240);

bool HasVisiblePixel(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 0) return true;
  return false;
}

TEST(ArtworkSheetTest, EveryImageHasArtwork) {
  for (const GUI_EX::ImageList* list : {&Skin::List(), &DEF::List()})
    for (int i = 0; i < list->Count(); ++i) EXPECT_TRUE(HasVisiblePixel(list->Get(i))) << list->NameOf(i);
}

// Places cells left to right, wrapping at the sheet's width.
class Flow {
 public:
  explicit Flow(int width) : width_(width) {}
  QPoint Place(QSize cell) {
    if (x_ > 10 && x_ + cell.width() > width_) NewLine();
    QPoint at(x_, y_);
    x_ += cell.width() + 10;
    rowH_ = std::max(rowH_, cell.height());
    return at;
  }
  void NewLine(int extra = 0) {
    y_ += rowH_ + 10 + extra;
    x_ = 10;
    rowH_ = 0;
  }
  int Bottom() const { return y_ + rowH_ + 10; }

 private:
  int width_, x_ = 10, y_ = 10, rowH_ = 0;
};

struct Stretch {
  int index, margin, w, h;
  QColor back;
};

// The nine-slice images at sizes like their controls', with their margins.
const Stretch kStretched[] = {
    {Skin::I_BUTTON_NORMAL0, 5, 96, 26, kDark},
    {Skin::I_BUTTON_NORMAL1, 5, 96, 26, kDark},
    {Skin::I_BUTTON_NORMAL2, 5, 96, 26, kDark},
    {Skin::I_BUTTON_NORMAL3, 5, 96, 26, kDark},
    {Skin::I_RBUTTON0, 5, 44, 60, kLight},
    {Skin::I_RBUTTON1, 5, 44, 60, kLight},
    {Skin::I_LB0, 2, 150, 32, Qt::white},
    {Skin::I_LB1, 2, 150, 32, Qt::white},
    {Skin::I_LB1, 3, 150, 22, Qt::white},
    {Skin::I_LB2, 3, 150, 22, Qt::white},
    {Skin::I_TL0, 5, 170, 33, kDark},
    {Skin::I_TL1, 5, 170, 33, kDark},
    {Skin::I_TL2, 5, 170, 33, kDark},
    {Skin::I_TL3, 5, 170, 33, kDark},
    {Skin::I_BB0, 2, 30, 31, kDark},
    {Skin::I_BB1, 2, 30, 31, kDark},
    {Skin::I_PopUpBorder, 2, 90, 60, kLight},
    {Skin::I_Border2, 1, 90, 60, kDark},
    {Skin::I_Header, 3, 160, 20, QColor::fromRgb(GUI_EX::Look::HeaderBack)},
    {Skin::I_STB, 2, 200, 24, kDark},
    {Skin::I_SBBc, 2, 16, 90, Qt::white},
    {Skin::I_SBButton1, 2, 16, 40, QColor(238, 238, 238)},
    {Skin::I_SBButton2, 2, 16, 40, QColor(238, 238, 238)},
    {Skin::I_SBButton3, 2, 16, 40, QColor(238, 238, 238)},
    {Skin::I_SBBc2, 2, 90, 16, Qt::white},
    {Skin::I_SBButton12, 2, 40, 16, QColor(238, 238, 238)},
    {Skin::I_SBButton22, 2, 40, 16, QColor(238, 238, 238)},
    {Skin::I_SBButton32, 2, 40, 16, QColor(238, 238, 238)},
    {Skin::I_CBHIDE, 1, 120, 22, kDark},
    {Skin::I_CBHIG, 1, 120, 22, kDark},
    {Skin::I_xx2, 3, 56, 70, Qt::white},
    {Skin::I_xx, 3, 56, 70, Qt::white},
    {Skin::I_item193, 2, 220, 91, kDark},
    {Skin::I_item190, 3, 60, 26, kDark},
    {Skin::I_item192, 3, 60, 26, kDark},
    {Skin::I_RGBB0, 3, 90, 88, kLight},
    {Skin::I_RGBB1, 3, 90, 88, kLight},
    {Skin::I_GALLERIES, 1, 110, 60, kLight},
};

// A window's top as the top window draws it: the caption stretched in three
// pieces, the caption buttons (21 x 21, 4 from the top; 4, 29 and 54 from the
// right) showing the images of one state, and the side frames below.
void DrawWindowTop(Upp::Draw& w, int y, int width, int state) {
  const QImage cap = Skin::CaptionB();
  const int iw = cap.width(), ih = cap.height();
  w.DrawImage(0, y, 30, 30, cap, QRect(0, 0, 30, 30));
  w.DrawImage(30, y, width - 60, 30, cap, QRect(4, 0, iw - 8, 30));
  w.DrawImage(width - 30, y, 30, 30, cap, QRect(iw - 30, 0, 30, 30));
  const int buttons[3][3] = {{Skin::I_CCLOSE0, Skin::I_CMAX0, Skin::I_CMIN0},
                             {Skin::I_CCLOSE1, Skin::I_CMAX1, Skin::I_CMIN1},
                             {Skin::I_CCLOSE2, Skin::I_CMAX2, Skin::I_CMIN2}};
  const int fromRight[3] = {4, 29, 54};
  for (int b = 0; b < 3; ++b) {
    QImage img = Skin::Get(buttons[state][b]);
    int bx = width - fromRight[b] - 21;
    w.DrawImage(bx + 21 / 2 - img.width() / 2, y + 4 + 21 / 2 - img.height() / 2, img);
  }
  w.DrawImage(0, y + 30, 4, 16, cap, QRect(0, 30, 4, ih - 34));
  w.DrawImage(width - 4, y + 30, 4, 16, cap, QRect(iw - 4, 30, 4, ih - 34));
}

TEST(ArtworkSheetTest, WritesTheContactSheet) {
  const int width = 1400, scale = 2;
  QFont font;
  font.setPixelSize(10);
  QFontMetrics fm(font);
  QImage sheet(width, 4000, QImage::Format_RGBA8888);
  sheet.fill(QColor(150, 150, 150));
  QPainter p(&sheet);
  Upp::QPainterDraw painterDraw(p, sheet.rect());
  Upp::Draw& draw = painterDraw;
  Flow flow(width);

  for (const GUI_EX::ImageList* list : {&Skin::List(), &DEF::List()}) {
    for (int i = 0; i < list->Count(); ++i) {
      QImage img = list->Get(i);
      QSize big = img.size() * scale;
      QString label = QString("%1 %2").arg(i).arg(list->NameOf(i));
      int paneW = big.width() + 8, paneH = big.height() + 8;
      QSize cell(std::max(2 * paneW, fm.horizontalAdvance(label) + 4), paneH + 14);
      QPoint at = flow.Place(cell);
      draw.DrawRect(at.x(), at.y(), paneW, paneH, kDark);
      draw.DrawRect(at.x() + paneW, at.y(), paneW, paneH, kLight);
      draw.DrawImage(at.x() + 4, at.y() + 4, big.width(), big.height(), img);
      draw.DrawImage(at.x() + paneW + 4, at.y() + 4, big.width(), big.height(), img);
      draw.DrawText(at.x(), at.y() + paneH + 1, label, font, Qt::black);
    }
    flow.NewLine(10);
  }

  // Stretched as the controls draw them, then enlarged for the eye.
  for (const Stretch& s : kStretched) {
    QImage out(s.w + 8, s.h + 8, QImage::Format_RGBA8888);
    out.fill(s.back);
    {
      QPainter op(&out);
      Upp::QPainterDraw od(op, out.rect());
      GUI_EX::DrawImageMargins(od, 4, 4, s.w, s.h, Skin::Get(s.index), s.margin);
      if (s.index == Skin::I_BUTTON_NORMAL1) GUI_EX::DrawDottedRect(od, 8, 8, s.w - 8, s.h - 8);
    }
    QString label = QString("%1 %2 m%3").arg(s.index).arg(Skin::List().NameOf(s.index)).arg(s.margin);
    QSize big = out.size() * scale;
    QPoint at = flow.Place(QSize(std::max(big.width(), fm.horizontalAdvance(label)), big.height() + 14));
    draw.DrawImage(at.x(), at.y(), big.width(), big.height(), out);
    draw.DrawText(at.x(), at.y() + big.height() + 1, label, font, Qt::black);
  }
  flow.NewLine(10);

  // Window tops with the caption buttons at rest, hot and pressed, at
  // twice and at their own size; the last one closed by the bottom frame.
  QImage top(420, 3 * 46 + 4, QImage::Format_RGBA8888);
  top.fill(kDark);
  {
    QPainter tp(&top);
    Upp::QPainterDraw td(tp, top.rect());
    for (int state = 0; state < 3; ++state) DrawWindowTop(td, 46 * state, top.width(), state);
    const QImage cap = Skin::CaptionB();
    const int iw = cap.width(), ih = cap.height(), bottom = top.height() - 4;
    td.DrawImage(0, bottom, 4, 4, cap, QRect(0, ih - 4, 4, 4));
    td.DrawImage(4, bottom, top.width() - 8, 4, cap, QRect(4, ih - 4, iw - 8, 4));
    td.DrawImage(top.width() - 4, bottom, 4, 4, cap, QRect(iw - 4, ih - 4, 4, 4));
  }
  QPoint at = flow.Place(top.size() * scale);
  draw.DrawImage(at.x(), at.y(), top.width() * scale, top.height() * scale, top);
  at = flow.Place(top.size());
  draw.DrawImage(at.x(), at.y(), top);
  p.end();

  QImage cropped = sheet.copy(0, 0, width, std::min(flow.Bottom(), sheet.height()));
  const QString path = QDir(KITLOOK_SHEET_DIR).filePath("kit_images.png");
  ASSERT_TRUE(cropped.save(path)) << path.toStdString();
}

}  // namespace
