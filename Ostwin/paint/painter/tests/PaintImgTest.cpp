// The painter's image list: its names, order and sizes, artwork behind
// every image, and the test skin's colour codes. Writes a contact sheet of
// every image, enlarged, to paint_images.png in the build folder for judging
// by eye.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "PaintImg.h"
#include "PixelProbe.h"

namespace {

TEST(PaintImg, HoldsThirtyImagesByNameInTheirOrder) {
  const GUI_EX::ImageList& list = PaintImg::List();
  EXPECT_STREQ(list.Name(), "PaintImg");
  ASSERT_EQ(PaintImg::Count(), 30);
  const struct {
    int index;
    const char* name;
  } cases[] = {{0, "Save"},          {5, "Cancel"},       {9, "DrawLine"}, {19, "Cursor"},
               {20, "cursor_hand3"}, {23, "Colorpicker"}, {28, "Skew"},    {29, "icon16x16"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(list.NameOf(c.index), c.name);
    EXPECT_EQ(list.Find(c.name), c.index);
  }
  EXPECT_EQ(PaintImg::icon16x16().size(), QSize(16, 16));
}

TEST(PaintImg, EveryImageHasArtworkAndTheTestSkinCodesIt) {
  QImage sheet(30 * 70, 70, QImage::Format_ARGB32);
  sheet.fill(QColor(230, 230, 230));
  QPainter p(&sheet);
  for (int i = 0; i < PaintImg::Count(); ++i) {
    SCOPED_TRACE(PaintImg::List().NameOf(i));
    const QImage img = PaintImg::Get(i);
    ASSERT_EQ(img.size(), PaintImg::List().SizeOf(i));
    std::set<QRgb> seen;
    int visible = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        seen.insert(img.pixel(x, y));
        visible += qAlpha(img.pixel(x, y)) > 0;
      }
    EXPECT_GE(visible, img.width() * img.height() / 10);
    EXPECT_GE(seen.size(), 2u);
    p.drawImage(QRect(i * 70 + 3, 3, img.width() * 2, img.height() * 2), img);
  }
  p.end();
  EXPECT_TRUE(kittest::SavePng(sheet, "paint_images.png"));

  GUI_EX::TestSkinScope skin;
  EXPECT_EQ(PaintImg::Pencil().pixel(3, 3), PaintImg::TestColor(PaintImg::I_Pencil));
  EXPECT_EQ(PaintImg::List().TestIndexOf(PaintImg::Pencil().pixel(0, 0)), int(PaintImg::I_Pencil));
}

}  // namespace
