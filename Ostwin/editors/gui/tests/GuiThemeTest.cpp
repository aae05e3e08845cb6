// The GUI theme page with a fake painter: thumbnails, editing a skin in
// place (kept whatever the window does afterwards), the refusal of a picture
// of another size, "Edit" and "Default" states, the empty entry; and the
// page as a PNG.
#include <gtest/gtest.h>

#include <QTest>

#include "CountingHost.h"
#include "GUITheme.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "RecordedMessages.h"

namespace ORV {
namespace {

using kittest::MouseInput;

// Answers every painting with the next scripted picture (nothing: cancelled)
// and records what it was asked.
struct FakePainter : ImagePainting {
  std::vector<std::optional<QImage>> answers;
  std::vector<std::string> titles;
  std::vector<QImage> pictures;
  // Each call records the title and the picture it was given, then hands out the front scripted
  // answer and removes it; once the script is used up, every further call acts as a cancel.
  std::optional<QImage> Paint(const std::string& title, const QImage& picture, bool resizeHandles) override {
    EXPECT_FALSE(resizeHandles);  // a skin keeps its size
    titles.push_back(title);
    pictures.push_back(picture);
    if (answers.empty()) return std::nullopt;
    std::optional<QImage> a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

QImage Filled(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(c);
  return img;
}

struct Theme {
  Theme() {
    // Two skins whose sizes and colours the tests check later: a 100 x 22 red "button" and a 22 x
    // 22 green "option".
    images.guiImages = {{Filled(100, 22, Qt::red), {}, "button", 0},
                        {Filled(22, 22, Qt::green), {}, "option", 1}};
    page = std::make_unique<GUITheme>(images, &painter, messages, &host);
    // A real size, shown and laid out, so that the button and list-item rectangles the mouse tests
    // click into have their final positions.
    page->SetRect(0, 0, 600, 400);
    page->show();
    page->SyncLayout();
  }
  // Moves the list cursor and then sends the selection action as a click would, so the Edit and
  // Default buttons follow the new row.
  void Pick(int i) {
    page->List().SetCursor(i);
    page->Action(GUITheme::kSelectionChanged);
  }
  DefaultImages images;
  FakePainter painter;
  ORV::testing::RecordedMessages messages;
  ORV::testing::CountingHost host;
  // Declared last, so it is destroyed first, while the images, painter, messages and host it
  // points to still exist.
  std::unique_ptr<GUITheme> page;
};

TEST(GuiTheme, ThumbnailsFitLargePicturesInto93) {
  struct Case {
    QSize picture, thumb;
  };
  // Pictures wider or taller than 93 shrink with their proportions kept, while 96 x 96 stays as it
  // is; 200 x 50 becomes 93 x 23, and a side never drops below 1 (1000 x 2 gives 93 x 1).
  for (const Case& k : {Case{{200, 50}, {93, 23}}, Case{{96, 96}, {96, 96}}, Case{{97, 10}, {93, 9}},
                        Case{{10, 300}, {3, 93}}, Case{{1000, 2}, {93, 1}}}) {
    EXPECT_EQ(GuiThemeThumbnail(Filled(k.picture.width(), k.picture.height(), Qt::blue)).size(), k.thumb)
        << k.picture.width() << "x" << k.picture.height();
  }
}

TEST(GuiTheme, AnEditedSkinReplacesThePictureInPlace) {
  Theme t;
  ASSERT_EQ(t.page->List().GetCount(), 2);
  EXPECT_EQ(t.page->List().GetText(1), "option");
  EXPECT_FALSE(t.page->Button(GUITheme::kEditButton).IsEnabled());
  EXPECT_FALSE(t.page->Button(GUITheme::kDefaultButton).IsEnabled());
  t.page->Action(GUITheme::kEdit);  // nothing selected: nothing opens
  EXPECT_TRUE(t.painter.titles.empty());
  t.Pick(1);
  EXPECT_TRUE(t.page->Button(GUITheme::kEditButton).IsEnabled());
  // The answer has the skin's own 22 x 22 size, so it is accepted.
  t.painter.answers = {Filled(22, 22, Qt::blue)};
  MouseInput mouse(*t.page);
  GUI_EX::RibbonButton& edit = t.page->Button(GUITheme::kEditButton);
  // The click goes through the page's real mouse path, at the button's centre mapped into page
  // coordinates.
  mouse.Click(edit.mapTo(t.page.get(), edit.rect().center()));
  ASSERT_EQ(t.painter.titles, (std::vector<std::string>{"option"}));
  // The painter is handed the picture as it was before the edit.
  EXPECT_EQ(t.painter.pictures[0].pixelColor(0, 0), QColor(Qt::green));
  // The DefaultImages given to the page is itself changed, not a copy held by the page.
  EXPECT_EQ(t.images.guiImages[1].picture.pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_EQ(t.page->List().GetImage(1).pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_EQ(t.host.modified, 1);
  EXPECT_TRUE(t.page->Button(GUITheme::kDefaultButton).IsEnabled());
  // "Default" redraws from the current pictures, the edited one included.
  t.page->Action(GUITheme::kRefill);
  EXPECT_EQ(t.page->List().GetImage(1).pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_FALSE(t.page->Button(GUITheme::kDefaultButton).IsEnabled());
  // The entry stores nothing; the change stays after the page is gone.
  EXPECT_EQ(t.page->Store(), "");
  t.page.reset();
  EXPECT_EQ(t.images.guiImages[1].picture.pixelColor(5, 5), QColor(Qt::blue));
}

TEST(GuiTheme, ADoubleClickOnAThumbnailOpensItsSkin) {
  Theme t;
  kittest::Grab(*t.page);
  const QRect item = t.page->List().ItemRect(1);
  const QPoint at = t.page->List().mapTo(t.page.get(), item.center());
  MouseInput mouse(*t.page);
  mouse.Click(at);
  EXPECT_EQ(t.page->List().cursor, 1);
  EXPECT_TRUE(t.page->Button(GUITheme::kEditButton).IsEnabled());
  mouse.DoubleClick(at);
  EXPECT_EQ(t.painter.titles, (std::vector<std::string>{"option"}));
}

TEST(GuiTheme, APictureOfAnotherSizeOrACancelKeepsTheOldOne) {
  Theme t;
  t.Pick(0);
  // The first answer is 20 pixels too wide and must be refused with a message naming the expected
  // size; the second is a cancel.
  t.painter.answers = {Filled(120, 22, Qt::blue), std::nullopt};
  t.page->Action(GUITheme::kEdit);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_NE(t.messages.shown[0].find("100 x 22"), std::string::npos);
  t.page->Action(GUITheme::kEdit);  // cancelled
  // A cancel shows no message.
  EXPECT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.images.guiImages[0].picture.size(), QSize(100, 22));
  EXPECT_EQ(t.images.guiImages[0].picture.pixelColor(0, 0), QColor(Qt::red));
  // Neither the refusal nor the cancel counts as a modification.
  EXPECT_EQ(t.host.modified, 0);
}

TEST(GuiTheme, WithoutAPainterEditStaysOffAndTheMakerBuildsThePage) {
  DefaultImages images;
  images.guiImages = {{Filled(10, 10, Qt::red), {}, "x", 0}};
  ORV::testing::RecordedMessages messages;
  ORV::testing::CountingHost host;
  // Made with no painter; calling the maker with a host builds the page.
  auto page = GuiThemePageMaker(images, nullptr, messages)(host);
  auto& theme = static_cast<GUITheme&>(page->Control());
  theme.List().SetCursor(0);
  theme.Action(GUITheme::kSelectionChanged);
  EXPECT_FALSE(theme.Button(GUITheme::kEditButton).IsEnabled());
  theme.Action(GUITheme::kSave);
  theme.Action(GUITheme::kExit);
  // Save and Exit reach the host, once each.
  EXPECT_EQ(host.saved, 1);
  EXPECT_EQ(host.closed, 1);
}

TEST(GuiTheme, RendersTheSkins) {
  DefaultImages images;
  const std::vector<std::pair<const char*, QSize>> skins = {
      {"GUI_Button", {100, 22}}, {"GUI_Option", {44, 22}},  {"GUI_Switch", {44, 22}},
      {"GUI_TabBar", {150, 24}}, {"GUI_Slider", {131, 22}}, {"GUI_Progress", {105, 44}},
      {"GUI_Input", {100, 22}},  {"GUI_Window", {200, 150}}};
  // Each skin is given its own hue, 40 degrees apart (0, 40, … 280), so that neighbours stay apart
  // in the PNG.
  int hue = 0;
  for (const auto& [name, size] : skins) {
    images.guiImages.push_back(
        {Filled(size.width(), size.height(), QColor::fromHsv(hue, 160, 220)), {}, name, 0});
    hue += 40;
  }
  FakePainter painter;
  ORV::testing::RecordedMessages messages;
  ORV::testing::CountingHost host;
  GUITheme page(images, &painter, messages, &host);
  page.SetRect(0, 0, 640, 420);
  page.show();
  page.SyncLayout();
  // Row 2 ("GUI_Switch") is selected, so the picture also shows a selection and the enabled
  // buttons.
  page.List().SetCursor(2);
  page.Action(GUITheme::kSelectionChanged);
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(page), "gui_theme.png"));
}

}  // namespace
}  // namespace ORV
