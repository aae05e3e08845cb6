// Drawing, image and effect engine functions: colour rules, shapes through
// the renderer, vertex lists of each kind and their cap, image slots and
// pixels, effect selection and what each built-in effect does to a colour.
#include <algorithm>
#include <cstring>
#include <functional>

#include "device/tests/ShaderAssembler.h"
#include "ContentFixture.h"
#include "engine/EngineFunctions.h"
#include "base/Exception.h"
#include "GameDataWriter.h"

using DrawFunctionsTest = ContentFixture;

TEST_F(DrawFunctionsTest, DrawColourRules) {
  // The draw colour starts as opaque black.
  EXPECT_EQ(content().drawColor, 0xFF000000u);
  // The cases run in order on one content. Each case that is refused leaves the colour of the last
  // accepted case, 0xFF123456.
  const struct {
    std::vector<Arg> args;
    uint32_t colour;
  } cases[] = {
      {{float(0x00FF00), 128.f}, 0x8000FF00},
      {{float(0xFF0000), 300.f}, 0xFFFF0000},
      {{float(0xFF0000), -5.f}, 0x00FF0000},
      {{float(0x123456), 255.f, 7.f}, 0xFF123456},  // extra arguments are ignored
      {{float(0x00FF00)}, 0xFF123456},              // too few: nothing
      {{std::string("red"), 255.f}, 0xFF123456},    // wrong kind: nothing
  };
  // One draw colour is shared by every case, so the order of the table matters.
  for (const auto& c : cases) {
    Call(EngineDrawColor, c.args);
    EXPECT_EQ(content().drawColor, c.colour);
  }
}

TEST_F(DrawFunctionsTest, HalfTransparentGreenLine) {
  Call(EngineDrawColor, {float(0x00FF00), 128.f});
  OpenFrame(0xFF000000);
  // A y of 20.5 puts the line on pixel row 20, which the probe at x 30 reads.
  Call(EngineDrawLine, {10.f, 20.5f, 50.f, 20.5f});
  CloseFrame();
  // Half-alpha green over black gives green near 128, with red and blue at 0.
  const uint32_t p = Pixel(30, 20);
  EXPECT_EQ(p & 0xFF00FFu, 0u);
  EXPECT_NEAR(int(p >> 8 & 0xFF), 128, 2);
}

TEST_F(DrawFunctionsTest, RectExtShadesItsCorners) {
  OpenFrame();
  // Corner colours in order: red, green, blue, white, all opaque, with an outline flag of 1.
  Call(EngineDrawRectExt, {0.f, 0.f, 100.f, 100.f, 1.f, float(0xFF0000), float(0x00FF00), float(0x0000FF),
                           float(0xFFFFFF), 255.f});
  CloseFrame();
  auto dominant = [](uint32_t p, int shift) { return int(p >> shift & 0xFF) > 200; };
  EXPECT_TRUE(dominant(Pixel(1, 1), 16));
  EXPECT_TRUE(dominant(Pixel(98, 1), 8));
  EXPECT_TRUE(dominant(Pixel(98, 98), 0));
  // The white corner has both red and blue high, unlike the three pure corners.
  EXPECT_GT(Pixel(1, 98) & 0xFF, 200u);
  EXPECT_GT(Pixel(1, 98) >> 16 & 0xFF, 200u);
}

// Each shape is drawn twice: once outside a scene, which must be dropped, and once inside it.
// Exactly one recorded call of the listed type and primitive count must result.
TEST_F(DrawFunctionsTest, ShapesReachTheRendererOnlyInAScene) {
  struct Shape {
    gsNativeFunction function;
    std::vector<Arg> args;
    orv::d3d9::D3DPRIMITIVETYPE type;
    uint32_t primitives;
  };
  using namespace orv::d3d9;
  const Shape shapes[] = {
      {EngineDrawPoint, {5.f, 5.f}, D3DPT_LINELIST, 1},
      {EngineDrawRect, {1.f, 1.f, 9.f, 9.f, 0.f}, D3DPT_LINELIST, 4},
      {EngineDrawEllipse, {50.f, 50.f, 20.f, 50.f, 0.f}, D3DPT_LINESTRIP, 21},  // 20 segments, closed
      {EngineDrawCircleExt, {50.f, 50.f, 2.5f, 1.f, float(0xFF), 255.f}, D3DPT_TRIANGLEFAN, 3},
      {EngineDrawTriangle, {0.f, 0.f, 9.f, 0.f, 0.f, 9.f, 1.f}, D3DPT_TRIANGLELIST, 1},
      {EngineDrawArc, {50.f, 50.f, 10.f, 0.f, 90.f, 1.f}, D3DPT_TRIANGLEFAN, 9},
  };
  for (const Shape& s : shapes) {
    // The recorder is emptied per shape, so the count covers only that shape's two calls.
    calls_.clear();
    Call(s.function, s.args);  // no scene: dropped
    OpenFrame();
    Call(s.function, s.args);
    CloseFrame();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].type, s.type);
    EXPECT_EQ(calls_[0].primitiveCount, s.primitives);
  }
}

TEST_F(DrawFunctionsTest, EllipseTakesItsVerticalRadiusFirst) {
  Call(EngineDrawColor, {float(0xFFFFFF), 255.f});
  OpenFrame();
  // The plain ellipse draws in the draw colour (white); the Ext one draws in its own red argument.
  Call(EngineDrawEllipse, {80.f, 60.f, 10.f, 30.f, 1.f});
  Call(EngineDrawEllipseExt, {80.f, 100.f, 5.f, 20.f, 1.f, float(0xFF0000), 255.f});
  CloseFrame();
  const struct {
    int x, y;
    uint32_t colour;
  } probes[] = {{55, 60, 0xFFFFFF}, {105, 60, 0xFFFFFF}, {80, 53, 0xFFFFFF}, {80, 45, 0},
                {80, 75, 0},        {66, 100, 0xFF0000}, {80, 92, 0}};
  // The probes check that outline pixels are lit and that pixels inside and beyond the curves stay
  // black.
  for (const auto& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// Kinds 0 to 7 select a primitive type. Leftover vertices form no primitive: 5 vertices as a line
// list give 2 lines. Kind 7 turns 8 vertices into 2 quads, drawn as 4 indexed triangles.
TEST_F(DrawFunctionsTest, VertexListsOfEachKind) {
  using namespace orv::d3d9;
  const struct {
    int kind;
    int vertices;
    D3DPRIMITIVETYPE type;
    uint32_t primitives;
  } cases[] = {
      {0, 3, D3DPT_POINTLIST, 3},   {1, 5, D3DPT_LINELIST, 2},     {2, 5, D3DPT_LINESTRIP, 4},
      {3, 4, D3DPT_LINESTRIP, 3},   {4, 3, D3DPT_TRIANGLELIST, 1}, {5, 5, D3DPT_TRIANGLESTRIP, 3},
      {6, 6, D3DPT_TRIANGLEFAN, 4}, {7, 8, D3DPT_TRIANGLELIST, 4},  // 2 quads as indexed triangles
  };
  for (const auto& c : cases) {
    calls_.clear();
    OpenFrame();
    Call(EngineVertexBegin, {float(c.kind)});
    // Varied positions keep vertices apart, so no primitive is degenerate.
    for (int i = 0; i < c.vertices; ++i) Call(EngineVertexAdd, {float(i * 7 % 50), float(i * 13 % 40)});
    Call(EngineVertexEnd, {});
    // The first end draws and empties the list, so the second must add no call.
    Call(EngineVertexEnd, {});  // the list is empty now: nothing more
    CloseFrame();
    ASSERT_EQ(calls_.size(), 1u) << c.kind;
    EXPECT_EQ(calls_[0].type, c.type) << c.kind;
    EXPECT_EQ(calls_[0].primitiveCount, c.primitives) << c.kind;
  }
}

TEST_F(DrawFunctionsTest, VertexListKindsOutsideTheTableDrawNothing) {
  // -1 and 8 lie just outside the kinds; 1e9 checks that a float far beyond int range is refused,
  // not wrapped onto a valid kind.
  for (float kind : {-1.f, 8.f, 1e9f}) {
    calls_.clear();
    OpenFrame();
    Call(EngineVertexBegin, {kind});
    for (int i = 0; i < 4; ++i) Call(EngineVertexAdd, {float(i), float(i)});
    Call(EngineVertexEnd, {});
    CloseFrame();
    EXPECT_TRUE(calls_.empty()) << kind;
  }
}

TEST_F(DrawFunctionsTest, VertexListIsCappedAtTheBatchBuffer) {
  OpenFrame();
  Call(EngineVertexBegin, {0.f});
  // Adds past the capacity are dropped, so the list stops at kVertexCapacity.
  for (int i = 0; i < Renderer::kVertexCapacity + 50; ++i) Call(EngineVertexAddExt, {1.f, 1.f, 0.f, 255.f});
  EXPECT_EQ(content().vertexList.count, Renderer::kVertexCapacity);
  calls_.clear();
  Call(EngineVertexEnd, {});
  CloseFrame();
  ASSERT_EQ(calls_.size(), 1u);
  // A point list gives one primitive per vertex, so the count equals the capacity.
  EXPECT_EQ(calls_[0].primitiveCount, uint32_t(Renderer::kVertexCapacity));
}

TEST_F(DrawFunctionsTest, TexturedVertexListsAndDefaultCoordinates) {
  const int image = content().images.LoadImageFromFile(File("t.png", SolidPng(4, 4, 0xFF00FF00)).c_str());
  ASSERT_EQ(image, 0);
  // Kind 7 with image 0 binds that image's texture to the list.
  Call(EngineVertexBeginTex, {7.f, float(image)});
  Call(EngineVertexAdd, {1.f, 2.f});
  Call(EngineVertexAddTexExt, {3.f, 4.f, 0.5f, 0.25f, float(0xFF0000), 300.f});
  const VertexList& list = content().vertexList;
  EXPECT_EQ(list.texture, content().images.Texture(image));
  // A vertex added without coordinates gets u and v of 0 and the current draw colour.
  EXPECT_EQ(list.vertices[0].u, 0.f);
  EXPECT_EQ(list.vertices[0].v, 0.f);
  EXPECT_EQ(list.vertices[0].colour, content().drawColor);
  EXPECT_EQ(list.vertices[1].u, 0.5f);
  // Alpha 300 is clamped to 0xFF, and the vertex depth follows the renderer's.
  EXPECT_EQ(list.vertices[1].colour, 0xFFFF0000u);
  EXPECT_EQ(list.vertices[1].z, renderer_->depth);
  // An image index outside the table leaves the list without a texture and restarts it empty.
  Call(EngineVertexBeginTex, {7.f, 2048.f});
  EXPECT_EQ(list.texture, nullptr);
  EXPECT_EQ(list.count, 0);
}

TEST_F(DrawFunctionsTest, ImageSlotsSizesAndLogs) {
  const std::string file = File("i.png", SolidPng(64, 32, 0xFF336699));
  EXPECT_EQ(Call(EngineImageLoad, {file}), std::vector<float>{0});
  // Loading the same file twice takes two slots with two textures.
  EXPECT_EQ(Call(EngineImageLoad, {file}), std::vector<float>{1});  // a second slot, a second texture
  EXPECT_NE(content().images.Texture(0), content().images.Texture(1));
  EXPECT_TRUE(Logged("Load Image '" + file + "' is ok"));
  EXPECT_EQ(Call(EngineImageLoad, {std::string("missing.png")}), std::vector<float>{-1});
  EXPECT_TRUE(Logged("Error: LoadImageFromFile - 1: missing.png"));
  EXPECT_EQ(Call(EngineImageGetWidth, {0.f}), std::vector<float>{64});
  EXPECT_EQ(Call(EngineImageGetHeight, {1.f}), std::vector<float>{32});
  // -1, 2 (an empty slot) and 2048 (past the table) all give 0 for both size and pixel.
  for (float bad : {-1.f, 2.f, 2048.f}) {
    EXPECT_EQ(Call(EngineImageGetWidth, {bad}), std::vector<float>{0});
    EXPECT_EQ(Call(EngineImageGetPixel, {bad, 0.f, 0.f}), std::vector<float>{0});
  }
  OpenFrame();
  // The draws outside the table and into an empty slot draw nothing but log, under the two
  // messages checked below.
  Call(EngineImageDraw, {-1.f, 0.f, 0.f});
  Call(EngineImageDraw, {2048.f, 0.f, 0.f});
  Call(EngineImageDraw, {5.f, 0.f, 0.f});
  Call(EngineImageDrawRegion, {5.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f});
  CloseFrame();
  EXPECT_TRUE(Logged("Error: DrawImage - 0"));
  EXPECT_TRUE(Logged("Error: DrawImage - 1"));
  EXPECT_TRUE(Logged("Error: DrawImageRegion - 1"));
}

// A damaged PNG declaring a size larger than any texture is an unreadable
// image like any other: -1, logged, and the game goes on.
TEST_F(DrawFunctionsTest, DamagedPngsOfAnyDeclaredSizeGiveMinusOne) {
  const std::vector<uint8_t> good = SolidPng(2, 2, 0xFF336699);
  // The same valid PNG is rewritten to declare each size. Each must load as -1 with a log line,
  // not raise or crash.
  for (auto [w, h] : {std::pair{16385u, 1u}, std::pair{8192u, 8193u}}) {
    const std::string file = File("damaged.png", DeclareSize(good, w, h));
    EXPECT_EQ(Call(EngineImageLoad, {file}), std::vector<float>{-1}) << w << "x" << h;
    EXPECT_TRUE(Logged("Error: LoadImageFromFile - 1: " + file));
  }
  // The untouched PNG then loads into slot 0, so the failed loads took no slot.
  EXPECT_EQ(Call(EngineImageLoad, {File("good.png", good)}), std::vector<float>{0});
}

TEST_F(DrawFunctionsTest, AFullImageTableFreesTheNewTexture) {
  const std::string file = File("one.png", SolidPng(1, 1, 0xFFFFFFFF));
  // Fills every slot with the same one-pixel file.
  for (int i = 0; i < ImageTable::kSlots; ++i) ASSERT_EQ(content().images.LoadImageFromFile(file.c_str()), i);
  const TextureInfo* before = renderer_->TextureList();
  EXPECT_EQ(Call(EngineImageLoad, {file}), std::vector<float>{-1});
  // An unchanged head of the renderer's texture list shows the extra texture was freed.
  EXPECT_EQ(renderer_->TextureList(), before);
  EXPECT_TRUE(Logged("Error: LoadImageFromFile - 2: " + file));
}

TEST_F(DrawFunctionsTest, ImagePixelIsRgbAndZeroOutside) {
  PngSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.colorType = PNG_COLOR_TYPE_RGB;
  // The rows are two RGB pixels each, so pixel (1, 0) is bytes 4, 5 and 6, which gives 0x040506.
  spec.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const int image = content().images.LoadImageFromFile(File("p.png", EncodePng(spec)).c_str());
  const struct {
    float x, y;
    float rgb;
  } cases[] = {{0, 0, float(0x010203)},
               {1, 0, float(0x040506)},
               {0, 1, float(0x070809)},
               {1, 1, float(0x0A0B0C)},
               {2, 0, 0},
               {0, -1, 0},
               {-1, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Call(EngineImageGetPixel, {float(image), c.x, c.y}), std::vector<float>{c.rgb})
        << c.x << "," << c.y;
}

TEST_F(DrawFunctionsTest, ImageColourAndRegion) {
  PngSpec spec;
  spec.width = 64;
  spec.height = 64;
  spec.colorType = PNG_COLOR_TYPE_RGB;
  // A blue 64 x 64 picture with a white square over pixels 16 to 47 on both axes.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool inner = x >= 16 && x < 48 && y >= 16 && y < 48;
      spec.rows.insert(spec.rows.end(), {uint8_t(inner ? 255 : 0), uint8_t(inner ? 255 : 0), 255});
    }
  const int image = content().images.LoadImageFromFile(File("r.png", EncodePng(spec)).c_str());
  // Alpha 300 is clamped, so the tint is opaque red.
  Call(EngineImageColor, {float(0xFF0000), 300.f});
  EXPECT_EQ(content().images.color, 0xFFFF0000u);
  OpenFrame(0xFF00FF00);
  // The 32 x 32 region at (16, 16) is the white square. Drawn at (10, 10), it covers pixels 10 to
  // 41 on both axes.
  Call(EngineImageDrawRegion, {float(image), 10.f, 10.f, 16.f, 16.f, 32.f, 32.f});
  CloseFrame();
  // The inner white square, tinted red, fills the 32 x 32 pixels.
  for (auto [x, y] : {std::pair{10, 10}, {41, 41}, {25, 30}})
    EXPECT_EQ(Pixel(x, y), 0xFF0000u) << x << "," << y;
  // The pixels just outside the drawn region keep the green background.
  EXPECT_EQ(Pixel(9, 10), 0x00FF00u);
  EXPECT_EQ(Pixel(42, 41), 0x00FF00u);
  // Alpha -5 is clamped to 0.
  Call(EngineImageColor, {float(0xFFFFFF), -5.f});
  EXPECT_EQ(content().images.color, 0x00FFFFFFu);
}

// Through draws the image once under the selected effect at x 10 and once after a reset at x 30.
// The reset draw must match the input colour, so no effect outlives the reset.
class EffectTest : public ContentFixture {
 protected:
  // A white-tinted solid quad of `argb` drawn after the selection, probed.
  uint32_t Through(const std::function<void()>& select, uint32_t argb) {
    const int image = content().images.LoadImageFromFile(File("e.png", SolidPng(8, 8, argb)).c_str());
    OpenFrame(0xFF000000);
    select();
    Call(EngineImageDraw, {float(image), 10.f, 10.f});
    Call(EngineEffectReset, {});
    Call(EngineImageDraw, {float(image), 30.f, 10.f});
    CloseFrame();
    EXPECT_EQ(Pixel(33, 13), argb & 0xFFFFFFu);  // after the reset: unchanged
    return Pixel(13, 13);
  }
};

TEST_F(EffectTest, BuiltinEffectsDoWhatTheirNamesSay) {
  // A difference of 2 per channel is allowed.
  auto near = [](uint32_t got, uint32_t want) {
    for (int shift : {16, 8, 0})
      if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 2) return false;
    return true;
  };
  const struct {
    const char* name;
    gsNativeFunction select;
    std::vector<Arg> args;
    uint32_t in, out;
  } cases[] = {
      {"invert", EngineEffectInvert, {}, 0xFF204080, 0xDFBF7F},
      {"greyscale", EngineEffectGreyscale, {}, 0xFFFF0000, 0x4C4C4C},
      {"black and white dark", EngineEffectBlackWhite, {}, 0xFF202020, 0x000000},
      {"black and white light", EngineEffectBlackWhite, {}, 0xFFC0C0C0, 0xFFFFFF},
      {"multiply", EngineEffectMul, {0.5f}, 0xFF80FF40, 0x408020},
      {"colorize", EngineEffectColorize, {256.f, 128.f, 0.f}, 0xFFFFFFFF, 0xFF8000},
      {"emboss flat", EngineEffectEmboss, {0.1f, 4.f}, 0xFF808080, 0x808080},
  };
  for (const auto& c : cases) {
    const uint32_t got = Through([&] { Call(c.select, c.args); }, c.in);
    EXPECT_TRUE(near(got, c.out)) << c.name << ": " << std::hex << got << " wanted " << c.out;
  }
}

TEST_F(EffectTest, EffectSetSelectsOnlyCreatedEffectsAndMinusOneClears) {
  using namespace shasm;
  Stream s;
  // The shader declares constant c0 as opaque blue (0, 0, 1, 1) and moves it into colour output 0.
  // Every pixel it draws is blue.
  s({Version(2, 0)}).Def(0, 0.f, 0.f, 1.f, 1.f);
  s({Ins(MOV, 2), Dst(OC, 0), Src(C, 0)}).End();
  // Each token is 4 bytes, copied as they are into the file.
  std::vector<uint8_t> bytes(s.t.size() * 4);
  std::memcpy(bytes.data(), s.t.data(), bytes.size());
  const std::string blue = File("blue.pso", bytes);
  EXPECT_EQ(Call(EngineEffectCreate, {blue}), std::vector<float>{0});
  EXPECT_EQ(Call(EngineEffectCreate, {blue}), std::vector<float>{1});
  // A shader file that cannot be read raises Exception rather than returning -1.
  EXPECT_THROW(Call(EngineEffectCreate, {std::string("missing.pso")}), Exception);
  const int image = content().images.LoadImageFromFile(File("e.png", SolidPng(4, 4, 0xFFFF0000)).c_str());
  OpenFrame();
  Call(EngineEffectSet, {0.f});
  // Index 5 is past the two effects, so effect 0 stays selected and the first draw comes out blue.
  Call(EngineEffectSet, {5.f});  // only two effects: nothing changes
  Call(EngineImageDraw, {float(image), 0.f, 0.f});
  // -1 clears the selection, so the second draw keeps the image's red.
  Call(EngineEffectSet, {-1.f});
  Call(EngineImageDraw, {float(image), 10.f, 0.f});
  CloseFrame();
  EXPECT_EQ(Pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(Pixel(11, 1), 0xFF0000u);
}

TEST_F(EffectTest, AFileThatCannotBeReadEndsTheGameAsABadShaderDoes) {
  const std::string folder = dir_.Path() + "shader.pso";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const struct {
    const char* label;
    std::string file;
  } cases[] = {
      {"missing", dir_.Path() + "missing.pso"}, {"folder", folder}, {"empty", File("empty.pso", {})}};
  for (const auto& c : cases) {
    try {
      Call(EngineEffectCreate, {c.file});
      ADD_FAILURE() << c.label << ": no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Error(), "Can't create pixel shader") << c.label;
    }
  }
  // No failed create may leave an effect behind.
  EXPECT_EQ(content().effects.Count(), 0);
}

TEST(BuiltinEffectTokens, EveryStreamEndsWithTheEndToken) {
  for (int i = 0; i < kBuiltinCount; ++i) {
    const auto tokens = BuiltinEffectTokens(BuiltinEffect(i));
    ASSERT_FALSE(tokens.empty());
    // Every built-in stream starts with the same header token and ends with the end token.
    EXPECT_EQ(tokens.front(), 0xFFFF0200u);
    EXPECT_EQ(tokens.back(), 0x0000FFFFu);
  }
  // The index one past the last built-in gives an empty stream.
  EXPECT_TRUE(BuiltinEffectTokens(kBuiltinCount).empty());
}

// Every content function that takes arguments, given integer cells (not
// numbers), nothing at all or all but the last of the arguments it needs,
// does nothing and pushes nothing.
TEST_F(DrawFunctionsTest, WrongArgumentKindsDoNothing) {
  const std::vector<std::string> prefixes = {"draw_",   "sprite_",   "image_", "effect_",
                                             "object_", "instance_", "layer_"};
  int checked = 0;
  OpenFrame();
  for (const EngineFunction& f : EngineFunctionTable()) {
    const std::string name = f.name;
    const bool content = std::any_of(prefixes.begin(), prefixes.end(),
                                     [&](const std::string& p) { return name.rfind(p, 0) == 0; });
    // Only engine functions with one of the prefixes and at least one argument letter are checked.
    if (!content || !*f.arguments) continue;
    ++checked;
    gsValue integers[12];
    for (int i = 0; i < 12; ++i) integers[i] = gsMakeInteger(i);
    // No arguments and twelve integer cells are both refused, since an integer cell is not a
    // number.
    for (int count : {0, 12}) {
      calls_.clear();
      EXPECT_EQ(gsCallNative(context_, f.function, integers, count, nullptr, 0), 0)
          << name << " pushed something";
    }
    std::vector<gsValue> needed;
    // Builds the arguments the signature asks for; the call then passes all but the last of them.
    for (const char* kind = f.arguments; *kind; ++kind)
      needed.push_back(*kind == 's' ? InternedText(&heap_, "x") : gsMakeNumber(1));
    EXPECT_EQ(gsCallNative(context_, f.function, needed.data(), int(needed.size()) - 1, nullptr, 0), 0)
        << name << " pushed something";
  }
  // The batch is flushed before the frame closes, so any stray draw would reach the pixels.
  renderer_->render_batch(false);
  CloseFrame();
  // Registrations taking arguments: drawing 23, sprites 18, images 7,
  // effects 5, instances and layers 4.
  EXPECT_EQ(checked, 23 + 18 + 7 + 5 + 4);
  // Nothing the refused calls touch may have changed: draw colour, sprites, vertex list, textures
  // and the cleared pixel.
  EXPECT_EQ(content().drawColor, 0xFF000000u);
  EXPECT_EQ(content().sprites.Count(), 0);
  EXPECT_EQ(content().vertexList.count, 0);
  EXPECT_EQ(renderer_->TextureList(), nullptr);
  EXPECT_EQ(Pixel(1, 1), 0u);
}
