// The editor's icon list: its names, sizes and order, the artwork behind
// every image, the test skin, the palette's names and colours, and the
// picture of an object. Writes a contact sheet of every icon, on light and
// dark ground at its own size and enlarged, to editor_images.png in the
// build folder for judging by eye.
#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "EditorImg.h"
#include "PaletteColors.h"
#include "runprojectbuilder.h"

namespace ORV {
namespace {

using namespace ORV::testing;

TEST(EditorImg, HoldsItsImagesByNameInTheirOrderAndSizes) {
  const GUI_EX::ImageList& list = EditorImg::List();
  EXPECT_STREQ(list.Name(), "EditorImg");
  ASSERT_EQ(EditorImg::Count(), 104);
  const struct {
    int index;
    const char* name;
    QSize size;
  } cases[] = {
      {0, "moveright", {14, 10}},    {16, "icon16x16", {16, 16}}, {17, "icon", {32, 32}},
      {25, "Run", {19, 18}},         {71, "Bfont", {58, 64}},     {73, "Bobject", {53, 86}},
      {81, "object_null", {16, 16}}, {102, "g3782", {24, 32}},    {103, "g3783", {24, 28}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(list.NameOf(c.index), c.name);
    EXPECT_EQ(list.Find(c.name), c.index);
    EXPECT_EQ(EditorImg::Get(c.index).size(), c.size);
    EXPECT_EQ(EditorImg::Get(c.name).size(), c.size);
  }
  EXPECT_EQ(EditorImg::Run().size(), QSize(19, 18));
  EXPECT_EQ(EditorImg::I_m_imageplus, 61);
  std::set<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.insert(list.NameOf(i));
  EXPECT_EQ(names.size(), 104u);
}

// Every image is drawn: it has the listed size, straight RGBA, and shows
// more than one colour or more than one level of coverage.
TEST(EditorImg, EveryImageHasArtwork) {
  for (int i = 0; i < EditorImg::Count(); ++i) {
    SCOPED_TRACE(EditorImg::List().NameOf(i));
    const QImage img = EditorImg::Get(i);
    ASSERT_EQ(img.size(), EditorImg::List().SizeOf(i));
    EXPECT_EQ(img.format(), QImage::Format_RGBA8888);
    std::set<QRgb> seen;
    int visible = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        seen.insert(img.pixel(x, y));
        visible += qAlpha(img.pixel(x, y)) > 0;
      }
    EXPECT_GE(visible, img.width() * img.height() / 8);
    EXPECT_GE(seen.size(), 2u);
  }
}

// The GUI creator's palette writes each control's name under its picture,
// so the picture is the control alone: it reaches both ends of the picture
// and holds no caption-dark pixel (a written name would be text ink).
TEST(EditorImg, PaletteIconsShowTheControlWithoutItsName) {
  for (const char* name :
       {"icon_button", "icon_option", "icon_switch", "icon_tabbar", "icon_progress", "icon_slider"}) {
    SCOPED_TRACE(name);
    const QImage img = EditorImg::Get(name);
    int captionInk = 0;
    bool left = false, right = false;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.alpha() < 200) continue;
        captionInk += c.lightness() < 70;
        left |= x < img.width() / 8;
        right |= x >= img.width() * 3 / 4;
      }
    EXPECT_EQ(captionInk, 0);
    EXPECT_TRUE(left && right) << "the control does not span the picture";
  }
}

// The item bar's small icons stand on the dark bar: most of what each draws
// must stand apart from that ground (a dark glyph there reads as a hole).
TEST(EditorImg, ItemBarIconsReadOnTheDarkBar) {
  const QColor ground(60, 60, 60);
  for (const char* name : {"m_image", "m_sprite", "m_animation", "m_particle", "m_font", "m_sound",
                           "m_script", "m_object", "m_layer"}) {
    SCOPED_TRACE(name);
    const QImage icon = EditorImg::Get(name);
    QImage on(icon.size(), QImage::Format_ARGB32);
    on.fill(ground);
    QPainter(&on).drawImage(0, 0, icon);
    int drawn = 0, apart = 0;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) {
        if (icon.pixelColor(x, y).alpha() < 128) continue;
        ++drawn;
        const QColor c = on.pixelColor(x, y);
        apart += std::max({std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                           std::abs(c.blue() - ground.blue())}) >= 48;
      }
    EXPECT_GE(apart * 2, drawn) << apart << " of " << drawn;
  }
}

// Under the kit's test skin every image is its own code colour, which no
// other list uses.
TEST(EditorImg, TheTestSkinCodesEveryImage) {
  GUI_EX::TestSkinScope skin;
  const QImage save = EditorImg::Save();
  EXPECT_EQ(save.size(), QSize(14, 14));
  EXPECT_EQ(save.pixel(7, 7), EditorImg::TestColor(EditorImg::I_Save));
  EXPECT_EQ(EditorImg::List().TestIndexOf(save.pixel(0, 0)), int(EditorImg::I_Save));
  for (const char* kit : {"GUI_EX_O2010B", "DEF"}) {
    const GUI_EX::ImageList* other = GUI_EX::FindImageList(kit);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->TestIndexOf(save.pixel(0, 0)), -1) << kit;
    EXPECT_EQ(EditorImg::List().TestIndexOf(other->TestColor(EditorImg::I_Save)), -1) << kit;
  }
}

TEST(PaletteColors, AreTheTangoColoursByName) {
  ASSERT_EQ(kPaletteColors.size(), 27u);
  EXPECT_STREQ(kPaletteColors[0].name, "Butter 1");
  EXPECT_STREQ(kPaletteColors[24].name, "Aluminium 4");
  EXPECT_EQ(TangoColor(Tango::Aluminium4), QColor(0x88, 0x8A, 0x85));
  EXPECT_EQ(TangoColor(Tango::SkyBlue2), QColor(0x34, 0x65, 0xA4));
  EXPECT_EQ(TangoColor(Tango::ScarletRed3), QColor(0xA4, 0x00, 0x00));
  std::set<std::string> names;
  std::set<QRgb> colours;
  for (const PaletteColor& c : kPaletteColors) {
    names.insert(c.name);
    colours.insert(c.rgb);
    EXPECT_EQ(qAlpha(c.rgb), 255) << c.name;
  }
  EXPECT_EQ(names.size(), 27u);
  EXPECT_EQ(colours.size(), 27u);
}

TEST(ObjectImageById, TheObjectsFrameOrFrameZeroOrThePlaceholder) {
  ProjectModel m;
  const std::vector<QImage> frames = {Filled(3, 3, Qt::red), Filled(3, 3, Qt::green), Filled(3, 3, Qt::blue)};
  AddSprite(m, "gone", frames);
  AddSprite(m, "walk", frames);
  AddSprite(m, "empty", {});
  const int walk = m.SpriteIndexToId(1), empty = m.SpriteIndexToId(2), gone = m.SpriteIndexToId(0);
  auto object = [&](const char* name, int sprite, int frame) {
    ObjectRecord& o = AddObject(m, name, {}, sprite);
    o.frame = std::uint16_t(frame);
    return o.id;
  };
  const int second = object("second", walk, 1), past = object("past", walk, 3),
            last = object("last", walk, 2);
  const int none = object("none", -1, 0), noFrames = object("no frames", empty, 0);
  const int deleted = object("deleted", gone, 1);
  m.RemoveRecords(ResourceKind::Sprite, {0});
  const QImage placeholder = EditorImg::object_null();
  const struct {
    const char* what;
    int id;
    QImage expected;
  } cases[] = {
      {"frame 1", second, frames[1]},
      {"frame number = frame count", past, frames[0]},
      {"last frame", last, frames[2]},
      {"no sprite", none, placeholder},
      {"sprite without frames", noFrames, placeholder},
      {"sprite deleted", deleted, placeholder},
      {"no such object", 999, placeholder},
  };
  for (const auto& c : cases) EXPECT_EQ(ObjectImageById(m, c.id), c.expected) << c.what;
}

// Places cells left to right, wrapping at the sheet's width.
class Flow {
 public:
  explicit Flow(int width) : width_(width) {}
  QPoint Place(QSize cell) {
    if (x_ > 8 && x_ + cell.width() > width_) {
      y_ += rowH_ + 8;
      x_ = 8;
      rowH_ = 0;
    }
    const QPoint at(x_, y_);
    x_ += cell.width() + 8;
    rowH_ = std::max(rowH_, cell.height());
    return at;
  }
  int Bottom() const { return y_ + rowH_ + 8; }

 private:
  int width_, x_ = 8, y_ = 8, rowH_ = 0;
};

// Each icon at its own size on light and on dark ground, then enlarged
// (small ones three times, the big list icons twice) on light ground.
TEST(EditorImg, WritesTheContactSheet) {
  const int width = 1300;
  QImage sheet(width, 4000, QImage::Format_RGBA8888);
  sheet.fill(QColor(200, 200, 200));
  QPainter p(&sheet);
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  p.setFont(font);
  Flow flow(width);
  for (int i = 0; i < EditorImg::Count(); ++i) {
    const QImage img = EditorImg::Get(i);
    const int scale = std::max(img.width(), img.height()) > 48 ? 2 : 3;
    const QSize big = img.size() * scale;
    const int paneW = img.width() + 8, paneH = std::max(big.height(), img.height()) + 8;
    const QString label = QString("%1 %2").arg(i).arg(EditorImg::List().NameOf(i));
    const QSize cell(std::max(2 * paneW + big.width() + 8, p.fontMetrics().horizontalAdvance(label)),
                     paneH + 14);
    const QPoint at = flow.Place(cell);
    p.fillRect(at.x(), at.y(), paneW, paneH, QColor(240, 240, 240));
    p.fillRect(at.x() + paneW, at.y(), paneW, paneH, QColor(43, 42, 42));
    p.fillRect(at.x() + 2 * paneW, at.y(), big.width() + 8, paneH, QColor(240, 240, 240));
    p.drawImage(at.x() + 4, at.y() + 4, img);
    p.drawImage(at.x() + paneW + 4, at.y() + 4, img);
    p.drawImage(QRect(QPoint(at.x() + 2 * paneW + 4, at.y() + 4), big), img);
    p.setPen(Qt::black);
    p.drawText(at.x(), at.y() + paneH + 11, label);
  }
  p.end();
  const QImage cropped = sheet.copy(0, 0, width, std::min(flow.Bottom(), sheet.height()));
  const QString path = QDir(ORV_EDITORIMG_SHEET_DIR).filePath("editor_images.png");
  ASSERT_TRUE(cropped.save(path)) << path.toStdString();
}

}  // namespace
}  // namespace ORV
