// The controls drawn through the game content: the skins the data reader
// cut from images of distinct solid colours, probed on the rendered frame.
#include "content/tests/ContentFixture.h"
#include "content/tests/GameDataWriter.h"
#include "BandedPng.h"
#include "gui/GUI.h"
#include "gui/GuiFunctions.h"

namespace {

constexpr uint32_t kNormal = 0xFFD02020, kPressed = 0xFF20D020, kFill = 0xFF2020D0, kBackground = 0xFF808080;

class ContentPainterTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    GameData data;
    data.images = DefaultDataImages();
    data.images[1] = BandedPng(100, 22, {kNormal, kPressed});
    data.images[3] = SolidPng(110, 22, 0x00000000);  // a clear progress frame shows the fill
    data.images[4] = SolidPng(110, 22, kFill);
    ASSERT_TRUE(ReadProject(content(), File("data", WriteGameData(data).bytes)));
    GuiControls().Reset(ContentGuiPainter());
  }
  void TearDown() override {
    GuiControls().Reset(ContentGuiPainter());
    ContentFixture::TearDown();
  }
  // Draws the control alone in a frame of the background colour.
  void DrawFrame(float handle) {
    OpenFrame(kBackground);
    Call(GuiDraw, {handle});
    CloseFrame();
  }
};

TEST_F(ContentPainterTest, ButtonShowsItsNormalThenItsPressedSkin) {
  const float b = Call(ButtonCreate, {})[0];
  Call(GuiSetRect, {b, 10.f, 10.f, -1.f, -1.f});
  DrawFrame(b);
  EXPECT_EQ(Pixel(12, 12), kNormal & 0xFFFFFF);
  EXPECT_EQ(Pixel(108, 30), kNormal & 0xFFFFFF);
  EXPECT_EQ(Pixel(111, 12), kBackground & 0xFFFFFF);
  Call(GuiSetValue, {b, 1.f});
  DrawFrame(b);
  EXPECT_EQ(Pixel(12, 12), kPressed & 0xFFFFFF);
  // The shared skin keeps its own colours after a draw.
  EXPECT_EQ(content().gameImages.skins[size_t(Skin::ButtonPressed)]->GetQuad().v[0].colour, 0xFFFFFFFFu);
}

TEST_F(ContentPainterTest, ButtonSkinStretchesAndLabelIsDrawnInBlack) {
  const float b = Call(ButtonCreate, {})[0];
  Call(GuiSetRect, {b, 0.f, 0.f, 150.f, 60.f});
  Call(GuiControlText, {b, std::string("MMMM")});
  DrawFrame(b);
  EXPECT_EQ(Pixel(145, 55), kNormal & 0xFFFFFF);
  int dark = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 50; x < 100; ++x) dark += Pixel(x, y) == 0;
  EXPECT_GT(dark, 10) << "the label's black pixels in the middle";
}

TEST_F(ContentPainterTest, ProgressShowsPositionPixelsOfTheFill) {
  const float p = Call(ProgressCreate, {})[0];
  Call(GuiSetRect, {p, 20.f, 30.f, -1.f, -1.f});
  Call(GuiSetValue, {p, 166.f});  // half the maximum: 54 pixels
  DrawFrame(p);
  EXPECT_EQ(Pixel(20 + 53, 40), kFill & 0xFFFFFF);
  EXPECT_EQ(Pixel(20 + 55, 40), kBackground & 0xFFFFFF);
  Call(GuiSetValue, {p, 5000.f});  // beyond the maximum: the fill image only
  DrawFrame(p);
  EXPECT_EQ(Pixel(20 + 109, 40), kFill & 0xFFFFFF);
  EXPECT_EQ(Pixel(20 + 111, 40), kBackground & 0xFFFFFF);
}

TEST_F(ContentPainterTest, LabelsAreMeasuredWithTheDefaultFont) {
  const float o = Call(OptionCreate, {})[0];
  Call(GuiControlText, {o, std::string("Mute sound")});
  Call(GuiSetRect, {o, 0.f, 0.f, -1.f, -1.f});
  const int expected = 44 + content().fonts.Current()->GetStringWidth(" sound", true);
  EXPECT_GT(expected, 44);
  EXPECT_EQ(Call(GuiGetWidth, {o})[0], float(expected));
}

}  // namespace
