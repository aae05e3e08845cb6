// Drawing functions given numbers far outside any screen: NaN, infinities,
// +-1e38 and the ends of the int range. Under the sanitizers (float-cast
// overflow included) nothing may overflow on the way from a script number
// to a pixel; NaN and infinite shapes draw nothing; the renderer keeps
// drawing ordinary shapes afterwards.
#include <cmath>
#include <limits>
#include <random>

#include "ContentFixture.h"
#include "engine/EngineFunctions.h"
#include "GameDataWriter.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kIntMin = -2147483648.f;
constexpr float kIntMax = 2147483647.f;  // rounds to 2^31 as a number

class ExtremeArgumentsTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    const auto png = SolidPng(8, 8, 0xFF00FF00);
    ASSERT_EQ(content().sprites.SpriteImport(png.data(), png.size(), 4, 4, 4), 0);
    ASSERT_EQ(content().images.LoadImageFromFile(File("i.png", png).c_str()), 0);
    Call(EngineDrawColor, {float(0xFFFFFF), 255.f});
  }

  int LitPixels() const {
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) lit += Pixel(x, y) != 0;
    return lit;
  }

  // After anything, an ordinary filled rectangle still draws exactly itself.
  void ExpectOrdinaryRectDraws() {
    Call(EngineDrawColor, {float(0xFFFFFF), 255.f});
    OpenFrame();
    Call(EngineDrawRect, {10.f, 10.f, 20.f, 30.f, 1.f});
    renderer_->render_batch(false);
    CloseFrame();
    EXPECT_EQ(LitPixels(), 10 * 20);
    EXPECT_EQ(Pixel(10, 10), 0xFFFFFFu);
  }
};

struct ShapeCase {
  const char* name;
  gsNativeFunction function;
  std::vector<Arg> args;
  bool drawsNothing;  // false: whatever it draws, it draws clean
};

TEST_F(ExtremeArgumentsTest, ShapesFarOutsideDrawCleanAndNonNumbersDrawNothing) {
  const ShapeCase cases[] = {
      // A coordinate of this fan once reached INT64_MIN in triangle setup.
      {"ellipse of a huge mirrored radius",
       EngineDrawEllipse,
       {kIntMin, -65536.f, 1e6f, -1e38f, kIntMin},
       false},
      {"ellipse outline of a huge radius", EngineDrawEllipse, {80.f, 60.f, 1e6f, 1e38f, 0.f}, false},
      {"circle at the int ends", EngineDrawCircle, {kIntMax, kIntMin, 1000.f, 1.f}, false},
      {"triangle from -1e38 to 1e38",
       EngineDrawTriangle,
       {-1e38f, -1e38f, 1e38f, 0.f, 0.f, 1e38f, 1.f},
       false},
      {"rect across everything", EngineDrawRect, {-1e38f, -1e38f, 1e38f, 1e38f, 1.f}, false},
      {"line across everything", EngineDrawLine, {kIntMin, kIntMin, kIntMax, kIntMax}, false},
      {"arc of huge angles", EngineDrawArc, {80.f, 60.f, 50.f, -1e38f, 1e38f, 1.f}, false},
      {"rect with a NaN corner", EngineDrawRect, {kNaN, 10.f, 50.f, 50.f, 1.f}, true},
      {"rect with an infinite corner", EngineDrawRect, {10.f, 10.f, kInf, 50.f, 1.f}, true},
      {"triangle with a NaN vertex", EngineDrawTriangle, {10.f, 10.f, kNaN, 10.f, 10.f, 50.f, 1.f}, true},
      {"triangle with an infinite vertex",
       EngineDrawTriangle,
       {10.f, 10.f, 50.f, -kInf, 10.f, 50.f, 1.f},
       true},
      {"line to NaN", EngineDrawLine, {10.f, 10.f, kNaN, 50.f}, true},
      {"line to infinity", EngineDrawLine, {10.f, 10.f, 50.f, kInf}, true},
      {"circle of NaN radius", EngineDrawCircle, {80.f, 60.f, kNaN, 1.f}, true},
      {"circle at infinity", EngineDrawCircle, {kInf, 60.f, 20.f, 1.f}, true},
      {"ellipse of infinite radius", EngineDrawEllipse, {80.f, 60.f, 20.f, kInf, 1.f}, true},
      {"sprite at NaN", EngineSpriteDraw, {0.f, kNaN, 10.f}, true},
      {"image at infinity", EngineImageDraw, {0.f, 10.f, -kInf}, true},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFrame();
    Call(c.function, c.args);
    renderer_->render_batch(false);
    CloseFrame();
    if (c.drawsNothing) {
      EXPECT_EQ(LitPixels(), 0);
    }
    ExpectOrdinaryRectDraws();
  }
}

// Every drawing, sprite, image and effect function, called again and again
// with arguments drawn from the extremes: a fixed seed and a fixed number of
// rounds, so the run is the same every time, however loaded the machine
// (a few seconds under the sanitizers).
TEST_F(ExtremeArgumentsTest, RandomCampaignOverEveryDrawingFunction) {
  const float extremes[] = {kNaN, kInf, -kInf, 1e38f, -1e38f, kIntMin, kIntMax, 0.f,    1.f,     -1.f,
                            0.5f, 2.f,  80.f,  -80.f, 1e6f,   -1e6f,   255.f,   1e-38f, 65536.f, 3.f};
  const std::vector<std::string> prefixes = {"draw_", "sprite_draw", "image_draw", "image_color", "effect_"};
  std::vector<EngineFunction> functions;
  for (const EngineFunction& f : EngineFunctionTable()) {
    const std::string name = f.name;
    for (const std::string& p : prefixes)
      if (name.rfind(p, 0) == 0 && name != "effect_create") functions.push_back(f);
  }
  ASSERT_GE(functions.size(), 30u);
  std::mt19937 random(14);
  std::uniform_int_distribution<size_t> pick(0, std::size(extremes) - 1);
  for (int round = 0; round < 300; ++round) {
    OpenFrame();
    // Effects come last in the table: each round's effect shades only that
    // round's last batch, which keeps the interpreted shader off the
    // screen-filling shapes (bounded time, same coverage of arguments).
    Call(EngineEffectReset, {});
    for (const EngineFunction& f : functions) {
      const std::string name = f.name;
      std::vector<Arg> args;
      for (int i = 0; i < 11; ++i) {
        if (i == 2 && name.rfind("draw_text", 0) == 0)
          args.emplace_back(std::string("Ag?\n\xE9"));
        else
          args.emplace_back(extremes[pick(random)]);
      }
      Call(f.function, args);
    }
    renderer_->render_batch(false);
    CloseFrame();
  }
  Call(EngineEffectReset, {});
  Call(EngineSpriteColor, {float(0xFFFFFF), 255.f});
  ExpectOrdinaryRectDraws();
}

}  // namespace
